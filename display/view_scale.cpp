// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/view_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fuzelon {

int DeviceScale(int zoom, double ratio) {
  if (!(ratio > 0)) ratio = 1;  // a screen that reports nothing is taken as plain
  return std::max(1, static_cast<int>(std::lround(zoom * ratio)));
}

void ScaleCrisp(const Bitmap32& source, Bitmap32& target, int factor) {
  factor = std::max(1, factor);
  const int w = source.Width(), h = source.Height();
  if (target.Width() != w * factor || target.Height() != h * factor) target.SetSize(w * factor, h * factor);
  if (source.Empty() || w <= 0) return;
  const size_t rowBytes = static_cast<size_t>(w) * factor * sizeof(uint32_t);
  for (int y = 0; y < h; ++y) {
    const uint32_t* from = source.Row(y);
    uint32_t* first = target.Row(y * factor);
    // One row widened, then copied: the rows below it are the same.
    uint32_t* to = first;
    for (int x = 0; x < w; ++x, to += factor) std::fill_n(to, factor, from[x]);
    for (int k = 1; k < factor; ++k) std::memcpy(target.Row(y * factor + k), first, rowBytes);
  }
}

}  // namespace fuzelon
