// SPDX-License-Identifier: GPL-3.0-or-later
// The side-panel graphics (the game's name, the score and lives boxes and
// their dividers) and the sixteen platform tiles.
#include <cstring>

#include "tools/make_builtin/builtin.h"

namespace fuzelon::builtin {
namespace {

// The 112 lines of 48 pixels at 0x7800: graphic 1 on lines 0..7, 2 on
// 8..15, 3 on 16..47, 4 on 48..79, 5 on 80..111.
struct Panel {
  std::array<uint8_t, 672> bytes{};
  void Set(int x, int line) {
    if (x < 0 || x >= 48 || line < 0 || line >= 112) return;
    bytes[6 * line + x / 8] |= static_cast<uint8_t>(0x80 >> (x & 7));
  }
};

// A divider: a double rail with links between, used above and below the boxes.
void Divider(Panel& p, int top) {
  for (int x = 1; x <= 46; ++x) p.Set(x, top + 1), p.Set(x, top + 6);
  for (int y = 2; y <= 5; ++y) p.Set(0, top + y), p.Set(47, top + y);
  for (int x = 3; x <= 44; x += 6) {
    p.Set(x, top + 3), p.Set(x + 1, top + 3), p.Set(x + 2, top + 3);
    p.Set(x + 3, top + 4), p.Set(x + 4, top + 4), p.Set(x + 5, top + 4);
  }
}

// A box with rounded corners for the game to print into.
void Box(Panel& p, int x0, int y0, int x1, int y1) {
  for (int x = x0 + 1; x < x1; ++x) p.Set(x, y0), p.Set(x, y1);
  for (int y = y0 + 1; y < y1; ++y) p.Set(x0, y), p.Set(x1, y);
}

// Letters of the font stretched to 10 x 14 on a 12-pixel pitch.
void BigText(Panel& p, const Font& font, const char* text, int x, int y) {
  for (int i = 0; text[i]; ++i) {
    const int c = text[i] - 32;
    for (int line = 0; line < 14; ++line)
      for (int px = 0; px < 10; ++px)
        if (font[8 * c + line / 2] & (0x80 >> (1 + px * 6 / 10))) p.Set(x + 12 * i + px, y + line);
  }
}

constexpr const char* Heart[] = {
    ".##...##.",  //
    "####.####",  //
    "#########",  //
    "#########",  //
    ".#######.",  //
    "..#####..",  //
    "...###...",  //
    "....#....",  //
};

}  // namespace

std::array<uint8_t, 672> MakePanelGraphics(const Font& font) {
  Panel p;
  // Graphic 1: a divider.
  Divider(p, 0);
  // Graphic 2: a lattice band, the panel's top edge.
  for (int x = 0; x < 48; ++x) {
    p.Set(x, 8), p.Set(x, 15);
    for (int y = 1; y <= 6; ++y)
      if ((x + y) % 8 == 0 || (x - y + 64) % 8 == 0) p.Set(x, 8 + y);
  }
  // Graphic 3: the game's name.
  BigText(p, font, "FUZE", 1, 17);
  BigText(p, font, "LON", 7, 33);
  // Graphic 4: the score box.
  DrawText(font, "SCORE", 4, 49, 1, [&](int x, int y) { p.Set(x, y); });
  Box(p, 1, 59, 46, 77);
  DrawText(font, "00000", 4, 65, 1, [&](int x, int y) { p.Set(x, y); });
  // Graphic 5: starts with the divider, so the panel's bottom edge (which
  // shows only its first eight lines) matches graphic 1; then the lives.
  Divider(p, 80);
  DrawText(font, "LIVES", 4, 90, 1, [&](int x, int y) { p.Set(x, y); });
  for (int k = 0; k < 3; ++k)
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 9; ++col)
        if (Heart[row][col] == '#') p.Set(3 + 15 * k + col, 101 + row);
  return p.bytes;
}

namespace {

// Six lines of eight pixels each.
using TileArt = std::array<const char*, 6>;

uint8_t Row(const char* art) {
  uint8_t v = 0;
  for (int i = 0; i < 8; ++i)
    if (art[i] == '#') v |= static_cast<uint8_t>(0x80 >> i);
  return v;
}
uint8_t Mirror(uint8_t v) {
  uint8_t m = 0;
  for (int i = 0; i < 8; ++i)
    if (v & (1 << i)) m |= static_cast<uint8_t>(0x80 >> i);
  return m;
}

}  // namespace

std::array<uint8_t, 96> MakePlatformTiles() {
  // The left and top end of each style; the right and bottom ends are their
  // mirror images.
  const TileArt girderLeft{".#######", "##.....#", "#.##..#.", "#.##.#..", "##....#.", ".#######"};
  const TileArt towerTop{"..####..", ".######.", "########", "##....##", "#.#..#.#", "#..##..#"};
  const TileArt spikeLeft{"....####", "..##...#", "##....#.", "##...#..", "..##..#.", "....####"};
  const TileArt spikeTop{"...##...", "..####..", ".######.", "########", "#.#..#.#", "#..##..#"};
  const TileArt knobLeft{"..######", ".#.....#", "#.##..#.", "#.##.#..", ".#....#.", "..######"};
  const TileArt knobTop{".######.", "#......#", "#.####.#", "##....##", "#.#..#.#", "#..##..#"};
  const TileArt girderMiddle{"########", "#......#", ".#....#.", "..#..#..", "...##...", "########"};
  const TileArt towerMiddle{"##....##", "#.#..#.#", "#..##..#", "#..##..#", "#.#..#.#", "##....##"};
  const TileArt block{"########", "#......#", "#.####.#", "#.####.#", "#......#", "########"};
  const TileArt stud{"..####..", ".#....#.", "#..##..#", "#..##..#", ".#....#.", "..####.."};

  std::array<uint8_t, 96> tiles{};
  auto put = [&](int n, const TileArt& art) {
    for (int i = 0; i < 6; ++i) tiles[6 * n + i] = Row(art[i]);
  };
  auto putMirror = [&](int n, const TileArt& art) {
    for (int i = 0; i < 6; ++i) tiles[6 * n + i] = Mirror(Row(art[i]));
  };
  auto putFlip = [&](int n, const TileArt& art) {
    for (int i = 0; i < 6; ++i) tiles[6 * n + i] = Row(art[5 - i]);
  };
  putMirror(0, girderLeft);  // right end
  put(1, girderLeft);        // left end
  put(2, towerTop);          // top end
  putFlip(3, towerTop);      // bottom end
  putMirror(4, spikeLeft);
  put(5, spikeLeft);
  put(6, spikeTop);
  putFlip(7, spikeTop);
  putMirror(8, knobLeft);
  put(9, knobLeft);
  put(10, knobTop);
  putFlip(11, knobTop);
  put(12, girderMiddle);
  put(13, towerMiddle);
  put(14, block);
  put(15, stud);
  return tiles;
}

}  // namespace fuzelon::builtin
