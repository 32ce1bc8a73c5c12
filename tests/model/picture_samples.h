// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures made in code that look like photographs, a drawing and text,
// the usual method of converting them, and the measure of a conversion's
// error: shared by the quality test and the sheet in docs/conversion.png.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "display/screen_renderer.h"
#include "picture/conversion.h"
#include "store_fixture.h"

namespace fuzelon::picture_samples {

constexpr int W = PictureWidth, H = PictureHeight;

// ---- Colour ----

struct Colour {
  double r = 0, g = 0, b = 0;  // sRGB, 0..1
};

inline Colour Mix(const Colour& a, const Colour& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Colour Hex(uint32_t c) { return {((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0}; }
inline uint32_t Pack(const Colour& c) {
  auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}
inline double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
inline double Smooth(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// ---- The pictures: photo-like ones (smooth shapes of several hues, soft
// edges, sensor noise), a drawing with flat colours and black outlines, and
// text ----

using Shader = std::function<Colour(double x, double y)>;

// A picture of `colourAt` with anti-aliased edges: 4 x 4 samples a pixel,
// averaged in linear light.
inline std::unique_ptr<PicturePixels> Supersampled(const Shader& colourAt) {
  auto picture = std::make_unique<PicturePixels>();
  auto encode = [](double v) { return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055; };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      Colour sum;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const Colour c = colourAt(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
          sum = {sum.r + ToLinear(c.r) / 16, sum.g + ToLinear(c.g) / 16, sum.b + ToLinear(c.b) / 16};
        }
      (*picture)[y * W + x] = Pack({encode(sum.r), encode(sum.g), encode(sum.b)});
    }
  return picture;
}

inline std::unique_ptr<PicturePixels> Paint(const Shader& shade, double noise, unsigned seed) {
  auto picture = std::make_unique<PicturePixels>();
  std::mt19937 rng(seed);
  std::normal_distribution<double> grain(0, noise);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      Colour c = shade(x + 0.5, y + 0.5);
      const double n = grain(rng);  // mostly in brightness, a little in colour
      c = {c.r + n + grain(rng) / 3, c.g + n + grain(rng) / 3, c.b + n + grain(rng) / 3};
      (*picture)[y * W + x] = Pack(c);
    }
  return picture;
}

// A soft disc: 1 inside, falling to 0 over `soft` pixels.
inline double Disc(double x, double y, double cx, double cy, double rx, double ry, double soft) {
  const double d = std::hypot((x - cx) / rx, (y - cy) / ry) - 1;
  return 1 - Smooth(-soft / std::min(rx, ry), soft / std::min(rx, ry), d);
}

inline std::unique_ptr<PicturePixels> Landscape() {
  return Paint(
      [](double x, double y) {
        Colour sky = Mix(Hex(0x2850A0), Hex(0xBFE0F0), std::pow(y / 120, 1.3));
        sky = Mix(sky, Hex(0xFFF0C0), 0.9 * Disc(x, y, 150, 45, 14, 14, 10));
        const double hill1 = 105 + 18 * std::sin(x / 31) + 8 * std::sin(x / 11 + 1);
        const double hill2 = 135 + 12 * std::sin(x / 23 + 2) + 5 * std::sin(x / 7);
        Colour far = Mix(Hex(0x5A8A60), Hex(0x2E5A3A), Smooth(hill1, hill1 + 60, y));
        Colour near = Mix(Hex(0x8AA040), Hex(0x4A6020), Smooth(hill2, 192, y) + 0.2 * std::sin(x / 5 + y / 9));
        Colour c = Mix(sky, far, Smooth(hill1 - 2, hill1 + 2, y));
        c = Mix(c, near, Smooth(hill2 - 2, hill2 + 2, y));
        return Mix(c, Hex(0xB03020), 0.85 * Disc(x, y, 60, 150, 9, 12, 2));  // a red roof
      },
      0.02, 1);
}

inline std::unique_ptr<PicturePixels> Portrait() {
  return Paint(
      [](double x, double y) {
        Colour c = Mix(Hex(0x3A2418), Hex(0x201830), x / W);
        const double face = Disc(x, y, 104, 100, 46, 60, 6);
        const double light = std::clamp(1 - std::hypot(x - 90, y - 80) / 90, 0.0, 1.0);
        const Colour skin = Mix(Hex(0x9A6248), Hex(0xF0C0A0), light);
        c = Mix(c, skin, face);
        c = Mix(c, Hex(0x4A2A14), Disc(x, y, 104, 48, 52, 26, 8));  // hair
        for (double ex : {84.0, 124.0}) {
          c = Mix(c, Hex(0xF4F0EC), Disc(x, y, ex, 92, 9, 5, 1.5));
          c = Mix(c, Hex(0x305878), Disc(x, y, ex, 92, 4, 4, 1));
        }
        c = Mix(c, Hex(0xB04050), Disc(x, y, 104, 135, 15, 5, 2));  // mouth
        return c;
      },
      0.025, 2);
}

inline std::unique_ptr<PicturePixels> Sunset() {
  return Paint(
      [](double x, double y) {
        const double t = y / 110;
        Colour c = t < 0.5 ? Mix(Hex(0x402070), Hex(0xC04070), t / 0.5) : Mix(Hex(0xC04070), Hex(0xF0A040), (t - 0.5) / 0.5);
        c = Mix(c, Hex(0xFFE080), Disc(x, y, 70, 108, 20, 20, 4));
        if (y > 110) {  // the sea reflects the sky, darker, rippled
          const double r = 220 - y + 3 * std::sin(x / 3 + y);
          Colour sea = Mix(Hex(0x402070), Hex(0xF0A040), std::clamp(r / 110, 0.0, 1.0));
          c = Mix(sea, Hex(0x100818), 0.4 + 0.2 * std::sin(y / 2 + x / 13));
        }
        for (int i = 0; i < 5; ++i)  // dark trees on the left
          c = Mix(c, Hex(0x101418), Disc(x, y, 150 + 12 * i, 95 - 8 * (i % 2), 10, 30, 3));
        return c;
      },
      0.02, 3);
}

inline std::unique_ptr<PicturePixels> Meadow() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 1);
  struct Flower {
    double x, y, r;
    Colour c;
  };
  std::vector<Flower> flowers;
  const uint32_t hues[] = {0xE03040, 0xF0D030, 0x9060D0, 0xF8F8F0, 0xF08020};
  for (int i = 0; i < 40; ++i)
    flowers.push_back({u(rng) * W, 40 + u(rng) * 152, 3 + 6 * u(rng), Hex(hues[i % 5])});
  return Paint(
      [flowers](double x, double y) {
        const double texture = 0.5 + 0.25 * std::sin(x / 4 + std::sin(y / 7)) + 0.25 * std::sin(y / 3 - x / 9);
        Colour c = Mix(Hex(0x205818), Hex(0x80B040), texture);
        c = Mix(Hex(0x90B0D0), c, Smooth(30, 45, y));
        for (const Flower& f : flowers) c = Mix(c, f.c, Disc(x, y, f.x, f.y, f.r, f.r, 1.5));
        return c;
      },
      0.03, 4);
}

// Flat colours, black outlines two pixels wide, no soft edges.
inline std::unique_ptr<PicturePixels> Drawing() {
  auto picture = std::make_unique<PicturePixels>();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      uint32_t c = y < 130 ? 0xA8D0F0 : 0x6AB04C;
      auto shape = [&](double inside, double outline, uint32_t fill) {
        if (inside > 0) c = fill;
        if (outline > 0) c = 0x101010;
      };
      const double sun = std::hypot(x - 165.0, y - 40.0);
      shape(24 - sun, sun > 22 && sun < 24 ? 1 : 0, 0xF8C030);
      const bool house = x >= 30 && x < 100 && y >= 80 && y < 150;
      const bool houseEdge = house && (x < 32 || x >= 98 || y < 82 || y >= 148);
      shape(house, houseEdge, 0xE07850);
      const bool roof = y >= 50 && y < 80 && std::abs(x - 65) < (y - 50) * 40 / 30;
      const bool roofEdge = roof && (std::abs(x - 65) >= (y - 50) * 40 / 30 - 2 || y < 52);
      shape(roof, roofEdge, 0x8A4028);
      const bool door = x >= 55 && x < 73 && y >= 112 && y < 150;
      shape(door, door && (x < 57 || x >= 71 || y < 114), 0x6A4A9A);
      const double tree = std::hypot((x - 140.0) / 28, (y - 105.0) / 34);
      shape(1 - tree, tree > 0.94 && tree < 1 ? 1 : 0, 0x3A8A3A);
      const bool trunk = x >= 134 && x < 146 && y >= 138 && y < 170;
      shape(trunk, trunk && (x < 136 || x >= 144), 0x7A5030);
      if (y == 130 || y == 131) c = 0x101010;
      (*picture)[y * W + x] = c;
    }
  return picture;
}

