// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern overlay: platforms into the scratch's screen memory, bombs and spawn markers
// over the picture, and nothing outside the screen whatever the bytes hold.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "display/screen_renderer.h"
#include "image/game_image.h"
#include "level/enemy_kinds.h"
#include "level/overlay.h"
#include "resources/builtin_image.h"
#include "resources/editor_pictures.h"

namespace fuzelon {
namespace {

// Draws platforms, bombs and spawn markers from table bytes the tests write themselves, then
// compares the result with a picture worked out separately, byte by byte or pixel by pixel. A
// fixture holds the game image, the scratch screen memory and a bitmap rendered from it. Platforms
// must change the screen memory and the bitmap alike, while bombs must change the bitmap alone.
// Since drawing adds to what is already there, tests that try several cases set the fixture up
// again before each one. The last tests cover enemy kinds and sweep byte values for stray
// accesses.
constexpr int P = 3;  // the pattern under test; its slots are overwritten

class OverlayTest : public ::testing::Test {
 protected:
  // Tests also call this in the middle of their loops, so it has to rewrite everything an earlier
  // case may have touched: the pattern's table slots, the tiles, the whole screen and the bitmap.
  void SetUp() override {
    StartUp(*game, BuiltInImage());
    std::fill_n(&game->BombTable[BombSlot(P)], BombsPerPattern, 0xFF);  // 0xFF lies off the screen
    // 0xFF as a position byte ends the platform list, so the pattern starts with no platforms.
    std::fill_n(&game->PlatformTable[PlatformSlot(P)], PlatformSlotSize, 0xFF);
    // Every tile line distinct, so a wrong tile or line shows.
    for (int t = 0; t < 16; ++t)
      for (int i = 0; i < PlatformTileSize; ++i)
        Poke(game->WorkImage, PlatformTiles + PlatformTileSize * t + i, static_cast<uint8_t>(16 * t + i + 1));
    // With a blank bitmap, a nonzero byte can only come from a drawing call; the list test relies
    // on this to tell drawn entries from skipped ones.
    std::fill_n(scratch->Screen.begin(), ScreenBitmapSize, 0);
    // Neighbouring cells get different attributes, so a colour taken from the wrong cell shows:
    // cells 0, 1 and 2 hold 0, 7 and 14, and the cell below cell 0 holds 96. The mask keeps bit 7,
    // the flash bit, clear.
    for (int a = 0; a < 768; ++a) scratch->Screen[ScreenBitmapSize + a] = static_cast<uint8_t>(a * 7 & 0x7F);
    dib.SetSize(ScreenWidth, ScreenHeight);
    // The bitmap must match the screen memory before drawing, because the platform test later
    // compares it with a full fresh rendering.
    RenderScreen(scratch->Screen, dib);
  }
  uint8_t ScreenByte(int column, int line) const {
    // Lines are looked up in LineTable because the Spectrum's bitmap does not store them from top
    // to bottom.
    return scratch->Screen[LineTable[line] + column];
  }
  uint8_t TileByte(int tile, int i) const { return Peek(game->WorkImage, PlatformTiles + PlatformTileSize * tile + i); }
  // Entries count from 0 here and take three bytes each; nothing checks the range, so the caller
  // keeps within the slot's eight.
  void SetPlatform(int entry, uint8_t position, uint8_t shape, uint8_t tiles) {
    uint8_t* e = &game->PlatformTable[PlatformSlot(P) + 3 * entry];
    e[0] = position, e[1] = shape, e[2] = tiles;
  }
  uint32_t Colour(int x, int y, bool ink) const {
    // One attribute byte colours 8 x 8 pixels, 32 cells to a row: pixel (200, 180) reads cell 32 *
    // 22 + 25 = 729.
    const uint8_t a = scratch->Screen[ScreenBitmapSize + 32 * (y / 8) + x / 8];
    return ink ? InkColour(a) : PaperColour(a);
  }

