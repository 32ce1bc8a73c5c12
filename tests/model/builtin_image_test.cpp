// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in snapshot: the game's memory map held exactly, the level data
// within what the editor itself produces, the defaults derived from it, and
// the generator that makes it reproducing the committed files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "image/game_image.h"
#include "level/level_tables.h"
#include "resources/builtin_image.h"
#include "resources/editor_pictures.h"
#include "temp_folder.h"

namespace fuzelon {
namespace {

// A file that can't be opened gives an empty vector, not an error, so callers check the size or
// emptiness before they trust a comparison. Binary mode keeps line-end bytes as they are on every
// platform.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BuiltInImageTest : public ::testing::Test {
 protected:
  // The member initialisers have already run by now, so each test starts from its own fresh
  // GameImage, filled from the one shared snapshot.
  void SetUp() override { StartUp(*game, image); }
  const Snapshot& image = BuiltInImage();
  std::unique_ptr<GameImage> game = std::make_unique<GameImage>();
};

TEST_F(BuiltInImageTest, IsTheCommittedSnapshotOfTheGame) {
  const auto file = ReadFile(std::filesystem::path(FUZELON_SOURCE_DIR) / "resources/builtin.sna");
  // Must stop the test on a wrong size: std::equal below runs for the file's length and would read
  // past the image if the file were longer.
  ASSERT_EQ(file.size(), static_cast<size_t>(SnapshotSize));
  EXPECT_TRUE(std::equal(file.begin(), file.end(), image.begin()));
  EXPECT_EQ(CheckSnapshot(file), LoadError::None);
  EXPECT_EQ(Peek(image, IdentityAddress1), IdentityValue1);
  EXPECT_EQ(Peek(image, IdentityAddress2), IdentityValue2);
}

// The five blocks, in memory order, each as the game's pointer table gives it.
TEST_F(BuiltInImageTest, StoreHoldsFiveGaplessBlocksThatReencodeExactly) {
  struct Block {
    int screen, pointer, offset, streamLength;
  };
  // The rows must stay in memory order, screen 5 before screen 4, because the loop chains each
  // block to the one before. An offset counts from the store's start to the stream, past the
  // 3-byte header: 0xA3C9 - 0x99BA + 3 = 2578 for screen 2.
  const Block blocks[] = {
      {1, 0x99BA, 3, 2572}, {2, 0xA3C9, 2578, 1518}, {3, 0xA9BA, 4099, 2430},
      {5, 0xB33B, 6532, 1575}, {4, 0xB965, 8110, 2019},
  };
  EXPECT_EQ(LastSlotCapacity(*game), 2022);
  auto scratch = std::make_unique<ScreenScratch>();
  int next = StoreStart;
  for (const Block& b : blocks) {
    SCOPED_TRACE("screen " + std::to_string(b.screen));
    EXPECT_EQ(PeekWord(image, ScreenPointerTable + 2 * (b.screen - 1)), b.pointer);
    EXPECT_EQ(ScreenOffset(*game, b.screen), b.offset);
    EXPECT_EQ(b.pointer, next) << "a gap or an overlap before the block";
    EXPECT_EQ(Peek(image, b.pointer), BlockType);
    const int length = PeekWord(image, b.pointer + 1);
    EXPECT_EQ(length, b.streamLength + 1);
    // The length word counts the stream plus one, so a whole block is length + 2 bytes. Screen 1:
    // 2573 + 2 = 2575, and 0x99BA + 2575 = 0xA3C9, where screen 2 begins.
    next = b.pointer + length + 2;

    // The decoder's own walk over the records must end on the same byte as the length word says,
    // or the two ways of finding a block's end would disagree.
    const StreamScan scan = ScanStream(ScreenStore(*game), ScreenOffset(*game, b.screen));
    EXPECT_TRUE(scan.complete);
    EXPECT_EQ(scan.consumed, length - 1);

    // Decoding, packing and encoding again must give the stored bytes back. The size is asserted
    // first, so that memcmp compares two streams of equal length.
    DecodeScreen(*game, *scratch, b.screen);
    Stream stream;
    const int n = EncodeScreen(PackScreen(scratch->Screen), stream);
    ASSERT_EQ(n, b.streamLength);
    EXPECT_EQ(std::memcmp(stream.data(), At(image, b.pointer + BlockHeaderSize), n), 0);
  }
  // After the last block, next is one past its final byte, so this shows that no byte is left over
  // at the end of the store.
  EXPECT_EQ(next, StoreEnd + 1);
}

TEST_F(BuiltInImageTest, ScreenMemoryShowsScreenOneAndTheSnapshotResumesInTheViewer) {
  auto scratch = std::make_unique<ScreenScratch>();
  DecodeScreen(*game, *scratch, 1);
  EXPECT_EQ(std::memcmp(At(image, ScreenAddress), scratch->Screen.data(), ScreenSize), 0);

  // The viewer's stack, its code, its interrupt table: all in its room.
  const int sp = image[23] | image[24] << 8;
  // Bytes 23 and 24 of the snapshot header hold SP. The two bytes at SP must both lie inside the
  // viewer's stack, hence sp + 2 in the upper check.
  EXPECT_GE(sp, ViewerStackBottom);
  EXPECT_LE(sp + 2, ViewerStackTop);
  // A 48K .sna header has no field for the program counter: it lies on top of the stack and is
  // popped when the snapshot is resumed.
  const int pc = PeekWord(image, sp);
  EXPECT_GE(pc, ViewerStackTop);
  EXPECT_LT(pc, ViewerEnd);
  EXPECT_EQ(image[25], 2);  // IM 2: the ROM's interrupt routine never runs
  const int table = image[0] << 8;
  EXPECT_GE(table, ViewerStart);
  EXPECT_LE(table + 256, ViewerEnd);
  // Bit 2 of this header byte is the interrupt flip-flop: set, interrupts are enabled on resuming.
  EXPECT_TRUE(image[19] & 0x04);
  EXPECT_LE(image[26], 7);
  // Started as the built-in holds it: screen 1, pattern 1.
  EXPECT_EQ(Peek(image, ViewerScreenByte), 1);
  EXPECT_EQ(Peek(image, ViewerPatternByte), 1);
}

// Nothing but the mapped regions and the viewer's room holds data, and the
// room holds no game data.
TEST_F(BuiltInImageTest, OutsideTheMapOnlyTheViewersRoomHoldsBytes) {
  struct Range {
    int first, last;
  };
  // Both ends of a range are included. A region added to the image must be listed here too, or its
  // non-zero bytes count as stray. The pointer table ends at + 9 because it is five words.
  const Range used[] = {
      {ScreenAddress, ScreenAddress + ScreenSize - 1}, {ViewerStart, ViewerEnd},
      {SidePanelGraphics, PlatformTiles + 16 * PlatformTileSize - 1}, {FontAddress, FontAddress + FontSize - 1},
      {StoreStart, StoreEnd}, {IdentityAddress1, IdentityAddress1}, {IdentityAddress2, IdentityAddress2},
      {Messages[0].address, Messages[3].address + Messages[3].length - 1},
      {HighScoreTable, HighScoreTable + HighScoreCount * HighScoreRecordSize - 1},
      {SidePanelTable, SidePanelTable + SidePanelRecordCount * SidePanelRecordSize - 1},
      {ScreenPointerTable, ScreenPointerTable + 9}, {LevelDataStart, LevelDataEnd},
  };
  int stray = 0;
  // The address is an int so that it can pass 0xFFFF and end the loop; a 16-bit counter would wrap
  // to 0.
  for (int a = RamStart; a <= 0xFFFF; ++a) {
    const bool mapped = std::any_of(std::begin(used), std::end(used), [&](const Range& r) { return a >= r.first && a <= r.last; });
    if (!mapped && Peek(image, a) != 0) ++stray;
  }
  EXPECT_EQ(stray, 0);
  EXPECT_LT(ViewerEnd, SidePanelGraphics);
  EXPECT_GE(ViewerStart, ScreenAddress + ScreenSize);
  for (const MemoryRegion& region : MemoryRegions)
    EXPECT_TRUE(region.first > ViewerEnd || region.last < ViewerStart) << region.name;
}

// Corners are pixels that belong to the box, so two boxes sharing one pixel row or column overlap,
// while x 0 to 15 and x 16 to 23 do not.
struct Box {
  int x0, y0, x1, y1;
  bool Overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

TEST_F(BuiltInImageTest, LevelDataStaysWithinWhatTheEditorProduces) {
  // Indexed by pattern number, so entry 0 is only a filler. The entry for SharedBombPattern is not
  // read, as the loop moves on before using it.
  static constexpr int Platforms[13] = {0, 5, 6, 5, 4, 0, 5, 6, 8, 8, 0, 6, 6};
  for (int p = 1; p <= PatternCount; ++p) {
    SCOPED_TRACE("pattern " + std::to_string(p));
    for (int k = 0; k < EnemyCounts[p]; ++k) {
      const int first = Peek(image, EnemyListAddresses[p] + 2 * k), second = Peek(image, EnemyListAddresses[p] + 2 * k + 1);
      EXPECT_TRUE((first == 0x05 && second == 0xD0) || (first == 0xEE && second == 0xCF) || (first == 0xC8 && second == 0xCF))
          << "enemy " << k;
    }
    // Only the enemy kinds are checked for this pattern. It has no bomb list of its own here; the
    // default tables give it pattern 1's bombs.
    if (p == SharedBombPattern) continue;

    EXPECT_EQ(PlatformListLengths[p], 3 * Platforms[p]);
    EXPECT_EQ(Peek(image, PlatformListEnds[p]), 0xFF);
    std::vector<Box> platforms;
    for (int e = 0; e < Platforms[p]; ++e) {
      const int a = PlatformListAddresses[p] + 3 * e;
      const int c = Peek(image, a) >> 4, r = Peek(image, a) & 15;
      const int o = Peek(image, a + 1) >> 4, length = Peek(image, a + 1) & 15;
      ASSERT_TRUE(o == 8 || o == 0) << "platform " << e;
      ASSERT_GE(length, 2);
      // The start is rounded down to a whole byte column. For c = 3, r = 2: x0 = 41 / 8 = 5, so
      // pixel 40, and y0 = 27. A horizontal platform of length 3 is (9 + 1) / 2 = 5 bytes wide, so
      // its box runs from 40,27 to 79,32.
      const int x0 = (12 * c + 5) / 8, y0 = 11 * r + 5;
      const Box box = o == 8 ? Box{8 * x0, y0, 8 * (x0 + (3 * length + 1) / 2) - 1, y0 + 5}
                             : Box{8 * x0, y0, 8 * x0 + 7, y0 + 11 + 6 * VerticalMiddlePieces[length]};
      // The side panel begins at column 26, so pixel 207 is the last one left for the playfield;
      // 191 is the screen's last line.
      EXPECT_LE(box.x1, 207) << "platform " << e;
      EXPECT_LE(box.y1, 191) << "platform " << e;
      // Only earlier platforms are in the list, so each pair is compared once and a box never
      // meets itself.
      for (const Box& other : platforms) EXPECT_FALSE(box.Overlaps(other)) << "platform " << e;
      platforms.push_back(box);
    }

    std::vector<int> seen;
    for (int b = 0; b < BombsPerPattern; ++b) {
      // One byte holds column and row. With steps of 24 and 22 pixels and a 16-pixel bomb, 8 is
      // the largest value that fits: column 8 ends at 192 + 15 = 207 and row 8 at 176 + 15 = 191.
      const int v = Peek(image, BombListAddresses[p] + b), c = v >> 4, r = v & 15;
      EXPECT_LE(c, 8);
      EXPECT_LE(r, 8);
      EXPECT_EQ(std::count(seen.begin(), seen.end(), v), 0) << "two bombs at " << std::hex << v;
      seen.push_back(v);
      const Box bomb{24 * c, 22 * r, 24 * c + 15, 22 * r + 15};
      for (const Box& platform : platforms) EXPECT_FALSE(bomb.Overlaps(platform)) << "bomb " << b << " is buried";
    }

    for (int k = 0; k < EnemyCounts[p]; ++k) {
      const int x = Peek(image, SpawnListAddresses[p] + 2 * k), y = Peek(image, SpawnListAddresses[p] + 2 * k + 1);
      EXPECT_TRUE(x >= 2 && x <= 194 && y <= 166) << "spawn " << k << " at " << x << "," << y;
    }
  }
  // Pattern 1: a snail second, four enemies out of one spawn point.
  EXPECT_EQ(Peek(image, EnemyListAddresses[1] + 2), 0x05);
  EXPECT_EQ(Peek(image, EnemyListAddresses[1] + 3), 0xD0);
  // A word covers both x and y of a spawn point, so one comparison checks the pair.
  for (int k = 1; k < 4; ++k) EXPECT_EQ(PeekWord(image, SpawnListAddresses[1] + 2 * k), PeekWord(image, SpawnListAddresses[1]));
}

TEST_F(BuiltInImageTest, DefaultTablesAreTheImagesListsInSlotsOfFF) {
  BombTableBytes bombs;
  PlatformTableBytes platforms;
  EnemyTableBytes enemies;
  // Filling first makes the comparison cover the unused tail of each slot as well: whatever a list
  // does not reach must be 0xFF in the defaults.
  bombs.fill(0xFF), platforms.fill(0xFF), enemies.fill(0xFF);
  for (int p = 1; p <= PatternCount; ++p) {
    const int bombPattern = p == SharedBombPattern ? 1 : p;
    std::memcpy(&bombs[BombSlot(p)], At(image, BombListAddresses[bombPattern]), BombsPerPattern);
    // A pattern without platforms copies nothing, and its slot stays all 0xFF.
    if (PlatformListLengths[p]) std::memcpy(&platforms[PlatformSlot(p)], At(image, PlatformListAddresses[p]), PlatformListLengths[p]);
    std::memcpy(&enemies[EnemySlot(p)], At(image, EnemyListAddresses[p]), 2 * EnemyCounts[p]);
  }
  EXPECT_EQ(game->DefaultBombTable, bombs);
  EXPECT_EQ(game->DefaultPlatformTable, platforms);
  EXPECT_EQ(game->DefaultEnemyTable, enemies);
  EXPECT_EQ(game->BombTable, bombs);
}

TEST_F(BuiltInImageTest, TextsSidePanelTilesAndFontAreFilled) {
  auto printable = [&](int address, int length) {
    for (int i = 0; i < length; ++i)
      if (Peek(image, address + i) < 0x20 || Peek(image, address + i) > 0x7E) return false;
    return true;
  };
  for (const MessageField& m : Messages) {
    EXPECT_TRUE(printable(m.address, m.length)) << std::hex << m.address;
    EXPECT_FALSE(std::all_of(At(image, m.address), At(image, m.address) + m.length, [](uint8_t v) { return v == ' '; }));
  }
  // Starts above any score of four bytes or fewer, so the first record passes; after that scores
  // may repeat but not rise.
  long previous = 100000000;
  for (int k = 1; k <= HighScoreCount; ++k) {
    EXPECT_TRUE(printable(HighScoreName(k), HighScoreNameLength)) << "record " << k;
    EXPECT_NE(Peek(image, HighScoreName(k)), 0x20);
    long score = 0;
    for (int i = 0; i < HighScoreScoreBytes; ++i) {
      const int v = Peek(image, HighScoreScore(k) + i);
      EXPECT_TRUE((v >> 4) <= 9 && (v & 15) <= 9) << "record " << k;
      // Each byte holds two decimal digits, the highest pair first: 0x01, 0x25 gives 1, then 100 +
      // 20 + 5 = 125.
      score = score * 100 + 10 * (v >> 4) + (v & 15);
    }
    EXPECT_GT(score, 0);
    EXPECT_LE(score, previous) << "record " << k;
    previous = score;
  }

  const int graphics[SidePanelRecordCount] = {SidePanelGraphic1, SidePanelGraphic2, SidePanelGraphic3, SidePanelGraphic4,
                                              SidePanelGraphic5, SidePanelGraphic1, SidePanelGraphic2};
  for (int k = 0; k < SidePanelRecordCount; ++k) {
    SCOPED_TRACE("record " + std::to_string(k));
    const int a = SidePanelTable + SidePanelRecordSize * k;
    EXPECT_EQ(PeekWord(image, a), graphics[k]);
    EXPECT_EQ(Peek(image, a + 2), 26);
    const int line = Peek(image, a + 3), height = Peek(image, a + 5);
    EXPECT_EQ(line % 8, 0);
    EXPECT_EQ(Peek(image, a + 4), 6);
    // The graphics are told apart by address: those below SidePanelGraphic3 are 8 lines high, the
    // others 32. Moving them in memory would break this test.
    EXPECT_EQ(height, graphics[k] < SidePanelGraphic3 ? 8 : 32);
    EXPECT_LE(line + height, 192);
    const uint8_t attribute = Peek(image, a + 6);
    // Ink is bits 0 to 2 and paper bits 3 to 5; if equal, the graphic could not be seen. Bit 7,
    // tested next, is flash.
    EXPECT_NE(attribute & 7, (attribute >> 3) & 7) << "ink and paper alike";
    EXPECT_EQ(attribute & 0x80, 0);
  }
  // The two small graphics carry one colour in both of their records.
  EXPECT_EQ(Peek(image, SidePanelAttribute(0)), Peek(image, SidePanelAttribute(5)));
  EXPECT_EQ(Peek(image, SidePanelAttribute(1)), Peek(image, SidePanelAttribute(6)));

  auto blank = [&](int address, int length) {
    return std::all_of(At(image, address), At(image, address) + length, [](uint8_t v) { return v == 0; });
  };
  for (int t = 0; t < 16; ++t) EXPECT_FALSE(blank(PlatformTiles + 6 * t, 6)) << "tile " << t;
  EXPECT_TRUE(blank(FontAddress, 8)) << "space";
  for (int c = 1; c < FontCharacters; ++c) EXPECT_FALSE(blank(FontAddress + 8 * c, 8)) << "code " << c + 32;
}

TEST(EditorPictures, AreDrawnInsideTheirMasksInSpectrumColours) {
  int outline = 0;
  for (int k = 0; k < 32; ++k) {
    EXPECT_EQ(BombPicture[k] & ~BombMask[k], 0) << "byte " << k;
    // Counts the bits the mask covers but the picture leaves clear, which form the bomb's outline.
    outline += __builtin_popcount(BombMask[k] & ~BombPicture[k]);
  }
  EXPECT_GT(outline, 20);
  EXPECT_TRUE(std::any_of(SpawnMarker.begin(), SpawnMarker.end(), [](uint8_t v) { return v != 0; }));

  const char* const kinds[] = {"snail", "sphere", "saucer", "blank"};
  for (const char* kind : kinds) {
    const EnemyBitmap& picture = EnemyPictureResource(kind);
    int drawn = 0;
    for (uint32_t pixel : picture) {
      // A pixel is either 0, meaning not drawn, or a colour found exactly once in the palette.
      EXPECT_TRUE(std::count(SpectrumPalette.begin(), SpectrumPalette.end(), pixel) == 1 || pixel == 0) << std::hex << pixel;
      drawn += pixel != 0;
    }
    EXPECT_GT(drawn, 64) << kind;
    for (const char* other : kinds) {
      // Comparing the pointers is enough, since both loops take them from the same array.
      if (other == kind) continue;
      EXPECT_NE(picture, EnemyPictureResource(other));
    }
  }
}

// The committed files are what the generator makes, byte for byte.
TEST(BuiltInGenerator, ReproducesTheCommittedResources) {
#ifndef FUZELON_MAKE_BUILTIN
  GTEST_SKIP() << "the generator is not built: it needs Qt, which a model-only build has not";
#else
  const testing::TempFolder folder;
  const std::filesystem::path& dir = folder.Folder();
  // Both paths are quoted so that a folder name with spaces stays one argument.
  std::string command = std::string("\"") + FUZELON_MAKE_BUILTIN + "\" --out-dir \"" + dir.string() + "\"";
#ifdef _WIN32
  command = "\"" + command + "\"";  // cmd /c takes off the outer pair of quotes
#endif
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::filesystem::path resources = std::filesystem::path(FUZELON_SOURCE_DIR) / "resources";
  for (const char* name : {"builtin.sna", "editor_pictures.cpp"}) {
    const auto made = ReadFile(dir / name);
    // Without this, two files that cannot be read would both come back empty and compare as equal.
    EXPECT_FALSE(made.empty()) << name;
    EXPECT_TRUE(made == ReadFile(resources / name)) << name << " differs from what the generator makes";
  }
#endif
}

}  // namespace
}  // namespace fuzelon
