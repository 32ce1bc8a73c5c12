// SPDX-License-Identifier: GPL-3.0-or-later
// A font of known glyphs: character i holds i in its top line and its line
// number j in the others, so every byte tells its place.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/graphics_files.h"

inline std::vector<uint8_t> KnownFont() {
  std::vector<uint8_t> font(fuzelon::Ch8Size);
  for (int i = 0; i < 96; ++i)
    for (int j = 0; j < 8; ++j) font[static_cast<size_t>(8 * i + j)] = static_cast<uint8_t>(j == 0 ? i : j * 17 + i);
  return font;
}