// Lines of letters made of strokes, dark on a cream paper, edges
// anti-aliased (4 x 4 samples a pixel), and a red heading.
inline std::unique_ptr<PicturePixels> Text() {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> strokeCount(2, 4), point(0, 4);
  struct Stroke {
    double x0, y0, x1, y1;
  };
  // 26 letters, each a few strokes between points of a 3 x 5 grid.
  std::vector<std::vector<Stroke>> letters(26);
  for (auto& letter : letters)
    for (int i = strokeCount(rng); i > 0; --i)
      letter.push_back({point(rng) % 3 / 2.0, point(rng) / 4.0, point(rng) % 3 / 2.0, point(rng) / 4.0});
  struct Placed {
    Stroke s;
    double width;
    Colour c;
  };
  std::vector<Placed> strokes;
  std::uniform_int_distribution<int> which(0, 25), gap(0, 6);
  auto line = [&](double top, double height, double advance, double width, Colour ink) {
    for (double x = 6; x + 0.6 * height < W - 4; x += advance + (gap(rng) == 0 ? advance : 0)) {
      for (const Stroke& s : letters[which(rng)])
        strokes.push_back({{x + s.x0 * 0.6 * height, top + s.y0 * height, x + s.x1 * 0.6 * height, top + s.y1 * height},
                           width,
                           ink});
    }
  };
  line(8, 20, 17, 2.6, Hex(0xA02020));
  for (int i = 0; i < 9; ++i) line(44 + 16 * i, 10, 8.5, 1.3, Hex(0x1A2450));
  auto distance = [](const Stroke& s, double x, double y) {
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((x - s.x0) * dx + (y - s.y0) * dy) / l2, 0.0, 1.0) : 0;
    return std::hypot(x - s.x0 - t * dx, y - s.y0 - t * dy);
  };
  return Supersampled([&](double px, double py) {
    Colour c = Mix(Hex(0xF6ECD0), Hex(0xE4D2A8), py / H);
    for (const Placed& p : strokes)
      if (std::abs(py - p.s.y0) < 25 && distance(p.s, px, py) < p.width / 2) c = p.c;
    return c;
  });
}

