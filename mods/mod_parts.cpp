// SPDX-License-Identifier: GPL-3.0-or-later
#include "mods/mod_parts.h"

#include <bitset>

namespace fuzelon {

namespace {

// "a; b": GCC 12 warns falsely of an overlap in "literal" + string.
void Join(std::string& text, std::string_view between, std::string_view more) {
  // A separator goes in only when text is already there, so a list built by repeated calls neither
  // starts nor ends with one. An empty `more` would still bring its separator, which is why
  // Explanation tests for emptiness first.
  if (!text.empty()) text += between;
  text += more;
}

// What a person calls the pieces of each part. A byte belongs to one piece
// of one of these, numbered where the game numbers them.
enum class Piece : uint8_t { Pattern, Screen, Store, Graphic, PanelColours, Tile, Font, Message, HighScore };
// How a phrase uses the piece numbers: LevelsOf and Numbered list them, Counted gives how many
// different ones there are, and Whole ignores them.
enum class Style : uint8_t {
  LevelsOf,  // "levels of patterns 2 and 3"
  Numbered,  // "screens 2 and 3"
  Counted,   // "2 messages"
  Whole,     // "font"
};
struct PieceRow {
  Piece piece;
  ModPart part;
  const char* one;
  const char* many;
  Style style;
};
// Row order is the order of phrases in a sentence. Touched::numbers has one slot per row but is
// indexed by the Piece value, so a new Piece needs a row here too.
constexpr std::array<PieceRow, 9> Pieces{{
    {Piece::Pattern, ModPart::Levels, "pattern", "patterns", Style::LevelsOf},
    {Piece::Screen, ModPart::Screens, "screen", "screens", Style::Numbered},
    // A byte of the store that no screen's block starts before.
    {Piece::Store, ModPart::Screens, "background store", "background store", Style::Whole},
    {Piece::Graphic, ModPart::Graphics, "side-panel graphic", "side-panel graphics", Style::Numbered},
    {Piece::PanelColours, ModPart::Graphics, "side-panel colours", "side-panel colours", Style::Whole},
    {Piece::Tile, ModPart::Tiles, "platform tile", "platform tiles", Style::Numbered},
    {Piece::Font, ModPart::Font, "font", "font", Style::Whole},
    {Piece::Message, ModPart::Texts, "message", "messages", Style::Counted},
    {Piece::HighScore, ModPart::Texts, "high score", "high scores", Style::Counted},
}};

// Graphic g runs from entry g - 1 up to, not including, entry g; the sixth entry is the end of the
// last graphic. The search in Collect needs these to rise.
constexpr std::array<int, 6> GraphicStarts{SidePanelGraphic1, SidePanelGraphic2,
                                           SidePanelGraphic3, SidePanelGraphic4,
                                           SidePanelGraphic5, SidePanelGraphics + SidePanelGraphicsSize};

using Pointers = std::array<int, ScreenCount>;

// The screen whose block holds a store address: the one whose pointer is the
// last at or before it (the first block for bytes before any); 0 when no
// pointer lies in the store.
int ScreenAt(const Pointers& pointers, int address) {
  // Both are screen numbers counted from 1, with 0 for none found yet.
  int best = 0, lowest = 0;
  for (int n = 1; n <= ScreenCount; ++n) {
    const int p = pointers[n - 1];
    if (p < StoreStart - 3 || p > StoreEnd) continue;
    // The comparison is strict, so of screens sharing a pointer the lowest number wins. With
    // pointers 100, 200 and 200 for screens 1 to 3 (were they in the store), address 250 gives
    // screen 2, 150 gives screen 1, and 50 falls back to `lowest`, screen 1.
    if (p <= address && (!best || p > pointers[best - 1])) best = n;
    if (!lowest || p < pointers[lowest - 1]) lowest = n;
  }
  return best ? best : lowest;
}

// The pieces a set of changed bytes touches, with their numbers.
struct Touched {
  // One set per Piece, a bit per number touched, so many bytes in one piece count once. Numbers
  // must stay below 32: bitset::set throws std::out_of_range beyond that. Whole pieces use bit 0.
  std::array<std::bitset<32>, Pieces.size()> numbers{};

  void Add(Piece piece, int number) { numbers[static_cast<int>(piece)].set(number); }

