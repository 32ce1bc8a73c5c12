// SPDX-License-Identifier: GPL-3.0-or-later
// The map of the game's memory: every address the editor touches, as the
// Spectrum addresses people look up. Nothing else in the code spells an
// address of game data.
#pragma once

#include <array>
#include <cstdint>

namespace fuzelon {

// A 48K SNA snapshot: 27 header bytes, then RAM 0x4000..0xFFFF.
inline constexpr int SnapshotSize = 49179;
inline constexpr int HeaderSize = 27;
inline constexpr int RamStart = 0x4000;

// Screen memory: interleaved bitmap, then 24 rows of attributes.
inline constexpr int ScreenAddress = 0x4000;
inline constexpr int ScreenSize = 6912;
inline constexpr int ScreenBitmapSize = 6144;

// The built-in game's viewer program (tools/make_builtin/viewer.asm) lives
// in the free RAM between screen memory and the side-panel graphics: its
// variables, its stack, its code and its interrupt table. None of it is game
// data. Its first two variables are where a run starts: screen and pattern.
inline constexpr int ViewerStart = 0x5B00;
inline constexpr int ViewerEnd = 0x77FF;  // inclusive
inline constexpr int ViewerScreenByte = 0x5B00;
inline constexpr int ViewerPatternByte = 0x5B01;
inline constexpr int ViewerStackBottom = 0x5B20;
inline constexpr int ViewerStackTop = 0x5C00;  // the first byte above the stack

// The compressed background store and the game's pointer table into it.
inline constexpr int StoreStart = 0x99BA;
inline constexpr int StoreEnd = 0xC14A;  // inclusive
inline constexpr int StoreSize = StoreEnd - StoreStart + 1;  // 10,129
inline constexpr int ScreenPointerTable = 0xF880;             // 5 words, screens 1..5
// A pointer addresses a block's type byte; its data starts 3 bytes later, so
// ScreenOffset(game, n) = pointer - StoreOffsetBase.
inline constexpr int StoreOffsetBase = StoreStart - 3;  // 0x99B7
inline constexpr int ScreenCount = 5;

// Two bytes that only this game has at these places; one is enough.
inline constexpr int IdentityAddress1 = 0xC350;
inline constexpr uint8_t IdentityValue1 = 0xF4;
inline constexpr int IdentityAddress2 = 0xC362;
inline constexpr uint8_t IdentityValue2 = 0x11;

// Side-panel graphics, 48 pixels wide, one after another.
inline constexpr int SidePanelGraphics = 0x7800;
inline constexpr int SidePanelGraphicsSize = 672;
inline constexpr int SidePanelGraphic1 = 0x7800;  // 48 x 8
inline constexpr int SidePanelGraphic2 = 0x7830;  // 48 x 8
inline constexpr int SidePanelGraphic3 = 0x7860;  // 48 x 32
inline constexpr int SidePanelGraphic4 = 0x7920;  // 48 x 32
inline constexpr int SidePanelGraphic5 = 0x79E0;  // 48 x 32

// The game places its side-panel graphics with seven 7-byte records; the
// editor only ever touches the attribute byte (offset 6) of each.
inline constexpr int SidePanelTable = 0xF263;
inline constexpr int SidePanelRecordSize = 7;
inline constexpr int SidePanelRecordCount = 7;
constexpr int SidePanelAttribute(int record) { return SidePanelTable + 6 + SidePanelRecordSize * record; }

// Sixteen 8 x 6 platform tiles.
inline constexpr int PlatformTiles = 0x7AA0;
inline constexpr int PlatformTileSize = 6;
inline constexpr int PlatformTileCount = 16;
inline constexpr int HorizontalMiddleTile = 12;
inline constexpr int VerticalMiddleTile = 13;

// 96 characters of 8 x 8, codes 32..127.
inline constexpr int FontAddress = 0x8FFA;
inline constexpr int FontCharacters = 96;
inline constexpr int FontSize = 8 * FontCharacters;

// Game messages and the high-score table.
struct MessageField {
  int address;
  int length;
};
inline constexpr std::array<MessageField, 4> Messages{{{0xEEE3, 22}, {0xEEFC, 20}, {0xEF13, 14}, {0xEF24, 19}}};
inline constexpr int HighScoreTable = 0xF174;
inline constexpr int HighScoreRecordSize = 13;
inline constexpr int HighScoreCount = 10;
inline constexpr int HighScoreNameLength = 8;
inline constexpr int HighScoreScoreOffset = 9;  // the byte at 8 belongs to the game
inline constexpr int HighScoreScoreBytes = 4;
constexpr int HighScoreName(int record) { return HighScoreTable + HighScoreRecordSize * (record - 1); }
constexpr int HighScoreScore(int record) { return HighScoreName(record) + HighScoreScoreOffset; }

// Per-pattern level data, patterns 1..12. Index 0 of every table is unused
// so the code reads like the game's numbering.
inline constexpr int PatternCount = 12;
inline constexpr int BombsPerPattern = 24;
inline constexpr int PlatformSlotSize = 25;
inline constexpr int EnemySlotSize = 14;
inline constexpr int MaxEnemies = 7;
inline constexpr int LevelDataStart = 0xFA7D;
inline constexpr int LevelDataEnd = 0xFD3E;  // inclusive

inline constexpr std::array<int, 13> EnemyCounts{0, 4, 5, 6, 7, 7, 4, 5, 6, 7, 7, 4, 5};
inline constexpr std::array<int, 13> EnemyListAddresses{
    0, 0xFA7D, 0xFAB5, 0xFAF4, 0xFB34, 0xFB75, 0xFBAA, 0xFBE2, 0xFC21, 0xFC6A, 0xFCB7, 0xFCC5, 0xFD00};
// Pattern 10 has no spawn list of its own: it uses pattern 5's.
inline constexpr std::array<int, 13> SpawnListAddresses{
    0, 0xFAAD, 0xFAEA, 0xFB28, 0xFB67, 0xFB9C, 0xFBDA, 0xFC17, 0xFC5E, 0xFCA9, 0xFB9C, 0xFCF8, 0xFD35};
// Platform lists: address and the bytes the editor copies (0 where the
// pattern has none); the 0xFF after each list is the game's and never copied.
inline constexpr std::array<int, 13> PlatformListAddresses{
    0, 0xFA85, 0xFABF, 0xFB00, 0xFB42, 0, 0xFBB2, 0xFBEC, 0xFC2D, 0xFC78, 0, 0xFCCD, 0xFD0A};
inline constexpr std::array<int, 13> PlatformListLengths{0, 15, 18, 15, 12, 0, 15, 18, 24, 24, 0, 18, 18};
inline constexpr std::array<int, 13> PlatformListEnds{
    0, 0xFA94, 0xFAD1, 0xFB0F, 0xFB4E, 0xFB83, 0xFBC1, 0xFBFE, 0xFC45, 0xFC90, 0, 0xFCDF, 0xFD1C};
// Pattern 10 has no bombs of its own: it uses pattern 1's.
inline constexpr std::array<int, 13> BombListAddresses{
    0, 0xFA95, 0xFAD2, 0xFB10, 0xFB4F, 0xFB84, 0xFBC2, 0xFBFF, 0xFC46, 0xFC91, 0xFA95, 0xFCE0, 0xFD1D};
inline constexpr int SharedBombPattern = 10;   // shares pattern 1's bombs
inline constexpr int SharedSpawnPattern = 10;  // shares pattern 5's spawns

// The named regions of game data, in the order a mod lists them: the one
// table of their address ranges. A pattern's region runs from its enemy
// kinds to the next pattern's, so it holds its platforms, bombs and spawns;
// pattern 10 keeps only its kinds, its bombs being pattern 1's and its spawns
// pattern 5's.
enum class RegionId {
  Pattern1, Pattern2, Pattern3, Pattern4, Pattern5, Pattern6,
  Pattern7, Pattern8, Pattern9, Pattern10, Pattern11, Pattern12,
  Font, PanelGraphics, PanelAttributes, PlatformTiles, BackgroundStore, BackgroundPointers, Messages, HighScores,
};
struct MemoryRegion {
  RegionId id;
  const char* name;
  int first;
  int last;  // inclusive
  constexpr int Size() const { return last - first + 1; }
  constexpr bool Holds(int address) const { return address >= first && address <= last; }
};
constexpr MemoryRegion PatternRegion(int p, const char* name) {
  return {static_cast<RegionId>(p - 1), name, EnemyListAddresses[p],
          p < PatternCount ? EnemyListAddresses[p + 1] - 1 : LevelDataEnd};
}
inline constexpr std::array<MemoryRegion, 20> MemoryRegions{{
    PatternRegion(1, "pattern 1"),
    PatternRegion(2, "pattern 2"),
    PatternRegion(3, "pattern 3"),
    PatternRegion(4, "pattern 4"),
    PatternRegion(5, "pattern 5"),
    PatternRegion(6, "pattern 6"),
    PatternRegion(7, "pattern 7"),
    PatternRegion(8, "pattern 8"),
    PatternRegion(9, "pattern 9"),
    PatternRegion(10, "pattern 10"),
    PatternRegion(11, "pattern 11"),
    PatternRegion(12, "pattern 12"),
    {RegionId::Font, "font", FontAddress, FontAddress + FontSize - 1},
    {RegionId::PanelGraphics, "panel graphics", SidePanelGraphics, SidePanelGraphics + SidePanelGraphicsSize - 1},
    {RegionId::PanelAttributes, "panel attributes", SidePanelTable,
     SidePanelTable + SidePanelRecordSize * SidePanelRecordCount - 1},
    {RegionId::PlatformTiles, "platform tiles", PlatformTiles, PlatformTiles + PlatformTileCount * PlatformTileSize - 1},
    {RegionId::BackgroundStore, "background store", StoreStart, StoreEnd},
    {RegionId::BackgroundPointers, "background pointers", ScreenPointerTable, ScreenPointerTable + 2 * ScreenCount - 1},
    {RegionId::Messages, "messages", Messages.front().address, Messages.back().address + Messages.back().length - 1},
    {RegionId::HighScores, "high scores", HighScoreTable, HighScoreTable + HighScoreRecordSize * HighScoreCount - 1},
}};
constexpr const MemoryRegion& Region(RegionId id) { return MemoryRegions[static_cast<int>(id)]; }
// The region holding an address, or null.
constexpr const MemoryRegion* RegionOf(int address) {
  for (const MemoryRegion& r : MemoryRegions)
    if (r.Holds(address)) return &r;
  return nullptr;
}

// The attribute whose ink and paper start the colour picker.
inline constexpr int PickerStartAttribute = SidePanelAttribute(2);  // 0xF277

}  // namespace fuzelon
