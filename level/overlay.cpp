// SPDX-License-Identifier: GPL-3.0-or-later
#include "level/overlay.h"

#include <array>

#include "display/screen_renderer.h"
#include "level/level_tables.h"
#include "resources/editor_pictures.h"

namespace fuzelon {

namespace {

constexpr int ScreenColumns = 32;

// The overlays plot straight into rows of the dib; one of another size is
// not the display picture and is left alone.
bool IsDisplayDib(const Bitmap32& dib) { return dib.Width() == ScreenWidth && dib.Height() == ScreenHeight; }

// One 8 x 6 tile at byte column x, top line y, into screen memory and the
// picture; lines past the bottom and columns past the right are cut off.
void DrawTile(const GameImage& game, ScreenMemory& screen, Bitmap32& dib, int x, int y, int tile) {
  if (x < 0 || x >= ScreenColumns) return;
  const uint8_t* bytes = At(game.WorkImage, PlatformTiles + PlatformTileSize * (tile & 15));
  for (int i = 0; i < PlatformTileSize; ++i) {
    const int line = y + i;
    if (line < 0 || line >= ScreenHeight) continue;
    const int n = LineTable[line] + x;
    screen[n] = bytes[i];
    PlotByte(screen, dib, x, line, n, bytes[i]);
  }
}

}  // namespace

void DrawPlatforms(const GameImage& game, ScreenScratch& scratch, Bitmap32& dib, int pattern) {
  if (!ValidPattern(pattern) || !IsDisplayDib(dib)) return;
  ScreenMemory& screen = scratch.Screen;
  const int slot = PlatformSlot(pattern);
  const int count = PlatformCount(game.PlatformTable, pattern);
  for (int i = 0; i < count; ++i) {
    const PlatformEntry p = DecodePlatform(&game.PlatformTable[slot + 3 * i]);
    const PlatformPlace place = PlacePlatform(p);
    const int x0 = place.column, y0 = place.line;
    if (!place.vertical) {
      // An unknown orientation repeats the first tile where the middle
      // pieces would be.
      const int n = place.tiles;
      if (n == 0) continue;
      const int middle = p.o == Horizontal ? HorizontalMiddleTile : p.F;
      DrawTile(game, screen, dib, x0, y0, p.F);
      for (int x = x0 + 1; x < x0 + n - 1; ++x) DrawTile(game, screen, dib, x, y0, middle);
      DrawTile(game, screen, dib, x0 + n - 1, y0, p.T);
    } else {
      const int m = place.tiles - 2;
      DrawTile(game, screen, dib, x0, y0, p.F);
      for (int k = 0; k < m; ++k) DrawTile(game, screen, dib, x0, y0 + 6 + 6 * k, VerticalMiddleTile);
      DrawTile(game, screen, dib, x0, y0 + 6 + 6 * m, p.T);
    }
  }
}

void DrawBombs(const GameImage& game, const ScreenScratch& scratch, Bitmap32& dib, int pattern) {
  if (!ValidPattern(pattern) || !IsDisplayDib(dib)) return;
  const ScreenMemory& screen = scratch.Screen;
  const int slot = BombSlot(pattern);
  for (int i = 0; i < BombsPerPattern; ++i) {
    const int c = game.BombTable[slot + i] >> 4, r = game.BombTable[slot + i] & 15;
    for (int y = 22 * r; y < 22 * r + 16 && y < ScreenHeight; ++y)
      for (int h = 0; h < 2; ++h) {
        const int x = 3 * c + h;
        if (x >= ScreenColumns) continue;
        const int k = 2 * (y - 22 * r) + h;
        const int n = LineTable[y] + x;
        // Mask bit 1 takes the picture's bit, mask bit 0 keeps the background's.
        const uint8_t v = static_cast<uint8_t>((screen[n] & ~BombMask[k]) | BombPicture[k]);
        PlotByte(screen, dib, x, y, n, v);
      }
  }
}

void DrawSpawnMarkers(const GameImage& game, const ScreenScratch& scratch, Bitmap32& dib, int pattern) {
  if (!ValidPattern(pattern) || !IsDisplayDib(dib)) return;
  for (int i = 0; i < EnemyCounts[pattern]; ++i) {
    const int a = SpawnListAddresses[pattern] + 2 * i;
    const int X = Peek(game.WorkImage, a), Y = Peek(game.WorkImage, a + 1);
    for (int y = Y; y < Y + 16 && y < ScreenHeight; ++y)
      for (int h = 0; h < 2; ++h) {
        // The colours come from the cells of byte columns X div 8 and the
        // next, though the pixels start two left of X. Past column 31 there
        // is no cell; the pixels that still fall on screen there lie in 31.
        int column = X / 8 + h;
        if (column >= ScreenColumns) column = ScreenColumns - 1;
        const uint8_t attribute = scratch.Screen[AttrTable[LineTable[y] + column]];
        const uint32_t ink = InkColour(attribute), paper = PaperColour(attribute);
        const uint8_t bits = SpawnMarker[2 * (y - Y) + h];
        for (int j = 0; j < 8; ++j) {
          const int x = X - 2 + 8 * h + j;
          if (x < 0 || x >= ScreenWidth) continue;
          dib.SetPixel(x, y, (bits & (0x80 >> j)) ? ink : paper);
        }
      }
  }
}

}  // namespace fuzelon
