// SPDX-License-Identifier: GPL-3.0-or-later
// The game's data in the parts a person thinks of (levels, screens,
// graphics, tiles, font, texts), each a group of the named regions
// (image/memory_map.h), and changed bytes told in words by part: what a mod
// changes, why it does not fit a copy, what File > Changes... lists. A mod
// applies part by part: each part's own check must hold.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/memory_map.h"
#include "image/outcome.h"
#include "image/snapshot.h"
#include "mods/mod_file.h"

namespace fuzelon {

enum class ModPart : uint8_t { Levels, Screens, Graphics, Tiles, Font, Texts };
struct ModPartRow {
  ModPart part;
  const char* name;     // as `apply-mod --only` takes it
  const char* caption;  // as a window shows it
};
inline constexpr std::array<ModPartRow, 6> ModParts{{
    {ModPart::Levels, "levels", "Levels"},
    {ModPart::Screens, "screens", "Screens"},
    {ModPart::Graphics, "graphics", "Graphics"},
    {ModPart::Tiles, "tiles", "Tiles"},
    {ModPart::Font, "font", "Font"},
    {ModPart::Texts, "texts", "Texts"},
}};
constexpr const ModPartRow& PartRow(ModPart part) { return ModParts[static_cast<int>(part)]; }

// Parts as bits, one per part.
using PartSet = unsigned;
constexpr PartSet PartBit(ModPart part) { return PartSet{1} << static_cast<int>(part); }
inline constexpr PartSet AllParts = (PartSet{1} << ModParts.size()) - 1;

// The part a region belongs to: every pattern's lists are the levels; the
// background store and its pointers the screens; the side-panel graphics
// and their colours the graphics; messages and high scores the texts.
constexpr ModPart PartOf(RegionId id) {
  switch (id) {
    case RegionId::Font: return ModPart::Font;
    case RegionId::PanelGraphics:
    case RegionId::PanelAttributes: return ModPart::Graphics;
    case RegionId::PlatformTiles: return ModPart::Tiles;
    case RegionId::BackgroundStore:
    case RegionId::BackgroundPointers: return ModPart::Screens;
    case RegionId::Messages:
    case RegionId::HighScores: return ModPart::Texts;
    default: return ModPart::Levels;
  }
}
// Of an address in a region; nullopt outside them.
std::optional<ModPart> PartOfAddress(int address);

// "levels,font" as parts; nullopt, with the word not known in `bad`, else.
std::optional<PartSet> ParseParts(std::string_view names, std::string* bad = nullptr);
// "levels, font": the names of the parts, in the table's order.
std::string ModPartNames(PartSet parts);

// Changed bytes of one part, in words: "levels of patterns 2, 3 and 9",
// "screen 3", "side-panel graphics 1 and 4; side-panel colours",
// "platform tiles 0 and 12", "font", "2 messages; 1 high score".
struct PartWords {
  ModPart part;
  std::string words;
  int bytes = 0;
};
// Screens are found by the pointer table of `layout` as it was before the
// change (each byte's `before` over it) and after it (`after`): a byte
// counts for the screen whose block holds it in either. Parts in the
// table's order, only those with a byte.
std::vector<PartWords> DescribeChanges(std::span<const ModByte> bytes, const Snapshot& layout);
// All parts' words in one line, "; " between.
std::string ChangeWords(const std::vector<PartWords>& parts);

// A mod's bytes of `parts` only.
Mod OnlyParts(const Mod& mod, PartSet parts);
// The parts a mod changes a byte of.
PartSet PartsOf(const Mod& mod);

// How each part of a mod fits a game.
struct PartFit {
  ModPart part;
  ModCheck check;       // of that part's bytes alone
  std::string changes;  // its words
  // Why it does not apply, in words: "screen 3 differs from the screen this
  // mod was made from", "font: already applied"; "" when it applies.
  std::string why;
};
struct ModFit {
  std::vector<PartFit> parts;  // the parts the mod changes, in the table's order
  PartSet Touched() const;
  PartSet Fitting() const;  // those whose check holds
  bool Whole() const { return Touched() != 0 && Fitting() == Touched(); }
  // What the mod changes, all parts in one line.
  std::string Changes() const;
  // One line per part that does not apply; "" when all do.
  std::string Explanation() const;
};
ModFit FitByParts(const Mod& mod, const Snapshot& image, bool reverse = false);

// The report of applying the whole mod (ModCheckReport): a mismatch's
// reason led by the parts' words, and a mismatch or a platform list ended
// early saying which parts could go alone.
Report ModApplyReport(const Mod& mod, const Snapshot& image, const std::string& file, bool reverse = false);

}  // namespace fuzelon
