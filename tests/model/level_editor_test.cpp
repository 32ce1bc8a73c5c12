// SPDX-License-Identifier: GPL-3.0-or-later
// Bombs and platforms edited with the mouse in the main view. Pointers are
// given in view pixels of views of two sizes, since all the maths scales
// with the view's client size.
#include "level/level_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "display/screen_renderer.h"
#include "level/level_tables.h"
#include "level/overlay.h"
#include "level/pointer.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

struct ViewSize {
  double W, H;
};

class LevelMouseTest : public ::testing::TestWithParam<ViewSize> {
 protected:
  void SetUp() override {
    StartUp(*game, BuiltInImage());
    for (int p : {1, 2, 10}) {
      std::fill_n(&game->BombTable[BombSlot(p)], BombsPerPattern, 0xFF);  // 0xFF lies off the screen
      std::fill_n(&game->PlatformTable[PlatformSlot(p)], PlatformSlotSize, 0xFF);
    }
  }
  double W() const { return GetParam().W; }
  double H() const { return GetParam().H; }

  // Spectrum pixels to view pixels.
  EditResult PressAt(MouseButton b, double vx, double vy) {
    return PressMainView(*game, editor, pattern, b, vx * W() / 256, vy * H() / 192, W(), H());
  }
  EditResult MoveAt(double vx, double vy) {
    return MoveMainView(*game, editor, pattern, vx * W() / 256, vy * H() / 192, W(), H());
  }
  // Grid units to Spectrum pixels, aimed a hair inside so the cut to two
  // decimals lands on the value asked for.
  static double PlatformVx(double gx) { return (gx + 0.004) / 0.66 * 8; }
  static double PlatformVy(double gy) { return (gy + 0.004) * 11 + 5; }
  EditResult PressGrid(MouseButton b, double gx, double gy) { return PressAt(b, PlatformVx(gx), PlatformVy(gy)); }
  EditResult MoveGrid(double gx, double gy) { return MoveAt(PlatformVx(gx), PlatformVy(gy)); }
  EditResult PressBomb(MouseButton b, double bx, double by) { return PressAt(b, 24 * (bx + 0.004), 22 * (by + 0.004)); }
  EditResult MoveBomb(double bx, double by) { return MoveAt(24 * (bx + 0.004), 22 * (by + 0.004)); }

  uint8_t* Entry(int i) { return &game->PlatformTable[PlatformSlot(pattern) + 3 * i]; }
  void SetPlatform(int i, uint8_t position, uint8_t shape, uint8_t tiles) {
    uint8_t* e = Entry(i);
    e[0] = position, e[1] = shape, e[2] = tiles;
  }
  uint8_t& Bomb(int i) { return game->BombTable[BombSlot(pattern) + i]; }

  std::unique_ptr<GameImage> game = std::make_unique<GameImage>();
  LevelEditor editor;
  int pattern = 2;
};

INSTANTIATE_TEST_SUITE_P(Views, LevelMouseTest, ::testing::Values(ViewSize{512, 384}, ViewSize{1024, 768}),
                         [](const auto& info) {
                           return std::to_string(int(info.param.W)) + "x" + std::to_string(int(info.param.H));
                         });

