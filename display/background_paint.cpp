// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/background_paint.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "display/screen_renderer.h"

namespace fuzelon {

// Bitmap lines are not stored from top to bottom, so the line's start comes from LineTable.
// Nothing is checked here: callers make sure that (x, y) lies in the area first.
int PixelByteOffset(int x, int y) { return LineTable[y] + x / 8; }

// One attribute serves eight lines: pixel (17, 20) is in cell row 2, column 2, at ScreenBitmapSize
// + 66.
int CellAttributeOffset(int x, int y) { return ScreenBitmapSize + 32 * (y / 8) + x / 8; }

bool PaintPixel(const ScreenMemory& screen, int x, int y) {
  if (!InPaintArea(x, y)) return false;
  // Bit 7 is the leftmost pixel, so x = 10 tests 0x20 of byte 1.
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

void SetPaintRun(ScreenMemory& screen, int y, int x0, int x1, bool ink) {
  if (y < 0 || y >= PaintHeight) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, PaintWidth - 1);
  // The x0 <= x1 test is needed after clipping: a run -10..-3 becomes 0..-3, and -3 / 8 rounds to
  // 0, which would let column 0 through.
  for (int c = x0 / 8; x0 <= x1 && c <= x1 / 8; ++c) {
    const int from = std::max(x0, 8 * c) - 8 * c, to = std::min(x1, 8 * c + 7) - 8 * c;
    // `from` and `to` are pixel positions within this byte. A run 3..12 gives mask 0x1F in column
    // 0 and 0xF8 in column 1.
    const uint8_t mask = static_cast<uint8_t>((0xFF >> from) & (0xFF << (7 - to)));
    uint8_t& byte = screen[LineTable[y] + c];
    byte = ink ? byte | mask : byte & ~mask;
  }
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
  // Bit 7 comes from the cell and the rest from the argument: cell 0x87 with attribute 0x42
  // becomes 0xC2.
  const uint8_t now = static_cast<uint8_t>((cell & 0x80) | (attribute & 0x7F));
  const bool changed = now != cell;
  cell = now;
  return changed;
}

namespace {

// Spread[v]: the eight bits of v, leftmost first, as eight bytes of 0 or 1.
constexpr std::array<std::array<uint8_t, 8>, 256> BuildSpread() {
  // 0xA0 becomes 1, 0, 1, 0, 0, 0, 0, 0.
  std::array<std::array<uint8_t, 8>, 256> spread{};
  for (int v = 0; v < 256; ++v)
    for (int i = 0; i < 8; ++i) spread[v][i] = static_cast<uint8_t>((v >> (7 - i)) & 1);
  return spread;
}
constexpr std::array<std::array<uint8_t, 8>, 256> Spread = BuildSpread();

}  // namespace

void ColourCells(const ScreenMemory& screen, uint32_t colour, std::span<uint8_t, PaintWidth * PaintHeight> cells) {
  uint8_t* cell = cells.data();
  for (int y = 0; y < PaintHeight; ++y)
    for (int c = 0; c < PaintWidth / 8; ++c, cell += 8) {
      // Eight pixels share one attribute, so a whole byte is matched at once. Where ink and paper
      // are both the wanted colour, v | ~v sets all eight bits.
      const uint8_t a = screen[CellAttributeOffset(8 * c, y)];
      const uint8_t v = screen[LineTable[y] + c];
      // Which of the byte's pixels show the colour: its ink ones, its paper ones, both or none.
      const uint8_t same = static_cast<uint8_t>((InkColour(a) == colour ? v : 0) | (PaperColour(a) == colour ? ~v : 0));
      std::memcpy(cell, Spread[same].data(), 8);
    }
}

}  // namespace fuzelon