// A logo on white: a green ring and bar, a red disc and blue letters in
// flat colours with anti-aliased edges (4 x 4 samples a pixel).
inline std::unique_ptr<PicturePixels> Logo() {
  auto colourAt = [](double x, double y) {
    const double ring = std::hypot(x - 60, y - 70);
    if (ring > 30 && ring < 44) return Hex(0x3C9A3C);
    if (x > 100 && x < 196 && y > 58 && y < 80) return Hex(0x3C9A3C);
    if (std::hypot(x - 60, y - 70) < 18) return Hex(0xD8302C);
    // Blocky letters: strokes of a 5 x 7 grid, ten letters in a row.
    const int column = static_cast<int>((x - 14) / 18), gx = static_cast<int>((x - 14 - 18 * column) / 2.4);
    const int gy = static_cast<int>((y - 136) / 3.4);
    if (x >= 14 && column < 10 && gx < 5 && y >= 136 && gy < 7) {
      const unsigned pattern = 0x1F1111F1u * (column + 3) ^ 0x5A5A5u * column;
      if ((pattern >> ((gy * 5 + gx) % 31)) & 1) return Hex(0x2040B0);
    }
    return Hex(0xFFFFFF);
  };
  return Supersampled(colourAt);
}

// Brown fur filling the frame: strands of lighter and darker browns along
// a flowing direction, a darker shadow, and grass at the bottom.
inline std::unique_ptr<PicturePixels> Fur() {
  std::mt19937 rng(21);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<double> phase(64);
  for (double& p : phase) p = 6.283 * u(rng);
  return Paint(
      [phase](double x, double y) {
        const double flow = 0.6 * std::sin(x / 40 + y / 70);
        const double along = x * std::cos(flow) + y * std::sin(flow), across = -x * std::sin(flow) + y * std::cos(flow);
        const int strand = static_cast<int>(std::floor(across / 2.5)) & 63;
        const double streak = 0.5 + 0.5 * std::sin(along / 9 + phase[strand]);
        Colour c = Mix(Hex(0x5A3418), Hex(0xB07A48), 0.3 + 0.6 * streak);
        c = Mix(c, Hex(0x2A180C), 0.6 * Disc(x, y, 40, 150, 60, 40, 30));  // shadow
        const double ground = 168 + 6 * std::sin(x / 13);
        return Mix(c, Mix(Hex(0x3A6A20), Hex(0x7AA040), 0.5 + 0.5 * std::sin(x * 1.3)), Smooth(ground - 2, ground + 2, y));
      },
      0.02, 5);
}

