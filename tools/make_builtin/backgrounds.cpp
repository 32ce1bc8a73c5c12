// SPDX-License-Identifier: GPL-3.0-or-later
// The five backgrounds. Each is drawn in code, then sprinkled with stars or
// specks at pseudo-random places until its block has exactly the size the
// store layout needs. Everything is deterministic.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "display/background_store.h"
#include "tools/make_builtin/builtin.h"
#include "tools/make_builtin/canvas.h"

namespace fuzelon::builtin {
namespace {

int StreamLength(const ScreenMemory& mem) {
  Stream stream;
  return EncodeScreen(PackScreen(mem), stream);
}

struct Rng {
  uint32_t state;
  uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

struct Region {
  int x0, y0, x1, y1;
  bool sparkle;  // stars may be crosses as well as single pixels
};

bool ClearAround(const Canvas& c, int x, int y, int r) {
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (c.Get(x + dx, y + dy)) return false;
  return true;
}

// Adds stars until the picture encodes to exactly `target` bytes. Each star
// is kept only if it grows the stream without passing the target; the last
// few bytes are found by trying every pixel of the regions in turn.
void Tune(Canvas& c, int screen, int target, const std::vector<Region>& regions, uint32_t seed) {
  int n = StreamLength(c.mem);
  if (SketchOnly) {
    std::fprintf(stderr, "screen %d: drawing %d bytes, target %d\n", screen, n, target);
    return;
  }
  if (n > target) {
    std::fprintf(stderr, "screen %d: the drawing alone needs %d bytes, more than %d\n", screen, n, target);
    std::exit(1);
  }
  int area = 0;
  for (const Region& r : regions) area += (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
  Rng rng{seed};
  for (int tries = 0; tries < 40000 && n < target; ++tries) {
    int pick = rng.Below(area);
    const Region* region = &regions[0];
    for (const Region& r : regions) {
      const int a = (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
      if (pick < a) {
        region = &r;
        break;
      }
      pick -= a;
    }
    const int x = region->x0 + pick % (region->x1 - region->x0 + 1);
    const int y = region->y0 + pick / (region->x1 - region->x0 + 1);
    const bool cross = region->sparkle && rng.Below(7) == 0;
    if (!ClearAround(c, x, y, cross ? 4 : 3)) continue;
    const Canvas before = c;
    c.Set(x, y);
    if (cross) c.Set(x - 1, y), c.Set(x + 1, y), c.Set(x, y - 1), c.Set(x, y + 1);
    const int grown = StreamLength(c.mem);
    if (grown > n && grown <= target)
      n = grown;
    else
      c = before;
  }
  while (n < target) {
    bool progress = false;
    for (const Region& r : regions)
      for (int y = r.y0; y <= r.y1 && n < target; ++y)
        for (int x = r.x0; x <= r.x1 && n < target; ++x) {
          if (c.Get(x, y) || !ClearAround(c, x, y, 1)) continue;
          c.Set(x, y);
          const int grown = StreamLength(c.mem);
          if (grown > n && grown <= target) {
            n = grown;
            progress = true;
          } else {
            c.Set(x, y, false);
          }
        }
    if (!progress) {
      std::fprintf(stderr, "screen %d: cannot reach %d bytes (stuck at %d)\n", screen, target, n);
      std::exit(1);
    }
  }
}

// A smooth vertical ramp of dither levels from `from` at y0 to `to` at y1.
void Ramp(Canvas& c, int x0, int y0, int x1, int y1, int from, int to) {
  for (int y = y0; y <= y1; ++y) {
    const int level = from + (to - from) * (y - y0) / std::max(1, y1 - y0);
    c.Paint(x0, y, x1, y, [&](int x, int yy) { return Dither(x, yy, level) ? 1 : 0; });
  }
}

// ---------------------------------------------------------------- screen 1
// Pyramids in the desert at dusk.
void Desert(Canvas& c, std::vector<Region>& detail) {
  c.AttrRect(0, 0, 25, 3, Attr(White, Blue));
  c.AttrRect(0, 4, 25, 6, Attr(Magenta, Blue));
  c.AttrRect(0, 7, 25, 9, Attr(Red, Magenta));
  c.AttrRect(0, 10, 25, 15, Attr(Yellow, Red, true));
  c.AttrRect(0, 16, 25, 23, Attr(Red, Yellow, true));
  Ramp(c, 0, 32, 207, 55, 1, 12);
  Ramp(c, 0, 56, 207, 79, 2, 13);
  detail.push_back({2, 1, 205, 29, true});

  // A low sun going down behind the pyramids, its lower half striped.
  const int sx = 150, sy = 104, sr = 24;
  c.Paint(sx - sr, sy - sr, sx + sr, 127, [&](int x, int y) {
    if ((x - sx) * (x - sx) + (y - sy) * (y - sy) > sr * sr) return -1;
    const int d = y - (sy - 4);
    if (d > 0 && (d % 6) < 1 + d / 7) return -1;
    return 1;
  });

  // The pyramids: the lit west face solid, the east face in shade, courses of
  // stone as lines across both.
  struct Pyramid {
    int apex_x, apex_y;
  };
  const Pyramid pyramids[] = {{170, 94}, {56, 80}, {118, 98}};
  for (const Pyramid& p : pyramids) {
    const int base = 127;
    c.Paint(p.apex_x - (base - p.apex_y), p.apex_y, p.apex_x + (base - p.apex_y), base, [&](int x, int y) {
      const int half = y - p.apex_y;
      if (std::abs(x - p.apex_x) > half) return -1;
      if (std::abs(x - p.apex_x) == half) return 1;  // the outline
      const bool course = (base - y) % 6 == 0;
      if (x <= p.apex_x) return course ? 0 : 1;
      if (x == p.apex_x + 1) return 0;  // the ridge
      return (course ? 1 : (Dither(x, y, 5) ? 1 : 0));
    });
  }

  // Dunes: soft ridges with shaded lee sides, and the pyramids' shadows.
  c.Rect(0, 128, 207, 191, false);
  for (int x = 0; x < 208; ++x) {
    const double t = x / 208.0;
    const int ridge1 = 148 + static_cast<int>(7 * std::sin(t * 6.3 + 0.5) + 3 * std::sin(t * 17.0));
    const int ridge2 = 172 + static_cast<int>(8 * std::sin(t * 4.1 + 2.0) + 2 * std::sin(t * 23.0));
    c.Set(x, ridge1);
    c.Set(x, ridge2);
    for (int y = ridge1 + 1; y < ridge1 + 9; ++y) c.Set(x, y, Dither(x, y, 8 - (y - ridge1)));
    for (int y = ridge2 + 1; y < ridge2 + 10; ++y) c.Set(x, y, Dither(x, y, 9 - (y - ridge2)));
  }
  for (int y = 128; y < 140; ++y) {
    const int shade = 10 - (y - 128) / 2;
    c.Paint(56 + (y - 128) * 2, y, 100 + (y - 128) * 3, y, [&](int x, int yy) { return Dither(x, yy, shade) ? 1 : 0; });
    c.Paint(118 + (y - 128) * 2, y, 146 + (y - 128) * 3, y, [&](int x, int yy) { return Dither(x, yy, shade) ? 1 : 0; });
  }
  // An oasis: two palms on the near dune.
  auto palm = [&](int bx, int by, int height, int lean) {
    int tx = bx, ty = by;
    for (int k = 0; k <= height; ++k) {
      const double t = k / static_cast<double>(height);
      tx = bx + static_cast<int>(lean * t * t);
      ty = by - k;
      c.Rect(tx - 1, ty, tx + 1, ty);
      if (k % 4 == 0) c.Set(tx + 2, ty), c.Set(tx - 2, ty);
    }
    // Fronds arch up and out, then droop; leaflets hang from them.
    const double angles[] = {0.25, 0.75, 1.35, 1.9, 2.45, 2.95};
    for (double a : angles) {
      const int length = 18 + static_cast<int>(5 * std::sin(a));
      for (int step = 0; step < length; ++step) {
        const int x = tx + static_cast<int>(step * std::cos(a) * 1.2);
        const int y = ty - static_cast<int>(step * std::sin(a) * 0.7) + step * step / 30;
        c.Set(x, y);
        c.Set(x, y + 1);
        if (step > 2 && step % 2 == 0) c.Line(x, y + 1, x + (std::cos(a) > 0 ? 1 : -1), y + 3);
      }
    }
    c.Disc(tx, ty + 1, 2);
  };
  palm(20, 188, 48, 10);
  palm(186, 186, 40, -9);
  detail.push_back({0, 130, 207, 190, false});
}

// ---------------------------------------------------------------- screen 2
// A temple of columns under the night sky. The columns are coloured by
// their cells alone: the fluting runs across the whole band and is hidden
// where ink and paper are both black.
void Temple(Canvas& c, std::vector<Region>& detail) {
  c.AttrRect(0, 0, 25, 23, Attr(White, Black));
  // The moon.
  c.AttrRect(19, 1, 22, 4, Attr(Yellow, Black, true));
  c.Disc(170, 20, 11);
  c.Disc(176, 16, 10, false);
  detail.push_back({2, 1, 205, 58, true});

  // Pediment, rows 4..7.
  const int left = 8, right = 199, cx = 103;
  for (int y = 34; y <= 61; ++y) {
    const int half = (y - 34) * 96 / 28;
    c.Set(cx - half, y);
    c.Set(cx + half, y);
    if (y > 40) c.Paint(cx - half + 4, y, cx + half - 4, y, [&](int x, int yy) { return Dither(x, yy, 3) ? 1 : 0; });
  }
  c.AttrRect(0, 4, 25, 7, Attr(White, Black, true));
  // Entablature, row 8: a solid beam with a band of triglyphs.
  c.Rect(left, 62, right, 63);
  c.Paint(left, 64, right, 71, [&](int x, int y) { return (y == 68) ? 1 : ((x / 4) % 3 == 0 && y < 68) ? 1 : 0; });
  c.Rect(left, 71, right, 71);
  c.AttrRect(1, 8, 24, 8, Attr(Black, White, true));
  // Capitals in row 9, shafts in rows 10..17, bases in row 18.
  c.Paint(0, 72, 207, 151, [](int x, int y) {
    if (y < 80) return (y < 74 || y >= 78) ? 1 : ((x & 7) == 0 ? 1 : 0);
    if (y >= 144) return (y & 1) ? 1 : 0;
    return (x % 8 == 1 || x % 8 == 5) ? 1 : 0;
  });
  for (int k = 0; k < 6; ++k) {
    const int col = 2 + 4 * k;
    c.AttrRect(col - 1, 9, col + 2, 9, Attr(Black, White, true));
    c.AttrRect(col, 10, col, 17, Attr(Black, White, true));
    c.AttrRect(col + 1, 10, col + 1, 17, Attr(Black, White));
    c.AttrRect(col - 1, 18, col + 2, 18, Attr(Black, White));
    c.AttrRect(col + 2, 10, col + 2, 17, Attr(Black, Black));
    c.AttrRect(col - 1, 10, col - 1, 17, Attr(Black, Black));
  }
  c.AttrRect(0, 9, 0, 18, Attr(White, Black));
  c.AttrRect(25, 9, 25, 18, Attr(White, Black));
  // Steps, rows 19..21.
  c.Rect(0, 152, 207, 175, false);
  for (int s = 0; s < 3; ++s) {
    const int y = 152 + 8 * s;
    c.Rect(left - 8 * s, y, right + 8 * s, y);
    c.Paint(left - 8 * s, y + 1, right + 8 * s, y + 7, [&](int x, int yy) { return Dither(x, yy, 4) ? 1 : 0; });
  }
  c.AttrRect(0, 19, 25, 21, Attr(White, Black));
  // Grass.
  c.AttrRect(0, 22, 25, 23, Attr(Green, Black, true));
  c.Paint(0, 176, 207, 191, [](int x, int y) {
    const int h = 3 + (x * 7 % 5);
    return (y >= 176 + 6 - h || (y > 183)) ? (y > 183 ? (Dither(x, y, 10) ? 1 : 0) : ((x % 3 == 0) ? 1 : -1)) : -1;
  });
}

// ---------------------------------------------------------------- screen 3
// A castle on a hill, black against a blue night.
void Castle(Canvas& c, std::vector<Region>& detail) {
  c.AttrRect(0, 0, 25, 5, Attr(White, Black));
  c.AttrRect(0, 6, 25, 16, Attr(Black, Blue));
  c.AttrRect(0, 17, 25, 23, Attr(Black, Green));
  Ramp(c, 0, 48, 207, 87, 16, 0);
  // Moon, upper left.
  c.AttrRect(3, 1, 6, 4, Attr(White, Black, true));
  c.Disc(38, 20, 12);
  c.Set(34, 16, false), c.Set(35, 16, false), c.Set(34, 17, false);
  c.Set(42, 24, false), c.Set(41, 25, false), c.Set(40, 19, false);
  detail.push_back({2, 1, 205, 46, true});

  // The hill, with a lighter slope in dither.
  auto hill = [](int x) {
    const double t = (x - 104) / 104.0;
    return 126 + static_cast<int>(58 * t * t);
  };
  for (int x = 0; x < 208; ++x) {
    const int top = hill(x);
    for (int y = std::max(top, 88); y < 192; ++y) c.Set(x, y, y < 136 ? true : !Dither(x, y, 3 + (y - top) / 10));
  }
  // A path winding up.
  for (int y = 136; y < 192; ++y) {
    const int x = 104 + static_cast<int>(30 * std::sin((y - 136) / 12.0)) * (y - 120) / 70;
    c.Paint(x - 1 - (y - 136) / 20, y, x + 1 + (y - 136) / 20, y, [](int, int) { return 0; });
  }

  // Keep with battlements, two towers with pointed roofs, curtain walls.
  auto battlements = [&](int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x)
      if (((x - x0) / 4) % 2 == 0) c.Rect(x, y - 4, x, y - 1);
  };
  c.Rect(60, 104, 148, 131);  // curtain wall
  battlements(60, 148, 104);
  c.Rect(84, 72, 124, 131);  // keep
  battlements(84, 124, 72);
  for (int tower : {52, 148}) {
    c.Rect(tower, 80, tower + 12, 131);
    for (int y = 60; y < 80; ++y) {
      const int half = (y - 60) * 8 / 20;
      c.Rect(tower + 6 - half, y, tower + 6 + half, y);
    }
    c.Line(tower + 6, 52, tower + 6, 60);
    c.Rect(tower + 7, 52, tower + 11, 55);
  }
  c.Rect(100, 52, 108, 72);  // watch tower on the keep
  battlements(100, 108, 52);
  // Lit windows: holes in the black showing yellow paper.
  struct Window {
    int cx, cy;
  };
  const Window windows[] = {{11, 10}, {13, 10}, {12, 13}, {7, 12}, {18, 12}, {9, 14}, {16, 14}};
  for (const Window& w : windows) {
    c.AttrAt(w.cx, w.cy) = Attr(Black, Yellow, true);
    c.Rect(8 * w.cx + 2, 8 * w.cy + 1, 8 * w.cx + 5, 8 * w.cy + 7, false);
    c.Paint(8 * w.cx + 2, 8 * w.cy + 1, 8 * w.cx + 5, 8 * w.cy + 2,
            [&](int x, int y) { return (y == 8 * w.cy + 1 && (x == 8 * w.cx + 2 || x == 8 * w.cx + 5)) ? 1 : -1; });
  }
  // Gate.
  c.Paint(96, 118, 111, 131, [](int x, int y) {
    const int dx = x - 103;
    return (y >= 124 || dx * dx + (y - 125) * (y - 125) * 2 < 70) ? ((x % 3 == 0) ? 1 : 0) : -1;
  });
}

// ---------------------------------------------------------------- screen 4
// A city skyline at night above a river.
void City(Canvas& c, std::vector<Region>& detail) {
  c.AttrRect(0, 0, 25, 6, Attr(White, Black));
  c.AttrRect(0, 7, 25, 20, Attr(Black, Blue));
  c.AttrRect(0, 21, 25, 23, Attr(Cyan, Blue));
  Ramp(c, 0, 56, 207, 103, 14, 2);
  // A crescent moon.
  c.AttrRect(20, 1, 23, 4, Attr(Yellow, Black, true));
  c.Disc(174, 20, 11);
  c.Disc(169, 17, 10, false);
  detail.push_back({2, 1, 205, 54, true});

  struct Building {
    int x0, x1, top;  // in cells
    int paper;
    bool antenna;
  };
  const Building buildings[] = {{0, 2, 11, Yellow, false},  {3, 4, 8, Cyan, true},    {5, 7, 13, Yellow, false},
                                {8, 10, 9, White, false},   {11, 12, 7, Yellow, true}, {13, 15, 12, Cyan, false},
                                {16, 17, 10, Yellow, false}, {18, 20, 8, White, true},  {21, 22, 12, Yellow, false},
                                {23, 25, 10, Cyan, false}};
  Rng rng{0xC17Eu};
  for (const Building& b : buildings) {
    const int x0 = 8 * b.x0, x1 = 8 * b.x1 + 7, y0 = 8 * b.top;
    c.Rect(x0, y0, x1, 167);
    if (b.antenna) c.Rect((x0 + x1) / 2, y0 - 10, (x0 + x1) / 2, y0 - 1);
    c.AttrRect(b.x0, b.top, b.x1, 20, Attr(Black, b.paper, b.paper != White));
    // Windows in a grid, some lit.
    for (int wy = y0 + 4; wy + 2 < 164; wy += 8)
      for (int wx = x0 + 2; wx + 2 < x1; wx += 4)
        if (rng.Below(5) < 3) c.Rect(wx, wy, wx + 1, wy + 2, false);
  }
  // River with the lights' reflections.
  c.Rect(0, 168, 207, 191, false);
  for (int y = 171; y < 192; y += 5)
    for (int x = (y * 5) % 13; x < 208; x += 14 + (x * y) % 9) c.Rect(x, y, x + 3 + (x + y) % 4, y);
}

// ---------------------------------------------------------------- screen 5
// A pine forest under a full moon.
void Forest(Canvas& c, std::vector<Region>& detail) {
  c.AttrRect(0, 0, 25, 23, Attr(White, Black));
  c.AttrRect(9, 1, 14, 6, Attr(Yellow, Black, true));
  c.Disc(92, 28, 17);
  for (auto [x, y, r] : {std::array{86, 22, 3}, std::array{98, 33, 4}, std::array{95, 20, 2}}) c.Disc(x, y, r, false);
  detail.push_back({2, 1, 70, 60, true});
  detail.push_back({118, 1, 205, 60, true});

  // Far trees hatched, near trees solid and larger.
  auto pine = [&](int cx, int base, int height, bool shade) {
    const int tiers = 3;
    for (int y = base - height; y <= base; ++y) {
      const int t = y - (base - height);
      const int tier = std::min(tiers - 1, t * tiers / height);
      const int within = t - tier * height / tiers;
      const int half = 2 + within * (3 + tier * 2) / 6 + tier * 2;
      c.Paint(cx - half, y, cx + half, y, [&](int, int yy) { return shade || yy % 2 == 0 ? 1 : 0; });
    }
    c.Rect(cx - 1, base, cx + 1, base + 6);
  };
  c.AttrRect(0, 8, 25, 20, Attr(Green, Black));
  for (int k = 0; k < 12; ++k) pine(8 + 18 * k, 150 - (k * 5) % 9, 46 + (k * 13) % 17, false);
  c.AttrRect(0, 13, 25, 23, Attr(Green, Black, true));
  for (int k = 0; k < 7; ++k) pine(14 + 30 * k + (k % 2) * 6, 172 - (k * 7) % 6, 56 + (k * 11) % 14, true);
  // Forest floor.
  c.Paint(0, 178, 207, 191, [](int x, int y) { return Dither(x, y, 4 + (y - 178) / 2) ? 1 : 0; });
}

}  // namespace

bool SketchOnly = false;

ScreenMemory MakeBackground(int screen) {
  Canvas c;
  std::vector<Region> detail;
  switch (screen) {
    case 1: Desert(c, detail); break;
    case 2: Temple(c, detail); break;
    case 3: Castle(c, detail); break;
    case 4: City(c, detail); break;
    default: Forest(c, detail); break;
  }
  Tune(c, screen, StreamTargets[screen], detail, 0x5EED0000u + static_cast<uint32_t>(screen));
  return c.mem;
}

}  // namespace fuzelon::builtin
