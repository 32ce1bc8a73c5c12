// SPDX-License-Identifier: GPL-3.0-or-later
// The font editor, its preview, the scroll bar and "Wipe Font".
#include <gtest/gtest.h>

#include <memory>

#include "gfx/graphics_editor.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

// Checks the font editor's window of six characters and the preview of twelve that starts at the
// same character. Each test scrolls to a character position, which sets the window's address in
// the shared state, then draws into a bitmap or edits the font and compares the result with the
// image's bytes. Positions run from 0 to 90, but the preview is drawn only up to 84, the last
// position with twelve characters left. Expected pictures are worked out from the font bytes, not
// stored.
constexpr uint32_t Paper = 0xC5C7C5, Ink = 0x000000;

class FontEditorTest : public ::testing::Test {
 protected:
  // Gives each test its own image and font, then resets the selection, which puts the window back
  // at the font's first character.
  void SetUp() override {
    work = std::make_unique<Snapshot>(BuiltInImage());
    // A font in which every character differs in every row.
    for (int i = 0; i < FontSize; ++i) Poke(*work, FontAddress + i, static_cast<uint8_t>(i * 37 + (i >> 3)));
    ResetGraphicsSelection(state, *work);
  }
  // A character is 8 bytes, one per row from the top, with bit 7 as its leftmost pixel.
  bool FontBit(int character, int row, int column) const {
    return (Peek(*work, FontAddress + 8 * character + row) & (0x80 >> column)) != 0;
  }
  // Every cell of the editor against characters first..first + 5.
  void ExpectEditorShows(int first) {
    Bitmap32 bitmap;
    DrawPixelEditor(state, *work, PixelEditorId::FastIMG20, bitmap);
    // The sampled point (4c + 2, 4r + 1) lies inside the 4 x 4 cell, clear of the grid lines at
    // its left and bottom edges.
    for (int c = 0; c < 48; ++c)
      for (int r = 0; r < 8; ++r)
        ASSERT_EQ(bitmap.Pixel(4 * c + 2, 4 * r + 1), FontBit(first + c / 8, r, c % 8) ? Ink : Paper)
            << "character " << first + c / 8 << " cell " << c << "," << r;
  }
  // Every 2 x 2 square of the preview against characters first..first + 11.
  static void ExpectPreviewShows(const Bitmap32& bitmap, const Snapshot& font, int first) {
    for (int q = 0; q < 12; ++q)
      for (int j = 0; j < 8; ++j)
        for (int b = 0; b < 8; ++b) {
          const bool set = Peek(font, FontAddress + 8 * (first + q) + j) & (0x80 >> b);
          const int x = 16 * q + 2 * b + 1, y = 2 * j + 1;
          const bool onBorder = x == 191 || y == 15;
          ASSERT_EQ(bitmap.Pixel(x, y), set ? Ink : onBorder ? 0u : Paper) << q << " " << j << " " << b;
        }
  }

  GraphicsEditor state;
  std::unique_ptr<Snapshot> work;
};

TEST_F(FontEditorTest, ScrollMovesTheWindowOverTheFont) {
  struct Case {
    int position, window, first;
    bool preview;
  };
  // Twelve characters fit up to position 84 (84 + 12 = 96) and six up to 90, where larger values
  // are clamped; negative ones go to 0. The window is 0x8FFA + 8 * position, so 84 gives 0x8FFA +
  // 0x2A0 = 0x929A.
  const Case cases[] = {
      {0, 0x8FFA, 0, true},   {3, 0x9012, 3, true},    {84, 0x929A, 84, true}, {85, 0x92A2, 85, false},
      {90, 0x92CA, 90, false}, {-7, 0x8FFA, 0, true}, {5000, 0x92CA, 90, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.position);
    const GraphicsRedraw redraw = ScrollFont(state, k.position);
    EXPECT_TRUE(redraw.Editor(PixelEditorId::FastIMG20));
    EXPECT_TRUE(redraw.FontPreview);
    EXPECT_FALSE(redraw.GraphicsRefresh);
    EXPECT_EQ(state.FontWindow, k.window);
    ExpectEditorShows(k.first);
    Bitmap32 preview(192, 16);
    // The fill is a colour the preview does not use, so an untouched bitmap can be told from a
    // drawn one.
    preview.Fill(0x123456);
    EXPECT_EQ(DrawFontPreview(state, *work, preview), k.preview);
    if (k.preview)
      ExpectPreviewShows(preview, *work, k.first);
    else
      EXPECT_EQ(preview.Pixel(100, 8), 0x123456u);
  }
}

