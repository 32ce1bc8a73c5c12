// SPDX-License-Identifier: GPL-3.0-or-later
#include "mods/levels_edit.h"

#include <array>
#include <cstdio>
#include <map>
#include <vector>

#include "level/enemy_kinds.h"
#include "image/short_text.h"
#include "level/level_tables.h"

namespace fuzelon {

namespace {

// Turns edited pattern lists into snapshot bytes, and the game's tables back into JSON text.
// WriteLevels runs WritePattern for each entry, and all of them store through one Writes object,
// which is how two patterns giving different values for a shared byte are noticed. Refusals travel
// as text, with an empty string for success. A refusal can come after bytes were already stored,
// so WriteLevels keeps a copy from the start and puts it back.
struct NamedKind {
  const char* name;
  int address;
};
// The kinds' routines, as the game's enemy lists hold them.
constexpr NamedKind Kinds[] = {{"snail", 0xD005}, {"sphere", 0xCFEE}, {"saucer", 0xCFC8}};

// Both bounds are allowed. The empty result for a good value lets callers chain checks and keep
// the first failure.
std::string Range(const std::string& what, int value, int lo, int hi) {
  if (value >= lo && value <= hi) return "";
  return what + " " + std::to_string(value) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi);
}

std::string Item(int pattern, const char* item, size_t index) {
  return "pattern " + std::to_string(pattern) + ", " + item + " " + std::to_string(index + 1) + ": ";
}

// The bytes changed so far, by pattern. A pattern that lists a shared byte
// as it is does not change it, so the whole levels text with one of the two
// patterns edited takes that edit; two different changes are refused.
struct Writes {
  Snapshot& image;
  // Has to be a separate copy, not the image itself: Put compares with it to tell a change from a
  // restated byte after the image has been written.
  const Snapshot& original;
  // The pattern that changed each byte of the level data, 0 for none.
  std::array<uint8_t, LevelDataEnd - LevelDataStart + 1> by{};
  // The address must lie in LevelDataStart..LevelDataEnd, since it indexes `by` directly. If the
  // original byte is 40 and pattern 5 stores 48, pattern 10 may then give 40, which leaves 48 in
  // place, or 48, which agrees; 50 is refused.
  std::string Put(int address, uint8_t value, int pattern, const std::string& where) {
    if (value == Peek(original, address)) return "";
    uint8_t& changer = by[address - LevelDataStart];
    if (changer && changer != pattern && Peek(image, address) != value) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%04X", address);
      return where + "pattern " + std::to_string(changer) + " gives another value for the shared byte at " + hex;
    }
    changer = static_cast<uint8_t>(pattern);
    Poke(image, address, value);
    return "";
  }
};