  // Works in two passes: the pointer tables must be complete before any store byte is looked up,
  // wherever the pointer bytes stand in the list. Bits are added to those already set, so start
  // from a fresh Touched for each set of bytes.
  void Collect(std::span<const ModByte> bytes, const Snapshot& layout) {
    // The pointer table before and after the change.
    Pointers before{}, after{};
    // The layout supplies the pointer bytes that did not change. The changed ones are overwritten
    // in both tables below, so it makes no difference whether the layout already holds the change.
    for (int n = 0; n < ScreenCount; ++n) before[n] = after[n] = PeekWord(layout, ScreenPointerTable + 2 * n);
    for (const ModByte& b : bytes)
      if (Region(RegionId::BackgroundPointers).Holds(b.address)) {
        // Pointers are stored low byte first. Offset 5 in the table gives n = 2 and high = 1, the
        // high byte of screen 3's pointer; a value of AB there turns 1234 into AB34.
        const int n = (b.address - ScreenPointerTable) / 2, high = (b.address - ScreenPointerTable) % 2;
        before[n] = high ? (before[n] & 0xFF) | b.before << 8 : (before[n] & 0xFF00) | b.before;
        after[n] = high ? (after[n] & 0xFF) | b.after << 8 : (after[n] & 0xFF00) | b.after;
      }
    for (const ModByte& b : bytes) {
      const int a = b.address;
      const MemoryRegion* r = RegionOf(a);
      if (!r) continue;
      switch (r->id) {
        case RegionId::Font: Add(Piece::Font, 0); break;
        case RegionId::PanelGraphics:
          // The first graphic whose end lies past the address holds it; the inner break leaves
          // this loop, not the switch.
          for (int g = 1; g <= 5; ++g)
            if (a < GraphicStarts[g]) {
              Add(Piece::Graphic, g);
              break;
            }
          break;
        case RegionId::PanelAttributes: Add(Piece::PanelColours, 0); break;
        case RegionId::PlatformTiles: Add(Piece::Tile, (a - PlatformTiles) / PlatformTileSize); break;
        case RegionId::BackgroundStore:
          // A byte may count for two screens, one by each table, when a pointer change moves it
          // from one block to another. A table with no pointer in the store yields the unnumbered
          // Store piece instead.
          for (const Pointers* pointers : {&before, &after})
            if (const int n = ScreenAt(*pointers, a)) Add(Piece::Screen, n);
            else Add(Piece::Store, 0);
          break;
        case RegionId::BackgroundPointers: Add(Piece::Screen, (a - ScreenPointerTable) / 2 + 1); break;
        case RegionId::Messages:
          // The gaps between the fields are the game's; they go with the field before.
          for (int m = static_cast<int>(Messages.size()); m >= 1; --m)
            if (a >= Messages[m - 1].address) {
              // Searching from the last message back finds the nearest start at or before the
              // address, which relies on Messages being in rising address order.
              Add(Piece::Message, m);
              break;
            }
          break;
        case RegionId::HighScores: Add(Piece::HighScore, (a - HighScoreTable) / HighScoreRecordSize + 1); break;
        // The pattern number is the region's enum value plus one, so the pattern regions must come
        // first in RegionId, in pattern order. A new region of another kind needs its own case
        // here and in PartOf, or it is told as a pattern.
        default: Add(Piece::Pattern, static_cast<int>(r->id) + 1); break;
      }
    }
  }

  // "2, 3 and 9".
  static std::string List(const std::bitset<32>& set) {
    std::vector<int> n;
    for (int i = 0; i < 32; ++i)
      if (set[i]) n.push_back(i);
    std::string text;
    for (size_t i = 0; i < n.size(); ++i)
      text += std::string(i == 0 ? "" : i + 1 == n.size() ? " and " : ", ") + std::to_string(n[i]);
    return text;
  }

  // One phrase per piece of the part, "; " between.
  std::string Words(ModPart part) const {
    // Counted phrases count pieces, not bytes: five changed bytes in one message read "1 message".
    std::string text;
    for (const PieceRow& row : Pieces) {
      const std::bitset<32>& set = numbers[static_cast<int>(row.piece)];
      if (row.part != part || set.none()) continue;
      const bool one = set.count() == 1;
      std::string phrase;
      switch (row.style) {
        case Style::LevelsOf: phrase = std::string("levels of ") + (one ? row.one : row.many) + " " + List(set); break;
        case Style::Numbered: phrase = std::string(one ? row.one : row.many) + " " + List(set); break;
        case Style::Counted: phrase = std::to_string(set.count()) + " " + (one ? row.one : row.many); break;
        case Style::Whole: phrase = row.one; break;
      }
      Join(text, "; ", phrase);
    }
    return text;
  }