TEST_P(LevelMouseTest, BombFollowsThePointerOnItsGridWithinColumnsAndRowsZeroToEight) {
  Bomb(2) = 0x23;
  EditResult r = PressBomb(MouseButton::Left, 2.3, 3.3);
  EXPECT_TRUE(editor.BombDrag);
  EXPECT_EQ(editor.DragBombIndex, BombSlot(pattern) + 2);
  EXPECT_EQ(r.redraw, ViewRedraw::None);

  const struct {
    double vx, vy;
    uint8_t bomb;
    ViewRedraw redraw;
  } steps[] = {
      {24 * 5.5, 22 * 7.2, 0x57, ViewRedraw::Overlay},
      {215.9, 22 * 8.9, 0x88, ViewRedraw::Overlay},    // bx 8.99
      {216.0, 22 * 1.5, 0x88, ViewRedraw::None},       // bx 9: stays
      {24 * 4.5, 22 * 9.0, 0x88, ViewRedraw::None},    // by 9: stays
      {-23.988, 22 * 2.5, 0x02, ViewRedraw::Overlay},  // bx -0.99 (cut toward zero): column 0
      {-24.0, 22 * 5.5, 0x02, ViewRedraw::None},       // bx -1: stays
      {24 * 3.5, -21.99, 0x30, ViewRedraw::Overlay},   // by -0.99: row 0
      {1e9, 1e9, 0x30, ViewRedraw::None},
  };
  for (const auto& s : steps) {
    r = MoveAt(s.vx, s.vy);
    EXPECT_EQ(Bomb(2), s.bomb) << s.vx << "," << s.vy;
    EXPECT_EQ(r.redraw, s.redraw) << s.vx << "," << s.vy;
  }
  ReleaseMainView(editor);
  EXPECT_FALSE(editor.BombDrag);
  MoveBomb(6.3, 6.3);
  EXPECT_EQ(Bomb(2), 0x30);
}

TEST_P(LevelMouseTest, PatternsOneAndTenMoveTheSameBombs) {
  for (int grabbed : {1, 10}) {
    SCOPED_TRACE(grabbed);
    SetUp();
    game->BombTable[BombSlot(1) + 23] = game->BombTable[BombSlot(10) + 23] = 0x45;
    pattern = grabbed;
    PressBomb(MouseButton::Middle, 4.3, 5.3);
    ASSERT_TRUE(editor.BombDrag);
    MoveBomb(7.3, 1.3);
    EXPECT_EQ(game->BombTable[BombSlot(1) + 23], 0x71);
    EXPECT_EQ(game->BombTable[BombSlot(10) + 23], 0x71);
    EXPECT_EQ(game->BombTable[BombSlot(1) + 22], 0xFF);
    EXPECT_EQ(game->BombTable[BombSlot(2) + 23], 0xFF);
    ReleaseMainView(editor);
  }
}

TEST_P(LevelMouseTest, BombZoneAndTheLastBombHitIsGrabbed) {
  Bomb(4) = Bomb(9) = Bomb(15) = 0x34;
  Bomb(16) = 0x35;
  PressBomb(MouseButton::Left, 3.3, 4.3);
  EXPECT_EQ(editor.DragBombIndex, BombSlot(pattern) + 15);

  // The zone: 0.02 < dx < 0.55 and 0.02 < dy < 0.7 from the bomb's grid point.
  const struct {
    double bx, by;
    bool hit;
  } points[] = {{3.03, 4.03, true}, {3.54, 4.69, true}, {3.01, 4.3, false}, {3.56, 4.3, false},
                {3.3, 4.01, false}, {3.3, 4.71, false}, {2.9, 4.3, false}};
  for (const auto& p : points) {
    editor = LevelEditor{};
    PressAt(MouseButton::Left, 24 * (p.bx + 0.004), 22 * (p.by + 0.004));
    EXPECT_EQ(editor.BombDrag, p.hit) << p.bx << "," << p.by;
  }
}

// One press on one platform: what changes and what the press starts.
struct PressCase {
  const char* name;
  uint8_t position, shape, tiles;
  MouseButton button;
  double dx, dy;  // pointer, grid units from the platform's column and row
  uint8_t shapeAfter, tilesAfter;
  bool move, resize;
  ViewRedraw redraw;
};

