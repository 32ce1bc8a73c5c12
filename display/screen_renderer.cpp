#include "display/screen_renderer.h"

namespace fuzelon {

void RenderScreen(const Snapshot& work, Bitmap32& dib) {
  const uint8_t* screen = At(work, ScreenAddress);
  for (int y = 0; y < ScreenHeight; ++y)
    for (int c = 0; c < 32; ++c) {
      const int n = LineTable[y] + c;
      PlotByte(work, dib, c, y, n, screen[n]);
    }
}

}  // namespace fuzelon
