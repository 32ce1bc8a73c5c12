// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace fuzelon {

// Turns lines and rectangles into lists of points. The clipper treats a segment as start + t x
// difference, narrows t from 0..1 against the four sides in turn, then moves only the ends that
// lay outside. The line list clips before it walks; the rectangle bounds its row and column ranges
// directly.
bool ClipToArea(int& x0, int& y0, int& x1, int& y1, const RasterArea& area) {
  if (area.width <= 0 || area.height <= 0) return false;
  if (area.Contains(x0, y0) && area.Contains(x1, y1)) return true;
  // Liang-Barsky over the area's pixel squares, in double so that no
  // difference of two ends can overflow.
  const double ax = x0, ay = y0, dx = static_cast<double>(x1) - x0, dy = static_cast<double>(y1) - y0;
  const double left = area.x - 0.5, right = area.x + area.width - 0.5;
  const double top = area.y - 0.5, bottom = area.y + area.height - 0.5;
  double from = 0, to = 1;
  const auto edge = [&](double p, double q) {  // keeps the part where p * t <= q
    // Parallel to this side: no t changes the answer, and there is nothing to divide by.
    if (p == 0) return q >= 0;
    const double t = q / p;
    // Negative p enters across this side, so t raises the start: from x -10 to 10 with left -0.5,
    // t is 9.5 / 20 = 0.475.
    if (p < 0) {
      if (t > to) return false;
      from = std::max(from, t);
    } else {
      if (t < from) return false;
      to = std::min(to, t);
    }
    return true;
  };
  if (!edge(-dx, ax - left) || !edge(dx, right - ax) || !edge(-dy, ay - top) || !edge(dy, bottom - ay)) return false;
  const auto point = [&](double t, int& x, int& y) {
    // An end on the border can round outward, as 255.5 does to 256, so it is clamped back to 255.
    x = std::clamp(static_cast<int>(std::lround(ax + t * dx)), area.x, area.x + area.width - 1);
    y = std::clamp(static_cast<int>(std::lround(ay + t * dy)), area.y, area.y + area.height - 1);
  };
  const bool firstInside = area.Contains(x0, y0), lastInside = area.Contains(x1, y1);
  if (!firstInside) point(from, x0, y0);
  if (!lastInside) point(to, x1, y1);
  return true;
}

// Once clipped, the walk visits no more points than the area's longer side.
std::vector<RasterPoint> LinePoints(int x0, int y0, int x1, int y1, const RasterArea& area) {
  std::vector<RasterPoint> points;
  if (!ClipToArea(x0, y0, x1, y1, area)) return points;
  ForEachLinePoint(x0, y0, x1, y1, [&](int x, int y) {
    if (area.Contains(x, y)) points.push_back({x, y});
  });
  return points;
}

std::vector<RasterPoint> RectanglePoints(int x0, int y0, int x1, int y1, bool filled, const RasterArea& area) {
  const int left = std::min(x0, x1), right = std::max(x0, x1);
  const int top = std::min(y0, y1), bottom = std::max(y0, y1);
  // Only the part inside the area is walked, so a huge rectangle costs no more than the area.
  const int from_x = std::max(left, area.x), to_x = std::min(right, area.x + area.width - 1);
  const int from_y = std::max(top, area.y), to_y = std::min(bottom, area.y + area.height - 1);
  std::vector<RasterPoint> points;
  for (int y = from_y; y <= to_y; ++y) {
    // Tested against the true top and bottom, so a top edge above the area is not redrawn along
    // its border.
    if (filled || y == top || y == bottom) {
      for (int x = from_x; x <= to_x; ++x) points.push_back({x, y});
    } else {
      if (left >= from_x) points.push_back({left, y});
      // A rectangle one column wide would otherwise list these points twice.
      if (right != left && right <= to_x) points.push_back({right, y});
    }
  }
  return points;
}

}  // namespace fuzelon
