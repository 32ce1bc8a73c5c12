// SPDX-License-Identifier: GPL-3.0-or-later
#include "level/item_range.h"

#include <algorithm>

#include "level/level_tables.h"

namespace fuzelon {

namespace {

// Decides whether a bomb, platform or spawn point lies within the limits below, and moves one that
// does not to a place inside them. Both entry points look an item up through Known first, so a
// number past the pattern's items is never used as an index. BringIntoRange relies on ItemInRange
// for that check and changes nothing when it answers true. Bombs and platforms live in the game's
// tables, spawn points directly in WorkImage.
constexpr int LastBombCell = 8;
constexpr int LastPlayByteColumn = 25;  // pixel 207
constexpr int LastLine = 191;
constexpr int MinSpawnX = 2, MaxSpawnX = 194, MaxSpawnY = 166;

bool PlatformFits(const PlatformEntry& p) {
  if (p.o != Horizontal && p.o != Vertical) return false;
  // A grid point that EndsPlatformList reports is refused even if the platform would lie on the
  // screen there.
  if (p.L < 2 || EndsPlatformList(p.c, p.r)) return false;
  const PlatformPlace place = PlacePlatform(p);
  const int lastColumn = place.vertical ? place.column : place.column + place.tiles - 1;
  const int lastLine = place.vertical ? place.line + 6 * place.tiles - 1 : place.line + 5;
  return lastColumn <= LastPlayByteColumn && lastLine <= LastLine;
}

uint8_t* PlatformBytes(GameImage& game, int pattern, int number) {
  return &game.PlatformTable[PlatformSlot(pattern) + 3 * (number - 1)];
}

bool Known(const GameImage& game, int pattern, const LevelItem& item) {
  if (!ValidPattern(pattern) || item.number < 1) return false;
  switch (item.kind) {
    case ItemKind::Bomb: return item.number <= BombsPerPattern;
    case ItemKind::Platform: return item.number <= PlatformCount(game.PlatformTable, pattern);
    case ItemKind::SpawnPoint: return item.number <= EnemyCounts[pattern];
    case ItemKind::None: break;
  }
  return false;
}

}  // namespace

bool ItemInRange(const GameImage& game, int pattern, const LevelItem& item) {
  // An unknown item counts as in range, so there is nothing to bring back and no table is read for
  // it.
  if (!Known(game, pattern, item)) return true;
  const int i = item.number - 1;
  switch (item.kind) {
    case ItemKind::Bomb: {
      const uint8_t b = game.BombTable[BombSlot(pattern) + i];
      // Column in the high four bits, row in the low four: 0x8A is column 8, row 10, and so out of
      // range.
      return (b >> 4) <= LastBombCell && (b & 15) <= LastBombCell;
    }
    case ItemKind::Platform:
      return PlatformFits(DecodePlatform(&game.PlatformTable[PlatformSlot(pattern) + 3 * i]));
    case ItemKind::SpawnPoint: {
      const int a = SpawnListAddresses[pattern] + 2 * i;
      const int x = Peek(game.WorkImage, a), y = Peek(game.WorkImage, a + 1);
      return x >= MinSpawnX && x <= MaxSpawnX && y <= MaxSpawnY;
    }
    case ItemKind::None: break;
  }
  return true;
}

bool BringIntoRange(GameImage& game, int pattern, const LevelItem& item) {
  if (ItemInRange(game, pattern, item)) return false;
  const int i = item.number - 1;
  switch (item.kind) {
    case ItemKind::Bomb: {
      const int index = BombSlot(pattern) + i;
      const uint8_t b = game.BombTable[index];
      // Each half is limited on its own: 0xA3 becomes 0x83, keeping its row.
      WriteBomb(game.BombTable, index,
                static_cast<uint8_t>(std::min(b >> 4, LastBombCell) << 4 | std::min(b & 15, LastBombCell)));
      return true;
    }
    case ItemKind::Platform: {
      uint8_t* e = PlatformBytes(game, pattern, item.number);
      // Works on a decoded copy; the table's bytes change only once the final place and length are
      // known.
      PlatformEntry p = DecodePlatform(e);
      // Any orientation but vertical is drawn along a row: it stays as it looks.
      if (p.o != Vertical) p.o = Horizontal;
      p.L = std::max(p.L, 2);
      // Back towards the top left, one grid step at a time, until it fits.
      while (!PlatformFits(p) && (p.c > 0 || p.r > 0)) {
        const PlatformPlace place = PlacePlatform(p);
        const int lastColumn = place.vertical ? place.column : place.column + place.tiles - 1;
        const int lastLine = place.vertical ? place.line + 6 * place.tiles - 1 : place.line + 5;
        // Only the direction that overshoots is stepped back, the column first. Each pass lowers c
        // or r or leaves the loop, so it ends.
        if (lastColumn > LastPlayByteColumn && p.c > 0)
          --p.c;
        else if ((lastLine > LastLine || EndsPlatformList(p.c, p.r)) && p.r > 0)
          --p.r;
        else
          break;
      }
      // Too long to fit anywhere: shorter, from its first end.
      while (!PlatformFits(p) && p.L > 2) --p.L;
      // Only place, orientation and length are packed back; the entry's third byte keeps its
      // value.
      e[0] = static_cast<uint8_t>(p.c << 4 | p.r);
      e[1] = static_cast<uint8_t>(p.o << 4 | p.L);
      return true;
    }
    case ItemKind::SpawnPoint: {
      const int a = SpawnListAddresses[pattern] + 2 * i;
      // An x of 200 becomes 194 and an x of 0 becomes 2. For y only the upper limit matters, as a
      // byte cannot fall below 0.
      Poke(game.WorkImage, a, static_cast<uint8_t>(std::clamp<int>(Peek(game.WorkImage, a), MinSpawnX, MaxSpawnX)));
      Poke(game.WorkImage, a + 1, static_cast<uint8_t>(std::min<int>(Peek(game.WorkImage, a + 1), MaxSpawnY)));
      return true;
    }
    case ItemKind::None: break;
  }
  return false;
}

}  // namespace fuzelon
