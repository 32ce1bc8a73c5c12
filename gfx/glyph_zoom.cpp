// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/glyph_zoom.h"

#include <algorithm>

#include "display/screen_renderer.h"

namespace fuzelon {

int ZoomCell(const Glyph& glyph) {
  if (glyph.width <= 0 || glyph.height <= 0) return 1;
  return std::clamp(std::min(ZoomWidth / glyph.width, ZoomHeight / glyph.height), 1, 32);
}

namespace {

// A font character is read where it was touched, wherever the font window is now.
GraphicsEditor At(const GraphicsEditor& state, const Glyph& glyph) {
  GraphicsEditor at = state;
  if (FollowsFontWindow(glyph.id)) at.FontWindow = glyph.fontWindow;
  return at;
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

std::optional<EditorPoint> ZoomToEditor(const GraphicsEditor& state, const Glyph& glyph, int x, int y, bool clamp) {
  const int cell = ZoomCell(glyph);
  int c = FloorDiv(x, cell), r = FloorDiv(y, cell);
  if (c < 0 || r < 0 || c >= glyph.width || r >= glyph.height) {
    if (!clamp) return std::nullopt;
    c = std::clamp(c, 0, glyph.width - 1);
    r = std::clamp(r, 0, glyph.height - 1);
  }
  int column = glyph.column + c;
  if (FollowsFontWindow(glyph.id)) {
    // Where the character stands in the font editor now, if it is there.
    const int shift = glyph.fontWindow - state.FontWindow;
    if (shift % 8 != 0) return std::nullopt;
    column += shift;  // 8 bytes a character, 8 columns a character
    if (column < 0 || column >= EditorColumns(glyph.id)) return std::nullopt;
  }
  return EditorPoint{column * CellSize + CellSize / 2, (glyph.row + r) * CellSize + CellSize / 2};
}

void DrawGlyphZoom(const GraphicsEditor& state, const Snapshot& work, const Glyph& glyph, uint32_t background,
                   Bitmap32& bitmap) {
  if (bitmap.Width() != ZoomWidth || bitmap.Height() != ZoomHeight) bitmap.SetSize(ZoomWidth, ZoomHeight);
  bitmap.Fill(background);
  const GraphicsEditor at = At(state, glyph);
  uint32_t paper = SpectrumPalette[7], ink = SpectrumPalette[0];
  if (IsSidePanelEditor(glyph.id)) {
    const uint8_t a = Peek(work, EditorInfo(glyph.id).colourFrom);
    paper = PaperColour(a);
    ink = InkColour(a);
  }
  const int cell = ZoomCell(glyph), w = cell * glyph.width, h = cell * glyph.height;
  bitmap.FillRect(0, 0, w - 1, h - 1, paper);
  for (int r = 0; r < glyph.height; ++r)
    for (int c = 0; c < glyph.width; ++c)
      if (EditorPixel(at, work, glyph.id, glyph.column + c, glyph.row + r))
        bitmap.FillRect(c * cell, r * cell, c * cell + cell - 1, r * cell + cell - 1, ink);
  // A grey grid between the cells, over ink and paper alike, and a black frame.
  constexpr uint32_t Grid = 0x808080;
  for (int c = 1; c < glyph.width; ++c) bitmap.Line(c * cell, 0, c * cell, h - 1, Grid);
  for (int r = 1; r < glyph.height; ++r) bitmap.Line(0, r * cell, w - 1, r * cell, Grid);
  bitmap.FrameRect(0, 0, w - 1, h - 1, SpectrumPalette[0]);
}

}  // namespace fuzelon
