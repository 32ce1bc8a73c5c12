// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry the drawing tools share: the points of a straight line, of a
// rectangle's outline or area, and of a 4-connected region. Plain points,
// no pixels: each caller decides what a point does to its own picture.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
// other. Either end first gives the same points. Every point is walked: for
// ends that may lie far off (a pointer), clip them first (ClipToArea).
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

// The 4-connected region from (x, y) of the points for which same(x, y)
// holds, inside the area: calls span(y, x0, x1) once for each run of it
// along a row (x0 <= x1, both in it), in no set order. Nothing if the start
// is outside the area or not in the region. Each point is asked about at
// most once, before any span holding it is given, so `span` may repaint
// what it is given. A run of a row at a time and no recursion: a whole
// 256 x 192 screen costs a mark a point and a short list of runs to take.
template <class Same, class Span>
void ForEachFillSpan(int x, int y, const RasterArea& area, Same&& same, Span&& span) {
  if (area.width <= 0 || area.height <= 0 || !area.Contains(x, y)) return;
  const size_t w = static_cast<size_t>(area.width);
  // 0 not asked yet, 1 outside the region, 2 in it, 3 in it and given.
  std::vector<uint8_t> marks(w * static_cast<size_t>(area.height), 0);
  // A row's marks, indexed by x.
  const auto row = [&](int py) { return marks.data() + static_cast<size_t>(py - area.y) * w - area.x; };
  const auto open = [&](uint8_t* r, int px, int py) {
    if (r[px] == 0) r[px] = same(px, py) ? 2 : 1;
    return r[px] == 2;
  };
  const int left = area.x, right = area.x + area.width - 1, top = area.y, bottom = area.y + area.height - 1;
  // Runs x0..x1 of row y - dy were taken; row y is to be looked at over them.
  struct Segment {
    int y, x0, x1, dy;
  };
  std::vector<Segment> segments;
  const auto push = [&](int py, int x0, int x1, int dy) {
    if (py >= top && py <= bottom) segments.push_back({py, x0, x1, dy});
  };
  if (!open(row(y), x, y)) return;
  // The start's row first, as if come from below; then the row below it.
  push(y + 1, x, x, 1);
  push(y, x, x, -1);
  while (!segments.empty()) {
    const Segment s = segments.back();
    segments.pop_back();
    uint8_t* r = row(s.y);
    int px = s.x0;
    int from = px;
    // Left from the segment's start, past it if the region goes on; what
    // lies beyond the segment is looked at back in the row it came from.
    while (px >= left && open(r, px, s.y)) r[px--] = 3;
    if (px < s.x0) {
      from = px + 1;
      if (from < s.x0) push(s.y - s.dy, from, s.x0 - 1, -s.dy);
      px = s.x0 + 1;
    } else {
      // The start is not in the region: on to the segment's next open point.
      for (++px; px <= s.x1 && !open(r, px, s.y); ++px) {
      }
      from = px;
    }
    while (px <= s.x1 + 1 && from <= s.x1) {
      while (px <= right && open(r, px, s.y)) r[px++] = 3;
      span(s.y, from, px - 1);
      push(s.y + s.dy, from, px - 1, s.dy);
      if (px > s.x1 + 1) push(s.y - s.dy, s.x1 + 1, px - 1, -s.dy);
      for (++px; px <= s.x1 && !open(r, px, s.y); ++px) {
      }
      from = px;
    }
  }
}

// The same region's points, row by row from the top.
template <class Same>
std::vector<RasterPoint> FloodFillPoints(int x, int y, const RasterArea& area, Same&& same) {
  struct Run {
    int y, from, to;
  };
  std::vector<Run> runs;
  size_t count = 0;
  ForEachFillSpan(x, y, area, same, [&](int py, int from, int to) {
    runs.push_back({py, from, to});
    count += static_cast<size_t>(to - from + 1);
  });
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.y != b.y ? a.y < b.y : a.from < b.from; });
  std::vector<RasterPoint> points;
  points.reserve(count);
  for (const Run& run : runs)
    for (int px = run.from; px <= run.to; ++px) points.push_back({px, run.y});
  return points;
}

}  // namespace fuzelon
