// SPDX-License-Identifier: GPL-3.0-or-later
// The redraw path runs on every mouse move: it must not allocate.
#include <gtest/gtest.h>

#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "gfx/graphics_editor.h"
#include "level/overlay.h"
#include "resources/builtin_image.h"

#include "../allocation_counter.h"

namespace fuzelon {

TEST(Allocation, DecodeRenderAndPlotAllocateNothing) {
  static GameImage game;
  static ScreenScratch scratch;
  StartUp(game, BuiltInImage());
  Bitmap32 dib(ScreenWidth, ScreenHeight), view(512, 384), thumbnail(100, 101);
  EXPECT_EQ(AllocationsDuring([&] {
              for (int s = 1; s <= ScreenCount; ++s) {
                DecodeScreen(game, scratch, s);
                RenderScreen(scratch.Screen, dib);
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

}  // namespace fuzelon
