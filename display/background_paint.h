// SPDX-License-Identifier: GPL-3.0-or-later
// Painting a background's screen memory: the pixels of columns 0..25 (the
// part a background block holds), each ink or paper of its 8 x 8 cell, and
// the cells' attributes. Positions are Spectrum pixels, x 0..207, y 0..191;
// anything outside is ignored, so a pointer past the play area paints nothing.
#pragma once

#include <cstdint>
#include <span>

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
// Pixels x0..x1 of line y to ink or paper, a byte at a time; the part
// outside the area is left alone.
void SetPaintRun(ScreenMemory& screen, int y, int x0, int x1, bool ink);
// The colour pixel (x, y) shows (SpectrumPalette's value); FLASH ignored.
uint32_t ShownColour(const ScreenMemory& screen, int x, int y);
// The attribute of the cell holding pixel (x, y); 0 outside the area.
uint8_t CellAttribute(const ScreenMemory& screen, int x, int y);
// Writes the ink, paper and bright of `attribute` to that cell, keeping its
// FLASH bit and its pixels; returns whether the byte changed.
bool SetCellColours(ScreenMemory& screen, int x, int y, uint8_t attribute);
// The painting area as a grid for a fill: 1 where a pixel shows `colour`,
// 0 elsewhere, row by row, PaintWidth x PaintHeight.
void ColourCells(const ScreenMemory& screen, uint32_t colour, std::span<uint8_t, PaintWidth * PaintHeight> cells);

}  // namespace fuzelon
