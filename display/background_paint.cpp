// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/background_paint.h"

#include "display/screen_renderer.h"

namespace fuzelon {

int PixelByteOffset(int x, int y) { return LineTable[y] + x / 8; }

int CellAttributeOffset(int x, int y) { return ScreenBitmapSize + 32 * (y / 8) + x / 8; }

bool PaintPixel(const ScreenMemory& screen, int x, int y) {
  if (!InPaintArea(x, y)) return false;
  return (screen[PixelByteOffset(x, y)] & (0x80 >> (x & 7))) != 0;
}

bool SetPaintPixel(ScreenMemory& screen, int x, int y, bool ink) {
  if (!InPaintArea(x, y)) return false;
  uint8_t& byte = screen[PixelByteOffset(x, y)];
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
  const uint8_t now = ink ? byte | bit : byte & ~bit;
  const bool changed = now != byte;
  byte = now;
  return changed;
}

uint32_t ShownColour(const ScreenMemory& screen, int x, int y) {
  if (!InPaintArea(x, y)) return 0;
  const uint8_t a = screen[CellAttributeOffset(x, y)];
  return PaintPixel(screen, x, y) ? InkColour(a) : PaperColour(a);
}

uint8_t CellAttribute(const ScreenMemory& screen, int x, int y) {
  return InPaintArea(x, y) ? screen[CellAttributeOffset(x, y)] : 0;
}

bool SetCellColours(ScreenMemory& screen, int x, int y, uint8_t attribute) {
  if (!InPaintArea(x, y)) return false;
  uint8_t& cell = screen[CellAttributeOffset(x, y)];
  const uint8_t now = static_cast<uint8_t>((cell & 0x80) | (attribute & 0x7F));
  const bool changed = now != cell;
  cell = now;
  return changed;
}

}  // namespace fuzelon
