// SPDX-License-Identifier: GPL-3.0-or-later
// A Spectrum screen to draw the backgrounds on: 1 bit a pixel, ink and paper
// per 8 x 8 cell. Only columns 0..25 (208 pixels) belong to a background;
// drawing is clipped to them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "display/screen_renderer.h"
#include "image/snapshot.h"

namespace fuzelon::builtin {

inline constexpr int PlayWidth = 208;
inline constexpr int PlayColumns = 26;

constexpr uint8_t Attr(int ink, int paper, bool bright = false) {
  return static_cast<uint8_t>((bright ? 0x40 : 0) | (paper << 3) | ink);
}
enum Colour { Black, Blue, Red, Magenta, Green, Cyan, Yellow, White };

// 4 x 4 ordered dither: a pixel is ink when its threshold is below level (0..16).
inline bool Dither(int x, int y, int level) {
  static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return bayer[y & 3][x & 3] < level;
}

struct Canvas {
  ScreenMemory mem{};

  static bool Inside(int x, int y) { return x >= 0 && x < PlayWidth && y >= 0 && y < ScreenHeight; }
  bool Get(int x, int y) const {
    return Inside(x, y) && (mem[LineTable[y] + x / 8] & (0x80 >> (x & 7)));
  }
  void Set(int x, int y, bool on = true) {
    if (!Inside(x, y)) return;
    uint8_t& b = mem[LineTable[y] + x / 8];
    if (on)
      b |= static_cast<uint8_t>(0x80 >> (x & 7));
    else
      b &= static_cast<uint8_t>(~(0x80 >> (x & 7)));
  }
  uint8_t& AttrAt(int cx, int cy) { return mem[ScreenBitmapSize + 32 * cy + cx]; }
  void AttrRect(int cx0, int cy0, int cx1, int cy1, uint8_t a) {
    for (int cy = std::max(cy0, 0); cy <= std::min(cy1, 23); ++cy)
      for (int cx = std::max(cx0, 0); cx <= std::min(cx1, PlayColumns - 1); ++cx) AttrAt(cx, cy) = a;
  }
  // f(x, y) returns -1 to keep a pixel, 0 to clear it, 1 to set it.
  template <class F>
  void Paint(int x0, int y0, int x1, int y1, F f) {
    for (int y = std::max(y0, 0); y <= std::min(y1, ScreenHeight - 1); ++y)
      for (int x = std::max(x0, 0); x <= std::min(x1, PlayWidth - 1); ++x) {
        const int v = f(x, y);
        if (v >= 0) Set(x, y, v != 0);
      }
  }
  void Rect(int x0, int y0, int x1, int y1, bool on = true) {
    Paint(x0, y0, x1, y1, [&](int, int) { return on ? 1 : 0; });
  }
  void DitherRect(int x0, int y0, int x1, int y1, int level) {
    Paint(x0, y0, x1, y1, [&](int x, int y) { return Dither(x, y, level) ? 1 : 0; });
  }
  void Line(int x0, int y0, int x1, int y1, bool on = true) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      Set(x0, y0, on);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x0 += sx;
      if (e2 <= dx) err += dx, y0 += sy;
    }
  }
  void Disc(int cx, int cy, int r, bool on = true) {
    Paint(cx - r, cy - r, cx + r, cy + r,
          [&](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r + r ? (on ? 1 : 0) : -1; });
  }
};

}  // namespace fuzelon::builtin
