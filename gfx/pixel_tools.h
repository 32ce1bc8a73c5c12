// SPDX-License-Identifier: GPL-3.0-or-later
// Tools that change a whole graphic at once: flips, one-pixel shifts that
// wrap round, invert and clear. They work on a glyph: a side-panel graphic
// whole, one font character or one platform tile.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "gfx/graphics_editor.h"

namespace fuzelon {

enum class PixelTool { FlipLeftRight, FlipTopBottom, ShiftLeft, ShiftRight, ShiftUp, ShiftDown, Invert, Clear };

struct PixelToolInfo {
  PixelTool tool;
  const char* name;     // the step's label, before the editor's name
  const char* caption;  // the menu item, with its access key
};
inline constexpr std::array<PixelToolInfo, 8> PixelTools{{
    {PixelTool::FlipLeftRight, "Flip Left-Right", "&Flip Left-Right"},
    {PixelTool::FlipTopBottom, "Flip Top-Bottom", "Flip &Top-Bottom"},
    {PixelTool::ShiftLeft, "Shift Left", "Shift &Left"},
    {PixelTool::ShiftRight, "Shift Right", "Shift &Right"},
    {PixelTool::ShiftUp, "Shift Up", "Shift &Up"},
    {PixelTool::ShiftDown, "Shift Down", "Shift &Down"},
    {PixelTool::Invert, "Invert", "&Invert"},
    {PixelTool::Clear, "Clear", "&Clear"},
}};
constexpr const char* ToolName(PixelTool tool) { return PixelTools[static_cast<int>(tool)].name; }

// Pixels of a width x height glyph, row by row, true for ink.
using GlyphPixels = std::vector<bool>;
// The tool's picture of `pixels`; a shift moves every pixel one place and
// brings the one pushed out back in on the other side.
GlyphPixels Transformed(const GlyphPixels& pixels, int width, int height, PixelTool tool);

// The glyph under cell (c, r) of an editor: the whole side-panel graphic, or
// the font character or tile holding the cell; none outside the cells. A
// font glyph keeps the font window it was taken in, so it stays the same
// character after a scroll.
std::optional<Glyph> GlyphAt(const GraphicsEditor& state, PixelEditorId id, int c, int r);
// The tool applied to the glyph's pixels in the game; returns what to redraw.
GraphicsRedraw ApplyPixelTool(const GraphicsEditor& state, Snapshot& work, const Glyph& glyph, PixelTool tool);

}  // namespace fuzelon