TEST_P(LevelMouseTest, PressRulesOfOnePlatform) {
  const MouseButton L = MouseButton::Left, R = MouseButton::Right, M = MouseButton::Middle, O = MouseButton::Other;
  const PressCase cases[] = {
      // Horizontal, L 7 at column 2, row 4: reach HR(7) = 6.6.
      {"h left body", 0x24, 0x87, 0x35, L, 3.0, 0.2, 0x87, 0x35, true, false, ViewRedraw::None},
      {"h left first end shortens to 2", 0x24, 0x87, 0x35, L, 0.4, 0.2, 0x82, 0x35, false, true, ViewRedraw::Full},
      {"h left last end", 0x24, 0x87, 0x35, L, 7.8, 0.2, 0x87, 0x35, false, true, ViewRedraw::Full},
      {"h left past the last end", 0x24, 0x87, 0x35, L, 8.01, 0.2, 0x87, 0x35, false, false, ViewRedraw::None},
      {"h right body turns vertical", 0x24, 0x87, 0x35, R, 3.0, 0.2, 0x07, 0x35, false, false, ViewRedraw::Full},
      {"h right first end steps F", 0x24, 0x87, 0x35, R, 0.4, 0.2, 0x87, 0x45, false, false, ViewRedraw::Full},
      {"h right last end steps T", 0x24, 0x87, 0x35, R, 7.3, 0.2, 0x87, 0x36, false, false, ViewRedraw::Full},
      {"h right reaches half a unit less", 0x24, 0x87, 0x35, R, 7.6, 0.2, 0x87, 0x35, false, false, ViewRedraw::None},
      {"h middle does nothing", 0x24, 0x87, 0x35, M, 3.0, 0.2, 0x87, 0x35, false, false, ViewRedraw::None},
      {"h other button: body", 0x24, 0x87, 0x35, O, 3.0, 0.2, 0x87, 0x35, false, false, ViewRedraw::None},
      {"h other button: first end", 0x24, 0x87, 0x35, O, 0.4, 0.2, 0x87, 0x35, false, false, ViewRedraw::None},
      {"h other button: last end", 0x24, 0x87, 0x35, O, 7.3, 0.2, 0x87, 0x35, false, false, ViewRedraw::None},
      {"h below the platform", 0x24, 0x87, 0x35, L, 3.0, 0.45, 0x87, 0x35, false, false, ViewRedraw::None},
      {"h on its top edge", 0x24, 0x87, 0x35, L, 3.0, 0.02, 0x87, 0x35, false, false, ViewRedraw::None},
      {"h row 13 L 6 does not turn", 0x2D, 0x86, 0x35, R, 3.0, 0.2, 0x86, 0x35, false, false, ViewRedraw::None},
      {"h row 12 L 6 turns", 0x2C, 0x86, 0x35, R, 3.0, 0.2, 0x06, 0x35, false, false, ViewRedraw::Full},
      // Vertical, L 5 at column 3, row 2: reach VR(5) = 3.78.
      {"v left body", 0x32, 0x05, 0xF0, L, 0.5, 2.0, 0x05, 0xF0, true, false, ViewRedraw::None},
      {"v left first end shortens to 2", 0x32, 0x05, 0xF0, L, 0.5, 0.3, 0x02, 0xF0, false, true, ViewRedraw::Full},
      {"v left last end", 0x32, 0x05, 0xF0, L, 0.5, 4.4, 0x05, 0xF0, false, true, ViewRedraw::Full},
      {"v right first end 15 -> 0", 0x32, 0x05, 0xF0, R, 0.5, 0.3, 0x05, 0x00, false, false, ViewRedraw::Full},
      {"v right last end", 0x32, 0x05, 0xF0, R, 0.5, 4.4, 0x05, 0xF1, false, false, ViewRedraw::Full},
      {"v right body turns horizontal", 0x32, 0x05, 0xF0, R, 0.5, 2.0, 0x85, 0xF0, false, false, ViewRedraw::Full},
      {"v right of its column", 0x32, 0x05, 0xF0, L, 1.1, 2.0, 0x05, 0xF0, false, false, ViewRedraw::None},
      {"v column 11 L 7 does not turn", 0xB2, 0x07, 0xF0, R, 0.5, 2.0, 0x07, 0xF0, false, false, ViewRedraw::None},
      {"v column 10 L 7 turns", 0xA2, 0x07, 0xF0, R, 0.5, 2.0, 0x87, 0xF0, false, false, ViewRedraw::Full},
      // Unknown orientation: shown, never grabbed.
      {"orientation 3", 0x24, 0x37, 0x35, L, 3.0, 0.2, 0x37, 0x35, false, false, ViewRedraw::None},
      {"orientation 3 right", 0x24, 0x37, 0x35, R, 0.4, 0.2, 0x37, 0x35, false, false, ViewRedraw::None},
      // Length codes 0 and 1 have no body; an end still catches.
      {"h L 1 has no body to turn: its last end", 0x24, 0x81, 0x35, R, 0.9, 0.2, 0x81, 0x36, false, false,
       ViewRedraw::Full},
      {"h L 1 last end", 0x24, 0x81, 0x35, L, 1.5, 0.2, 0x81, 0x35, false, true, ViewRedraw::Full},
      {"v L 1 first end", 0x24, 0x01, 0x35, L, 0.5, 0.3, 0x02, 0x35, false, true, ViewRedraw::Full},
      {"v L 0 nothing", 0x24, 0x00, 0x35, L, 0.5, 0.3, 0x00, 0x35, false, false, ViewRedraw::None},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    editor = LevelEditor{};
    SetPlatform(0, 0x00, 0x82, 0x00);  // an entry before it, out of the way at 0,0
    SetPlatform(1, c.position, c.shape, c.tiles);
    const int col = c.position >> 4, row = c.position & 15;
    const EditResult r = PressGrid(c.button, col + c.dx, row + c.dy);
    EXPECT_EQ(Entry(1)[0], c.position);
    EXPECT_EQ(Entry(1)[1], c.shapeAfter);
    EXPECT_EQ(Entry(1)[2], c.tilesAfter);
    EXPECT_EQ(editor.PlatformMove, c.move);
    EXPECT_EQ(editor.PlatformResize, c.resize);
    if (c.move) {
      EXPECT_EQ(editor.DragPlatformIndex, PlatformSlot(pattern) + 3);
    }
    if (c.resize) {
      EXPECT_EQ(editor.ResizePlatformIndex, PlatformSlot(pattern) + 3);
    }
    EXPECT_EQ(r.redraw, c.redraw);
    EXPECT_FALSE(editor.BombDrag);
    EXPECT_EQ(Entry(0)[1], 0x82);
  }
}

