// SPDX-License-Identifier: GPL-3.0-or-later
// The platform tiles editor: where its pixels lie, what its strokes change,
// and the platforms of the main view drawn from the edited tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "actions/graphics_actions.h"
#include "display/screen_renderer.h"
#include "level/level_tables.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

// Four tiles a row, 8 x 6 pixels each, a byte a line, bit 7 left.
TEST(TileEditor, PixelsMapToTheirTileBytes) {
  const struct {
    int c, r, address;
    uint8_t mask;
  } cases[] = {
      {0, 0, 0x7AA0, 0x80},       {9, 2, 0x7AA6 + 2, 0x40}, {7, 5, 0x7AA5, 0x01},
      {3, 19, 0x7AE8 + 1, 0x10},  // tile 12, the horizontal middle piece
      {8, 18, 0x7AEE, 0x80},      // tile 13, the vertical one
      {31, 23, 0x7AFF, 0x01},
  };
  auto work = std::make_unique<Snapshot>(BuiltInImage());
  GraphicsEditor state;
  EXPECT_EQ(EditorBytes(state, TileEditor).first, 0x7AA0);
  EXPECT_EQ(EditorBytes(state, TileEditor).count, 96);
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.c << "," << k.r);
    const Snapshot before = *work;
    EXPECT_EQ(EditorPixel(state, *work, TileEditor, k.c, k.r), (Peek(*work, k.address) & k.mask) != 0);
    const GraphicsRedraw redraw = PixelEditorMouseDown(state, *work, TileEditor, MouseButton::Right, 4 * k.c + 1,
                                                       4 * k.r + 3);
    PixelEditorMouseUp(state);
    EXPECT_TRUE(redraw.Editor(TileEditor));
    EXPECT_TRUE(redraw.TilePreview);
    EXPECT_FALSE(redraw.FontPreview);
    EXPECT_EQ(Peek(*work, k.address), Peek(before, k.address) ^ k.mask);
    Poke(*work, k.address, Peek(before, k.address));
    EXPECT_EQ(*work, before) << "a press touched another byte";
  }
  // Past the 32 x 24 cells nothing is painted.
  const Snapshot before = *work;
  PixelEditorMouseDown(state, *work, TileEditor, MouseButton::Left, 128, 10);
  PixelEditorMouseDown(state, *work, TileEditor, MouseButton::Left, 10, 96);
  EXPECT_EQ(*work, before);
}

TEST(TileEditor, GridHasRedLinesBetweenTiles) {
  auto work = std::make_unique<Snapshot>(BuiltInImage());
  std::fill_n(At(*work, PlatformTiles), 96, uint8_t{0});
  GraphicsEditor state;
  Bitmap32 bitmap;
  DrawPixelEditor(state, *work, TileEditor, bitmap);
  ASSERT_EQ(bitmap.Width(), 128);
  ASSERT_EQ(bitmap.Height(), 96);
  constexpr uint32_t Red = 0xCA0000, Paper = 0xC5C7C5;
  for (int x : {32, 64, 96}) EXPECT_EQ(bitmap.Pixel(x, 10), Red) << x;
  for (int y : {23, 47, 71}) EXPECT_EQ(bitmap.Pixel(10, y), Red) << y;
  EXPECT_EQ(bitmap.Pixel(36, 10), 0u);
  EXPECT_EQ(bitmap.Pixel(10, 19), 0u);
  EXPECT_EQ(bitmap.Pixel(10, 10), Paper);
}

