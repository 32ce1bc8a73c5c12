// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/game_image.h"

#include <algorithm>
#include <cstring>

namespace fuzelon {

// Moves level data between snapshot images and fixed-size edit tables. StartUp fills the images,
// tables and defaults from one snapshot; for a later load, CheckSnapshot must come before
// AcceptSnapshot, which tests nothing itself and replaces all but the defaults. PrepareSave goes
// the other way, laying the tables and the kept screen memory over a copy of WorkImage.
// RestoreScreens copies from FileImage, the restore point.
bool IdentityTest(const Snapshot& image) {
  return Peek(image, IdentityAddress1) == IdentityValue1 || Peek(image, IdentityAddress2) == IdentityValue2;
}

void ExtractEditTables(const Snapshot& image, BombTableBytes& bombs, PlatformTableBytes& platforms,
                       EnemyTableBytes& enemies) {
  for (int p = 1; p <= PatternCount; ++p) {
    if (p == SharedBombPattern) continue;
    std::memcpy(&bombs[BombSlot(p)], At(image, BombListAddresses[p]), BombsPerPattern);
  }
  std::memcpy(&bombs[BombSlot(SharedBombPattern)], At(image, BombListAddresses[1]), BombsPerPattern);
  // Bytes past a pattern's list keep what the slot held: its end marker.
  for (int p = 1; p <= PatternCount; ++p)
    if (PlatformListLengths[p] > 0)
      std::memcpy(&platforms[PlatformSlot(p)], At(image, PlatformListAddresses[p]), PlatformListLengths[p]);
  for (int p = 1; p <= PatternCount; ++p)
    std::memcpy(&enemies[EnemySlot(p)], At(image, EnemyListAddresses[p]), 2 * EnemyCounts[p]);
}

void WriteEditTables(const GameImage& game, Snapshot& image) {
  // Pattern 10's bomb slot is pattern 1's, written from slot 1.
  for (int p = 1; p <= PatternCount; ++p) {
    if (p == SharedBombPattern) continue;
    std::memcpy(At(image, BombListAddresses[p]), &game.BombTable[BombSlot(p)], BombsPerPattern);
  }
  for (int p = 1; p <= PatternCount; ++p)
    if (PlatformListLengths[p] > 0)
      std::memcpy(At(image, PlatformListAddresses[p]), &game.PlatformTable[PlatformSlot(p)],
                  PlatformListLengths[p]);
  // The count bounds the write: pattern 1's 4 enemies take 8 bytes, ending at 0xFA84, and its
  // platform list starts at 0xFA85.
  for (int p = 1; p <= PatternCount; ++p)
    std::memcpy(At(image, EnemyListAddresses[p]), &game.EnemyTable[EnemySlot(p)], 2 * EnemyCounts[p]);
}

// FileImage must be set first: both the kept screen and the fresh WorkImage come from it.
static void TakeScreen(GameImage& game) {
  std::memcpy(game.LoadedScreen.data(), At(game.FileImage, ScreenAddress), ScreenSize);
  game.WorkImage = game.FileImage;
}

void StartUp(GameImage& game, const Snapshot& builtIn) {
  game.FileImage = builtIn;
  TakeScreen(game);
  // The defaults: the built-in game's lists laid into slots of 0xFF.
  game.DefaultBombTable.fill(0xFF);
  // The longest platform list has 24 bytes and a slot 25, so at least one 0xFF stays behind each
  // list.
  game.DefaultPlatformTable.fill(0xFF);
  game.DefaultEnemyTable.fill(0xFF);
  ExtractEditTables(builtIn, game.DefaultBombTable, game.DefaultPlatformTable, game.DefaultEnemyTable);
  game.BombTable = game.DefaultBombTable;
  game.PlatformTable = game.DefaultPlatformTable;
  game.EnemyTable = game.DefaultEnemyTable;
}

LoadError CheckSnapshot(std::span<const uint8_t> bytes) {
  // std::copy checks no bounds, so a wrong size must be turned away before it.
  if (bytes.size() != static_cast<size_t>(SnapshotSize)) return LoadError::InvalidSize;
  Snapshot probe;
  std::copy(bytes.begin(), bytes.end(), probe.begin());
  return IdentityTest(probe) ? LoadError::None : LoadError::NotTheGame;
}

void AcceptSnapshot(GameImage& game, const Snapshot& loaded) {
  game.FileImage = loaded;
  TakeScreen(game);
  ExtractEditTables(game, game.FileImage);
}

// Reads only WorkImage, the tables and LoadedScreen, so out may be the game's own FileImage. The
// whole-image copy comes first, since it would overwrite the other two writes.
void PrepareSave(const GameImage& game, Snapshot& out) {
  out = game.WorkImage;
  WriteEditTables(game, out);
  std::memcpy(At(out, ScreenAddress), game.LoadedScreen.data(), ScreenSize);
}

static size_t FileNameStart(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? 0 : slash + 1;
}

bool IsUnusableSaveName(const std::string& path) {
  const size_t name = FileNameStart(path);
  // ".sna" is refused, but ".a.sna" has a second dot and passes. The length test comes first
  // because "dir/" has no character at name.
  return name >= path.size() || (path[name] == '.' && path.find('.', name + 1) == std::string::npos);
}

}  // namespace fuzelon

namespace fuzelon {

void RestoreScreens(GameImage& game) {
  // Blocks and pointers go back together, since the pointers address blocks inside the store.
  std::memcpy(At(game.WorkImage, StoreStart), At(game.FileImage, StoreStart), StoreSize);
  std::memcpy(At(game.WorkImage, ScreenPointerTable), At(game.FileImage, ScreenPointerTable), 2 * ScreenCount);
}

}  // namespace fuzelon
