// SPDX-License-Identifier: GPL-3.0-or-later
// The redraw path runs on every mouse move: it must not allocate.
#include <gtest/gtest.h>

#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "gfx/graphics_editor.h"
#include "level/level_editor.h"
#include "level/overlay.h"
#include "level/selection.h"
#include "resources/builtin_image.h"

#include "../allocation_counter.h"

namespace fuzelon {

// The images, bitmaps and start-up stay outside the lambda, so only the drawing itself is counted.
TEST(Allocation, DecodeRenderAndPlotAllocateNothing) {
  static GameImage game;
  static ScreenScratch scratch;
  StartUp(game, BuiltInImage());
  Bitmap32 dib(ScreenWidth, ScreenHeight), view(512, 384), thumbnail(100, 101);
  EXPECT_EQ(AllocationsDuring([&] {
              for (int s = 1; s <= ScreenCount; ++s) {
                DecodeScreen(game, scratch, s);
                RenderScreen(scratch.Screen, dib);
                // The same cell is given twice, as column 3 and row 7 and as the screen offset
                // LineTable[7] + 3; the two must agree.
                PlotByte(scratch.Screen, dib, 3, 7, LineTable[7] + 3, 0x5A);
                BilinearCopy(dib, thumbnail);
              }
              BilinearCopy(dib, view);
            }),
            0);
}

TEST(Allocation, OverlayAndGraphicsRefreshAllocateNothing) {
  static GameImage game;
  static ScreenScratch scratch;
  StartUp(game, BuiltInImage());
  Bitmap32 dib(ScreenWidth, ScreenHeight), view(512, 384), t1(100, 100), t2(100, 100), t3(100, 101), t4(100, 100),
      t5(100, 100);
  EXPECT_EQ(AllocationsDuring([&] {
              for (int p = 1; p <= PatternCount; ++p) {
                // Keeps the screen number within 1 to ScreenCount while the pattern runs on:
                // pattern 1 draws on screen 2, and pattern ScreenCount wraps round to screen 1.
                DecodeScreen(game, scratch, 1 + p % ScreenCount);
                RenderScreen(scratch.Screen, dib);
                DrawPlatforms(game, scratch, dib, p);
                DrawBombs(game, scratch, dib, p);
                DrawSpawnMarkers(game, scratch, dib, p);
                BilinearCopy(dib, view);
              }
              GraphicsRefreshModel(game, scratch, 2, dib, {&t1, &t2, &t3, &t4, &t5}, view);
            }),
            0);
}

// A drag of 24 bombs selected together: every move, refused ones included
// (past the grid's edges), and the frames it shows.
TEST(Allocation, AGroupDragAllocatesNothing) {
  static GameImage game;
  StartUp(game, BuiltInImage());
  LevelEditor editor;
  for (int n = 1; n <= BombsPerPattern; ++n) editor.Group.Add({ItemKind::Bomb, n});
  editor.Selected = {ItemKind::Bomb, 1};
  const uint8_t bomb = game.BombTable[BombSlot(1)];
  // The bomb's byte holds its column in the high four bits and its row in the low four. A cell is
  // 48 by 44 view pixels, and 0.3 puts the press inside it, off the edge: 0x35 would give x =
  // 158.4 and y = 233.2.
  const double x = 2 * 24 * ((bomb >> 4) + 0.3), y = 2 * 22 * ((bomb & 15) + 0.3);
  (void)PressMainView(game, editor, 1, MouseButton::Left, x, y, 512, 384);
  // Without a group drag under way the moves below would prove nothing about one.
  ASSERT_TRUE(editor.GroupDrag);
  int frames = 0;
  EXPECT_EQ(AllocationsDuring([&] {
              // Each position is measured from the press, not from the move before, so the pointer
              // goes from six rows above it to six rows below in 13 moves.
              for (int k = -6; k <= 6; ++k) {
                (void)MoveMainView(game, editor, 1, x, y + 2 * 22 * k, 512, 384);
                frames += ShownSelection(game, editor, 1).count;
              }
            }),
            0);
  // Every move, refused or not, must still show all 24 bombs: 13 * 24 = 312.
  EXPECT_EQ(frames, 13 * 24);
  // Makes sure the drag really moved something, as a run of refusals alone could also pass the
  // count.
  EXPECT_NE(game.BombTable[BombSlot(1)], bomb);
}

}  // namespace fuzelon
