// SPDX-License-Identifier: GPL-3.0-or-later
// The font and the graphics as files: a .ch8 font (the 768 bytes the game
// holds, 96 characters of 8 bytes for codes 32..127, top line first, bit 7
// left), and two-colour sheets (ink dark, paper light) of the font and of the
// side-panel graphics with the platform tiles. A sheet here is only its
// pixels; the window and fuzelon-tool turn it into a PNG and back.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "display/bitmap.h"
#include "gfx/graphics_editor.h"
#include "image/outcome.h"
#include "image/snapshot.h"

namespace fuzelon {

inline constexpr int Ch8Size = 768;
// The font: 16 characters a row, 6 rows, code 32 at the top left.
inline constexpr int FontSheetWidth = 128, FontSheetHeight = 48;
// The graphics: panel graphics 1 and 2 side by side on top, 3, 4 and 5 below
// them, the tiles in their 4 x 4 grid at the right (see GraphicsSheetPlaces).
inline constexpr int GraphicsSheetWidth = 176, GraphicsSheetHeight = 40;
// Where each graphic of the editors' table lies on the graphics sheet.
struct SheetPlace {
  PixelEditorId id;
  int x, y;
};
inline constexpr SheetPlace GraphicsSheetPlaces[] = {
    {PixelEditorId::FastIMG18, 0, 0},  {PixelEditorId::FastIMG19, 48, 0}, {PixelEditorId::FastIMG14, 0, 8},
    {PixelEditorId::FastIMG16, 48, 8}, {PixelEditorId::FastIMG17, 96, 8}, {PixelEditorId::FastIMG22, 144, 0},
};
// A sheet as written: ink black, paper white.
inline constexpr uint32_t SheetInk = 0x000000, SheetPaper = 0xFFFFFF;

// Pixels of a sheet, true for ink.
struct Sheet {
  int width = 0, height = 0;
  std::vector<bool> ink;
  bool At(int x, int y) const { return ink[static_cast<size_t>(y) * width + x]; }
};

// The font bytes as a .ch8 holds them.
std::vector<uint8_t> FontFileBytes(const Snapshot& work);
// A .ch8's bytes; anything but 768 bytes is refused with the reason.
Report CheckCh8(std::span<const uint8_t> bytes, const std::string& name);
// Reads a .ch8 file (at most a byte more than it may hold).
Report ReadCh8File(const std::string& path, std::vector<uint8_t>& font);

// Writes a font's 768 bytes at 0x8FFA; anything of another size writes nothing.
void WriteFont(std::span<const uint8_t> font, Snapshot& work);

Sheet FontSheet(const Snapshot& work);
Sheet GraphicsSheet(const Snapshot& work);
// The 768 font bytes of a font sheet.
std::vector<uint8_t> FontFromSheet(const Sheet& sheet);
// Writes a graphics sheet's pixels into the five graphics and the tiles;
// the sheet is of GraphicsSheetWidth x GraphicsSheetHeight.
void WriteGraphicsSheet(const Sheet& sheet, Snapshot& work);

// A picture's pixels (0xAARRGGBB, row by row) as a sheet of the given size:
// a picture of another size, or of more than two colours, is refused with
// the reason. The darker colour is ink; a picture of one colour is all ink
// when that colour is dark, else all paper. A transparent pixel (alpha
// below half) is paper, and then every opaque pixel is ink, of one colour.
// `outcome` is the refusal's.
Report SheetFromPixels(std::span<const uint32_t> argb, int width, int height, int wantWidth, int wantHeight,
                       Outcome outcome, const std::string& name, Sheet& sheet);
// A sheet as a picture, ink black and paper white.
Bitmap32 SheetPicture(const Sheet& sheet);

}  // namespace fuzelon