// The platform drawing rule, written out again: each covered byte of screen
// memory and the tile byte it takes; later platforms draw over earlier ones.
std::map<std::pair<int, int>, uint8_t> ExpectedPlatformBytes(const GameImage& game, int pattern) {
  static constexpr int Middles[16] = {0, 1, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19, 21};
  std::map<std::pair<int, int>, uint8_t> bytes;
  auto tile = [&](int x, int y, int t) {
    for (int i = 0; i < 6; ++i)
      if (x < 32 && y + i < 192) bytes[{x, y + i}] = Peek(game.WorkImage, 0x7AA0 + 6 * t + i);
  };
  for (int i = 0; i < 8; ++i) {
    const uint8_t* e = &game.PlatformTable[PlatformSlot(pattern) + 3 * i];
    if (e[0] == 0xFF) break;
    const int c = e[0] >> 4, r = e[0] & 15, o = e[1] >> 4, L = e[1] & 15, F = e[2] >> 4, T = e[2] & 15;
    const int x0 = (12 * c + 5) / 8, y0 = 11 * r + 5;
    if (o == 8) {
      const int n = (3 * L + 1) / 2;
      if (n == 0) continue;
      for (int x = x0; x < x0 + n; ++x) tile(x, y0, x == x0 ? F : x == x0 + n - 1 ? T : 12);
    } else {
      EXPECT_EQ(o, 0) << "the built-in game has only horizontal and vertical platforms";
      tile(x0, y0, F);
      for (int k = 0; k < Middles[L]; ++k) tile(x0, y0 + 6 + 6 * k, 13);
      tile(x0, y0 + 6 + 6 * Middles[L], T);
    }
  }
  return bytes;
}

bool UnderABomb(const GameImage& game, int pattern, int x, int y) {
  for (int i = 0; i < BombsPerPattern; ++i) {
    const uint8_t b = game.BombTable[BombSlot(pattern) + i];
    const int bx = 24 * (b >> 4), by = 22 * (b & 15);
    if (x >= bx && x < bx + 16 && y >= by && y < by + 16) return true;
  }
  return false;
}

// Strokes in the tiles editor are steps that change only 0x7AA0..0x7AFF,
// Wipe Pixels leaves the tiles, and back in the normal mode every platform
// of every pattern shows the edited tiles, in the main view and the preview.
TEST(TileEditor, EditedTilesChangeOnlyTheirBytesAndDrawThePlatforms) {
  auto s = std::make_unique<Session>();
  actions::Start(*s, BuiltInImage());
  actions::EnterGraphicsMode(*s);
  const Snapshot before = s->Doc.Game.WorkImage;
  for (int t : {0, 1, 2, 3, 12, 13}) {
    // One stroke a tile: a press and a drag along its diagonal.
    const int x0 = 4 * 8 * (t % 4), y0 = 4 * 6 * (t / 4);
    const ActionResult press = actions::PressPixelEditor(*s, TileEditor, MouseButton::Left, x0 + 1, y0 + 1);
    EXPECT_TRUE(press.graphics.TilePreview);
    for (int k = 0; k < 6; ++k) actions::MovePixelEditor(*s, TileEditor, x0 + 4 * k + 2, y0 + 4 * k + 2);
    actions::ReleasePixelEditor(*s);
    EXPECT_EQ(s->Doc.UndoLabel(), "Paint Platform Tiles");
  }
  EXPECT_EQ(s->Doc.UndoCount(), 6u);
  const Snapshot painted = s->Doc.Game.WorkImage;
  actions::WipePixels(*s);
  const GameImage& game = s->Doc.Game;
  EXPECT_TRUE(std::equal(At(game.WorkImage, PlatformTiles), At(game.WorkImage, PlatformTiles) + 96,
                         At(painted, PlatformTiles)))
      << "Wipe Pixels changed a tile";
  EXPECT_FALSE(std::equal(At(game.WorkImage, PlatformTiles), At(game.WorkImage, PlatformTiles) + 96,
                          At(before, PlatformTiles)))
      << "no tile byte changed";
  for (int a = RamStart; a <= 0xFFFF; ++a) {
    const bool tile = a >= 0x7AA0 && a <= 0x7AFF, panel = a >= SidePanelGraphics && a < PlatformTiles;
    if (!tile && !panel) {
      ASSERT_EQ(Peek(game.WorkImage, a), Peek(before, a)) << std::hex << a;
    }
  }
  actions::LeaveGraphicsMode(*s);

  ScreenScratch scratch, previewScratch;
  Bitmap32 dib, preview;
  int checked = 0;
  for (int pattern = 1; pattern <= PatternCount; ++pattern) {
    const ViewSelection view{2, pattern, false};
    RedrawMainView(game, scratch, dib, view);
    DrawTilePreview(game, previewScratch, preview, view);
    for (const auto& [at, byte] : ExpectedPlatformBytes(game, pattern)) {
      const auto [column, line] = at;
      const uint8_t attribute = scratch.Screen[AttrTable[LineTable[line] + column]];
      for (int j = 0; j < 8; ++j) {
        const int x = 8 * column + j;
        const uint32_t want = (byte & (0x80 >> j)) ? InkColour(attribute) : PaperColour(attribute);
        ASSERT_EQ(preview.Pixel(x, line), want) << "pattern " << pattern << " at " << x << "," << line;
        if (UnderABomb(game, pattern, x, line)) continue;
        ASSERT_EQ(dib.Pixel(x, line), want) << "pattern " << pattern << " at " << x << "," << line;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 5000);
}

}  // namespace
}  // namespace fuzelon

