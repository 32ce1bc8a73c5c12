// SPDX-License-Identifier: GPL-3.0-or-later
// The ink and paper picker: eight rows of two swatches, normal colours on
// the left, bright ones on the right, black at the bottom.
#include <algorithm>

#include "display/screen_renderer.h"
#include "gfx/graphics_editor.h"

namespace fuzelon {

namespace {

constexpr uint32_t Black = 0x000000;
constexpr uint32_t White = 0xFFFFFF;
constexpr int SwatchRows = 8;
constexpr int RowPitch = 24;

using Glyph = std::array<const char*, 9>;  // K black, W white, '.' left alone
constexpr Glyph InkGlyph{".KKKKKKK.", ".KWWWWWK.", ".KKKWKKK.", "...KWK...", "...KWK...",
                         "...KWK...", ".KKKWKKK.", ".KWWWWWK.", ".KKKKKKK."};
constexpr Glyph PaperGlyph{".KKKKKKK.", ".KWWWWWK.", ".KWKKKWK.", ".KWKKKWK.", ".KWWWWWK.",
                           ".KWKKKKK.", ".KWK.....", ".KWK.....", ".KKK....."};

void DrawGlyph(Bitmap32& bitmap, const Glyph& glyph, int left, int top) {
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 9; ++col) {
      const char p = glyph[row][col];
      const int x = left + col, y = top + row;
      if (p == '.' || x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height()) continue;
      bitmap.SetPixel(x, y, p == 'W' ? White : Black);
    }
}

// The selections are plain state; whatever they hold, markers stay on a swatch.
int Colour(int selection) { return selection & 15; }

}  // namespace

void DrawInkMarker(const GraphicsEditor& state, Bitmap32& bitmap) {
  const int ink = Colour(state.SelectedInk);
  DrawGlyph(bitmap, InkGlyph, ink < 8 ? 6 : 32, 173 - RowPitch * (ink % 8));
}

void DrawPaperMarker(const GraphicsEditor& state, Bitmap32& bitmap) {
  const int paper = Colour(state.SelectedPaper);
  DrawGlyph(bitmap, PaperGlyph, paper < 8 ? 15 : 42, 181 - RowPitch * (paper % 8));
}

void DrawColourPicker(const GraphicsEditor& state, uint32_t menuColour, Bitmap32& bitmap) {
  if (bitmap.Width() != PickerWidth || bitmap.Height() != PickerHeight) bitmap.SetSize(PickerWidth, PickerHeight);
  bitmap.Fill(menuColour);
  bitmap.FrameRect(0, 0, PickerWidth - 1, PickerHeight - 1, Black);
  for (int k = 0; k < SwatchRows; ++k) {
    const int top = 170 - RowPitch * k, bottom = 192 - RowPitch * k;
    bitmap.FrameRect(2, top, 26, bottom, Black);
    bitmap.FillRect(3, top + 1, 25, bottom - 1, SpectrumPalette[k]);
    bitmap.FrameRect(28, top, 53, bottom, Black);
    bitmap.FillRect(29, top + 1, 52, bottom - 1, SpectrumPalette[k + 8]);
  }
  DrawInkMarker(state, bitmap);
  DrawPaperMarker(state, bitmap);
}

GraphicsRedraw PickColour(GraphicsEditor& state, int x, int y) {
  // Y = 0 and 1 lie above the top row and give k = 8; they pick the top row,
  // as does anything farther up. Below the picker is row 0.
  const int k = static_cast<int>(std::clamp((PickerHeight - 2LL - y) / RowPitch, 0LL, SwatchRows - 1LL));
  const int b = x > 26 ? 8 : 0;
  if ((x >= 1 && x <= 13) || (x >= 28 && x <= 40)) {
    state.SelectedInk = k + b;
    state.SelectedPaper = Colour(state.SelectedPaper) % 8 + b;
  } else {
    state.SelectedPaper = k + b;
    state.SelectedInk = Colour(state.SelectedInk) % 8 + b;
  }
  GraphicsRedraw redraw;
  redraw.Picker = true;
  return redraw;
}

}  // namespace fuzelon