// Pale tints on near-white: thin rings of six hues, each a tint of a
// strong colour with much white, on a white-to-light-grey gradient, with
// anti-aliased edges (4 x 4 samples a pixel).
inline std::unique_ptr<PicturePixels> PaleRings() {
  static const uint32_t Hues[] = {0xE05050, 0xE0A030, 0x50B050, 0x40A0D0, 0x5060D0, 0xC050C0};
  auto colourAt = [](double x, double y) {
    Colour c = Mix(Hex(0xFFFFFF), Hex(0xD4D4D4), std::clamp((x + y) / (W + H), 0.0, 1.0));
    for (int i = 0; i < 6; ++i) {
      const double cx = 36 + 68 * (i % 3), cy = 52 + 90 * (i / 3.0 >= 1 ? 1 : 0);
      const double d = std::hypot(x - cx, y - cy);
      const Colour tint = Mix(Hex(Hues[i]), Hex(0xFFFFFF), 0.45);
      for (double radius : {12.0, 20.0, 28.0})
        if (std::abs(d - radius) < 1.6) c = tint;
      if (d < 5) c = tint;
    }
    return c;
  };
  return Supersampled(colourAt);
}

// Pale text: lines of letters in tints of each hue, and a pale green logo
// of rings and a bar, on a light grey gradient.
inline std::unique_ptr<PicturePixels> PaleText() {
  static const uint32_t Hues[] = {0x50B050, 0xE05050, 0x40A0D0, 0xE0A030, 0xC050C0, 0x5060D0};
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> point(0, 4), count(2, 4), which(0, 25);
  std::vector<std::vector<std::array<double, 4>>> letters(26);
  for (auto& letter : letters)
    for (int i = count(rng); i > 0; --i)
      letter.push_back({point(rng) % 3 / 2.0, point(rng) / 4.0, point(rng) % 3 / 2.0, point(rng) / 4.0});
  struct Placed {
    std::array<double, 4> s;
    Colour c;
  };
  std::vector<Placed> strokes;
  for (int line = 0; line < 6; ++line) {
    const Colour tint = Mix(Hex(Hues[line]), Hex(0xFFFFFF), 0.4);
    const double top = 84 + 17 * line;
    for (double x = 8; x < W - 12; x += 10)
      for (const auto& s : letters[which(rng)])
        strokes.push_back({{x + 6 * s[0], top + 12 * s[1], x + 6 * s[2], top + 12 * s[3]}, tint});
  }
  auto distance = [](const std::array<double, 4>& s, double x, double y) {
    const double dx = s[2] - s[0], dy = s[3] - s[1], l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((x - s[0]) * dx + (y - s[1]) * dy) / l2, 0.0, 1.0) : 0;
    return std::hypot(x - s[0] - t * dx, y - s[1] - t * dy);
  };
  const Colour green = Mix(Hex(0x50B050), Hex(0xFFFFFF), 0.5);
  return Supersampled([&](double px, double py) {
    Colour c = Mix(Hex(0xF4F4F4), Hex(0xC8C8C8), py / H);
    const double ring = std::hypot(px - 44, py - 40);
    if (std::abs(ring - 30) < 2 || std::abs(ring - 20) < 2 || ring < 7) c = green;
    if (px > 84 && px < 196 && std::abs(py - 40) < 3) c = green;
    for (const Placed& p : strokes)
      if (std::abs(py - p.s[1]) < 14 && distance(p.s, px, py) < 0.75) c = p.c;
    return c;
  });
}