std::string WritePattern(const PatternEdit& p, const Snapshot& original, Writes& w) {
  const int n = p.pattern;
  const std::string where = "pattern " + std::to_string(n) + ": ";
  // Has to come before n indexes the address and count tables.
  if (!ValidPattern(n)) return "pattern " + std::to_string(n) + " is outside 1.." + std::to_string(PatternCount);
  if (p.bombs) {
    if (p.bombs->size() != static_cast<size_t>(BombsPerPattern))
      return where + std::to_string(p.bombs->size()) + " bombs; the game has " + std::to_string(BombsPerPattern);
    for (size_t i = 0; i < p.bombs->size(); ++i) {
      const BombEdit& b = (*p.bombs)[i];
      std::string bad = Range("column", b.column, 0, 15);
      if (bad.empty()) bad = Range("row", b.row, 0, 15);
      if (!bad.empty()) return Item(n, "bomb", i) + bad;
      // Column 3, row 5 packs to 0x35. Patterns can share a bomb list, so Put may refuse here and
      // its answer is passed on.
      bad = w.Put(BombListAddresses[n] + static_cast<int>(i), static_cast<uint8_t>(b.column << 4 | b.row), n, Item(n, "bomb", i));
      if (!bad.empty()) return bad;
    }
  }
  if (p.platforms) {
    // Counted in the original, so the number expected does not depend on what has been written so
    // far. Entries can be changed but not added or removed.
    const int count = SnapshotPlatformCount(original, n);
    if (p.platforms->size() != static_cast<size_t>(count))
      return where + std::to_string(p.platforms->size()) + " platforms; the snapshot has " + std::to_string(count);
    for (size_t i = 0; i < p.platforms->size(); ++i) {
      const PlatformEdit& e = (*p.platforms)[i];
      std::string bad = Range("column", e.column, 0, 15);
      if (bad.empty()) bad = Range("row", e.row, 0, 15);
      if (bad.empty()) bad = Range("length", e.length, 0, 15);
      if (bad.empty()) bad = Range("first tile", e.firstTile, 0, 15);
      if (bad.empty()) bad = Range("last tile", e.lastTile, 0, 15);
      if (bad.empty() && e.orientationCode) bad = Range("orientationCode", *e.orientationCode, 0, 15);
      // Reached with a code already known to be 0..15, because a failed range check leaves `bad`
      // filled and skips the later tests.
      if (bad.empty() && e.orientationCode && e.orientation != OrientationName(*e.orientationCode))
        bad = "orientation \"" + ShortText(e.orientation) + "\" disagrees with orientationCode " +
              std::to_string(*e.orientationCode) + " (" + OrientationName(*e.orientationCode) + ")";
      if (bad.empty() && !e.orientationCode && e.orientation != "horizontal" && e.orientation != "vertical")
        bad = "orientation \"" + ShortText(e.orientation) + "\" is neither horizontal nor vertical";
      if (!bad.empty()) return Item(n, "platform", i) + bad;
      // Takes the platform's number from 1, and its text goes back without Item's prefix.
      if (bad = PlatformPlaceRefusal(n, static_cast<int>(i) + 1, e.column, e.row); !bad.empty()) return bad;
      const int o = e.orientationCode ? *e.orientationCode : e.orientation == "horizontal" ? Horizontal : Vertical;
      // An entry is three bytes, each packed high nibble first. Column 2, row 7, orientation code
      // 8, length 4, first tile 1 and last tile 2 become 27 84 12.
      const int a = PlatformListAddresses[n] + 3 * static_cast<int>(i);
      w.Put(a, static_cast<uint8_t>(e.column << 4 | e.row), n, "");
      w.Put(a + 1, static_cast<uint8_t>(o << 4 | e.length), n, "");
      w.Put(a + 2, static_cast<uint8_t>(e.firstTile << 4 | e.lastTile), n, "");
    }
  }
  if (p.enemies) {
    if (p.enemies->size() != static_cast<size_t>(EnemyCounts[n]))
      return where + std::to_string(p.enemies->size()) + " enemies; the game has " + std::to_string(EnemyCounts[n]);
    for (size_t i = 0; i < p.enemies->size(); ++i) {
      const EnemyEdit& e = (*p.enemies)[i];
      const NamedKind* named = nullptr;
      for (const NamedKind& k : Kinds)
        if (e.kind == k.name) named = &k;
      int address;
      if (named) {
        // A kind is its address: one given must be the kind's own.
        if (e.kindAddress && *e.kindAddress != named->address) {
          char text[96];
          // The range check on the address comes later, so the mask keeps a negative or oversized
          // one to four digits.
          std::snprintf(text, sizeof text, "kind \"%s\" is 0x%04X, not kindAddress 0x%04X", named->name,
                        named->address, *e.kindAddress & 0xFFFF);
          return Item(n, "enemy", i) + text;
        }
        address = named->address;
      } else if (e.kindAddress && (e.kind.empty() || e.kind == "none")) {
        // An empty kind or "none" leaves the routine to kindAddress. Another unknown name is
        // refused even when an address comes with it.
        address = *e.kindAddress;
      } else {
        return Item(n, "enemy", i) + (e.kind.empty() ? std::string("no kind and no kindAddress")
                                                     : "kind \"" + ShortText(e.kind) + "\" is none of snail, sphere, saucer");
      }
      // This can fail just for an address given without a named kind, as the named routines are
      // all in range.
      std::string bad = Range("kindAddress", address, 0, 0xFFFF);
      if (bad.empty()) bad = Range("spawn x", e.x, 0, 255);
      if (bad.empty()) bad = Range("spawn y", e.y, 0, 255);
      if (!bad.empty()) return Item(n, "enemy", i) + bad;
      const int k = EnemyListAddresses[n] + 2 * static_cast<int>(i);
      // Low byte first: 0xD005 is stored as 05 D0.
      w.Put(k, static_cast<uint8_t>(address & 0xFF), n, "");
      w.Put(k + 1, static_cast<uint8_t>(address >> 8), n, "");
      const int s = SpawnListAddresses[n] + 2 * static_cast<int>(i);
      // Patterns 5 and 10 share these bytes, so Put's refusal matters here and is returned.
      bad = w.Put(s, static_cast<uint8_t>(e.x), n, Item(n, "enemy", i));
      if (bad.empty()) bad = w.Put(s + 1, static_cast<uint8_t>(e.y), n, Item(n, "enemy", i));
      if (!bad.empty()) return bad;
    }
  }
  return "";
}