  // "screen 3 differs from the screen this mod was made from", one sentence
  // per piece of the part, "; " between.
  std::string Differs(ModPart part, bool reverse) const {
    // In reverse the bytes expected are NEW, which is what the mod makes rather than what it
    // started from.
    const char* mod = reverse ? " this mod makes" : " this mod was made from";
    std::string text;
    for (const PieceRow& row : Pieces) {
      const std::bitset<32>& set = numbers[static_cast<int>(row.piece)];
      if (row.part != part || set.none()) continue;
      const bool whole = row.style == Style::Whole;
      // Whole pieces have no count to go by, so the last letter of the name decides the grammar:
      // "side-panel colours" takes "differ", "font" and "background store" take "differs".
      const bool one = whole ? std::string_view(row.one).back() != 's' : set.count() == 1;
      std::string sentence = whole ? "the " : "";
      sentence += one ? row.one : row.many;
      if (!whole) sentence += ' ' + List(set);
      sentence += one ? " differs from the " : " differ from the ";
      sentence += one ? row.one : row.many;
      sentence += mod;
      Join(text, "; ", sentence);
    }
    return text;
  }
};

}  // namespace

std::optional<ModPart> PartOfAddress(int address) {
  const MemoryRegion* r = RegionOf(address);
  if (!r) return std::nullopt;
  return PartOf(r->id);
}

// Spaces around a name are dropped and a repeated name does no harm, but case matters. "levels,
// font" gives bits 1 and 16, so 17. Empty text or a trailing comma leaves an empty name, which is
// refused with `bad` set to "". A set that is returned therefore has at least one part.
std::optional<PartSet> ParseParts(std::string_view names, std::string* bad) {
  PartSet parts = 0;
  while (true) {
    const size_t comma = names.find(',');
    std::string_view name = names.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    bool known = false;
    for (const ModPartRow& row : ModParts)
      if (name == row.name) {
        parts |= PartBit(row.part);
        known = true;
      }
    if (!known) {
      if (bad) *bad = std::string(name);
      return std::nullopt;
    }
    if (comma == std::string_view::npos) return parts;
    names.remove_prefix(comma + 1);
  }
}

// ParseParts reads this text back to the same set, as it trims the space after each comma, except
// for the empty set, whose "" it refuses.
std::string ModPartNames(PartSet parts) {
  std::string text;
  for (const ModPartRow& row : ModParts)
    if (parts & PartBit(row.part)) Join(text, ", ", row.name);
  return text;
}

// The byte counts come from the list itself and the words from the pieces touched, so the two
// numbers differ as soon as a piece has several changed bytes.
std::vector<PartWords> DescribeChanges(std::span<const ModByte> bytes, const Snapshot& layout) {
  Touched touched;
  touched.Collect(bytes, layout);
  std::array<int, ModParts.size()> counts{};
  for (const ModByte& b : bytes)
    if (const std::optional<ModPart> part = PartOfAddress(b.address)) ++counts[static_cast<int>(*part)];
  std::vector<PartWords> parts;
  for (const ModPartRow& row : ModParts)
    if (const int n = counts[static_cast<int>(row.part)]) parts.push_back({row.part, touched.Words(row.part), n});
  return parts;
}

std::string ChangeWords(const std::vector<PartWords>& parts) {
  std::string text;
  for (const PartWords& p : parts) Join(text, "; ", p.words);
  return text;
}

// Title, author, description and the `checked` flag are kept, and the bytes stay in their order.
// Bytes outside the regions belong to no part and are dropped, even with AllParts.
Mod OnlyParts(const Mod& mod, PartSet parts) {
  Mod only = mod;
  only.bytes.clear();
  for (const ModByte& b : mod.bytes)
    if (const std::optional<ModPart> part = PartOfAddress(b.address); part && (parts & PartBit(*part)))
      only.bytes.push_back(b);
  return only;
}

PartSet PartsOf(const Mod& mod) {
  PartSet parts = 0;
  for (const ModByte& b : mod.bytes)
    if (const std::optional<ModPart> part = PartOfAddress(b.address)) parts |= PartBit(*part);
  return parts;
}

PartSet ModFit::Touched() const {
  PartSet set = 0;
  for (const PartFit& p : parts) set |= PartBit(p.part);
  return set;
}

// A part already applied does not count as fitting, so ModFit::Whole is false for a mod of which
// one part is already in the image.
PartSet ModFit::Fitting() const {
  PartSet set = 0;
  for (const PartFit& p : parts)
    if (p.check.fit == ModCheck::Fit::Applies) set |= PartBit(p.part);
  return set;
}

std::string ModFit::Changes() const {
  std::string text;
  for (const PartFit& p : parts) Join(text, "; ", p.changes);
  return text;
}

std::string ModFit::Explanation() const {
  std::string text;
  for (const PartFit& p : parts)
    if (!p.why.empty()) Join(text, "\n", p.why);
  return text;
}

// Each part is checked as a small mod of its own, so a mismatch in one does not keep another from
// fitting.
ModFit FitByParts(const Mod& mod, const Snapshot& image, bool reverse) {
  ModFit fit;
  const PartSet touched = PartsOf(mod);
  for (const ModPartRow& row : ModParts) {
    if (!(touched & PartBit(row.part))) continue;
    const Mod part = OnlyParts(mod, PartBit(row.part));
    PartFit p{row.part, CheckMod(part, image, reverse), {}, {}};
    Touched changed;
    // Store bytes and pointer bytes are both in the Screens part, so cutting the mod by part still
    // leaves Collect the pointer changes it needs to find the screens.
    changed.Collect(part.bytes, image);
    p.changes = changed.Words(row.part);
    switch (p.check.fit) {
      case ModCheck::Fit::Applies:
      case ModCheck::Fit::Empty: break;
      case ModCheck::Fit::AlreadyApplied: p.why = p.changes + ": already applied"; break;
      case ModCheck::Fit::NotApplied: p.why = p.changes + ": not applied"; break;
      case ModCheck::Fit::BreaksLevels: p.why = p.check.refusal; break;
      case ModCheck::Fit::Mismatch: {
        // Every byte that is not what the part expects, by its piece.
        std::vector<ModByte> wrong;
        for (const ModByte& b : part.bytes) {
          // CheckMod keeps just the first ModMismatchesShown mismatches, so the bytes are compared
          // again here to name every piece that differs.
          const uint8_t expected = reverse ? b.after : b.before, found = Peek(image, b.address);
          // ModByte is borrowed here: `before` holds what was expected and `after` what was found.
          // Collect then finds screens by the expected pointers as well as by those in the image.
          if (found != expected) wrong.push_back({b.address, expected, found});
        }
        Touched differing;
        differing.Collect(wrong, image);
        p.why = differing.Differs(row.part, reverse);
        break;
      }
    }
    fit.parts.push_back(std::move(p));
  }
  return fit;
}

Report ModApplyReport(const Mod& mod, const Snapshot& image, const std::string& file, bool reverse) {
  const ModCheck check = CheckMod(mod, image, reverse);
  Report report = ModCheckReport(check, file);
  // Other outcomes, including success, go back as ModCheckReport made them; the work by parts is
  // done just for these two refusals. Nothing is written to the image here.
  if (report.outcome != Outcome::ModMismatch && report.outcome != Outcome::ModBreaksLevels) return report;
  const ModFit fit = FitByParts(mod, image, reverse);
  const PartSet fitting = fit.Fitting();
  const std::string fits = fitting ? "These parts fit and may be applied alone: " + ModPartNames(fitting) + "." : "";
  // A platform list ended early is the only thing wrong: its reason names it.
  if (report.outcome == Outcome::ModBreaksLevels) {
    // Explanation is left out because the part's `why` is this same refusal and would be said
    // twice.
    if (fitting) report.reason += "\n" + fits;
    return report;
  }
  // The words by part come first, then the parts that could go alone, and last the byte-by-byte
  // reason from ModCheckReport.
  report.reason = fit.Explanation() + "\n" + (fitting ? fits + "\n" : "") + report.reason;
  return report;
}

}  // namespace fuzelon