TEST_P(LevelMouseTest, ZoneTestsUseTheFactorPointSixSix) {
  // vx 16.5 gives gx = cut(16.5 / 8 * 0.66) = 1.36, inside the body of an
  // L 2 platform (reach 1.37); with 2/3 it would be 1.37, its last end.
  SetPlatform(0, 0x00, 0x82, 0x00);
  PressAt(MouseButton::Left, 16.5, PlatformVy(0.2));
  EXPECT_TRUE(editor.PlatformMove);
  EXPECT_FALSE(editor.PlatformResize);
}

TEST_P(LevelMouseTest, BombAndPlatformUnderOnePress) {
  SetPlatform(0, 0x24, 0x87, 0x35);  // body spans pixels 36..108 of line 51
  const double vx = 24 * 3.3, vy = 22 * 2.3 + 0.2;
  ASSERT_TRUE(InTextBodyZone(DecodePlatform(Entry(0)), Cut(vx / 8 * 0.66), Cut((vy - 5) / 11)));
  // Buttons other than left, right and middle (back, forward, extras) have no rule: they grab nothing.
  const struct {
    MouseButton button;
    bool grabsBomb;
    uint8_t shapeAfter;
  } cases[] = {{MouseButton::Left, true, 0x87},
               {MouseButton::Right, true, 0x07},
               {MouseButton::Middle, true, 0x87},
               {MouseButton::Other, false, 0x87}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    editor = LevelEditor{};
    Entry(0)[1] = 0x87;
    Bomb(7) = 0x32;
    const EditResult r = PressAt(c.button, vx, vy);
    EXPECT_EQ(editor.BombDrag, c.grabsBomb);
    if (c.grabsBomb) {
      EXPECT_EQ(editor.DragBombIndex, BombSlot(pattern) + 7);
    }
    EXPECT_EQ(Entry(0)[1], c.shapeAfter);
    EXPECT_FALSE(editor.PlatformMove);
    EXPECT_FALSE(editor.PlatformResize);
    if (c.button == MouseButton::Other) {
      EXPECT_EQ(r.redraw, ViewRedraw::None);
    }
  }
}

