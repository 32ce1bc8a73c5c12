// SPDX-License-Identifier: GPL-3.0-or-later
// The larger editor of the glyph last touched: a side-panel graphic, a font
// character or a platform tile drawn with big cells, whose presses and
// moves stand for points of its pixel editor, so every tool works there the
// same way and each use is the same step.
#pragma once

#include <optional>

#include "display/bitmap.h"
#include "gfx/graphics_editor.h"

namespace fuzelon {

inline constexpr int ZoomWidth = 384, ZoomHeight = 256;

// Pixels a cell of the glyph takes: as many as fit, at most 32.
int ZoomCell(const Glyph& glyph);

// The point of the glyph's pixel editor, in control pixels, that a zoom
// point stands for. None for a font character scrolled out of the font
// editor; none off the glyph unless `clamp`, which takes its nearest cell.
struct EditorPoint {
  int x = 0, y = 0;
  friend bool operator==(const EditorPoint&, const EditorPoint&) = default;
};
std::optional<EditorPoint> ZoomToEditor(const GraphicsEditor& state, const Glyph& glyph, int x, int y, bool clamp);

// The glyph from the top left, in the colours of its editor, with a grid;
// the rest of the ZoomWidth x ZoomHeight bitmap in `background`.
void DrawGlyphZoom(const GraphicsEditor& state, const Snapshot& work, const Glyph& glyph, uint32_t background,
                   Bitmap32& bitmap);

}  // namespace fuzelon
