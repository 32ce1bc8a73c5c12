// SPDX-License-Identifier: GPL-3.0-or-later
// All twelve patterns over one background, as one picture: a 4 x 3 grid,
// each pattern drawn exactly as the main view draws it (no spawn markers)
// with "Pattern N" above it. The window's View > All Patterns, File >
// Export All Patterns and `fuzelon-tool render --pattern all` all show this
// one picture, so their bytes agree.
#pragma once

#include <memory>
#include <string>

#include "display/bitmap.h"
#include "display/screen_renderer.h"
#include "display/screen_scratch.h"
#include "image/game_image.h"
#include "image/memory_map.h"
#include "level/level_tables.h"

namespace fuzelon {

inline constexpr int PatternSheetColumns = 4, PatternSheetRows = 3;
static_assert(PatternSheetColumns * PatternSheetRows == PatternCount);
inline constexpr int PatternSheetMargin = 8;      // round the grid
inline constexpr int PatternSheetGapX = 8;        // between two pictures side by side
inline constexpr int PatternSheetGapY = 12;       // between a picture and the label below it
inline constexpr int PatternLabelScale = 2;  // the label font's pixels are 2 x 2
inline constexpr int PatternLabelHeight = 7 * PatternLabelScale;
inline constexpr int PatternLabelGap = 4;    // between a label and its picture
inline constexpr int PatternCellHeight = PatternLabelHeight + PatternLabelGap + ScreenHeight;
inline constexpr int PatternSheetWidth = 2 * PatternSheetMargin + PatternSheetColumns * ScreenWidth + (PatternSheetColumns - 1) * PatternSheetGapX;
inline constexpr int PatternSheetHeight = 2 * PatternSheetMargin + PatternSheetRows * PatternCellHeight + (PatternSheetRows - 1) * PatternSheetGapY;
inline constexpr uint32_t PatternSheetPaper = 0xE8E8E8, PatternSheetInk = 0x000000;

// Where pattern p's 256 x 192 picture lies on the sheet (its top left).
struct PatternPlace {
  int x = 0, y = 0;
};
PatternPlace PatternPicturePlace(int pattern);
// The pattern whose picture or label holds the sheet's pixel (x, y); 0 in
// the margins and gaps.
int PatternAtSheet(int x, int y);
// The label above pattern p's picture: "Pattern 7".
std::string PatternLabel(int pattern);

// Draws the sheet for background `screen` (1..5). Keeps its own redraw
// scratch, started afresh for every sheet, so the picture depends only on
// the game: the window's and the tool's are the same bytes.
class PatternSheet {
 public:
  PatternSheet();
  const Bitmap32& Draw(const GameImage& game, int screen);
  const Bitmap32& Picture() const { return sheet_; }

 private:
  std::unique_ptr<ScreenScratch> scratch_;
  std::unique_ptr<ScreenMemory> background_;
  Bitmap32 dib_;
  Bitmap32 sheet_;
};

}  // namespace fuzelon
