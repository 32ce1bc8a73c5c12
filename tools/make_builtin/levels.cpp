// SPDX-License-Identifier: GPL-3.0-or-later
// The twelve patterns. Platforms are laid out by hand; horizontal ones lie
// on odd platform rows and vertical ones on odd platform columns, which keeps
// them in the gaps between the bomb grid's rows and columns. Bombs go first
// where they rest on a platform, then into a shape of the pattern's own.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "image/memory_map.h"
#include "level/level_tables.h"
#include "tools/make_builtin/builtin.h"

namespace fuzelon::builtin {
namespace {

struct Platform {
  int c, r;
  bool horizontal;
  int length;  // 2..15
  uint8_t tiles;
};

constexpr Platform H(int c, int r, int length, uint8_t tiles = 0x10) { return {c, r, true, length, tiles}; }
constexpr Platform V(int c, int r, int length, uint8_t tiles = 0x23) { return {c, r, false, length, tiles}; }

const std::vector<Platform> Platforms[13] = {
    {},
    {H(0, 13, 5), H(12, 13, 5), H(5, 9, 7), H(0, 5, 4), H(13, 5, 4)},
    {V(5, 6, 5), V(11, 6, 5), H(6, 3, 5), H(0, 11, 4), H(13, 11, 4), H(7, 15, 5)},
    {H(0, 3, 3, 0x54), H(4, 5, 3, 0x54), H(8, 7, 3, 0x54), H(12, 9, 3, 0x54), H(3, 13, 8, 0x98)},
    {V(3, 2, 7, 0x67), V(13, 2, 7, 0x67), H(6, 9, 6, 0xEE), H(5, 15, 7)},
    {},
    {H(5, 1, 5, 0x98), V(1, 4, 6, 0xAB), V(15, 4, 6, 0xAB), H(4, 9, 7), H(10, 13, 6)},
    {H(2, 3, 4), H(11, 3, 4), H(6, 7, 5, 0x54), H(1, 11, 4), H(12, 11, 4), V(7, 9, 3)},
    {H(0, 1, 3), H(14, 1, 3), H(5, 5, 7, 0x98), V(3, 7, 4), V(13, 7, 4), H(7, 11, 4), H(0, 15, 4, 0xEE),
     H(13, 15, 4, 0xEE)},
    {H(1, 3, 3, 0x54), H(7, 3, 3, 0x54), H(13, 3, 3, 0x54), H(4, 9, 3, 0x98), H(10, 9, 3, 0x98), H(1, 15, 3, 0xFF),
     H(7, 15, 3, 0xFF), H(13, 15, 3, 0xFF)},
    {},
    {V(7, 1, 8, 0xAB), H(1, 9, 6), H(9, 9, 6), V(1, 11, 4, 0x67), V(15, 11, 4, 0x67), H(6, 15, 5, 0x98)},
    {H(3, 1, 9), H(0, 5, 3, 0x98), H(14, 5, 3, 0x98), V(9, 7, 5), H(2, 13, 5), H(12, 13, 5)},
};

struct Box {
  int x0, y0, x1, y1;  // pixels, inclusive
  bool Overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

Box Extent(const Platform& p) {
  const int x0 = (12 * p.c + 5) / 8, y0 = 11 * p.r + 5;
  if (p.horizontal) return {8 * x0, y0, 8 * (x0 + (3 * p.length + 1) / 2) - 1, y0 + 5};
  return {8 * x0, y0, 8 * x0 + 7, y0 + 11 + 6 * VerticalMiddlePieces[p.length]};
}
Box BombBox(int c, int r) { return {24 * c, 22 * r, 24 * c + 15, 22 * r + 15}; }

[[noreturn]] void Fail(int pattern, const char* what) {
  std::fprintf(stderr, "pattern %d: %s\n", pattern, what);
  std::exit(1);
}

// The free-standing bombs of each pattern follow a shape: higher scores first.
int Shape(int pattern, int c, int r) {
  const int dc = std::abs(c - 4), dr = std::abs(r - 4);
  switch (pattern) {
    case 1: return 10 - (dc + dr);                          // a diamond
    case 2: return (r == 0 || r == 8) ? 9 : 8 - dc;         // top and bottom rows
    case 3: return 10 - std::abs(c - (8 - r));              // along the diagonal
    case 4: return std::max(dc, dr) == 4 ? 10 : dr;         // the border
    case 5: return (c + r) % 2 == 0 ? 10 - dr : 0;          // a chequer
    case 6: return dc == dr ? 10 : 9 - std::abs(dc - dr);   // an X
    case 7: return r % 4 == 2 ? 10 : 6 - dc;                // two bands
    case 8: return std::max(dc, dr) == 2 ? 10 : 5 - dr;     // a square ring
    case 9: return c % 4 == 0 ? 10 : 8 - dr;                // three columns
    case 11: return dc <= 1 || dr <= 1 ? 10 - dc - dr : 0;  // a cross
    default: return 12 - dc - dr - std::abs(dc - dr);       // a round cluster
  }
}

void WritePlatforms(Snapshot& image, int pattern) {
  const auto& list = Platforms[pattern];
  if (static_cast<int>(list.size()) * 3 != PlatformListLengths[pattern]) Fail(pattern, "wrong number of platforms");
  std::vector<Box> boxes;
  int a = PlatformListAddresses[pattern];
  for (const Platform& p : list) {
    const Box b = Extent(p);
    if (p.length < 2 || p.length > 15 || b.x1 > 207 || b.y1 > 191) Fail(pattern, "a platform leaves the play area");
    for (const Box& other : boxes)
      if (b.Overlaps(other)) Fail(pattern, "platforms overlap");
    boxes.push_back(b);
    Poke(image, a++, static_cast<uint8_t>(p.c << 4 | p.r));
    Poke(image, a++, static_cast<uint8_t>((p.horizontal ? 0x80 : 0x00) | p.length));
    Poke(image, a++, p.tiles);
  }
}

void WriteBombs(Snapshot& image, int pattern) {
  struct Candidate {
    int score, c, r;
  };
  std::vector<Candidate> candidates;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      const Box bomb = BombBox(c, r);
      bool buried = false, resting = false;
      for (const Platform& p : Platforms[pattern]) {
        const Box b = Extent(p);
        buried |= bomb.Overlaps(b);
        resting |= p.horizontal && b.y0 == bomb.y1 + 1 && b.x0 <= bomb.x0 && bomb.x1 <= b.x1;
      }
      if (buried) continue;
      const int tie = (c * 7 + r * 13 + pattern * 5) % 11;
      candidates.push_back({(resting ? 1000 : 0) + 20 * Shape(pattern, c, r) + tie, c, r});
    }
  if (candidates.size() < BombsPerPattern) Fail(pattern, "no room for the bombs");
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& x, const Candidate& y) { return x.score > y.score; });
  // Written in reading order, as a player counts them.
  std::vector<int> chosen;
  for (int i = 0; i < BombsPerPattern; ++i) chosen.push_back(candidates[i].r * 9 + candidates[i].c);
  std::sort(chosen.begin(), chosen.end());
  for (int i = 0; i < BombsPerPattern; ++i)
    Poke(image, BombListAddresses[pattern] + i, static_cast<uint8_t>((chosen[i] % 9) << 4 | chosen[i] / 9));
}