// Foliage in shade: many small leaves of dark greens and browns over
// darker ones, a few flecks of sunlight, sensor noise.
inline std::unique_ptr<PicturePixels> Shade() {
  std::mt19937 rng(33);
  std::uniform_real_distribution<double> u(0, 1);
  struct Leaf {
    double x, y, length, width, angle;
    Colour c;
  };
  std::vector<Leaf> leaves;
  for (int i = 0; i < 900; ++i) {
    const double depth = static_cast<double>(i) / 900;  // later leaves lie on top and are lighter
    const Colour green = Mix(Hex(0x1C3010), Hex(0x4A7028), depth * u(rng));
    const Colour brown = Mix(Hex(0x2A1C0C), Hex(0x6A4A24), depth * u(rng));
    leaves.push_back({u(rng) * W, u(rng) * H, 5 + 6 * u(rng), 2 + 2.5 * u(rng), 3.1416 * u(rng),
                      u(rng) < 0.3 ? brown : green});
  }
  return Paint(
      [leaves, flecks = std::vector<double>{40, 30, 150, 60, 90, 140}](double x, double y) {
        Colour c = Mix(Hex(0x101808), Hex(0x1C2410), 0.5 + 0.5 * std::sin(x / 17 + y / 23));
        for (const Leaf& l : leaves) {
          const double dx = x - l.x, dy = y - l.y;
          const double along = dx * std::cos(l.angle) + dy * std::sin(l.angle);
          const double across = -dx * std::sin(l.angle) + dy * std::cos(l.angle);
          if (std::hypot(along / l.length, across / l.width) < 1) c = Mix(l.c, Hex(0x000000), 0.25 * std::abs(across) / l.width);
        }
        for (size_t i = 0; i + 1 < flecks.size(); i += 2)
          c = Mix(c, Hex(0xC8D890), 0.7 * Disc(x, y, flecks[i], flecks[i + 1], 4, 3, 2));
        return c;
      },
      0.015, 9);
}

struct NamedPicture {
  const char* name;
  std::unique_ptr<PicturePixels> (*make)();
};
inline const NamedPicture Pictures[] = {{"landscape", Landscape}, {"portrait", Portrait}, {"sunset", Sunset},
                                 {"meadow", Meadow},       {"drawing", Drawing},   {"text", Text},
                                 {"logo", Logo},           {"fur", Fur},           {"pale rings", PaleRings},
                                 {"pale text", PaleText},  {"shade", Shade}};

