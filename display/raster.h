// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry the drawing tools share: the points of a straight line, of a
// rectangle's outline or area, and of a 4-connected region. Plain points,
// no pixels: each caller decides what a point does to its own picture.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace fuzelon {

struct RasterPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const RasterPoint&, const RasterPoint&) = default;
};

// A w x h area whose top left is (x, y); points outside it are dropped.
struct RasterArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// Calls visit(x, y) once for each point of the line from (x0, y0) to
// (x1, y1), both ends included (Bresenham), walking from one end to the
// other. Either end first gives the same points.
template <class Visit>
void ForEachLinePoint(int x0, int y0, int x1, int y1, Visit&& visit) {
  // Ties between two pixels go the same way whichever end the walk starts
  // from, so a line and its reverse cover the same points.
  const bool reversed = y0 > y1 || (y0 == y1 && x0 > x1);
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    visit(x0, y0);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * error;
    if (reversed ? e2 > dy : e2 >= dy) {
      error += dy;
      x0 += sx;
    }
    if (reversed ? e2 < dx : e2 <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

// A continuous stroke: the pointer went from (x0, y0), painted already, to
// (x1, y1). Calls visit(x, y) for every other point of the line between
// them, so fast moves leave no gaps and no point of the stroke is painted
// twice by one move. Nothing when the pointer stayed on its point.
template <class Visit>
void ForEachStrokePoint(int x0, int y0, int x1, int y1, Visit&& visit) {
  ForEachLinePoint(x0, y0, x1, y1, [&](int x, int y) {
    if (x != x0 || y != y0) visit(x, y);
  });
}

// The part of the segment from (x0, y0) to (x1, y1) that crosses the area,
// its ends moved onto it and rounded to points; false when it misses the
// area. A segment inside the area is left as it is, so an end far off (a
// pointer dragged miles away) costs no more than the area's size.
bool ClipToArea(int& x0, int& y0, int& x1, int& y1, const RasterArea& area);

// ForEachStrokePoint over the part of the move inside the area only.
template <class Visit>
void ForEachStrokePointIn(int x0, int y0, int x1, int y1, const RasterArea& area, Visit&& visit) {
  const int fromX = x0, fromY = y0;
  if (!ClipToArea(x0, y0, x1, y1, area)) return;
  ForEachLinePoint(x0, y0, x1, y1, [&](int x, int y) {
    if ((x != fromX || y != fromY) && area.Contains(x, y)) visit(x, y);
  });
}

// The line's points inside the area, in walking order.
std::vector<RasterPoint> LinePoints(int x0, int y0, int x1, int y1, const RasterArea& area);

// The outline (or, filled, every point) of the rectangle with corners
// (x0, y0) and (x1, y1) in any order, inside the area, each point once,
// row by row from the top.
std::vector<RasterPoint> RectanglePoints(int x0, int y0, int x1, int y1, bool filled, const RasterArea& area);

// The 4-connected points from (x, y) for which same(x, y) holds, inside
// the area, row by row from the top. Empty if the start is outside the area
// or not in the region. Iterative: memory grows with the area, not with the
// region's shape.
std::vector<RasterPoint> FloodFillPoints(int x, int y, const RasterArea& area,
                                         const std::function<bool(int, int)>& same);

// A run of points on one row: x from x0 to x1, both included.
struct RasterSpan {
  int y = 0;
  int x0 = 0;
  int x1 = 0;
  friend bool operator==(const RasterSpan&, const RasterSpan&) = default;
};

// The same region as runs, for a whole picture at a time: `cells` is a
// width x height grid, row by row, 1 where a point may belong to the region
// and 0 elsewhere, and is used up (the region's cells are cleared). Runs row by row
// from the top, left to right. A scanline fill: each cell is read a few
// times, no point is stored on its own, nothing is called per point.
std::vector<RasterSpan> FloodFillSpans(int x, int y, int width, int height, std::span<uint8_t> cells);

}  // namespace fuzelon
