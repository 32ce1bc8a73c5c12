// SPDX-License-Identifier: GPL-3.0-or-later
// Painting a background's screen memory: the pixels of columns 0..25 (the
// part a background block holds), each ink or paper of its 8 x 8 cell, and
// the cells' attributes. Positions are Spectrum pixels, x 0..207, y 0..191;
// anything outside is ignored, so a pointer past the play area paints nothing.
#pragma once

#include <cstdint>

#include "display/raster.h"
#include "display/screen_scratch.h"
#include "image/snapshot.h"

namespace fuzelon {

inline constexpr int PaintWidth = 208;  // columns 0..25; the side panel is never painted
inline constexpr int PaintHeight = 192;

constexpr bool InPaintArea(int x, int y) { return x >= 0 && y >= 0 && x < PaintWidth && y < PaintHeight; }

// The bitmap byte and attribute byte that pixel (x, y) lies in.
int PixelByteOffset(int x, int y);
int CellAttributeOffset(int x, int y);

// Whether pixel (x, y) is ink; false outside the area.
bool PaintPixel(const ScreenMemory& screen, int x, int y);
// Sets it to ink or paper; returns whether a byte changed.
bool SetPaintPixel(ScreenMemory& screen, int x, int y, bool ink);
// The colour pixel (x, y) shows (SpectrumPalette's value); FLASH ignored.
uint32_t ShownColour(const ScreenMemory& screen, int x, int y);
// The attribute of the cell holding pixel (x, y); 0 outside the area.
uint8_t CellAttribute(const ScreenMemory& screen, int x, int y);
// Writes the ink, paper and bright of `attribute` to that cell, keeping its
// FLASH bit and its pixels; returns whether the byte changed.
bool SetCellColours(ScreenMemory& screen, int x, int y, uint8_t attribute);

// TEMP until the shared tool table lands.
enum class DrawTool : uint8_t { Pencil, Line, Rectangle, FilledRectangle, Fill, Eyedropper, AttributeBrush };
struct DrawToolInfo {
  DrawTool tool;
  const char* name;
  const char* caption;
  const char* key;
  const char* help;
};
inline constexpr DrawToolInfo DrawTools[] = {
    {DrawTool::Pencil, "Paint", "&Pencil", "P", "Pencil"},
    {DrawTool::Line, "Line", "&Line", "L", "Line"},
    {DrawTool::Rectangle, "Rectangle", "&Rectangle", "B", "Rectangle"},
    {DrawTool::FilledRectangle, "Filled Rectangle", "&Filled Rectangle", "Shift+B", "Filled rectangle"},
    {DrawTool::Fill, "Fill", "F&ill", "F", "Fill"},
    {DrawTool::Eyedropper, "Pick", "&Eyedropper", "I", "Eyedropper"},
    {DrawTool::AttributeBrush, "Brush", "&Attribute Brush", "A", "Attribute brush"},
};

struct BackgroundPainter {
  DrawTool Tool = DrawTool::Pencil;
  bool On = false;           // View > Paint Background
  bool ShowOverlay = false;  // View > Show Overlay: the pattern over the painting
  // The stroke under way: its screen, button, where it began and the last
  // point it reached, the screen as it was at the press (lines and
  // rectangles are drawn afresh over it at each move) and the working copy.
  bool Stroking = false;
  bool Changed = false;
  bool Ink = true;
  int Screen = 0;
  RasterPoint Start{}, Last{};
  ScreenMemory Base{};
  ScreenScratch Work{};  // Work.Screen is the working copy
};

}  // namespace fuzelon
