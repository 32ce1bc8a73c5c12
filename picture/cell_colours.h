// SPDX-License-Identifier: GPL-3.0-or-later
// The cell-by-cell work of a picture conversion: the picture in linear
// light, each cell's choice of colours, and the bits within them. Internal
// to picture/; conversion.h is the interface.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "picture/conversion.h"

namespace fuzelon::cells {

inline constexpr int Columns = PackedColumns;       // 26
inline constexpr int Rows = PictureHeight / 8;      // 24
inline constexpr int Count = Columns * Rows;        // 624
inline constexpr int PixelCount = PictureWidth * PictureHeight;

// Pixels are kept cell by cell, each cell's 64 row by row, so that a cell
// row is one run of 26 x 64 values.
constexpr int CellMajor(int x, int y) { return (((y >> 3) * Columns + (x >> 3)) << 6) | ((y & 7) << 3) | (x & 7); }

// What a conversion does at one rung of the detail ladder.
struct Recipe {
  Dithering dithering = Dithering::Diffusion;
  int levels = 0;       // 0: a mix per pixel; otherwise one per byte, of this many levels
  double lambda = 0;    // the error (OKLab distance summed over pixels) worth a byte saved by merging runs
  bool flat = false;    // one colour per cell
  bool operator==(const Recipe&) const = default;
};

// A rung of the detail ladder (0..LadderRungs - 1), for the options' dithering.
Recipe RecipeFor(const ConversionOptions& options, int rung);

// What one conversion worked out that the next may take again: the
// prepared picture (kept while the picture and its adjustments are the
// same) and the pair scores (while the cells option is the same too).
struct Stages;

// Writes columns 0..25 of `screen` (bitmap and attributes); the rest is
// zeroed. With `reuse`, the stages whose inputs did not change are taken
// from it; the result is the same either way.
void ConvertCells(const PicturePixels& picture, const ConversionOptions& options, const Recipe& recipe,
                  ScreenMemory& screen, Stages* reuse = nullptr);

}  // namespace fuzelon::cells
