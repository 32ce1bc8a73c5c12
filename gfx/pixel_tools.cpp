// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/pixel_tools.h"

namespace fuzelon {

// Applies flips, wrapping shifts, inversion and clearing to one glyph of a pixel editor. GlyphAt
// turns a cell into the rectangle of the glyph around it; ApplyPixelTool reads that rectangle out
// of the snapshot, passes it through Transformed and writes the result back. Transformed fills a
// second buffer, because a shift or flip done in place would read pixels it had already
// overwritten.
GlyphPixels Transformed(const GlyphPixels& pixels, int width, int height, PixelTool tool) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) return pixels;
  GlyphPixels out(pixels.size());
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool v = false;
      switch (tool) {
        case PixelTool::FlipLeftRight: v = at(width - 1 - x, y); break;
        case PixelTool::FlipTopBottom: v = at(x, height - 1 - y); break;
        // Pixel x takes what was right of it (left shift), wrapping round.
        case PixelTool::ShiftLeft: v = at((x + 1) % width, y); break;
        // Adding width - 1 instead of subtracting 1 keeps the remainder from going negative: at
        // width 8, x = 0 takes pixel 7.
        case PixelTool::ShiftRight: v = at((x + width - 1) % width, y); break;
        case PixelTool::ShiftUp: v = at(x, (y + 1) % height); break;
        case PixelTool::ShiftDown: v = at(x, (y + height - 1) % height); break;
        case PixelTool::Invert: v = !at(x, y); break;
        case PixelTool::Clear: v = false; break;
      }
      out[static_cast<size_t>(y) * width + x] = v;
    }
  return out;
}

std::optional<Glyph> GlyphAt(const GraphicsEditor& state, PixelEditorId id, int c, int r) {
  const PixelEditorInfo& info = EditorInfo(id);
  if (c < 0 || c >= EditorColumns(id) || r < 0 || r >= info.rows) return std::nullopt;
  if (IsSidePanelEditor(id)) return Glyph{id, 0, 0, EditorColumns(id), info.rows, 0};
  const int height = info.layout == PixelLayout::TileGrid ? PlatformTileSize : info.rows;
  // Integer division snaps the cell to its glyph's top left corner: with tiles six lines high,
  // cell (13, 8) gives column 8, row 6.
  return Glyph{id, c / 8 * 8, r / height * height, 8, height, FollowsFontWindow(id) ? state.FontWindow : 0};
}

GraphicsRedraw ApplyPixelTool(const GraphicsEditor& state, Snapshot& work, const Glyph& glyph, PixelTool tool) {
  // The font may have been scrolled since the glyph was taken, so a copy of the state goes back to
  // the glyph's own window; otherwise other characters would be changed.
  GraphicsEditor at = state;
  if (FollowsFontWindow(glyph.id)) at.FontWindow = glyph.fontWindow;
  GlyphPixels pixels(static_cast<size_t>(glyph.width) * glyph.height);
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < glyph.width; ++x)
      pixels[static_cast<size_t>(y) * glyph.width + x] = EditorPixel(at, work, glyph.id, glyph.column + x, glyph.row + y);
  pixels = Transformed(pixels, glyph.width, glyph.height, tool);
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < glyph.width; ++x)
      SetEditorPixel(at, work, glyph.id, glyph.column + x, glyph.row + y,
                     pixels[static_cast<size_t>(y) * glyph.width + x]);
  return EditorChanged(glyph.id);
}

}  // namespace fuzelon