// A single call yields at most 255 characters; snprintf cuts what is longer, which would break the
// JSON, so long output is built from several calls.
template <typename... Values>
void Append(std::string& out, const char* format, Values... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  out += line;
}

}  // namespace

std::string LevelsJsonText(const GameImage& game, int only) {
  std::string out = "{\n  \"patterns\": [\n";
  // Zero or another invalid `only` gives the whole range instead of an error.
  const int first = ValidPattern(only) ? only : 1, last = ValidPattern(only) ? only : PatternCount;
  for (int p = first; p <= last; ++p) {
    const uint8_t* bombs = &game.BombTable[BombSlot(p)];
    const int platformCount = PlatformCount(game.PlatformTable, p);
    Append(out, "    {\n      \"pattern\": %d,\n      \"bombsFromPattern\": %d,\n      \"spawnsFromPattern\": %d,\n", p,
           FirstWithList(BombListAddresses, p), FirstWithList(SpawnListAddresses, p));
    out += "      \"bombs\": [";
    for (int i = 0; i < BombsPerPattern; ++i)
      Append(out, "%s{\"column\": %d, \"row\": %d}", i ? ", " : "", bombs[i] >> 4, bombs[i] & 15);
    out += "],\n      \"platforms\": [";
    for (int i = 0; i < platformCount; ++i) {
      const PlatformEntry e = DecodePlatform(&game.PlatformTable[PlatformSlot(p) + 3 * i]);
      Append(out,
             "%s\n        {\"column\": %d, \"row\": %d, \"orientation\": \"%s\", \"orientationCode\": %d, "
             "\"length\": %d, \"firstTile\": %d, \"lastTile\": %d}",
             i ? "," : "", e.c, e.r, OrientationName(e.o), e.o, e.L, e.F, e.T);
    }
    out += platformCount ? "\n      ],\n      \"enemies\": [" : "],\n      \"enemies\": [";
    for (int k = 1; k <= EnemyCounts[p]; ++k) {
      const uint8_t* entry = &game.EnemyTable[EnemySlot(p) + 2 * (k - 1)];
      const int spawn = SpawnListAddresses[p] + 2 * (k - 1);
      // The address is a quoted string because JSON has no hexadecimal numbers. The entry's low
      // byte comes first, so 05 D0 prints as 0xD005.
      Append(out, "%s\n        {\"kind\": \"%s\", \"kindAddress\": \"0x%04X\", \"spawn\": {\"x\": %d, \"y\": %d}}",
             k > 1 ? "," : "", KindName(NamedKindOfEntry(game, p, k)), entry[0] | (entry[1] << 8), Peek(game.WorkImage, spawn),
             Peek(game.WorkImage, spawn + 1));
    }
    Append(out, "\n      ]\n    }%s\n", p < last ? "," : "");
  }
  return out + "  ]\n}\n";
}

// Looks at the first byte of each three-byte entry and stops at the list's fixed length even
// without a marker. A position byte equal to ListEnd therefore hides the entries after it.
int SnapshotPlatformCount(const Snapshot& image, int pattern) {
  int n = 0;
  while (3 * n < PlatformListLengths[pattern] && Peek(image, PlatformListAddresses[pattern] + 3 * n) != ListEnd) ++n;
  return n;
}

std::string WriteLevels(const LevelsEdit& edit, Snapshot& image) {
  // Two entries of one pattern would leave the result to their order.
  std::map<int, size_t> entryOf;
  // emplace does not overwrite, so on a repeat `at` still holds the first entry's index and the
  // message can name both.
  for (size_t i = 0; i < edit.patterns.size(); ++i)
    if (const auto [at, added] = entryOf.emplace(edit.patterns[i].pattern, i); !added)
      return "pattern " + std::to_string(edit.patterns[i].pattern) + " is given twice (entries " +
             std::to_string(at->second + 1) + " and " + std::to_string(i + 1) + " of \"patterns\")";
  // Must be taken before the first write, as it is both the baseline for Put and the state a
  // refusal returns to.
  const Snapshot original = image;
  Writes writes{image, original};
  for (const PatternEdit& p : edit.patterns) {
    if (std::string bad = WritePattern(p, original, writes); !bad.empty()) {
      image = original;
      return bad;
    }
  }
  return "";
}

}  // namespace fuzelon
