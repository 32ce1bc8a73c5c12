// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of the built-in game image, each made from drawings and level
// designs written down in this folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "image/snapshot.h"
#include "resources/editor_pictures.h"

namespace fuzelon::builtin {

// Stream lengths the five background blocks must have, screens 1..5, so that
// they fill the store exactly as the game's pointer table lays it out.
inline constexpr std::array<int, 6> StreamTargets{0, 2572, 1518, 2430, 2019, 1575};

// Background s (1..5), columns 0..25 drawn; its detail is tuned until the
// picture encodes to StreamTargets[s] bytes.
ScreenMemory MakeBackground(int screen);
// When set, MakeBackground reports the size of a drawing instead of tuning
// it (for working on the drawings).
extern bool SketchOnly;

using Font = std::array<uint8_t, 768>;
Font MakeFont();
// Draws text in the font onto a 1-bit surface: set(x, y) for each ink pixel.
template <class Set>
void DrawText(const Font& font, const char* text, int x, int y, int scale, Set set) {
  for (int i = 0; text[i]; ++i) {
    const int c = static_cast<unsigned char>(text[i]) - 32;
    if (c < 0 || c >= 96) continue;
    for (int row = 0; row < 8; ++row)
      for (int bit = 0; bit < 8; ++bit)
        if (font[8 * c + row] & (0x80 >> bit))
          for (int sy = 0; sy < scale; ++sy)
            for (int sx = 0; sx < scale; ++sx) set(x + scale * (8 * i + bit) + sx, y + scale * row + sy);
  }
}

std::array<uint8_t, 672> MakePanelGraphics(const Font& font);
std::array<uint8_t, 96> MakePlatformTiles();

// Writes the twelve patterns (enemy kinds, platforms, bombs, spawns).
void WriteLevels(Snapshot& image);

// The viewer program in the free RAM below 0x7800, with its pictures, and
// the header that resumes it.
void WriteViewer(Snapshot& image);
// A kind's picture as the viewer draws it: 16 x 16, one bit a pixel.
Picture16 EnemyBits(std::string_view kind);

// The whole snapshot.
Snapshot BuildImage();

// The source text of resources/editor_pictures.cpp.
std::string EditorPicturesSource();

}  // namespace fuzelon::builtin