TEST_P(LevelMouseTest, FirstPlatformInTheListWinsAndTheSearchStopsThere) {
  SetPlatform(0, 0x24, 0x87, 0x35);
  SetPlatform(1, 0x24, 0x87, 0x35);
  PressGrid(MouseButton::Right, 2.4, 4.2);
  EXPECT_EQ(Entry(0)[2], 0x45);
  EXPECT_EQ(Entry(1)[2], 0x35);
  // A turn refused on the first goes on to the next platform.
  SetPlatform(0, 0x2D, 0x86, 0x35);
  SetPlatform(1, 0x2D, 0x06, 0x35);
  PressGrid(MouseButton::Right, 2.9, 13.2);
  EXPECT_EQ(Entry(0)[1], 0x86);
  EXPECT_EQ(Entry(1)[1], 0x06);  // vertical at row 13: dy 0.2 is its first end...
  EXPECT_EQ(Entry(1)[2], 0x45);  // ...whose tile steps
  // Entries after the end marker are not platforms.
  SetPlatform(0, 0xFF, 0x87, 0x35);
  SetPlatform(1, 0x24, 0x87, 0x35);
  PressGrid(MouseButton::Right, 2.4, 4.2);
  EXPECT_EQ(Entry(1)[2], 0x35);
}

TEST_P(LevelMouseTest, RightPressesCycleAnEndTileThroughAllSixteen) {
  SetPlatform(0, 0x24, 0x87, 0xD3);
  for (int i = 1; i <= 16; ++i) {
    PressGrid(MouseButton::Right, 2 + 7.3, 4.2);
    EXPECT_EQ(Entry(0)[2], 0xD0 | ((3 + i) & 15)) << i;
  }
  for (int i = 1; i <= 16; ++i) {
    PressGrid(MouseButton::Right, 2.4, 4.2);
    EXPECT_EQ(Entry(0)[2], (((13 + i) & 15) << 4) | 3) << i;
  }
}

TEST_P(LevelMouseTest, FirstEndGrabShortensAndTheDragRegrowsOneCodePerEvent) {
  SetPlatform(0, 0x24, 0x87, 0x35);
  PressGrid(MouseButton::Left, 2.4, 4.2);
  ASSERT_EQ(Entry(0)[1], 0x82);
  // round(8.2) = 8: grows while 8 > L + 2.
  for (int expected : {3, 4, 5, 6, 6, 6}) {
    EXPECT_EQ(MoveGrid(8.2, 4.2).redraw, ViewRedraw::Full);
    EXPECT_EQ(Entry(0)[1], 0x80 | expected);
  }
  // Back to gx 3.2: shrinks while 3 < L + 2 and 2 < 3, never below 2.
  for (int expected : {5, 4, 3, 2, 2}) {
    MoveGrid(3.2, 4.2);
    EXPECT_EQ(Entry(0)[1], 0x80 | expected);
  }
  // Left of its own column it does not shrink at all.
  Entry(0)[1] = 0x86;
  MoveGrid(2.6, 4.2);
  EXPECT_EQ(Entry(0)[1], 0x86);
  // Never above 15; and the pointer clamped to 17 no longer grows it.
  SetPlatform(0, 0x04, 0x8E, 0x35);
  MoveGrid(16.7, 4.2);
  MoveGrid(16.7, 4.2);
  EXPECT_EQ(Entry(0)[1], 0x8F);
  SetPlatform(0, 0x24, 0x8E, 0x35);
  MoveGrid(20, 4.2);
  EXPECT_EQ(Entry(0)[1], 0x8E);
  MoveGrid(16.7, 4.2);
  EXPECT_EQ(Entry(0)[1], 0x8F);

  // Vertical: R = round(gy) against L + r - 1.
  ReleaseMainView(editor);
  SetPlatform(0, 0x32, 0x07, 0x35);
  PressGrid(MouseButton::Left, 3.5, 2.3);
  ASSERT_EQ(Entry(0)[1], 0x02);
  for (int expected : {3, 4, 5, 6, 7, 7}) {
    MoveGrid(3.5, 8.2);
    EXPECT_EQ(Entry(0)[1], expected);
  }
  for (int expected : {6, 5, 4, 3, 2, 2}) {
    MoveGrid(3.5, 3.2);
    EXPECT_EQ(Entry(0)[1], expected);
  }
}

