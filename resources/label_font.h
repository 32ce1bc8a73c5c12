// SPDX-License-Identifier: GPL-3.0-or-later
// A small font of the editor's own for the labels it draws into pictures it
// writes (the patterns sheet), so a label reads the same whatever the game's
// font holds.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace fuzelon {

inline constexpr int LabelGlyphWidth = 5, LabelGlyphHeight = 7;
inline constexpr int LabelAdvance = 6;  // a glyph and a blank column

// Seven lines of a glyph, top first; bit 4 is the leftmost of its 5 pixels.
using LabelGlyph = std::array<uint8_t, LabelGlyphHeight>;
// The glyph of a character: digits, a space and the letters of "Pattern";
// any other character gives a filled box, so nothing passes unseen.
const LabelGlyph& LabelGlyphOf(char c);
// The width in pixels of `text` drawn at scale 1.
constexpr int LabelWidth(std::string_view text) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * LabelAdvance - 1;
}

}  // namespace fuzelon
