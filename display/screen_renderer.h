// SPDX-License-Identifier: GPL-3.0-or-later
// Spectrum screen memory turned into pixels.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "display/bitmap.h"
#include "image/snapshot.h"

namespace fuzelon {

inline constexpr int ScreenWidth = 256;
inline constexpr int ScreenHeight = 192;

// Index = colour + 8 x BRIGHT. Normal white is slightly greyer than the rest.
inline constexpr std::array<uint32_t, 16> SpectrumPalette{
    0x000000, 0x0000CA, 0xCA0000, 0xCA00CA, 0x00CA00, 0x00CACA, 0xCACA00, 0xC5C7C5,
    0x000000, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0xFFFFFF};

inline uint32_t InkColour(uint8_t attribute) { return SpectrumPalette[(attribute & 7) + ((attribute & 0x40) ? 8 : 0)]; }
inline uint32_t PaperColour(uint8_t attribute) {
  return SpectrumPalette[((attribute >> 3) & 7) + ((attribute & 0x40) ? 8 : 0)];
}

// LineTable[y]: bitmap offset of column 0 of line y (the lines interleave).
// AttrTable[n]: offset of the attribute byte that colours bitmap byte n.
struct ScreenTables {
  std::array<int, ScreenHeight> LineTable{};
  std::array<int, ScreenBitmapSize> AttrTable{};
};

constexpr ScreenTables BuildScreenTables() {
  ScreenTables tables;
  for (int n = 0; n < ScreenBitmapSize; ++n) {
    int c = n % 32;
    int y = 64 * ((n >> 11) & 3) + 8 * ((n >> 5) & 7) + ((n >> 8) & 7);
    tables.AttrTable[n] = ScreenBitmapSize + 32 * (y / 8) + c;
    if (c == 0) tables.LineTable[y] = n;
  }
  return tables;
}

inline constexpr ScreenTables Screen = BuildScreenTables();
inline constexpr const std::array<int, ScreenHeight>& LineTable = Screen.LineTable;
inline constexpr const std::array<int, ScreenBitmapSize>& AttrTable = Screen.AttrTable;

// BitMasks[v][i]: all ones where pixel i of byte v is ink, so that a byte
// is plotted as eight selects with no branch.
constexpr std::array<std::array<uint32_t, 8>, 256> BuildBitMasks() {
  std::array<std::array<uint32_t, 8>, 256> masks{};
  for (int v = 0; v < 256; ++v)
    for (int i = 0; i < 8; ++i) masks[v][i] = (v & (0x80 >> i)) ? 0xFFFFFFFFu : 0u;
  return masks;
}
inline constexpr std::array<std::array<uint32_t, 8>, 256> BitMasks = BuildBitMasks();

// The 8 pixels of v in the given colours.
inline void PlotPixels(uint32_t* out, uint8_t v, uint32_t ink, uint32_t paper) {
  const uint32_t change = ink ^ paper;
  const std::array<uint32_t, 8>& mask = BitMasks[v];
  // Built apart, then stored whole: the eight go as vectors.
  uint32_t pixels[8];
  for (int i = 0; i < 8; ++i) pixels[i] = paper ^ (change & mask[i]);
  std::memcpy(out, pixels, sizeof pixels);
}

// Draws the 8 pixels of v at byte column c of line y, in the colours of the
// attribute that bitmap offset n selects in `screen`.
inline void PlotByte(const ScreenMemory& screen, Bitmap32& dib, int c, int y, int n, uint8_t v) {
  const uint8_t a = screen[AttrTable[n]];
  PlotPixels(dib.Row(y) + 8 * c, v, InkColour(a), PaperColour(a));
}

// Plots all of a screen memory into a 256 x 192 bitmap.
void RenderScreenMemory(std::span<const uint8_t, ScreenSize> screen, Bitmap32& dib);
inline void RenderScreen(const ScreenMemory& screen, Bitmap32& dib) { RenderScreenMemory(screen, dib); }
// The screen memory of a snapshot (a converted picture placed in one).
void RenderScreen(const Snapshot& image, Bitmap32& dib);

}  // namespace fuzelon