  std::unique_ptr<GameImage> game = std::make_unique<GameImage>();
  std::unique_ptr<ScreenScratch> scratch = std::make_unique<ScreenScratch>();
  Bitmap32 dib;
};

// A piece: `lines` lines of one tile in one byte column from a top line.
struct Piece {
  int column, line, lines, tile;
};
// The three table bytes and the pieces they must produce; no pieces means that the screen stays as
// it was.
struct PlatformCase {
  const char* name;
  uint8_t position, shape, tiles;
  std::vector<Piece> pieces;
};

// Both column bounds are inclusive. Row(14, 21, 38, 1, 12, 0) puts tile 1 in column 14, tile 12 in
// columns 15 to 20 and tile 0 in column 21; with neighbouring bounds there is no middle.
std::vector<Piece> Row(int first, int last, int line, int left, int middle, int right) {
  std::vector<Piece> row{{first, line, 6, left}};
  for (int x = first + 1; x < last; ++x) row.push_back({x, line, 6, middle});
  if (last > first) row.push_back({last, line, 6, right});
  return row;
}
std::vector<Piece> Column(int column, int top, int middles, int first, int last) {
  std::vector<Piece> pieces{{column, top, 6, first}};
  for (int k = 0; k < middles; ++k) pieces.push_back({column, top + 6 + 6 * k, 6, 13});
  pieces.push_back({column, top + 6 + 6 * middles, 6, last});
  return pieces;
}
// Pieces reaching past the screen keep only their visible part.
std::vector<Piece> Visible(std::vector<Piece> pieces) {
  std::vector<Piece> out;
  for (Piece p : pieces) {
    // Dropping these pieces first keeps the line count below positive and the later LineTable
    // index in range.
    if (p.column > 31 || p.line >= ScreenHeight) continue;
    p.lines = std::min(p.lines, ScreenHeight - p.line);
    out.push_back(p);
  }
  return out;
}

TEST_F(OverlayTest, PlatformsCoverExactlyTheirTiles) {
  const PlatformCase cases[] = {
      {"horizontal 0x93/0x85/0x10", 0x93, 0x85, 0x10, Row(14, 21, 38, 1, 12, 0)},
      {"vertical 0x07, 66 lines", 0x21, 0x07, 0x45, Column(3, 16, 9, 4, 5)},
      {"bottom end from line 189 shows 3 lines", 0x0E, 0x04, 0x23, Visible(Column(0, 159, 4, 2, 3))},
      {"L 0 draws nothing", 0x93, 0x80, 0x10, {}},
      {"L 1 draws the two ends", 0x00, 0x81, 0x67, Row(0, 1, 5, 6, 12, 7)},
      {"unknown orientation repeats the first tile", 0x93, 0x35, 0x10, Row(14, 21, 38, 1, 1, 0)},
      {"long platform at column 15 is cut at column 31", 0xF0, 0x8F, 0x9A, Visible(Row(23, 45, 5, 9, 12, 10))},
      {"L 6 at column 11 ends on byte column 25", 0xB2, 0x86, 0x11, Row(17, 25, 27, 1, 12, 1)},
      {"L 7 at row 11 ends on line 191", 0x4B, 0x07, 0x11, Column(6, 126, 9, 1, 1)},
      {"L 15 from row 15 stops at line 191", 0x0F, 0x0F, 0x11, Visible(Column(0, 170, 21, 1, 1))},
  };
  for (const PlatformCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SetPlatform(0, c.position, c.shape, c.tiles);
    // Copied after the reset and before the drawing, so every byte outside the pieces is expected
    // to keep its value.
    ScreenMemory expected = scratch->Screen;
    for (const Piece& p : c.pieces)
      for (int i = 0; i < p.lines; ++i) expected[LineTable[p.line + i] + p.column] = TileByte(p.tile, i);

    DrawPlatforms(*game, *scratch, dib, P);
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < 32; ++x)
        ASSERT_EQ(ScreenByte(x, y), expected[LineTable[y] + x]) << "column " << x << " line " << y;
    // Attributes untouched, and what was drawn is what the screen memory now shows.
    EXPECT_TRUE(std::equal(expected.begin() + ScreenBitmapSize, expected.end(),
                           scratch->Screen.begin() + ScreenBitmapSize));
    Bitmap32 rendered(ScreenWidth, ScreenHeight);
    RenderScreen(scratch->Screen, rendered);
    EXPECT_TRUE(std::equal(dib.Data(), dib.Data() + ScreenWidth * ScreenHeight, rendered.Data()));
  }
}

TEST_F(OverlayTest, PlatformListEndsAtTheMarkerOrAfterEightEntries) {
  SetPlatform(0, 0x00, 0x82, 0x11);
  SetPlatform(1, 0xFF, 0x82, 0x11);
  SetPlatform(2, 0x05, 0x82, 0x11);  // after the marker: not a platform
  DrawPlatforms(*game, *scratch, dib, P);
  EXPECT_NE(ScreenByte(0, 5), 0);
  EXPECT_EQ(ScreenByte(0, 60), 0);

  // A full slot without a marker draws its eight entries and stops there.
  std::fill_n(&game->PlatformTable[PlatformSlot(P)], PlatformSlotSize, 0x00);
  // Entry i goes on row i, so each one has a line of its own to look for, 5, 16 and so on up to
  // 82.
  for (int i = 0; i < 8; ++i) SetPlatform(i, static_cast<uint8_t>(i), 0x82, 0x11);
  DrawPlatforms(*game, *scratch, dib, P);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ScreenByte(0, 11 * i + 5), TileByte(1, 0)) << i;
}