TEST_P(LevelMouseTest, HalvesRoundToEven) {
  // A last-end drag of an L 2 platform at column 0: gx 2.5 rounds to 2,
  // which is not beyond L + c = 2, so it must not grow; 3.5 rounds to 4.
  SetPlatform(0, 0x02, 0x82, 0x00);
  PressGrid(MouseButton::Left, 1.6, 2.2);
  ASSERT_TRUE(editor.PlatformResize);
  MoveGrid(2.5, 2.2);
  EXPECT_EQ(Entry(0)[1], 0x82);
  MoveGrid(3.5, 2.2);
  EXPECT_EQ(Entry(0)[1], 0x83);
}

TEST_P(LevelMouseTest, HorizontalMoveStopsAtColumnElevenForLengthSix) {
  SetPlatform(0, 0x54, 0x86, 0x11);
  PressGrid(MouseButton::Left, 7.3, 4.2);
  ASSERT_TRUE(editor.PlatformMove);
  // The press keeps the rounded point, so a move that does not move the
  // pointer does not move the platform.
  EXPECT_EQ(MoveGrid(7.3, 4.2).redraw, ViewRedraw::Full);
  EXPECT_EQ(Entry(0)[0], 0x54);
  for (double gx = 8.2; gx < 18; gx += 1) MoveGrid(gx, 4.2);
  EXPECT_EQ(Entry(0)[0], 0xB4);  // needs L + c < 17 to step right
  // The row jumps to the pointer's row; the column steps one per event.
  MoveGrid(15.2, 9.7);
  EXPECT_EQ(Entry(0)[0], 0xA9);
  // A row outside 0 < gy < 16 loses the whole step.
  MoveGrid(14.2, 16.3);
  EXPECT_EQ(Entry(0)[0], 0xA9);
  MoveGrid(13.2, -3);
  EXPECT_EQ(Entry(0)[0], 0xA9);
  MoveGrid(12.2, 2.5);
  EXPECT_EQ(Entry(0)[0], 0x92);

  // Drawn at column 11 its last byte column is 25, the last of the play area.
  Entry(0)[0] = 0xB4;
  Bitmap32 dib(ScreenWidth, ScreenHeight);
  auto scratch = std::make_unique<ScreenScratch>();
  for (int t = 0; t < 16; ++t) Poke(game->WorkImage, PlatformTiles + 6 * t, 0xFF);
  DrawPlatforms(*game, *scratch, dib, pattern);
  EXPECT_EQ(scratch->Screen[LineTable[49] + 25], 0xFF);
  EXPECT_EQ(scratch->Screen[LineTable[49] + 26], 0x00);
}

TEST_P(LevelMouseTest, VerticalMoveStopsAtRowElevenForLengthSeven) {
  SetPlatform(0, 0x52, 0x07, 0x11);
  PressGrid(MouseButton::Left, 5.5, 4.0);
  ASSERT_TRUE(editor.PlatformMove);
  for (double gy = 5.0; gy < 17; gy += 1) MoveGrid(5.5, gy);  // straight down: the column stays
  EXPECT_EQ(Entry(0)[0], 0x5B);                               // needs M(7) + r < 16 to step down
  for (double gx = 5.2; gx > -3; gx -= 1) MoveGrid(gx, 17);   // one column per event; rows stay
  EXPECT_EQ(Entry(0)[0], 0x0B);
  MoveGrid(0, 16);
  EXPECT_EQ(Entry(0)[0], 0x0A);

  // At row 11 it ends exactly on line 191.
  Entry(0)[0] = 0x0B;
  Bitmap32 dib(ScreenWidth, ScreenHeight);
  auto scratch = std::make_unique<ScreenScratch>();
  Poke(game->WorkImage, PlatformTiles + 6 + 5, 0xFF);  // last line of tile 1
  DrawPlatforms(*game, *scratch, dib, pattern);
  EXPECT_EQ(scratch->Screen[LineTable[191]], 0xFF);
}

