// SPDX-License-Identifier: GPL-3.0-or-later
#include "level/restore_level.h"

#include <cstring>

#include "level/level_tables.h"

namespace fuzelon {

void RestoreLevel(GameImage& game, int pattern) {
  if (!ValidPattern(pattern)) return;
  const int spawns = SpawnListAddresses[pattern];
  std::memcpy(At(game.WorkImage, spawns), At(game.FileImage, spawns), 2 * EnemyCounts[pattern]);

  // The level as last loaded or saved: the user's game, never the built-in
  // one's (they are the same only while the built-in game is edited). Slot
  // bytes past a list are the end markers the defaults hold.
  BombTableBytes bombs = game.DefaultBombTable;
  PlatformTableBytes platforms = game.DefaultPlatformTable;
  EnemyTableBytes enemies = game.DefaultEnemyTable;
  ExtractEditTables(game.FileImage, bombs, platforms, enemies);
  for (int i = 0; i < BombsPerPattern; ++i)
    WriteBomb(game.BombTable, BombSlot(pattern) + i, bombs[BombSlot(pattern) + i]);
  std::memcpy(&game.PlatformTable[PlatformSlot(pattern)], &platforms[PlatformSlot(pattern)], PlatformSlotSize);
  // WorkImage's kind list is left as it is: a save writes the kinds from EnemyTable.
  std::memcpy(&game.EnemyTable[EnemySlot(pattern)], &enemies[EnemySlot(pattern)], EnemySlotSize);
}

}  // namespace fuzelon