TEST_F(OverlayTest, PatternsFiveAndTenHaveNoPlatforms) {
  // The whole screen memory is kept, so a change to an attribute would fail the comparison too.
  const ScreenMemory before = scratch->Screen;
  DrawPlatforms(*game, *scratch, dib, 5);
  DrawPlatforms(*game, *scratch, dib, 10);
  EXPECT_EQ(scratch->Screen, before);
}

TEST_F(OverlayTest, BombMasksItsPictureIntoTheBackground) {
  // Stripes, so both background values meet the mask's 0 bits.
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < 32; ++x)
      scratch->Screen[LineTable[y] + x] = static_cast<uint8_t>(y % 2 ? 0xAA : 0x5C);
  // The stripes went into the screen memory only, so the bitmap has to be rendered again before it
  // can serve as the background.
  RenderScreen(scratch->Screen, dib);
  const Bitmap32 background = dib;
  const ScreenMemory screen = scratch->Screen;

  game->BombTable[BombSlot(P) + 5] = 0x88;
  game->BombTable[BombSlot(P) + 6] = 0xA0;  // column 10: bytes 30 and 31, the screen's last
  game->BombTable[BombSlot(P) + 7] = 0xB0;  // column 11: off the screen
  game->BombTable[BombSlot(P) + 8] = 0x09;  // row 9: below the screen
  DrawBombs(*game, *scratch, dib, P);

  int keptBackground = 0;
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) {
      // A left of -1 marks a pixel outside both visible bombs, which must keep its background;
      // this also proves that the two bombs off the screen draw nothing.
      int left = -1, top = 0;
      if (x >= 192 && x < 208 && y >= 176) left = 192, top = 176;
      if (x >= 240 && y < 16) left = 240, top = 0;
      if (left < 0) {
        ASSERT_EQ(dib.Pixel(x, y), background.Pixel(x, y)) << x << "," << y;
        continue;
      }
      // The picture and its mask hold two bytes a line, leftmost pixel in the top bit: pixel (201,
      // 178) is byte 2 * 2 + 1 = 5, bit 0x40.
      const int k = 2 * (y - top) + (x - left) / 8, bit = 0x80 >> ((x - left) % 8);
      const bool backgroundBit = screen[LineTable[y] + x / 8] & bit;
      // A set mask bit takes the picture's bit, a clear one lets the background's through; either
      // way the cell's own ink or paper gives the colour.
      const bool ink = (BombMask[k] & bit) ? (BombPicture[k] & bit) != 0 : backgroundBit;
      if (!(BombMask[k] & bit)) ++keptBackground;
      ASSERT_EQ(dib.Pixel(x, y), Colour(x, y, ink)) << x << "," << y;
    }
  // Guards the test itself: with no clear mask bit, the background branch would never have been
  // tried.
  EXPECT_GT(keptBackground, 0);
  EXPECT_EQ(scratch->Screen, screen);
}