TEST_P(LevelMouseTest, AMoveNeverMakesAPositionByteTheEndMarker) {
  // Column 15, row 15 would read as 0xFF and end the list there.
  SetPlatform(0, 0xEE, 0x82, 0x11);
  SetPlatform(1, 0x00, 0x82, 0x11);
  PressGrid(MouseButton::Left, 15.3, 14.2);
  ASSERT_TRUE(editor.PlatformMove);
  MoveGrid(16.2, 15.2);
  EXPECT_NE(Entry(0)[0], 0xFF);
  EXPECT_EQ(PlatformCount(game->PlatformTable, pattern), 2);

  SetPlatform(0, 0xEE, 0x02, 0x11);
  ReleaseMainView(editor);
  PressGrid(MouseButton::Left, 14.5, 15.0);
  ASSERT_TRUE(editor.PlatformMove);
  MoveGrid(15.7, 16.0);
  EXPECT_NE(Entry(0)[0], 0xFF);
  EXPECT_EQ(PlatformCount(game->PlatformTable, pattern), 2);
}

TEST_P(LevelMouseTest, StatusTextNamesWhatIsUnderThePointer) {
  Bomb(2) = 0x32;
  SetPlatform(0, 0x00, 0x82, 0x00);
  SetPlatform(1, 0x24, 0x87, 0x35);  // its body runs under the bomb
  const struct {
    double vx, vy;
    const char* text;
  } points[] = {
      {24 * 3.3, 22 * 2.3 - 5, "Bomb: 3"},        // above the platform
      {24 * 3.3, 22 * 2.3 + 0.2, "Platform: 2"},  // both: the platform's name wins
      {PlatformVx(8.0), PlatformVy(4.2), "Platform: 2"},
      {PlatformVx(2.4), PlatformVy(4.2), ""},  // an end is not named
      {200, 180, ""},
  };
  for (const auto& p : points) {
    const EditResult r = MoveAt(p.vx, p.vy);
    EXPECT_EQ(r.Text(), p.text) << p.vx << "," << p.vy;
    EXPECT_EQ(r.HoverText, *p.text != 0);
    EXPECT_EQ(r.redraw, ViewRedraw::None);
  }
  // A dragged bomb is not named; a moved platform neither.
  PressAt(MouseButton::Left, 24 * 3.3, 22 * 2.3 - 5);
  EXPECT_EQ(MoveAt(24 * 3.3, 22 * 2.3 - 5).Text(), "");
  ReleaseMainView(editor);
  PressGrid(MouseButton::Left, 8.0, 4.2);
  ASSERT_TRUE(editor.PlatformMove);
  EXPECT_EQ(MoveGrid(8.0, 4.2).Text(), "");
  ReleaseMainView(editor);
  // While resizing, only the platform being resized is named.
  SetPlatform(0, 0x24, 0x87, 0x35);
  SetPlatform(1, 0x24, 0x87, 0x35);
  editor.PlatformResize = true;
  editor.ResizePlatformIndex = PlatformSlot(pattern) + 3;
  EXPECT_EQ(MoveGrid(4.5, 4.2).Text(), "Platform: 2");
}

TEST_P(LevelMouseTest, ReleaseEndsEveryDrag) {
  editor.BombDrag = editor.PlatformMove = editor.PlatformResize = editor.SpawnDrag = editor.SpawnHover = true;
  editor.SpawnMode = true;
  ReleaseMainView(editor);
  EXPECT_FALSE(editor.BombDrag || editor.PlatformMove || editor.PlatformResize || editor.SpawnDrag ||
               editor.SpawnHover);
  EXPECT_TRUE(editor.SpawnMode);
}

TEST(SidePanelPress, RightOfPixel208InAnyViewSize) {
  EXPECT_FALSE(IsSidePanelPress(416, 512));
  EXPECT_TRUE(IsSidePanelPress(417, 512));
  EXPECT_FALSE(IsSidePanelPress(832, 1024));
  EXPECT_TRUE(IsSidePanelPress(833, 1024));
}