constexpr uint8_t Kinds[3][2] = {{0x05, 0xD0}, {0xEE, 0xCF}, {0xC8, 0xCF}};  // snail, sphere, saucer

void WriteEnemies(Snapshot& image, int pattern) {
  for (int k = 0; k < EnemyCounts[pattern]; ++k) {
    int kind = (pattern + 2 * k + k / 3) % 3;
    if (pattern == 1 && k == 1) kind = 0;  // the first pattern's second enemy is a snail
    Poke(image, EnemyListAddresses[pattern] + 2 * k, Kinds[kind][0]);
    Poke(image, EnemyListAddresses[pattern] + 2 * k + 1, Kinds[kind][1]);
  }
}

void WriteSpawns(Snapshot& image, int pattern) {
  const int n = EnemyCounts[pattern];
  for (int k = 0; k < n; ++k) {
    int x, y;
    if (pattern == 1) {
      x = 98, y = 2;  // all four come out of the middle of the top edge
    } else {
      x = 4 + 188 * k / (n - 1);
      if (x > 194) x = 194;
      y = (k % 2 == 0) ? 2 + 3 * (pattern % 4) : 150 - 4 * (pattern % 5);
    }
    Poke(image, SpawnListAddresses[pattern] + 2 * k, static_cast<uint8_t>(x));
    Poke(image, SpawnListAddresses[pattern] + 2 * k + 1, static_cast<uint8_t>(y));
  }
}

}  // namespace

void WriteLevels(Snapshot& image) {
  for (int p = 1; p <= PatternCount; ++p) {
    WriteEnemies(image, p);
    if (p == SharedBombPattern) continue;  // pattern 10 has kinds only
    WritePlatforms(image, p);
    Poke(image, PlatformListEnds[p], 0xFF);
    WriteBombs(image, p);
    WriteSpawns(image, p);
  }
}

}  // namespace fuzelon::builtin