TEST_F(OverlayTest, SpawnMarkerTakesTheColoursOfItsTwoCells) {
  struct Case {
    int X, Y;
  };
  // (42,16) covers pixels 40..55 on lines 16..31; (41,16) starts at pixel 39
  // inside column 4 but is still coloured by columns 5 and 6; (0,185) and
  // (250,0) reach past the edges.
  for (Case c : {Case{42, 16}, Case{41, 16}, Case{0, 185}, Case{250, 0}}) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    SetUp();
    const Bitmap32 background = dib;
    Poke(game->WorkImage, SpawnListAddresses[P], static_cast<uint8_t>(c.X));
    Poke(game->WorkImage, SpawnListAddresses[P] + 1, static_cast<uint8_t>(c.Y));
    // The pattern's other spawn points go to y 255, below the screen, so only the one under test
    // shows.
    for (int i = 1; i < EnemyCounts[P]; ++i) PokeWord(game->WorkImage, SpawnListAddresses[P] + 2 * i, 0xFFFF);
    DrawSpawnMarkers(*game, *scratch, dib, P);
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) {
        // The marker's left edge is two pixels left of the stored X, so for X 0 its first two
        // columns fall off the screen.
        const int dx = x - (c.X - 2), dy = y - c.Y;
        if (dx < 0 || dx >= 16 || dy < 0 || dy >= 16) {
          ASSERT_EQ(dib.Pixel(x, y), background.Pixel(x, y)) << x << "," << y;
          continue;
        }
        const int h = dx / 8, bit = 0x80 >> (dx % 8);
        // The cell follows from X and the marker's byte, not from the pixel: for X 41, pixel 39
        // lies in cell 4 but takes cell 41 / 8 + 0 = 5. The row still follows the pixel's line.
        const int cell = std::min(c.X / 8 + h, 31);
        const uint8_t a = scratch->Screen[ScreenBitmapSize + 32 * (y / 8) + cell];
        ASSERT_EQ(dib.Pixel(x, y), (SpawnMarker[2 * dy + h] & bit) ? InkColour(a) : PaperColour(a)) << x << "," << y;
      }
  }
}

TEST_F(OverlayTest, PatternTenShowsPatternOnesBombsAndPatternFivesSpawns) {
  // Both slots get the same bytes, so the comparison holds whichever of them is read for pattern
  // 10.
  game->BombTable[BombSlot(1)] = game->BombTable[BombSlot(10)] = 0x34;
  for (int i = 1; i < BombsPerPattern; ++i) game->BombTable[BombSlot(1) + i] = game->BombTable[BombSlot(10) + i] = 0xFF;
  Bitmap32 one = dib, ten = dib;
  DrawBombs(*game, *scratch, one, 1);
  DrawBombs(*game, *scratch, ten, 10);
  EXPECT_TRUE(std::equal(one.Data(), one.Data() + ScreenWidth * ScreenHeight, ten.Data()));

  Bitmap32 five = dib;
  // Starts again from the clean background, or the bomb drawn above would make the pictures
  // differ.
  ten = dib;
  DrawSpawnMarkers(*game, *scratch, five, 5);
  DrawSpawnMarkers(*game, *scratch, ten, 10);
  EXPECT_TRUE(std::equal(five.Data(), five.Data() + ScreenWidth * ScreenHeight, ten.Data()));
}

