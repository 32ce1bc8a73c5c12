// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph zoom: which editor point each of its points stands for, and its
// picture against the glyph's pixels.
#include "gfx/glyph_zoom.h"

#include <gtest/gtest.h>

#include <memory>

#include "display/screen_renderer.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

TEST(GlyphZoom, CellsAsLargeAsFit) {
  EXPECT_EQ(ZoomCell({PixelEditorId::FastIMG14, 0, 0, 48, 32, 0}), 8);
  EXPECT_EQ(ZoomCell({PixelEditorId::FastIMG18, 0, 0, 48, 8, 0}), 8);
  EXPECT_EQ(ZoomCell({FontEditor, 8, 0, 8, 8, FontAddress}), 32);
  EXPECT_EQ(ZoomCell({TileEditor, 8, 6, 8, 6, 0}), 32);
}

TEST(GlyphZoom, PointsStandForTheirEditorsCells) {
  GraphicsEditor state;
  state.FontWindow = FontAddress + 8 * 10;
  const Glyph font{FontEditor, 16, 0, 8, 8, FontAddress + 8 * 10};  // character 12
  const Glyph tile{TileEditor, 24, 18, 8, 6, 0};                    // tile 15
  const Glyph graphic{PixelEditorId::FastIMG19, 0, 0, 48, 8, 0};
  const struct {
    const Glyph* glyph;
    int fontWindow, x, y;
    bool clamp;
    std::optional<EditorPoint> at;
  } cases[] = {
      {&font, 10, 33, 70, false, EditorPoint{4 * 17 + 2, 4 * 2 + 2}},
      {&font, 11, 33, 70, false, EditorPoint{4 * 9 + 2, 4 * 2 + 2}},  // scrolled one on: the cell moved left
      {&font, 13, 33, 70, false, std::nullopt},                       // scrolled out of the editor
      {&font, 10, 256, 10, false, std::nullopt},                      // off the glyph
      {&font, 10, 256, -40, true, EditorPoint{4 * 23 + 2, 2}},        // its nearest cell
      {&font, 10, -1, 5, false, std::nullopt},
      {&tile, 10, 0, 0, false, EditorPoint{4 * 24 + 2, 4 * 18 + 2}},
      {&tile, 10, 255, 191, false, EditorPoint{4 * 31 + 2, 4 * 23 + 2}},
      {&tile, 10, 255, 192, false, std::nullopt},
      {&graphic, 10, 383, 63, false, EditorPoint{4 * 47 + 2, 4 * 7 + 2}},
      {&graphic, 10, 100, 900, true, EditorPoint{4 * 12 + 2, 4 * 7 + 2}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << EditorInfo(k.glyph->id).name << " at " << k.x << "," << k.y);
    state.FontWindow = FontAddress + 8 * k.fontWindow;
    EXPECT_EQ(ZoomToEditor(state, *k.glyph, k.x, k.y, k.clamp), k.at);
  }
}

// Each cell's middle in the glyph's colours (a side-panel graphic's from its
// attribute), the rest in the background; a font character shows as it was
// where touched, after a scroll too.
TEST(GlyphZoom, PictureShowsTheGlyphsPixels) {
  auto work = std::make_unique<Snapshot>(BuiltInImage());
  GraphicsEditor state;
  Poke(*work, SidePanelAttribute(1), 0x4A);
  const Glyph graphic{PixelEditorId::FastIMG19, 0, 0, 48, 8, 0};
  const Glyph font{FontEditor, 8, 0, 8, 8, FontAddress + 8 * 33};  // 'B', character 34
  state.FontWindow = FontAddress;
  Bitmap32 bitmap;
  for (const Glyph* g : {&graphic, &font}) {
    DrawGlyphZoom(state, *work, *g, 0x123456, bitmap);
    ASSERT_EQ(bitmap.Width(), ZoomWidth);
    const int cell = ZoomCell(*g);
    GraphicsEditor at = state;
    at.FontWindow = g->fontWindow ? g->fontWindow : at.FontWindow;
    const uint32_t ink = g == &graphic ? SpectrumPalette[10] : SpectrumPalette[0];
    const uint32_t paper = g == &graphic ? SpectrumPalette[9] : SpectrumPalette[7];
    int inks = 0;
    for (int r = 0; r < g->height; ++r)
      for (int c = 0; c < g->width; ++c) {
        const bool set = EditorPixel(at, *work, g->id, g->column + c, g->row + r);
        inks += set;
        EXPECT_EQ(bitmap.Pixel(c * cell + cell / 2, r * cell + cell / 2), set ? ink : paper) << c << "," << r;
      }
    EXPECT_GT(inks, 0);
    EXPECT_EQ(bitmap.Pixel(ZoomWidth - 1, ZoomHeight - 1), 0x123456u);
  }
}

}  // namespace
}  // namespace fuzelon
