// SPDX-License-Identifier: GPL-3.0-or-later
// The images and tables the editor works on, and the rules that fill them
// at start-up and load and write them back at save.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "image/memory_map.h"
#include "image/snapshot.h"

namespace fuzelon {

using BombTableBytes = std::array<uint8_t, PatternCount * BombsPerPattern>;       // 288
using PlatformTableBytes = std::array<uint8_t, PatternCount * PlatformSlotSize>;  // 300
using EnemyTableBytes = std::array<uint8_t, PatternCount * EnemySlotSize>;        // 168

constexpr int BombSlot(int pattern) { return (pattern - 1) * BombsPerPattern; }
constexpr int PlatformSlot(int pattern) { return (pattern - 1) * PlatformSlotSize; }
constexpr int EnemySlot(int pattern) { return (pattern - 1) * EnemySlotSize; }

struct GameImage {
  Snapshot FileImage{};  // last loaded, or last prepared for saving: the restore point
  Snapshot WorkImage{};  // the working copy; no redraw writes it (they draw into a ScreenScratch)
  ScreenMemory LoadedScreen{};  // screen memory of the snapshot as loaded, put back at save

  // Masters of the level data while editing; the defaults are the built-in game's.
  BombTableBytes BombTable{};
  PlatformTableBytes PlatformTable{};
  EnemyTableBytes EnemyTable{};
  BombTableBytes DefaultBombTable{};
  PlatformTableBytes DefaultPlatformTable{};
  EnemyTableBytes DefaultEnemyTable{};
};

void ExtractEditTables(const Snapshot& image, BombTableBytes& bombs, PlatformTableBytes& platforms,
                       EnemyTableBytes& enemies);
inline void ExtractEditTables(GameImage& game, const Snapshot& image) {
  ExtractEditTables(image, game.BombTable, game.PlatformTable, game.EnemyTable);
}
void WriteEditTables(const GameImage& game, Snapshot& image);

// The background store, 0x99BA..0xC14A of WorkImage, by store index.
inline std::span<uint8_t, StoreSize> ScreenStore(GameImage& game) {
  return std::span<uint8_t, StoreSize>(At(game.WorkImage, StoreStart), StoreSize);
}
inline std::span<const uint8_t, StoreSize> ScreenStore(const GameImage& game) {
  return std::span<const uint8_t, StoreSize>(At(game.WorkImage, StoreStart), StoreSize);
}
// Read from the pointer table each time, so they always agree with it:
// the store index of screen s's first data byte (any value a loaded
// snapshot's pointer gives), and the bytes from screen 4's block to the end
// of the store.
inline int ScreenOffset(const Snapshot& image, int screen) {
  return PeekWord(image, ScreenPointerTable + 2 * (screen - 1)) - StoreOffsetBase;
}
inline int ScreenOffset(const GameImage& game, int screen) { return ScreenOffset(game.WorkImage, screen); }
inline int LastSlotCapacity(const Snapshot& image) { return StoreEnd - (ScreenOffset(image, 4) + StoreOffsetBase) + 1; }
inline int LastSlotCapacity(const GameImage& game) { return LastSlotCapacity(game.WorkImage); }

// Start-up: everything from the built-in snapshot, the defaults derived from it.
void StartUp(GameImage& game, const Snapshot& builtIn);

enum class LoadError { None, InvalidSize, NotTheGame };
// The checks of a load: exact size, then identity.
LoadError CheckSnapshot(std::span<const uint8_t> bytes);
// Makes a checked snapshot the image being edited; the defaults stay.
void AcceptSnapshot(GameImage& game, const Snapshot& loaded);

// What a save writes: WorkImage with the edit tables written back and the
// screen memory of the snapshot as loaded.
void PrepareSave(const GameImage& game, Snapshot& out);
// The same into FileImage, which then is the restore point.
inline void PrepareSave(GameImage& game) { PrepareSave(game, game.FileImage); }

// A name the save must refuse: an empty file-name part, or one that is
// nothing but an extension (".sna" would save a nameless, hidden file).
bool IsUnusableSaveName(const std::string& path);

}  // namespace fuzelon

namespace fuzelon {
// Brings back the stored backgrounds and their pointer table of FileImage.
void RestoreScreens(GameImage& game);
}  // namespace fuzelon