// ---- Rooms to fill ----

// A store whose screen 2 has exactly `room` bytes and no free room beside
// it: the other four blocks share the rest of the store.
struct RoomCase {
  int room;
  GameImage game;
};
inline std::vector<RoomCase> RoomCases() {
  std::vector<RoomCase> cases;
  for (int room : {500, 900, 1521, 2000, 2575, 3300, 4200}) {
    std::array<PackedPicture, 6> pictures{};
    const std::array<int, 6> spare{};
    const int other = (StoreSize - room) / 4;
    for (int s = 1; s <= ScreenCount; ++s)
      pictures[s] = testing::ExactBlockPicture(s == 2 ? room : s == 4 ? StoreSize - room - 3 * other : other,
                                               static_cast<uint8_t>(s));
    cases.push_back({room, testing::LoadedGame(testing::MakeStoreImage(pictures, spare))});
  }
  return cases;
}

// ---- Screens the Spectrum could show ----

// A random screen of every kind of cell the Spectrum shows: one colour
// (empty bytes, full bytes, or ink equal to paper over any bytes), two
// colours in random bytes, black with a bright colour, and the bit patterns
// a dithered photograph leaves (a smooth field against a threshold that
// drifts), each of any of the fifteen colours at either brightness. Cells
// are patterned at the share `patterned`, the others one colour.
inline ScreenMemory EveryKindOfCell(unsigned seed, double patterned) {
  static constexpr int Bayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                      {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
                                      {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
                                      {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> colour(0, 7), byte(0, 255), kind(0, 6), coin(0, 1);
  std::uniform_real_distribution<double> unit(0, 1);
  ScreenMemory screen{};
  for (int row = 0; row < 24; ++row)
    for (int column = 0; column < PackedColumns; ++column) {
      const int k = unit(rng) < patterned ? kind(rng) : 1;
      int paper = colour(rng), ink = colour(rng), bright = coin(rng);
      if (k == 0) ink = paper;
      if (k == 3 || k == 6) paper = 0, ink = 1 + colour(rng) % 7, bright = 1;
      if ((k == 3 || k == 6) && coin(rng)) std::swap(paper, ink);
      screen[ScreenBitmapSize + 32 * row + column] = static_cast<uint8_t>(bright << 6 | paper << 3 | ink);
      // Half of the patterns are of one level, as a flat area dithers.
      const double depth = coin(rng) ? 0.4 : 0, noise = coin(rng) ? 0.2 : 0;
      const double fx = unit(rng) / 3, fy = unit(rng) / 3, phase = 6 * unit(rng), level = unit(rng);
      for (int l = 0; l < 8; ++l) {
        uint8_t b = 0;
        for (int p = 0; p < 8; ++p) {
          const double field = level + depth * std::sin(fx * p + fy * l + phase) + noise * (unit(rng) - 0.5);
          b = static_cast<uint8_t>(b << 1 | (field > (Bayer[l][p] + 0.5) / 64 ? 1 : 0));
        }
        const uint8_t bytes[] = {static_cast<uint8_t>(byte(rng)), 0, static_cast<uint8_t>(byte(rng)),
                                 static_cast<uint8_t>(byte(rng)), b, 0xFF, b};
        screen[LineTable[8 * row + l] + column] = bytes[k];
      }
    }
  return screen;
}

// ---- The error of a conversion ----

struct LinearImage {
  std::vector<double> r, g, b;
};

inline LinearImage Linear(const uint32_t* pixels, int stride) {
  LinearImage image{std::vector<double>(W * H), std::vector<double>(W * H), std::vector<double>(W * H)};
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Colour c = Hex(pixels[y * stride + x]);
      image.r[y * W + x] = ToLinear(c.r);
      image.g[y * W + x] = ToLinear(c.g);
      image.b[y * W + x] = ToLinear(c.b);
    }
  return image;
}

// (1 4 6 4 1) / 16 across, then down; edge pixels repeat.
inline void Blur(std::vector<double>& v) {
  static constexpr double Taps[5] = {1 / 16.0, 4 / 16.0, 6 / 16.0, 4 / 16.0, 1 / 16.0};
  std::vector<double> tmp(v.size());
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      double s = 0;
      for (int k = -2; k <= 2; ++k) s += Taps[k + 2] * v[y * W + std::clamp(x + k, 0, W - 1)];
      tmp[y * W + x] = s;
    }
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      double s = 0;
      for (int k = -2; k <= 2; ++k) s += Taps[k + 2] * tmp[std::clamp(y + k, 0, H - 1) * W + x];
      v[y * W + x] = s;
    }
}