// Pairs with the same first byte and different second bytes must give one kind, and 0xD0, 0x05
// must be blank although 0x05 in first place is a snail. Entries count from 1 to 7; 0 and 8 give
// Blank.
TEST(EnemyKinds, FirstByteAloneSelectsThePicture) {
  auto game = std::make_unique<GameImage>();
  const struct {
    uint8_t first, second;
    EnemyKind kind;
  } cases[] = {{0x05, 0xD0, EnemyKind::Snail}, {0xEE, 0xCF, EnemyKind::Sphere}, {0xC8, 0xCF, EnemyKind::Saucer},
               {0x05, 0x00, EnemyKind::Snail}, {0xFF, 0xFF, EnemyKind::Blank},  {0x00, 0xD0, EnemyKind::Blank},
               {0xD0, 0x05, EnemyKind::Blank}};
  for (int k = 1; k <= 7; ++k)
    for (const auto& c : cases) {
      game->EnemyTable[EnemySlot(12) + 2 * (k - 1)] = c.first;
      game->EnemyTable[EnemySlot(12) + 2 * (k - 1) + 1] = c.second;
      EXPECT_EQ(KindOfEntry(*game, 12, k), c.kind) << k << " " << int(c.first);
    }
  EXPECT_EQ(KindOfEntry(*game, 12, 0), EnemyKind::Blank);
  EXPECT_EQ(KindOfEntry(*game, 12, 8), EnemyKind::Blank);

  LevelEditor editor;
  ShowEnemyKinds(editor, 9);
  EXPECT_EQ(editor.CurrentEnemyCount, 7);
  EXPECT_EQ(editor.CurrentEnemyListAddress, 0xFC6A);
}

// Every byte value in every place, on every pattern's slot: drawn as far as it
// falls on the screen. Run under AddressSanitizer to catch a stray access.
TEST_F(OverlayTest, AnyTableBytesStayInsideTheScreen) {
  // Stops before 255, which as a position would end the list and draw nothing.
  for (int position = 0; position < 255; ++position)
    for (int shape = 0; shape < 256; ++shape) {
      SetPlatform(0, static_cast<uint8_t>(position), static_cast<uint8_t>(shape),
                  static_cast<uint8_t>(shape ^ position));
      DrawPlatforms(*game, *scratch, dib, P);
    }
  // Without a marker in the slot, only the limit of eight entries can stop the drawing.
  std::fill_n(&game->PlatformTable[PlatformSlot(P)], PlatformSlotSize, 0xEF);  // no end marker at all
  DrawPlatforms(*game, *scratch, dib, P);

  for (int v = 0; v < 256; ++v) {
    std::fill_n(&game->BombTable[BombSlot(P)], BombsPerPattern, static_cast<uint8_t>(v));
    DrawBombs(*game, *scratch, dib, P);
  }
  for (int X = 0; X < 256; ++X)
    for (int Y = 0; Y < 256; Y += 5) {
      for (int i = 0; i < EnemyCounts[P]; ++i) {
        Poke(game->WorkImage, SpawnListAddresses[P] + 2 * i, static_cast<uint8_t>(X));
        // The points lie on successive lines, which fills in part of the steps of 5, and the cast
        // wraps 256 to 0.
        Poke(game->WorkImage, SpawnListAddresses[P] + 2 * i + 1, static_cast<uint8_t>(Y + i));
      }
      DrawSpawnMarkers(*game, *scratch, dib, P);
    }
  // Patterns outside 1..12 and a picture of another size are left alone.
  Bitmap32 small(16, 16);
  small.Fill(0x123456);
  DrawPlatforms(*game, *scratch, small, P);
  DrawBombs(*game, *scratch, small, P);
  DrawSpawnMarkers(*game, *scratch, small, P);
  EXPECT_EQ(small.Pixel(0, 0), 0x123456u);
  // Nothing is compared for these pattern numbers; the calls only have to return without reaching
  // outside the tables.
  DrawPlatforms(*game, *scratch, dib, 0);
  DrawBombs(*game, *scratch, dib, 13);
  DrawSpawnMarkers(*game, *scratch, dib, -1);
}

}  // namespace
}  // namespace fuzelon
