// SPDX-License-Identifier: GPL-3.0-or-later
// The ink and paper picker, the colour it gives a graphic, and "Wipe Pixels".
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "display/screen_renderer.h"
#include "gfx/graphics_editor.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

constexpr uint32_t Menu = 0xF0F0F0;

TEST(ColourPicker, PressesPickByRowAndColumn) {
  struct Case {
    int ink, paper;  // before
    int x, y;
    int wantInk, wantPaper;
  };
  const Case cases[] = {
      {2, 5, 30, 110, 11, 13},  // ink 11, paper follows to the bright column
      {10, 9, 20, 190, 2, 0},   // paper 0, ink follows to the normal column
      {3, 6, 1, 169, 1, 6},     // Y 169 is row 1's bottom line, 170 row 0's top
      {3, 6, 1, 170, 0, 6},
      {3, 6, 13, 194, 0, 6},    // the last line is row 0
      {3, 6, 14, 100, 3, 3},    // 14..27 pick paper
      {3, 6, 27, 100, 11, 11},  // X 27 is already the bright column
      {3, 6, 28, 100, 11, 14},
      {3, 6, 40, 100, 11, 14},
      {3, 6, 41, 100, 11, 11},
      {3, 6, 0, 100, 3, 3},     // X 0 picks paper in the normal column
      {3, 6, 55, 25, 11, 15},   // top row, bright paper
      {3, 6, 55, 26, 11, 14},
      {3, 6, 5, 2, 7, 6},       // row 7's top line
      {3, 6, 5, 1, 7, 6},       // above the swatches: the top row
      {3, 6, 5, 0, 7, 6},
      {3, 6, 5, INT_MIN, 7, 6},
      {3, 6, 5, INT_MAX, 0, 6},
      {3, 6, INT_MIN, 100, 3, 3},
      {3, 6, INT_MAX, 100, 11, 11},
  };
  for (const Case& k : cases) {
    GraphicsEditor state;
    state.SelectedInk = k.ink;
    state.SelectedPaper = k.paper;
    const GraphicsRedraw redraw = PickColour(state, k.x, k.y);
    EXPECT_TRUE(redraw.Picker);
    EXPECT_FALSE(redraw.GraphicsRefresh);
    EXPECT_EQ(state.SelectedInk, k.wantInk) << k.x << "," << k.y;
    EXPECT_EQ(state.SelectedPaper, k.wantPaper) << k.x << "," << k.y;
  }
}

TEST(ColourPicker, SelectionGivesOneBrightBitFromTheInk) {
  struct Case {
    int ink, paper;
    uint8_t attribute;
  };
  const Case cases[] = {{10, 9, 0x4A}, {3, 6, 0x33}, {2, 9, 0x0A}, {15, 7, 0x7F}, {0, 0, 0x00}, {8, 15, 0x78}};
  for (const Case& k : cases) {
    GraphicsEditor state;
    state.SelectedInk = k.ink;
    state.SelectedPaper = k.paper;
    EXPECT_EQ(SelectionAttribute(state), k.attribute) << k.ink << "/" << k.paper;
  }
}

