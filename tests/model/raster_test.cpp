// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing geometry against points worked out here another way: lines
// by distance from the true line, rectangles by their corners, fills by
// growing a region until it stops.
#include "display/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fuzelon {
namespace {

using PointSet = std::set<std::pair<int, int>>;

PointSet AsSet(const std::vector<RasterPoint>& points) {
  PointSet set;
  for (auto p : points) set.insert({p.x, p.y});
  return set;
}

const RasterArea Everywhere{-1000, -1000, 2000, 2000};

TEST(RasterLine, SmallLinesPointByPoint) {
  const struct {
    int x0, y0, x1, y1;
    std::vector<RasterPoint> points;
  } cases[] = {
      {3, 4, 3, 4, {{3, 4}}},
      {0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {2, 5, 2, 2, {{2, 2}, {2, 3}, {2, 4}, {2, 5}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {0, 3, 3, 0, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.x0 << "," << k.y0 << " to " << k.x1 << "," << k.y1);
    EXPECT_EQ(AsSet(LinePoints(k.x0, k.y0, k.x1, k.y1, Everywhere)), AsSet(k.points));
  }
}

// Every slope in every octant: both ends, one point per step of the long
// axis, each step to a neighbour, each point within half a pixel of the
// true line across the long axis, the same points from either end.
TEST(RasterLine, EverySlopeAgainstTheTrueLine) {
  for (int dx = -17; dx <= 17; ++dx) {
    for (int dy = -17; dy <= 17; ++dy) {
      const int x0 = 5, y0 = -2, x1 = x0 + dx, y1 = y0 + dy;
      SCOPED_TRACE(::testing::Message() << "dx " << dx << " dy " << dy);
      std::vector<RasterPoint> walked;
      ForEachLinePoint(x0, y0, x1, y1, [&](int x, int y) { walked.push_back({x, y}); });
      const int steps = std::max(std::abs(dx), std::abs(dy));
      ASSERT_EQ(walked.size(), static_cast<size_t>(steps + 1));
      const PointSet set = AsSet(walked);
      EXPECT_EQ(set.size(), walked.size());
      EXPECT_TRUE(set.count({x0, y0}));
      EXPECT_TRUE(set.count({x1, y1}));
      for (size_t i = 1; i < walked.size(); ++i) {
        EXPECT_LE(std::abs(walked[i].x - walked[i - 1].x), 1);
        EXPECT_LE(std::abs(walked[i].y - walked[i - 1].y), 1);
      }
      for (auto p : walked) {
        if (std::abs(dx) >= std::abs(dy)) {
          const double ideal = y0 + (dx ? static_cast<double>(dy) * (p.x - x0) / dx : 0.0);
          EXPECT_LE(std::abs(p.y - ideal), 0.5 + 1e-9) << p.x << "," << p.y;
        } else {
          const double ideal = x0 + static_cast<double>(dx) * (p.y - y0) / dy;
          EXPECT_LE(std::abs(p.x - ideal), 0.5 + 1e-9) << p.x << "," << p.y;
        }
      }
      EXPECT_EQ(AsSet(LinePoints(x1, y1, x0, y0, Everywhere)), set);
    }
  }
}

// A stroke of far-apart pointer positions covers the lines between them,
// each move's points once, never the point it came from.
TEST(RasterLine, StrokeJoinsPositionsWithoutGaps) {
  const std::vector<RasterPoint> pointer = {{0, 0}, {20, 3}, {20, 3}, {2, 15}, {3, 15}, {-6, -4}};
  PointSet painted{{0, 0}};
  for (size_t i = 1; i < pointer.size(); ++i) {
    const RasterPoint a = pointer[i - 1], b = pointer[i];
    std::vector<RasterPoint> move;
    ForEachStrokePoint(a.x, a.y, b.x, b.y, [&](int x, int y) { move.push_back({x, y}); });
    PointSet line = AsSet(LinePoints(a.x, a.y, b.x, b.y, Everywhere));
    line.erase({a.x, a.y});
    EXPECT_EQ(AsSet(move), line) << "move " << i;
    EXPECT_EQ(move.size(), line.size());
    // Each point touches the one before it, the first the point it came from.
    RasterPoint last = a;
    for (auto p : move) {
      EXPECT_LE(std::max(std::abs(p.x - last.x), std::abs(p.y - last.y)), 1) << "a gap before " << p.x << "," << p.y;
      last = p;
    }
    painted.insert(line.begin(), line.end());
  }
  for (auto p : pointer) EXPECT_TRUE(painted.count({p.x, p.y}));
}

// Ends off the area: the part inside is walked, a chain of neighbours
// close to the true line, and ends as far off as an int goes cost nothing.
TEST(RasterLine, EndsFarOffAreClippedToTheArea) {
  const RasterArea area{0, 0, 10, 8};
  for (int x0 = -30; x0 <= 40; x0 += 7)
    for (int y0 = -25; y0 <= 33; y0 += 6)
      for (auto [x1, y1] : {std::pair{4, 3}, {-12, 20}, {39, -3}, {0, 7}, {25, 25}}) {
        SCOPED_TRACE(::testing::Message() << x0 << "," << y0 << " to " << x1 << "," << y1);
        const auto clipped = LinePoints(x0, y0, x1, y1, area);
        std::vector<RasterPoint> whole;
        ForEachLinePoint(x0, y0, x1, y1, [&](int x, int y) {
          if (area.Contains(x, y)) whole.push_back({x, y});
        });
        EXPECT_TRUE(whole.empty() || !clipped.empty()) << "missed the area";
        const double dx = x1 - x0, dy = y1 - y0, length = std::hypot(dx, dy);
        for (size_t i = 0; i < clipped.size(); ++i) {
          const RasterPoint p = clipped[i];
          EXPECT_TRUE(area.Contains(p.x, p.y));
          EXPECT_LE(std::abs(dy * (p.x - x0) - dx * (p.y - y0)) / length, 1.0) << p.x << "," << p.y;
          if (i > 0) {
            EXPECT_LE(std::max(std::abs(p.x - clipped[i - 1].x), std::abs(p.y - clipped[i - 1].y)), 1);
          }
        }
      }
  const int far[] = {INT_MIN, -1000000, 5, 1000000, INT_MAX};
  for (int x0 : far)
    for (int y0 : far)
      for (int x1 : far)
        for (int y1 : far) {
          size_t visited = 0;
          ForEachStrokePointIn(x0, y0, x1, y1, area, [&](int x, int y) {
            EXPECT_TRUE(area.Contains(x, y));
            ++visited;
          });
          EXPECT_LE(visited, 18u);
        }
  // Two points inside: nothing moves, the stroke skips where it came from.
  std::vector<RasterPoint> move;
  ForEachStrokePointIn(2, 2, 5, 2, area, [&](int x, int y) { move.push_back({x, y}); });
  EXPECT_EQ(move, (std::vector<RasterPoint>{{3, 2}, {4, 2}, {5, 2}}));
}

TEST(RasterLine, PointsOutsideTheAreaAreDropped) {
  const RasterArea area{0, 0, 8, 6};
  const auto points = LinePoints(-4, 2, 12, 2, area);
  EXPECT_EQ(AsSet(points), AsSet({{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}));
  EXPECT_TRUE(LinePoints(-5, -5, -1, 10, area).empty());
}

TEST(RasterRectangle, OutlineAndFilledAgainstCorners) {
  const RasterArea area{0, 0, 10, 8};
  const struct {
    int x0, y0, x1, y1;
  } cases[] = {{1, 1, 4, 3}, {4, 3, 1, 1}, {2, 2, 2, 2}, {0, 5, 9, 5}, {3, 0, 3, 7}, {-3, -2, 4, 3}, {6, 5, 14, 12},
               {-5, 2, 20, 4}, {0, 0, 9, 7}};
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.x0 << "," << k.y0 << " to " << k.x1 << "," << k.y1);
    const int l = std::min(k.x0, k.x1), r = std::max(k.x0, k.x1);
    const int t = std::min(k.y0, k.y1), b = std::max(k.y0, k.y1);
    PointSet outline, filled;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x) {
        if (x < l || x > r || y < t || y > b) continue;
        filled.insert({x, y});
        if (x == l || x == r || y == t || y == b) outline.insert({x, y});
      }
    const auto o = RectanglePoints(k.x0, k.y0, k.x1, k.y1, false, area);
    const auto f = RectanglePoints(k.x0, k.y0, k.x1, k.y1, true, area);
    EXPECT_EQ(AsSet(o), outline);
    EXPECT_EQ(AsSet(f), filled);
    EXPECT_EQ(o.size(), outline.size()) << "a point given twice";
    EXPECT_EQ(f.size(), filled.size());
  }
  EXPECT_TRUE(RectanglePoints(11, 0, 20, 7, true, area).empty());
  EXPECT_TRUE(RectanglePoints(0, 0, 5, 5, true, RasterArea{0, 0, 0, 0}).empty());
}

// The region grown by sweeps until nothing changes: slow and plain.
PointSet GrownRegion(const std::vector<std::string>& rows, int x, int y, const RasterArea& area) {
  const auto inside = [&](int px, int py) {
    return area.Contains(px, py) && py >= 0 && py < static_cast<int>(rows.size()) && px >= 0 &&
           px < static_cast<int>(rows[py].size()) && rows[py][px] == rows[y][x];
  };
  PointSet region;
  if (!inside(x, y)) return region;
  region.insert({x, y});
  for (bool grew = true; grew;) {
    grew = false;
    for (auto [px, py] : PointSet(region))
      for (auto [nx, ny] : {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}})
        if (inside(nx, ny) && region.insert({nx, ny}).second) grew = true;
  }
  return region;
}

TEST(RasterFill, FourConnectedRegionsBoundedByPixelsAndArea) {
  const std::vector<std::string> rows = {
      "..#.....",  //
      "..#.###.",  //
      "###.#.#.",  //
      "....###.",  //
      ".#......",  //
      "#.#..##.",  //
  };
  const auto same = [&](int sx, int sy) {
    return [&, colour = rows[sy][sx]](int x, int y) { return rows[y][x] == colour; };
  };
  const RasterArea whole{0, 0, 8, 6};
  const struct {
    int x, y;
    RasterArea area;
    const char* what;
  } cases[] = {
      {0, 0, whole, "the corner shut in by a wall"},
      {3, 0, whole, "the open paper around the box"},
      {5, 2, whole, "the hole inside the box"},
      {4, 1, whole, "the box's ink, not the wall it touches only at a corner"},
      {1, 5, whole, "one pixel between diagonal ink"},
      {3, 0, RasterArea{0, 0, 4, 6}, "the paper cut at a cell edge"},
      {5, 4, RasterArea{4, 3, 4, 3}, "a cell in the middle"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const auto points = FloodFillPoints(k.x, k.y, k.area, same(k.x, k.y));
    const PointSet expected = GrownRegion(rows, k.x, k.y, k.area);
    EXPECT_EQ(AsSet(points), expected);
    EXPECT_EQ(points.size(), expected.size());
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(), [](RasterPoint a, RasterPoint b) {
      return a.y != b.y ? a.y < b.y : a.x < b.x;
    }));
  }
  // A start outside the area or outside the region gives nothing.
  EXPECT_TRUE(FloodFillPoints(8, 0, whole, [](int, int) { return true; }).empty());
  EXPECT_TRUE(FloodFillPoints(0, 0, whole, [](int, int) { return false; }).empty());
  EXPECT_TRUE(FloodFillPoints(0, 0, RasterArea{0, 0, 0, 6}, [](int, int) { return true; }).empty());
}

