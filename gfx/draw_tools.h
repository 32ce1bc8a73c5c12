// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing tools of the pixel editors, one row each: the menu, the keys,
// Help and the steps' labels all come from this table.
#pragma once

#include <cstdint>
#include <iterator>

namespace fuzelon {

enum class DrawTool : uint8_t { Pencil, Line, Rectangle, FilledRectangle, Fill, Eyedropper, AttributeBrush };

struct DrawToolInfo {
  DrawTool tool;
  const char* name;     // the step's label, before the editor's name ("Line Font")
  const char* caption;  // the Tools menu's item, with its access key
  const char* key;      // Qt's portable text; never a key a focused control of the panel reads (the
                        // picker's I and P, a pixel editor's C, arrows and Space)
  const char* help;     // what Help says the tool does
};

inline constexpr DrawToolInfo DrawTools[] = {
    {DrawTool::Pencil, "Paint", "&Pencil", "N", "Pencil: a press or a drag inverts each pixel it crosses"},
    {DrawTool::Line, "Line", "&Line", "L", "Line: press at one end, release at the other"},
    {DrawTool::Rectangle, "Rectangle", "&Rectangle", "B", "Rectangle: press at one corner, release at the other"},
    {DrawTool::FilledRectangle, "Filled Rectangle", "&Filled Rectangle", "Shift+B",
     "Filled rectangle: press at one corner, release at the other"},
    {DrawTool::Fill, "Fill", "F&ill", "F", "Fill: the pixels of one colour joined to the one pressed, in its glyph"},
    {DrawTool::Eyedropper, "Pick", "&Eyedropper", "E",
     "Eyedropper: the pixel's colour for the left button; a graphic's ink and paper into the picker"},
    // Colours without pixels: a background's cells in the paint mode, a side-panel graphic's attribute here.
    {DrawTool::AttributeBrush, "Brush", "&Attribute Brush", "A",
     "Attribute brush: the picker's ink, paper and bright into each cell crossed, its pixels kept"},
};
inline constexpr int DrawToolCount = static_cast<int>(std::size(DrawTools));

constexpr const DrawToolInfo& ToolInfo(DrawTool tool) { return DrawTools[static_cast<int>(tool)]; }

// The shapes a press starts and a release ends, drawn again on every move.
constexpr bool IsShapeTool(DrawTool tool) {
  return tool == DrawTool::Line || tool == DrawTool::Rectangle || tool == DrawTool::FilledRectangle;
}

}  // namespace fuzelon
