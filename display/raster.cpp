// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzelon {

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
    if (p == 0) return q >= 0;
    const double t = q / p;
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
    x = std::clamp(static_cast<int>(std::lround(ax + t * dx)), area.x, area.x + area.width - 1);
    y = std::clamp(static_cast<int>(std::lround(ay + t * dy)), area.y, area.y + area.height - 1);
  };
  const bool firstInside = area.Contains(x0, y0), lastInside = area.Contains(x1, y1);
  if (!firstInside) point(from, x0, y0);
  if (!lastInside) point(to, x1, y1);
  return true;
}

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
    if (filled || y == top || y == bottom) {
      for (int x = from_x; x <= to_x; ++x) points.push_back({x, y});
    } else {
      if (left >= from_x) points.push_back({left, y});
      if (right != left && right <= to_x) points.push_back({right, y});
    }
  }
  return points;
}

std::vector<RasterPoint> FloodFillPoints(int x, int y, const RasterArea& area,
                                         const std::function<bool(int, int)>& same) {
  std::vector<RasterPoint> points;
  if (area.width <= 0 || area.height <= 0 || !area.Contains(x, y)) return points;
  const auto index = [&](int px, int py) {
    return static_cast<size_t>(py - area.y) * static_cast<size_t>(area.width) + static_cast<size_t>(px - area.x);
  };
  // One mark per point of the area: each point is asked about and taken
  // at most once, and the stack holds at most one entry per marked point.
  std::vector<uint8_t> seen(static_cast<size_t>(area.width) * static_cast<size_t>(area.height), 0);
  std::vector<RasterPoint> stack;
  const auto push = [&](int px, int py) {
    if (!area.Contains(px, py)) return;
    uint8_t& mark = seen[index(px, py)];
    if (mark) return;
    mark = 1;
    if (same(px, py)) stack.push_back({px, py});
  };
  push(x, y);
  while (!stack.empty()) {
    const RasterPoint p = stack.back();
    stack.pop_back();
    points.push_back(p);
    push(p.x + 1, p.y);
    push(p.x - 1, p.y);
    push(p.x, p.y + 1);
    push(p.x, p.y - 1);
  }
  std::sort(points.begin(), points.end(),
            [](const RasterPoint& a, const RasterPoint& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return points;
}

namespace {

// Pushes a seed at the start of each run of 1 cells of `line` within
// left..right, the cell at `left` starting one whatever lies before it.
// Eight cells a step: a word of cells 0 and 1 (byte k cell i + k, as a
// little-endian load gives them), its run starts found by bits.
void SeedRuns(const uint8_t* line, int left, int right, int y, std::vector<RasterPoint>& seeds) {
  uint64_t before = 0;  // the cell before the word, as its top byte would be
  for (int i = left; i <= right; i += 8) {
    const int n = std::min(8, right - i + 1);
    uint64_t word = 0;
    if (n == 8)
      std::memcpy(&word, line + i, 8);
    else
      for (int k = 0; k < n; ++k) word |= uint64_t{line[i + k]} << (8 * k);
    uint64_t starts = word & ~((word << 8) | before);
    before = word >> 56;
    while (starts) {
      seeds.push_back({i + std::countr_zero(starts) / 8, y});
      starts &= starts - 1;
    }
  }
}

}  // namespace

std::vector<RasterSpan> FloodFillSpans(int x, int y, int width, int height, std::span<uint8_t> cells) {
  static_assert(std::endian::native == std::endian::little, "SeedRuns reads cells as a little-endian word");
  std::vector<RasterSpan> spans;
  if (x < 0 || y < 0 || x >= width || y >= height ||
      cells.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    return spans;
  const auto row = [&](int r) { return cells.data() + static_cast<size_t>(r) * static_cast<size_t>(width); };
  if (!row(y)[x]) return spans;
  // Seeds: a point of a run not yet taken. Each run taken is cleared, so
  // a seed left on it by another row finds nothing.
  std::vector<RasterPoint> seeds{{x, y}};
  while (!seeds.empty()) {
    const RasterPoint seed = seeds.back();
    seeds.pop_back();
    uint8_t* line = row(seed.y);
    if (!line[seed.x]) continue;
    int left = seed.x;
    while (left > 0 && line[left - 1]) --left;
    const void* end = std::memchr(line + seed.x, 0, static_cast<size_t>(width - seed.x));
    const int right = end ? static_cast<int>(static_cast<const uint8_t*>(end) - line) - 1 : width - 1;
    std::memset(line + left, 0, static_cast<size_t>(right - left + 1));
    spans.push_back({seed.y, left, right});
    if (seed.y > 0) SeedRuns(row(seed.y - 1), left, right, seed.y - 1, seeds);
    if (seed.y + 1 < height) SeedRuns(row(seed.y + 1), left, right, seed.y + 1, seeds);
  }
  std::sort(spans.begin(), spans.end(),
            [](const RasterSpan& a, const RasterSpan& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
  return spans;
}

}  // namespace fuzelon