inline std::array<double, 3> OkLab(double r, double g, double b) {
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

// The mean OKLab distance between source and result, both blurred in linear light.
inline double ConversionError(const PicturePixels& source, const ScreenMemory& result) {
  Snapshot work{};
  std::copy(result.begin(), result.end(), At(work, ScreenAddress));
  Bitmap32 shown(ScreenWidth, ScreenHeight);
  RenderScreen(work, shown);  // the editor's own palette
  LinearImage a = Linear(source.data(), W), b = Linear(shown.Data(), ScreenWidth);
  for (auto* channel : {&a.r, &a.g, &a.b, &b.r, &b.g, &b.b}) Blur(*channel);
  double sum = 0;
  for (int i = 0; i < W * H; ++i) {
    const auto p = OkLab(a.r[i], a.g[i], a.b[i]), q = OkLab(b.r[i], b.g[i], b.b[i]);
    sum += std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
  }
  return sum / (W * H);
}

// The error at the scale the eye sees colour (S-CIELAB's idea: colour is
// judged coarser than lightness): source and result blurred by a Gaussian
// of sigma 3 pixels in linear light, then compared in OKLab's a and b.
struct ColourMeasures {
  double overall = 0;       // ConversionError
  double colourError = 0;   // mean (a, b) distance over the coloured pixels (all, when none is)
  double colourfulness = std::nan("");  // result chroma over source chroma there; NaN for 200 pixels or fewer
};

inline void GaussianBlur(std::vector<double>& v, double sigma) {
  const int radius = static_cast<int>(std::ceil(3 * sigma));
  std::vector<double> taps(2 * radius + 1);
  double total = 0;
  for (int k = -radius; k <= radius; ++k) total += taps[k + radius] = std::exp(-k * k / (2 * sigma * sigma));
  for (double& t : taps) t /= total;
  std::vector<double> tmp(v.size());
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      double s = 0;
      for (int k = -radius; k <= radius; ++k) s += taps[k + radius] * v[y * W + std::clamp(x + k, 0, W - 1)];
      tmp[y * W + x] = s;
    }
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      double s = 0;
      for (int k = -radius; k <= radius; ++k) s += taps[k + radius] * tmp[std::clamp(y + k, 0, H - 1) * W + x];
      v[y * W + x] = s;
    }
}

inline ColourMeasures MeasureColour(const PicturePixels& source, const ScreenMemory& result) {
  ColourMeasures m;
  m.overall = ConversionError(source, result);
  Snapshot work{};
  std::copy(result.begin(), result.end(), At(work, ScreenAddress));
  Bitmap32 shown(ScreenWidth, ScreenHeight);
  RenderScreen(work, shown);
  LinearImage a = Linear(source.data(), W), b = Linear(shown.Data(), ScreenWidth);
  for (auto* channel : {&a.r, &a.g, &a.b, &b.r, &b.g, &b.b}) GaussianBlur(*channel, 3);
  double all = 0, coloured = 0, sourceChroma = 0, resultChroma = 0;
  int count = 0;
  for (int i = 0; i < W * H; ++i) {
    const auto p = OkLab(a.r[i], a.g[i], a.b[i]), q = OkLab(b.r[i], b.g[i], b.b[i]);
    const double d = std::hypot(p[1] - q[1], p[2] - q[2]);
    all += d;
    const double c = std::hypot(p[1], p[2]);
    if (c > 0.04) {
      coloured += d;
      sourceChroma += c;
      resultChroma += std::hypot(q[1], q[2]);
      ++count;
    }
  }
  m.colourError = count > 0 ? coloured / count : all / (W * H);
  if (count > 200) m.colourfulness = resultChroma / sourceChroma;
  return m;
}