// Random pictures of two to four colours, from every start: the same region
// as the slow growth, and each point asked about once.
TEST(RasterFill, RandomPicturesMatchTheSlowGrowth) {
  uint32_t seed = 12345;
  const auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int picture = 0; picture < 60; ++picture) {
    const int w = 1 + static_cast<int>(next() % 14), h = 1 + static_cast<int>(next() % 11);
    const int colours = 2 + picture % 3;
    std::vector<std::string> rows(h, std::string(w, '.'));
    for (auto& r : rows)
      for (char& c : r) c = static_cast<char>('a' + next() % colours);
    const RasterArea area{0, 0, w, h};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::set<std::pair<int, int>> asked;
        bool twice = false;
        const auto points = FloodFillPoints(x, y, area, [&](int px, int py) {
          twice |= !asked.insert({px, py}).second;
          return rows[py][px] == rows[y][x];
        });
        ASSERT_EQ(AsSet(points), GrownRegion(rows, x, y, area)) << "picture " << picture << " from " << x << "," << y;
        ASSERT_EQ(points.size(), AsSet(points).size());
        ASSERT_FALSE(twice);
      }
  }
}

// A whole screen, and a one-pixel-wide snake across it (the worst shape for
// a recursive fill): each point asked about once, never outside the area.
TEST(RasterFill, WholeScreenAndALongSnake) {
  const RasterArea screen{0, 0, 256, 192};
  int asked = 0;
  bool outside = false;
  const auto all = FloodFillPoints(100, 50, screen, [&](int x, int y) {
    ++asked;
    outside |= !screen.Contains(x, y);
    return true;
  });
  EXPECT_EQ(all.size(), 256u * 192u);
  EXPECT_EQ(asked, 256 * 192);
  EXPECT_FALSE(outside);

  // Rows alternate open and wall, with a gap at alternate ends.
  const auto open = [](int x, int y) { return y % 2 == 0 || (y % 4 == 1 ? x == 255 : x == 0); };
  const auto snake = FloodFillPoints(0, 0, screen, open);
  size_t expected = 0;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x) expected += open(x, y);
  EXPECT_EQ(snake.size(), expected);
  EXPECT_EQ(snake.back(), (RasterPoint{0, 191}));
}

}  // namespace
}  // namespace fuzelon
