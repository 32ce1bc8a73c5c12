// The redraw path runs on every mouse move: it must not allocate.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "gfx/graphics_editor.h"
#include "level/overlay.h"
#include "resources/builtin_image.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace fuzelon {

long AllocationsDuring(auto&& work) {
  const long before = allocations.load();
  work();
  return allocations.load() - before;
}

TEST(Allocation, DecodeRenderAndPlotAllocateNothing) {
  static GameImage game;
  StartUp(game, BuiltInImage());
  Bitmap32 dib(ScreenWidth, ScreenHeight), view(512, 384), thumbnail(100, 101);
  EXPECT_EQ(AllocationsDuring([&] {
              for (int s = 1; s <= ScreenCount; ++s) {
                DecodeScreen(game, s);
                RenderScreen(game.WorkImage, dib);
                PlotByte(game.WorkImage, dib, 3, 7, LineTable[7] + 3, 0x5A);
                BilinearCopy(dib, thumbnail);
              }
              BilinearCopy(dib, view);
            }),
            0);
}

TEST(Allocation, OverlayAndGraphicsRefreshAllocateNothing) {
  static GameImage game;
  StartUp(game, BuiltInImage());
  Bitmap32 dib(ScreenWidth, ScreenHeight), view(512, 384), t1(100, 100), t2(100, 100), t3(100, 101), t4(100, 100),
      t5(100, 100);
  EXPECT_EQ(AllocationsDuring([&] {
              for (int p = 1; p <= PatternCount; ++p) {
                DecodeScreen(game, 1 + p % ScreenCount);
                RenderScreen(game.WorkImage, dib);
                DrawPlatforms(game, dib, p);
                DrawBombs(game, dib, p);
                DrawSpawnMarkers(game, dib, p);
                BilinearCopy(dib, view);
              }
              GraphicsRefreshModel(game, 2, dib, {&t1, &t2, &t3, &t4, &t5}, view);
            }),
            0);
}

}  // namespace fuzelon