// ---- The usual method: error diffusion (Floyd-Steinberg, in linear light)
// to the fifteen colours; then in each cell the two most frequent colours
// that can share a cell (one BRIGHT bit; black goes with either), and each
// dithered pixel becomes the nearer of them ----

inline ScreenMemory UsualConversion(const PicturePixels& picture) {
  struct Rgb {
    double r, g, b;
  };
  std::array<Rgb, 16> palette;
  for (int i = 0; i < 16; ++i) {
    const Colour c = Hex(SpectrumPalette[i]);
    palette[i] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
  }
  auto distance = [&](const Rgb& v, int i) {
    const double dr = v.r - palette[i].r, dg = v.g - palette[i].g, db = v.b - palette[i].b;
    return 0.30 * dr * dr + 0.59 * dg * dg + 0.11 * db * db;
  };
  std::vector<Rgb> image(W * H);
  const LinearImage source = Linear(picture.data(), W);
  for (int i = 0; i < W * H; ++i) image[i] = {source.r[i], source.g[i], source.b[i]};
  std::vector<int> index(W * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Rgb v = image[y * W + x];
      int best = 0;
      for (int i = 1; i < 16; ++i)
        if (i != 8 && distance(v, i) < distance(v, best)) best = i;
      index[y * W + x] = best;
      const Rgb e{v.r - palette[best].r, v.g - palette[best].g, v.b - palette[best].b};
      auto spread = [&](int dx, int dy, double f) {
        if (x + dx < 0 || x + dx >= W || y + dy >= H) return;
        Rgb& p = image[(y + dy) * W + x + dx];
        p = {p.r + e.r * f, p.g + e.g * f, p.b + e.b * f};
      };
      spread(1, 0, 7 / 16.0);
      spread(-1, 1, 3 / 16.0);
      spread(0, 1, 5 / 16.0);
      spread(1, 1, 1 / 16.0);
    }
  ScreenMemory screen{};
  for (int row = 0; row < H / 8; ++row)
    for (int column = 0; column < PackedColumns; ++column) {
      std::array<int, 16> count{};
      for (int y = 8 * row; y < 8 * row + 8; ++y)
        for (int x = 8 * column; x < 8 * column + 8; ++x) ++count[index[y * W + x]];
      auto mostFrequent = [&](auto allowed) {
        int best = -1;
        for (int i = 0; i < 16; ++i)
          if (count[i] > 0 && allowed(i) && (best < 0 || count[i] > count[best])) best = i;
        return best;
      };
      const int first = mostFrequent([](int) { return true; });
      const int partner = mostFrequent([&](int i) { return i != first; });
      bool bright = first >= 8 || (first == 0 && partner >= 8);
      int second = mostFrequent([&](int i) { return i != first && (i == 0 || (i >= 8) == bright); });
      if (second < 0) second = first;
      int bits[8] = {};
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          const int i = index[(8 * row + y) * W + 8 * column + x];
          if (distance(palette[i], second) < distance(palette[i], first)) bits[y] |= 0x80 >> x;
        }
      for (int y = 0; y < 8; ++y) screen[LineTable[8 * row + y] + column] = static_cast<uint8_t>(bits[y]);
      screen[ScreenBitmapSize + 32 * row + column] =
          static_cast<uint8_t>((bright ? 0x40 : 0) | (first & 7) << 3 | (second & 7));
    }
  return screen;
}

}  // namespace fuzelon::picture_samples
