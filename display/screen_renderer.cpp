// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/screen_renderer.h"

namespace fuzelon {

void RenderScreen(const Snapshot& image, Bitmap32& dib) {
  RenderScreenMemory(std::span<const uint8_t, ScreenSize>(At(image, ScreenAddress), ScreenSize), dib);
}

void RenderScreenMemory(std::span<const uint8_t, ScreenSize> screen, Bitmap32& dib) {
  // The colours of a line's 32 cells are the same for the 8 lines of a
  // character row: look them up once per row.
  std::array<uint32_t, 32> ink, paper;
  for (int y = 0; y < ScreenHeight; ++y) {
    const int line = LineTable[y];
    if (y % 8 == 0)
      for (int c = 0; c < 32; ++c) {
        const uint8_t a = screen[AttrTable[line + c]];
        ink[c] = InkColour(a);
        paper[c] = PaperColour(a);
      }
    uint32_t* out = dib.Row(y);
    for (int c = 0; c < 32; ++c) PlotPixels(out + 8 * c, screen[line + c], ink[c], paper[c]);
  }
}

}  // namespace fuzelon
