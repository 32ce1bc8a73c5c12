// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet's picture of one pattern, cut out, for the tests that hold each
// picture to the main view's render.
#pragma once

#include "display/bitmap.h"
#include "level/pattern_sheet.h"

namespace fuzelon::test {

inline Bitmap32 CutPattern(const Bitmap32& sheet, int pattern) {
  const PatternPlace at = PatternPicturePlace(pattern);
  Bitmap32 picture(ScreenWidth, ScreenHeight);
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) picture.SetPixel(x, y, sheet.Pixel(at.x + x, at.y + y));
  return picture;
}

}  // namespace fuzelon::test
