// SPDX-License-Identifier: GPL-3.0-or-later
// GraphicsRefresh: an edit of a side-panel graphic reaches the thumbnails
// and the main view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "gfx/graphics_editor.h"
#include "resources/builtin_image.h"
#include "store_fixture.h"

namespace fuzelon {
namespace {

bool Same(const Bitmap32& a, const Bitmap32& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.Data(), a.Data() + a.Width() * a.Height(), b.Data());
}

struct Views {
  ScreenScratch scratch;
  Bitmap32 dib{ScreenWidth, ScreenHeight};
  std::array<Bitmap32, ScreenCount> thumbnails{Bitmap32(100, 100), Bitmap32(100, 100), Bitmap32(100, 101),
                                               Bitmap32(100, 100), Bitmap32(100, 100)};
  Bitmap32 main{512, 384};
  void Refresh(const GameImage& game, int screen) {
    std::array<Bitmap32*, ScreenCount> t;
    for (int n = 0; n < ScreenCount; ++n) t[n] = &thumbnails[n];
    GraphicsRefreshModel(game, scratch, screen, dib, t, main);
  }
};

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

// A Spectrum colour (blue 1, red 2, green 4) at its normal or bright level.
uint32_t Rgb(int colour, bool bright) {
  const uint32_t level = bright ? 0xFF : 0xCA;
  return (colour & 2 ? level << 16 : 0) | (colour & 4 ? level << 8 : 0) | (colour & 1 ? level : 0);
}
uint32_t InkOf(uint8_t attribute) { return Rgb(attribute & 7, attribute & 0x40); }
uint32_t PaperOf(uint8_t attribute) { return Rgb(attribute >> 3 & 7, attribute & 0x40); }

// Offset in screen memory of byte column c of line y.
int LineByte(int y, int c) { return (y & 0xC0) << 5 | (y & 7) << 8 | (y & 0x38) << 2 | c; }

// The side-panel graphic (1..5) on line y: the panel starts 8 lines into
// graphic 2, and its 112 lines repeat.
int PanelGraphicOnLine(int y) {
  const int line = (y + 8) % 112;
  return line < 8 ? 1 : line < 16 ? 2 : line < 48 ? 3 : line < 80 ? 4 : 5;
}

// The pixel of a view `to` pixels across whose centre lies nearest pixel v
// of a side `from` pixels long.
int Scaled(int v, int from, int to) { return static_cast<int>(std::lround((v + 0.5) * to / from - 0.5)); }

// Backgrounds of one colour per screen, with an ink cell at column 3 of
// character row 2; small graphics all ink, large ones all paper. Every
// sampled spot below is then one colour known from the attributes alone.
// Papers: blue, red, bright red, bright blue, magenta; all differ.
constexpr uint8_t Background[6] = {0, 0x08, 0x10, 0x56, 0x4E, 0x18};
constexpr uint8_t ScreenOnePanel[5] = {0x42, 0x44, 0x10, 0x20, 0x18};  // graphics 1..5 of screen 1
constexpr int SampleLine[6] = {0, 108, 4, 24, 56, 88};                 // a line well inside graphic g

uint32_t ExpectedPanel(int screen, int graphic) {
  if (screen == 1) {
    const uint8_t a = ScreenOnePanel[graphic - 1];
    return graphic <= 2 ? InkOf(a) : PaperOf(a);
  }
  // Screens 2..5: bright ink s + 1 on the small graphics, paper s + 1 on the large.
  return Rgb(screen + 1, graphic <= 2);
}

GameImage KnownScreens() {
  std::array<PackedPicture, 6> pictures{};
  for (int s = 1; s <= 5; ++s) {
    for (int y = 16; y < 24; ++y) pictures[s][PackedColumns * (LineByte(y, 0) / 32) + 3] = 0xFF;
    std::fill(pictures[s].begin() + PackedColumns * 192, pictures[s].end(), Background[s]);
  }
  GameImage game = testing::LoadedGame(testing::MakeStoreImage(pictures, {}));
  std::fill_n(At(game.WorkImage, SidePanelGraphic1), 2 * 48, 0xFF);
  std::fill_n(At(game.WorkImage, SidePanelGraphic3), 3 * 192, 0x00);
  for (int k = 0; k < 5; ++k) Poke(game.WorkImage, SidePanelAttribute(k), ScreenOnePanel[k]);
  return game;
}

TEST_F(GraphicsRefreshTest, ShowsEveryScreenAndLeavesTheCurrentOneDecoded) {
  *game = KnownScreens();
  Views views;
  views.Refresh(*game, 3);

  for (int n = 1; n <= ScreenCount; ++n) {
    const Bitmap32& t = views.thumbnails[n - 1];
    const int h = t.Height();
    EXPECT_EQ(t.Pixel(Scaled(100, 256, 100), Scaled(100, 192, h)), PaperOf(Background[n])) << n;
    for (int g = 1; g <= 5; ++g)
      EXPECT_EQ(t.Pixel(Scaled(231, 256, 100), Scaled(SampleLine[g], 192, h)), ExpectedPanel(n, g))
          << "screen " << n << " graphic " << g;
  }

  // The current screen, in the display bitmap and at twice the size in the main view.
  const uint32_t paper = Rgb(2, true), ink = Rgb(6, true);  // bright red and yellow: attribute 0x56
  EXPECT_EQ(views.dib.Pixel(100, 100), paper);
  EXPECT_EQ(views.dib.Pixel(27, 19), ink);
  EXPECT_EQ(views.main.Pixel(201, 201), paper);
  EXPECT_EQ(views.main.Pixel(55, 39), ink);
  EXPECT_EQ(views.main.Pixel(55, 55), paper);  // the cell below
  EXPECT_EQ(views.main.Pixel(75, 39), paper);  // the cell beside
  for (int g = 1; g <= 5; ++g) EXPECT_EQ(views.main.Pixel(461, 2 * SampleLine[g] + 1), ExpectedPanel(3, g)) << g;

  // Screen 3 is left in the scratch's screen memory: its background, the
  // graphics, and the side panel in its own fixed colours.
  const ScreenMemory& screen = views.scratch.Screen;
  for (int y = 0; y < 192; ++y)
    for (int c = 0; c < 32; ++c) {
      const bool set = c < 26 ? y >= 16 && y < 24 && c == 3 : PanelGraphicOnLine(y) <= 2;
      ASSERT_EQ(screen[LineByte(y, c)], set ? 0xFF : 0x00) << "line " << y << " column " << c;
    }
  for (int row = 0; row < 24; ++row)
    for (int c = 0; c < 32; ++c) {
      const uint8_t panel = PanelGraphicOnLine(8 * row) <= 2 ? 0x40 | 4 : 4 << 3;
      ASSERT_EQ(screen[ScreenBitmapSize + 32 * row + c], c < 26 ? Background[3] : panel)
          << "row " << row << " column " << c;
    }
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