TEST_F(FontEditorTest, PreviewHasBorderAndNoGrid) {
  std::fill_n(At(*work, FontAddress), FontSize, uint8_t{0});
  Poke(*work, FontAddress + 11 * 8 + 7, 0x01);  // bottom-right pixel of the twelfth character
  Bitmap32 bitmap;
  ASSERT_TRUE(DrawFontPreview(state, *work, bitmap));
  ASSERT_EQ(bitmap.Width(), 192);
  ASSERT_EQ(bitmap.Height(), 16);
  // The loop stops before x 190, where the ink square of the one set pixel begins.
  for (int x = 0; x < 190; ++x) EXPECT_EQ(bitmap.Pixel(x, 0) | bitmap.Pixel(x, 15), 0u);
  for (int y = 0; y < 16; ++y) EXPECT_EQ(bitmap.Pixel(0, y) | bitmap.Pixel(191, y), 0u);
  for (int x = 1; x < 191; ++x) EXPECT_EQ(bitmap.Pixel(x, 7), Paper) << x;
  EXPECT_EQ(bitmap.Pixel(190, 14), Ink);
  EXPECT_EQ(bitmap.Pixel(189, 14), Paper);
}

TEST_F(FontEditorTest, PreviewFreezesFromPosition85) {
  ScrollFont(state, 84);
  Bitmap32 preview;
  ASSERT_TRUE(DrawFontPreview(state, *work, preview));
  // The font is copied before the edit, because the frozen preview must go on matching these
  // bytes.
  const Snapshot shownAt84 = *work;

  ScrollFont(state, 85);
  const bool was = EditorPixel(state, *work, PixelEditorId::FastIMG20, 0, 0);
  const GraphicsRedraw redraw = PixelEditorMouseDown(state, *work, PixelEditorId::FastIMG20, MouseButton::Left, 1, 1);
  PixelEditorMouseUp(state);
  // The redraw is asked for even though the preview will decline to draw at this position.
  EXPECT_TRUE(redraw.FontPreview);
  EXPECT_NE(EditorPixel(state, *work, PixelEditorId::FastIMG20, 0, 0), was);  // the editor shows it
  EXPECT_FALSE(DrawFontPreview(state, *work, preview));
  ExpectPreviewShows(preview, shownAt84, 84);

  ScrollFont(state, 84);  // character 85 is the preview's second
  ASSERT_TRUE(DrawFontPreview(state, *work, preview));
  // Character 85 starts at x 16, so its first bit covers x 16 and 17. The press inverted it, hence
  // paper if it was set.
  EXPECT_EQ(preview.Pixel(17, 1), was ? Paper : Ink);
}

TEST_F(FontEditorTest, WipeFontClearsTheSixCharactersOnly) {
  ScrollFont(state, 3);
  Snapshot expected = *work;
  // Position 3 starts at 0x8FFA + 24 = 0x9012, and six characters take 48 bytes, up to and
  // including 0x9041. The + 1 is there because std::fill stops before its end pointer.
  std::fill(At(expected, 0x9012), At(expected, 0x9041) + 1, uint8_t{0});
  const GraphicsRedraw redraw = WipeFont(state, *work);
  EXPECT_EQ(*work, expected);
  EXPECT_TRUE(redraw.Editor(PixelEditorId::FastIMG20));
  EXPECT_TRUE(redraw.FontPreview);
  EXPECT_FALSE(redraw.GraphicsRefresh);
  // The neighbours are not zero in the fixture's font: offset 23, for one, holds 23 * 37 + 2 =
  // 853, which is 85 in a byte.
  EXPECT_NE(Peek(*work, 0x9011), 0);
  EXPECT_NE(Peek(*work, 0x9042), 0);
}

TEST_F(FontEditorTest, DrawingAtTheLastPositionStaysInTheFont) {
  ScrollFont(state, 90);
  Snapshot expected = *work;
  for (int q = 0; q < 6; ++q) {
    // For q = 5 this is offset 8 * 95 + 7 = 767, the font's last byte.
    const int address = FontAddress + 8 * (90 + q) + 7;
    Poke(expected, address, ~Peek(expected, address));
  }
  for (int x = 2; x < 192; x += 4) {  // the whole bottom row
    PixelEditorMouseDown(state, *work, PixelEditorId::FastIMG20, MouseButton::Left, x, 30);
    // The release makes each press a stroke of its own, so each of the 48 cells is inverted once.
    PixelEditorMouseUp(state);
  }
  EXPECT_EQ(*work, expected);
}

}  // namespace
}  // namespace fuzelon
