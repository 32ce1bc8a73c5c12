// SPDX-License-Identifier: GPL-3.0-or-later
// The run-wise fill against the point-wise one, which its tests hold to
// pixels worked out by hand: the same region on grids of every kind.
#include "display/raster.h"

#include <gtest/gtest.h>

#include <random>

using namespace fuzelon;

namespace {

std::vector<RasterPoint> Expanded(const std::vector<RasterSpan>& spans) {
  std::vector<RasterPoint> points;
  for (const RasterSpan& s : spans)
    for (int x = s.x0; x <= s.x1; ++x) points.push_back({x, s.y});
  return points;
}

}  // namespace

TEST(FloodFillSpans, CoversTheRegionThePointFillFinds) {
  std::mt19937 rng(39);
  // Sizes across the word of eight cells the runs are sought by, and odd ones.
  for (auto [w, h] : {std::pair{1, 1}, {7, 3}, {8, 8}, {9, 5}, {17, 11}, {208, 192}, {33, 1}, {1, 40}}) {
    for (int density : {0, 30, 55, 70, 100}) {
      std::vector<uint8_t> cells(static_cast<size_t>(w) * h);
      std::bernoulli_distribution on(density / 100.0);
      for (uint8_t& c : cells) c = on(rng);
      const std::vector<uint8_t> grid = cells;
      const int x = std::uniform_int_distribution<int>(0, w - 1)(rng);
      const int y = std::uniform_int_distribution<int>(0, h - 1)(rng);
      SCOPED_TRACE(::testing::Message() << w << " x " << h << ", " << density << "%, from " << x << ", " << y);
      const std::vector<RasterPoint> expected = FloodFillPoints(
          x, y, {0, 0, w, h}, [&](int px, int py) { return grid[static_cast<size_t>(py) * w + px] != 0; });
      const std::vector<RasterSpan> spans = FloodFillSpans(x, y, w, h, cells);
      EXPECT_EQ(Expanded(spans), expected);
      // The runs are whole: none touches another on its row.
      for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].y == spans[i - 1].y) {
          EXPECT_GT(spans[i].x0, spans[i - 1].x1 + 1);
        }
      // Exactly the region's cells are used up.
      size_t cleared = 0;
      for (size_t i = 0; i < cells.size(); ++i) cleared += grid[i] != cells[i];
      EXPECT_EQ(cleared, expected.size());
    }
  }
}

TEST(FloodFillSpans, AStartOutsideOrOnNothingFillsNothing) {
  std::vector<uint8_t> cells(16, 1);
  EXPECT_TRUE(FloodFillSpans(-1, 0, 4, 4, cells).empty());
  EXPECT_TRUE(FloodFillSpans(0, 4, 4, 4, cells).empty());
  EXPECT_TRUE(FloodFillSpans(0, 0, 4, 5, cells).empty());  // a grid too small for its size
  cells[5] = 0;
  EXPECT_TRUE(FloodFillSpans(1, 1, 4, 4, cells).empty());
  EXPECT_EQ(FloodFillSpans(0, 0, 4, 4, cells),
            (std::vector<RasterSpan>{{0, 0, 3}, {1, 0, 0}, {1, 2, 3}, {2, 0, 3}, {3, 0, 3}}));
}
