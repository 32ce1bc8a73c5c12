#include "level/restore_level.h"

#include <cstring>

#include "level/level_tables.h"

namespace fuzelon {

void RestoreLevel(GameImage& game, int pattern) {
  if (!ValidPattern(pattern)) return;
  const int spawns = SpawnListAddresses[pattern];
  std::memcpy(At(game.WorkImage, spawns), At(game.FileImage, spawns), 2 * EnemyCounts[pattern]);

  for (int i = 0; i < BombsPerPattern; ++i)
    WriteBomb(game.BombTable, BombSlot(pattern) + i, game.DefaultBombTable[BombSlot(pattern) + i]);
  std::memcpy(&game.PlatformTable[PlatformSlot(pattern)], &game.DefaultPlatformTable[PlatformSlot(pattern)],
              PlatformSlotSize);
  // WorkImage's kind list is left as it is: a save writes the kinds from EnemyTable.
  std::memcpy(&game.EnemyTable[EnemySlot(pattern)], &game.DefaultEnemyTable[EnemySlot(pattern)], EnemySlotSize);
}

}  // namespace fuzelon
