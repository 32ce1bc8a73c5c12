// SPDX-License-Identifier: GPL-3.0-or-later
// The main view's zoom: whole steps of Spectrum pixels, and the crisp
// enlargement that shows every step but the smoothed designed one.
#pragma once

#include "display/bitmap.h"

namespace fuzelon {

inline constexpr int MinZoom = 1, MaxZoom = 8;
inline constexpr int DesignZoom = 2;  // the view as designed: 512 x 384, bilinear

// What the main view shows at: kept for the session, never saved.
struct ViewZoom {
  int zoom = DesignZoom;  // view pixels per Spectrum pixel
  bool smooth = true;     // View > Smooth View, which only the designed zoom uses
  bool Smoothed() const { return smooth && zoom == DesignZoom; }
  friend bool operator==(const ViewZoom&, const ViewZoom&) = default;
};

// Whole device pixels per Spectrum pixel at `zoom` on a screen of `ratio`
// device pixels per view pixel: the nearest whole number, at least 1. So a
// pixel stays a square of one size at 125 % or 150 % desktop scaling, and
// the picture is within half a Spectrum pixel of the zoom's size.
int DeviceScale(int zoom, double ratio);

// `target` becomes `source` enlarged `factor` times, each pixel a factor x
// factor square (nearest neighbour). Memory is taken only when the size
// changes; a factor below 1 is taken as 1.
void ScaleCrisp(const Bitmap32& source, Bitmap32& target, int factor);

}  // namespace fuzelon