namespace fuzelon {
namespace {

// The end tile picker on pattern 1's third platform (column 5, row 9,
// horizontal, length 7, tiles 1 and 0), in a 512 x 384 view.
TEST(EndTilePicker, FindsTheEndARightPressWouldStepAndSetsItsTileAsOneStep) {
  auto s = std::make_unique<Session>();
  actions::Start(*s, BuiltInImage());
  const struct {
    double x, y;
    bool found, first;
    int tile;
  } points[] = {
      {131, 212, true, true, 1},    // grid 5.4, 9.2: the first end
      {291, 212, true, false, 0},   // grid 12.0: the last end
      {194, 212, false, false, 0},  // the body
      {131, 260, false, false, 0},  // below it
  };
  for (const auto& k : points) {
    SCOPED_TRACE(::testing::Message() << k.x << "," << k.y);
    const PlatformEnd end = PlatformEndAt(s->Doc.Game, s->Level, 1, k.x, k.y, 512, 384);
    ASSERT_EQ(end.Found(), k.found);
    if (!k.found) continue;
    EXPECT_EQ(end.platform, 3);
    EXPECT_EQ(end.first, k.first);
    EXPECT_EQ(end.tile, k.tile);
  }
  const GameImage before = s->Doc.Game;
  const int tiles = PlatformSlot(1) + 3 * 2 + 2;
  ASSERT_EQ(before.PlatformTable[tiles], 0x10);
  EXPECT_EQ(actions::ChooseEndTile(*s, 291, 212, 512, 384, 9).view, ViewRedraw::Full);
  EXPECT_EQ(s->Doc.Game.PlatformTable[tiles], 0x19);
  EXPECT_EQ(s->Doc.UndoLabel(), "Change Tile of Platform 3");
  EXPECT_EQ(actions::ChooseEndTile(*s, 131, 212, 512, 384, 15).view, ViewRedraw::Full);
  EXPECT_EQ(s->Doc.Game.PlatformTable[tiles], 0xF9);
  EXPECT_EQ(s->Doc.UndoCount(), 2u);
  // The tile it has already, or no end: no step.
  EXPECT_FALSE(actions::ChooseEndTile(*s, 131, 212, 512, 384, 15).view.Any());
  EXPECT_FALSE(actions::ChooseEndTile(*s, 194, 212, 512, 384, 3).view.Any());
  EXPECT_EQ(s->Doc.UndoCount(), 2u);
  // Only that byte changed; while the spawn display is on there is no end.
  GameImage changed = s->Doc.Game;
  changed.PlatformTable[tiles] = before.PlatformTable[tiles];
  EXPECT_TRUE(changed.PlatformTable == before.PlatformTable);
  EXPECT_EQ(changed.WorkImage, before.WorkImage);
  actions::SwitchSpawnDisplay(*s);
  EXPECT_FALSE(PlatformEndAt(s->Doc.Game, s->Level, 1, 131, 212, 512, 384).Found());
}

}  // namespace
}  // namespace fuzelon
