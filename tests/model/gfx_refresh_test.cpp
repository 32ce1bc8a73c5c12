// GraphicsRefresh: an edit of a side-panel graphic reaches the thumbnails
// and the main view.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "gfx/graphics_editor.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

bool Same(const Bitmap32& a, const Bitmap32& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.Data(), a.Data() + a.Width() * a.Height(), b.Data());
}

struct Views {
  Bitmap32 dib{ScreenWidth, ScreenHeight};
  std::array<Bitmap32, ScreenCount> thumbnails{Bitmap32(100, 100), Bitmap32(100, 100), Bitmap32(100, 101),
                                               Bitmap32(100, 100), Bitmap32(100, 100)};
  Bitmap32 main{512, 384};
  void Refresh(GameImage& game, int screen) {
    std::array<Bitmap32*, ScreenCount> t;
    for (int n = 0; n < ScreenCount; ++n) t[n] = &thumbnails[n];
    GraphicsRefreshModel(game, screen, dib, t, main);
  }
};

// What a screen looks like at a size, built the long way.
Bitmap32 Expected(GameImage& game, int screen, int width, int height) {
  Bitmap32 dib(ScreenWidth, ScreenHeight), out(width, height);
  DecodeScreen(game, screen);
  RenderScreen(game.WorkImage, dib);
  BilinearCopy(dib, out);
  return out;
}

class GraphicsRefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameImage>();
    StartUp(*game, BuiltInImage());
    game->WorkImage = game->FileImage;
    ResetGraphicsSelection(state, game->WorkImage);
  }
  std::unique_ptr<GameImage> game;
  GraphicsEditor state;
};

TEST_F(GraphicsRefreshTest, ShowsEveryScreenAndLeavesTheCurrentOneDecoded) {
  Views views;
  views.Refresh(*game, 3);
  const ScreenMemory left = [&] {
    ScreenMemory m;
    std::copy_n(At(game->WorkImage, ScreenAddress), ScreenSize, m.begin());
    return m;
  }();
  for (int n = 1; n <= ScreenCount; ++n)
    EXPECT_TRUE(Same(views.thumbnails[n - 1], Expected(*game, n, 100, n == 3 ? 101 : 100))) << n;
  EXPECT_TRUE(Same(views.main, Expected(*game, 3, 512, 384)));
  DecodeScreen(*game, 3);
  EXPECT_TRUE(std::equal(left.begin(), left.end(), At(game->WorkImage, ScreenAddress)));
}

TEST_F(GraphicsRefreshTest, ToggleOfGraphicOneShowsOnEveryScreen) {
  Poke(game->WorkImage, 0xF269, 0x47);  // screen 1 shows it white on black
  Views before, after;
  before.Refresh(*game, 2);
  const GraphicsRedraw redraw =
      PixelEditorMouseDown(state, game->WorkImage, PixelEditorId::FastIMG18, MouseButton::Left, 0, 0);
  ASSERT_TRUE(redraw.GraphicsRefresh);
  after.Refresh(*game, 2);
  for (int n = 0; n < ScreenCount; ++n) EXPECT_FALSE(Same(before.thumbnails[n], after.thumbnails[n])) << n + 1;
  // Pixel (0, 0) of the graphic is screen pixel (208, 104): at double size
  // and blended, the main view changes around (416, 208) and nowhere else.
  int changed = 0;
  for (int y = 0; y < 384; ++y)
    for (int x = 0; x < 512; ++x)
      if (before.main.Pixel(x, y) != after.main.Pixel(x, y)) {
        ++changed;
        EXPECT_TRUE(x >= 414 && x <= 419 && y >= 206 && y <= 211) << x << "," << y;
      }
  EXPECT_GT(changed, 0);
}

TEST_F(GraphicsRefreshTest, ColourOfGraphicThreeShowsOnScreenOneOnly) {
  Views before, after;
  before.Refresh(*game, 1);
  state.SelectedInk = 2;
  state.SelectedPaper = 12;
  ASSERT_NE(Peek(game->WorkImage, 0xF277), SelectionAttribute(state));
  const GraphicsRedraw redraw =
      PixelEditorMouseDown(state, game->WorkImage, PixelEditorId::FastIMG14, MouseButton::Right, 50, 50);
  ASSERT_TRUE(redraw.GraphicsRefresh);
  after.Refresh(*game, 1);
  EXPECT_FALSE(Same(before.thumbnails[0], after.thumbnails[0]));
  for (int n = 1; n < ScreenCount; ++n) EXPECT_TRUE(Same(before.thumbnails[n], after.thumbnails[n])) << n + 1;
  EXPECT_FALSE(Same(before.main, after.main));
}

}  // namespace
}  // namespace fuzelon