TEST(ColourPicker, PictureHasFrameSwatchesAndMarkers) {
  GraphicsEditor state;
  state.SelectedInk = 11;
  state.SelectedPaper = 9;
  Bitmap32 bitmap;
  DrawColourPicker(state, Menu, bitmap);
  ASSERT_EQ(bitmap.Width(), 56);
  ASSERT_EQ(bitmap.Height(), 195);
  for (int x = 0; x < 56; ++x) EXPECT_EQ(bitmap.Pixel(x, 0) | bitmap.Pixel(x, 194), 0u);
  for (int y = 0; y < 195; ++y) EXPECT_EQ(bitmap.Pixel(0, y) | bitmap.Pixel(55, y), 0u);
  EXPECT_EQ(bitmap.Pixel(1, 1), Menu);
  EXPECT_EQ(bitmap.Pixel(27, 100), Menu);  // between the columns
  EXPECT_EQ(bitmap.Pixel(54, 100), Menu);
  EXPECT_EQ(bitmap.Pixel(10, 193), Menu);  // below row 0
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const int top = 170 - 24 * k, bottom = 192 - 24 * k;
    for (int x : {2, 26, 28, 53}) EXPECT_EQ(bitmap.Pixel(x, top + 10), 0u);
    for (int y : {top, bottom}) EXPECT_EQ(bitmap.Pixel(20, y) | bitmap.Pixel(50, y), 0u);
    EXPECT_EQ(bitmap.Pixel(3, top + 1), SpectrumPalette[k]);
    EXPECT_EQ(bitmap.Pixel(25, bottom - 1), SpectrumPalette[k]);
    EXPECT_EQ(bitmap.Pixel(29, bottom - 1), SpectrumPalette[k + 8]);
    EXPECT_EQ(bitmap.Pixel(52, top + 1), SpectrumPalette[k + 8]);
  }
  // The I of ink 11 at (32, 101), the P of paper 9 at (42, 157); dots keep the swatch.
  const char* const ink[9] = {".KKKKKKK.", ".KWWWWWK.", ".KKKWKKK.", "...KWK...", "...KWK...",
                              "...KWK...", ".KKKWKKK.", ".KWWWWWK.", ".KKKKKKK."};
  const char* const paper[9] = {".KKKKKKK.", ".KWWWWWK.", ".KWKKKWK.", ".KWKKKWK.", ".KWWWWWK.",
                                ".KWKKKKK.", ".KWK.....", ".KWK.....", ".KKK....."};
  auto expectGlyph = [&](const char* const (&glyph)[9], int left, int top, uint32_t swatch) {
    for (int row = 0; row < 9; ++row)
      for (int col = 0; col < 9; ++col) {
        const char p = glyph[row][col];
        EXPECT_EQ(bitmap.Pixel(left + col, top + row), p == 'K' ? 0u : p == 'W' ? 0xFFFFFFu : swatch)
            << left << "," << top << " glyph row " << row << " column " << col;
      }
  };
  expectGlyph(ink, 32, 101, SpectrumPalette[11]);
  expectGlyph(paper, 42, 157, SpectrumPalette[9]);
}

TEST(ColourPicker, MarkersFollowTheSelectionIntoEitherColumn) {
  struct Case {
    int ink, paper;
    int inkX, inkY, paperX, paperY;  // top-left of each glyph
  };
  const Case cases[] = {
      {0, 0, 6, 173, 15, 181}, {7, 7, 6, 5, 15, 13}, {15, 8, 32, 5, 42, 181}, {11, 9, 32, 101, 42, 157}};
  for (const Case& k : cases) {
    GraphicsEditor state;
    state.SelectedInk = k.ink;
    state.SelectedPaper = k.paper;
    Bitmap32 bitmap;
    DrawColourPicker(state, Menu, bitmap);
    // Row 1 of both glyphs: .KWWWWWK.
    EXPECT_EQ(bitmap.Pixel(k.inkX + 1, k.inkY + 1), 0u);
    EXPECT_EQ(bitmap.Pixel(k.inkX + 2, k.inkY + 1), 0xFFFFFFu);
    EXPECT_EQ(bitmap.Pixel(k.inkX + 6, k.inkY + 1), 0xFFFFFFu);
    EXPECT_EQ(bitmap.Pixel(k.inkX + 7, k.inkY + 1), 0u);
    EXPECT_EQ(bitmap.Pixel(k.paperX + 2, k.paperY + 1), 0xFFFFFFu);
    EXPECT_EQ(bitmap.Pixel(k.paperX + 1, k.paperY + 8), 0u);  // foot of the P
    EXPECT_EQ(bitmap.Pixel(k.paperX + 7, k.paperY + 8), SpectrumPalette[k.paper]);
  }
}

class WipePixelsTest : public ::testing::Test {
 protected:
  void SetUp() override { work = std::make_unique<Snapshot>(BuiltInImage()); }
  std::unique_ptr<Snapshot> work;
};

TEST_F(WipePixelsTest, ClearsTheFiveGraphicsOnly) {
  std::fill_n(At(*work, 0x7800), 672, uint8_t{0xA5});
  Snapshot expected = *work;
  std::fill_n(At(expected, 0x7800), 672, uint8_t{0});
  const GraphicsRedraw redraw = WipePixels(*work);
  EXPECT_EQ(*work, expected);  // font, attributes and neighbours as they were
  for (PixelEditorId id : {PixelEditorId::FastIMG14, PixelEditorId::FastIMG16, PixelEditorId::FastIMG17,
                           PixelEditorId::FastIMG18, PixelEditorId::FastIMG19})
    EXPECT_TRUE(redraw.Editor(id));
  EXPECT_FALSE(redraw.Editor(PixelEditorId::FastIMG20));
  EXPECT_TRUE(redraw.GraphicsRefresh);
}

}  // namespace
}  // namespace fuzelon
