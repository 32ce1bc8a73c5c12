// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/check.h"

#include <algorithm>

#include "display/background_store.h"
#include "level/enemy_kinds.h"
#include "level/level_tables.h"
#include "text/game_text.h"

namespace fuzelon {

namespace {

// The play area ends at pixel 207 (byte column 25) and line 191.
constexpr int LastPlayColumn = 25;
constexpr int LastLine = 191;

// Corners belong to the box, which is why Meets compares with <=: x spans 0..15 and 15..22 meet,
// 0..15 and 16..23 do not. Both axes must overlap.
struct Box {
  int x0, y0, x1, y1;  // pixels, inclusive
  bool Meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

// The pixels a bomb is drawn over: two byte columns from 3c, 16 lines from 22r.
Box BombBox(uint8_t bomb) {
  // The byte packs the place: high nibble c, low nibble r. 0x35 gives c = 3 and r = 5, so the box
  // covers x 72..87 and y 110..125.
  const int c = bomb >> 4, r = bomb & 15;
  return {24 * c, 22 * r, 24 * c + 15, 22 * r + 15};
}

// The tiles of a platform as the overlay draws them: 8 x 6 pixels each.
std::vector<Box> PlatformTiles(const PlatformEntry& p) {
  std::vector<Box> tiles;
  const PlatformPlace place = PlacePlatform(p);
  const int x0 = place.column, y0 = place.line;
  for (int k = 0; k < place.tiles; ++k)
    tiles.push_back(place.vertical ? Box{8 * x0, y0 + 6 * k, 8 * x0 + 7, y0 + 6 * k + 5}
                                   : Box{8 * (x0 + k), y0, 8 * (x0 + k) + 7, y0 + 5});
  return tiles;
}

// `index` is printed as given, so callers with a zero-based loop add 1 first.
std::string Place(int pattern, const char* item, int index) {
  return "pattern " + std::to_string(pattern) + " " + item + " " + std::to_string(index);
}

// The defaults suit a warning that belongs to no level: the screen, text and identity checks pass
// the text alone.
void Add(std::vector<Warning>& out, std::string text, int pattern = 0, Warning::Item item = Warning::Item::None,
         int index = 0) {
  out.push_back({std::move(text), pattern, item, index});
}

void CheckLevels(const GameImage& game, std::vector<Warning>& out) {
  for (int p = 1; p <= PatternCount; ++p) {
    // Only this many platforms are decoded and checked below. Entries behind an early end of the
    // list get a single warning for all of them.
    const int platforms = PlatformCount(game.PlatformTable, p);
    std::vector<PlatformEntry> entries;
    // Runs parallel to `entries`, one list of tiles for each platform. It is filled before the
    // bomb loop, which needs every platform's tiles, including those of entries found faulty
    // further down.
    std::vector<std::vector<Box>> tiles;
    for (int k = 0; k < platforms; ++k) {
      entries.push_back(DecodePlatform(&game.PlatformTable[PlatformSlot(p) + 3 * k]));
      tiles.push_back(PlatformTiles(entries.back()));
    }

    // Pattern 10's bombs are pattern 1's: they are checked there.
    if (FirstWithList(BombListAddresses, p) == p) {
      const uint8_t* bombs = &game.BombTable[BombSlot(p)];
      for (int i = 0; i < BombsPerPattern; ++i) {
        // Comparing with earlier bombs only reports a pair once, at the later bomb. If bombs 2, 5
        // and 7 share a place, 5 and 7 are each reported against 2, because the search stops at
        // the first match.
        for (int j = 0; j < i; ++j)
          if (bombs[i] == bombs[j]) {
            Add(out, Place(p, "bomb", i + 1) + ": on the same place as bomb " + std::to_string(j + 1), p,
                Warning::Item::Bomb, i + 1);
            break;
          }
        // A bomb already reported as a duplicate still comes here, since the break above leaves
        // only the inner loop. It can therefore get two warnings.
        const Box bomb = BombBox(bombs[i]);
        for (int k = 0; k < platforms; ++k) {
          if (std::any_of(tiles[k].begin(), tiles[k].end(), [&](const Box& t) { return t.Meets(bomb); })) {
            Add(out, Place(p, "bomb", i + 1) + ": over platform " + std::to_string(k + 1), p, Warning::Item::Bomb,
                i + 1);
            // One platform is enough: a bomb lying over several is reported for the
            // lowest-numbered one.
            break;
          }
        }
      }
    }

    // The game's list is this long; an FF before its end ends it there.
    if (const int listed = PlatformListLengths[p] / 3; platforms < listed)
      Add(out, Place(p, "platform", platforms + 1) + ": its position byte FF ends the list, so the game sees " +
                   (listed - platforms == 1 ? "no platform " + std::to_string(listed)
                                            : "none of platforms " + std::to_string(platforms + 1) + ".." +
                                                  std::to_string(listed)),
          p, Warning::Item::Platform, platforms + 1);
    for (int k = 0; k < platforms; ++k) {
      const PlatformEntry& e = entries[k];
      const std::string place = Place(p, "platform", k + 1);
      if (e.o != Horizontal && e.o != Vertical) {
        Add(out, place + ": orientation " + std::to_string(e.o) + " is neither horizontal (8) nor vertical (0)", p,
            Warning::Item::Platform, k + 1);
        // Each platform gets at most one warning from this loop, so an entry with a bad
        // orientation is not judged on its length or reach.
        continue;
      }
      if (e.L < 2) {
        Add(out, place + ": length " + std::to_string(e.L) + " is shorter than 2", p, Warning::Item::Platform, k + 1);
        continue;
      }
      if (tiles[k].back().x1 > 8 * LastPlayColumn + 7 || tiles[k].back().y1 > LastLine)
        Add(out, place + ": reaches past the play area", p, Warning::Item::Platform, k + 1);
    }

    // Pattern 10's spawn points are pattern 5's.
    if (FirstWithList(SpawnListAddresses, p) == p)
      for (int e = 1; e <= EnemyCounts[p]; ++e) {
        // A point is two bytes, x then y, and e counts from 1: point 3 is read at offsets 4 and 5
        // of the list.
        const int a = SpawnListAddresses[p] + 2 * (e - 1);
        const int x = Peek(game.WorkImage, a), y = Peek(game.WorkImage, a + 1);
        // y comes from an unsigned byte and cannot fall below 0, so only its upper limit is
        // tested.
        if (x < 2 || x > 194 || y > 166)
          Add(out, Place(p, "spawn point", e) + ": x " + std::to_string(x) + ", y " + std::to_string(y) +
                       " is outside x 2..194, y 0..166",
              p, Warning::Item::SpawnPoint, e);
      }
    // Unlike the spawn points, this runs for every pattern, including one that shares another's
    // spawn list.
    for (int e = 1; e <= EnemyCounts[p]; ++e)
      if (NamedKindOfEntry(game, p, e) == EnemyKind::Blank)
        Add(out, Place(p, "enemy", e) + ": " + EntryKindText(game, p, e) + " are not a snail, sphere or saucer", p,
            Warning::Item::Enemy, e);
  }
}

void CheckScreens(const GameImage& game, std::vector<Warning>& out) {
  std::array<int, ScreenCount + 1> block{};
  for (int s = 1; s <= ScreenCount; ++s) block[s] = BlockAddress(game, s);
  // One below the store's start, so that a first block lying exactly at the start passes the
  // strict comparison.
  int previous = StoreStart - 1;
  bool ordered = true;
  for (int s : MemoryOrder) {
    // Once false, `ordered` stays false. Two screens pointing to the same address fail as well,
    // because each block must lie strictly above the one before.
    ordered &= block[s] > previous;
    previous = block[s];
  }
  if (!ordered) Add(out, "screen blocks: not in the memory order 1, 2, 3, 5, 4");
  const std::span<const uint8_t, StoreSize> store = ScreenStore(game);
  for (int s = 1; s <= ScreenCount; ++s) {
    const std::string place = "screen " + std::to_string(s);
    // Only the three header bytes have to lie inside here, which makes the index below valid. How
    // far the stream runs is left to GameReadsBlock.
    if (block[s] < StoreStart || block[s] + BlockHeaderSize - 1 > StoreEnd) {
      Add(out, place + ": its pointer leaves the background store");
      continue;
    }
    const int at = block[s] - StoreStart;
    if (store[at] != BlockType) {
      Add(out, place + ": block type " + std::to_string(store[at]) + ", not 2");
      continue;
    }
    // Judged as the game unpacks it, which reads counts 0 and 0x80 otherwise than the display.
    if (!GameReadsBlock(store, at))
      Add(out, place + ": its block does not unpack to a whole screen in exactly its length");
  }
}

void CheckTexts(const GameImage& game, std::vector<Warning>& out) {
  // Returns true at the first byte outside 0x20..0x7F, both ends allowed.
  auto outside = [&](int address, int length) {
    for (int i = 0; i < length; ++i)
      if (Peek(game.WorkImage, address + i) < 0x20 || Peek(game.WorkImage, address + i) > 0x7F) return true;
    return false;
  };
  for (int k = 1; k <= MessageCount; ++k)
    if (outside(Messages[k - 1].address, Messages[k - 1].length))
      Add(out, "message " + std::to_string(k) + ": a character the game's font does not have");
  for (int k = 1; k <= HighScoreCount; ++k) {
    if (outside(HighScoreName(k), HighScoreNameLength))
      Add(out, "high score " + std::to_string(k) + ": a name character the game's font does not have");
    // Each byte holds two decimal digits, one per nibble: 0x39 passes, 0x3A fails on its low
    // digit. The break keeps it to one warning per score.
    for (int i = 0; i < HighScoreScoreBytes; ++i) {
      const uint8_t b = Peek(game.WorkImage, HighScoreScore(k) + i);
      if ((b >> 4) > 9 || (b & 15) > 9) {
        Add(out, "high score " + std::to_string(k) + ": a score digit that is not 0..9");
        break;
      }
    }
  }
}

}  // namespace

std::vector<Warning> CheckGame(const GameImage& game) {
  std::vector<Warning> out;
  CheckLevels(game, out);
  CheckScreens(game, out);
  CheckTexts(game, out);
  const bool first = Peek(game.WorkImage, IdentityAddress1) == IdentityValue1;
  const bool second = Peek(game.WorkImage, IdentityAddress2) == IdentityValue2;
  // Both matching or neither matching gives no warning; only a mixed pair does.
  if (first != second) Add(out, "identity bytes: only one of the two is the game's");
  return out;
}

}  // namespace fuzelon