// Random table bytes and pointers far outside the view: the rules keep every
// access inside the tables (run under AddressSanitizer) and never move an
// end marker or touch another pattern's slot.
TEST(LevelMouseFuzz, OddTablesAndPointersStayInBounds) {
  auto game = std::make_unique<GameImage>();
  StartUp(*game, BuiltInImage());
  std::mt19937 random(7);
  auto byte = [&] { return static_cast<uint8_t>(random()); };
  const double positions[] = {-1e6, -500, -1, 0, 1, 100, 255, 511, 512, 1023, 1e6};
  for (int round = 0; round < 300; ++round) {
    const int pattern = 1 + round % 12;
    for (auto& b : game->BombTable) b = byte();
    for (auto& b : game->PlatformTable) b = byte();
    const int count = PlatformCount(game->PlatformTable, pattern);
    const auto before = game->PlatformTable;
    const auto bombsBefore = game->BombTable;
    LevelEditor editor;
    for (int event = 0; event < 60; ++event) {
      const double W = random() % 2 ? 512 : 1024, H = W * 0.75;
      const double X = random() % 4 ? (random() % 10000) / 10.0 : positions[random() % 11];
      const double Y = random() % 4 ? (random() % 10000) / 10.0 : positions[random() % 11];
      switch (random() % 4) {
        case 0: PressMainView(*game, editor, pattern, static_cast<MouseButton>(random() % 3), X, Y, W, H); break;
        case 3: ReleaseMainView(editor); break;
        default: MoveMainView(*game, editor, pattern, X, Y, W, H);
      }
    }
    EXPECT_EQ(PlatformCount(game->PlatformTable, pattern), count);
    for (int i = 0; i < 300; ++i) {
      if (i < PlatformSlot(pattern) || i >= PlatformSlot(pattern) + 3 * count) {
        ASSERT_EQ(game->PlatformTable[i], before[i]) << "pattern " << pattern << " byte " << i;
      }
    }
    for (int i = 0; i < 288; ++i) {
      const int p = i / 24 + 1;
      if (p != pattern && !(pattern == 1 && p == 10) && !(pattern == 10 && p == 1)) {
        ASSERT_EQ(game->BombTable[i], bombsBefore[i]);
      }
    }
  }
  // A view of no size maps nowhere.
  LevelEditor editor;
  EXPECT_EQ(PressMainView(*game, editor, 1, MouseButton::Left, 10, 10, 0, 0).redraw, ViewRedraw::None);
  EXPECT_EQ(MoveMainView(*game, editor, 1, 10, 10, 0, 0).Text(), "");
}

}  // namespace
}  // namespace fuzelon

namespace fuzelon {
namespace {

// A platform grabbed anywhere along its body and dragged straight down (or
// straight across) keeps its column (or row): the first move compares the
// rounded pointer with the rounded press point.
TEST_P(LevelMouseTest, AStraightDragKeepsTheOtherCoordinate) {
  for (double fraction : {0.2, 0.3, 0.5, 0.7, 0.8}) {
    SCOPED_TRACE(fraction);
    SetPlatform(0, 0x59, 0x87, 0x10);  // column 5, row 9, horizontal, length 7
    PressGrid(MouseButton::Left, 7 + fraction, 9.2);
    ASSERT_TRUE(editor.PlatformMove);
    for (double gy = 9.2; gy < 12; gy += 1) MoveGrid(7 + fraction, gy);
    EXPECT_EQ(Entry(0)[0], 0x5B);  // column 5, row 11
    ReleaseMainView(editor);

    SetPlatform(0, 0x52, 0x05, 0x10);  // column 5, row 2, vertical, length 5
    PressGrid(MouseButton::Left, 5.4, 3 + fraction);
    ASSERT_TRUE(editor.PlatformMove);
    for (double gx = 5.4; gx < 8; gx += 1) MoveGrid(gx, 3 + fraction);
    EXPECT_EQ(Entry(0)[0], 0x72);  // column 7, row 2
    ReleaseMainView(editor);
  }
}

}  // namespace
}  // namespace fuzelon
