// SPDX-License-Identifier: GPL-3.0-or-later
// The level tables as the overlay and the editors read them: platform
// entries decoded, list ends found, and the write that keeps pattern 10's
// bombs equal to pattern 1's.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "image/game_image.h"

namespace fuzelon {

inline constexpr int MaxPlatforms = 8;
inline constexpr uint8_t ListEnd = 0xFF;
inline constexpr int Horizontal = 8;
inline constexpr int Vertical = 0;

// How many pieces of the vertical middle tile lie between the two ends of a
// vertical platform, by length code: 1.5 rows of 11 pixels per code, in
// 6-pixel tiles.
inline constexpr std::array<int, 16> VerticalMiddlePieces{0, 1, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19, 21};

inline bool ValidPattern(int pattern) { return pattern >= 1 && pattern <= PatternCount; }

// An orientation code as the texts of levels name it.
inline const char* OrientationName(int o) { return o == Horizontal ? "horizontal" : o == Vertical ? "vertical" : "other"; }

// The first pattern whose list lies at the same address as `pattern`'s: a
// pattern that keeps no list of its own (10's bombs, 10's spawns) shows another's.
inline int FirstWithList(const std::array<int, PatternCount + 1>& addresses, int pattern) {
  int first = 1;
  while (addresses[first] != addresses[pattern]) ++first;
  return first;
}

// One 3-byte platform entry: position, shape, end tiles.
struct PlatformEntry {
  int c = 0;  // grid column
  int r = 0;  // grid row
  int o = 0;  // orientation: 8 horizontal, 0 vertical, anything else drawn as horizontal
  int L = 0;  // length code
  int F = 0;  // tile of the first end (left or top)
  int T = 0;  // tile of the last end (right or bottom)
};

inline PlatformEntry DecodePlatform(const uint8_t* e) {
  return {e[0] >> 4, e[0] & 15, e[1] >> 4, e[1] & 15, e[2] >> 4, e[2] & 15};
}

// A platform's position byte is 16 c + r, so column 15, row 15 gives 0xFF,
// the list's end marker: the game, and the next load, would see no platform
// from it on. Every writer of a platform keeps it out.
inline bool EndsPlatformList(int column, int row) { return 16 * column + row == ListEnd; }
// The refusal of such a place, naming the item ("pattern 1, platform 3: ...");
// "" for any other place.
inline std::string PlatformPlaceRefusal(int pattern, int platform, int column, int row) {
  if (!EndsPlatformList(column, row)) return "";
  return "pattern " + std::to_string(pattern) + ", platform " + std::to_string(platform) +
         ": column 15, row 15 would make its position byte FF, which ends the platform list and drops it and every "
         "later platform";
}

// The platform whose position byte lies at a Spectrum address, by the
// game's list of each pattern; {0, 0} for any other address.
struct PlatformPosition {
  int pattern = 0;
  int platform = 0;  // from 1
};
inline PlatformPosition PlatformPositionAt(int address) {
  for (int p = 1; p <= PatternCount; ++p) {
    const int offset = address - PlatformListAddresses[p];
    if (PlatformListLengths[p] && offset >= 0 && offset < PlatformListLengths[p] && offset % 3 == 0)
      return {p, offset / 3 + 1};
  }
  return {};
}

// Where the overlay draws a platform's 8 x 6 tiles: from byte column
// `column` and line `line`, `tiles` of them along a row, or down a column
// when vertical (first end, middle pieces, last end). A horizontal one takes
// 1.5 columns per length code, rounded up; any orientation but vertical is
// drawn along a row.
struct PlatformPlace {
  int column = 0;
  int line = 0;
  int tiles = 0;
  bool vertical = false;
};
inline PlatformPlace PlacePlatform(const PlatformEntry& p) {
  const bool vertical = p.o == Vertical;
  return {(12 * p.c + 5) / 8, 11 * p.r + 5, vertical ? VerticalMiddlePieces[p.L & 15] + 2 : (3 * p.L + 1) / 2,
          vertical};
}

// Entries before the slot's end marker; a slot never holds more than eight,
// so a slot loaded without a marker stops there instead of running on.
inline int PlatformCount(const PlatformTableBytes& table, int pattern) {
  const int slot = PlatformSlot(pattern);
  int n = 0;
  while (n < MaxPlatforms && table[slot + 3 * n] != ListEnd) ++n;
  return n;
}

// Pattern 10 has no bombs of its own, so its slot mirrors pattern 1's.
inline void WriteBomb(BombTableBytes& table, int index, uint8_t value) {
  if (index < 0 || index >= static_cast<int>(table.size())) return;
  table[index] = value;
  const int shared = BombSlot(SharedBombPattern);
  if (index < BombsPerPattern)
    table[index + shared] = value;
  else if (index >= shared && index < shared + BombsPerPattern)
    table[index - shared] = value;
}

}  // namespace fuzelon
