// SPDX-License-Identifier: GPL-3.0-or-later
// Mods: the bytes a changed game differs from its original in, inside the
// named regions of game data (image/memory_map.h), as a text file that
// applies to another copy of the game; and the same bytes as a POKE file
// for Fuse. Nothing here touches a file: the callers read and write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/snapshot.h"

namespace fuzelon {

inline constexpr const char* ModFirstLine = "fuzelon-mod 1";
inline constexpr size_t MaxModFileSize = size_t{1} << 20;
inline constexpr int ModBytesPerLine = 16;
inline constexpr int ModMismatchesShown = 10;

struct ModByte {
  int address;
  uint8_t before;  // OLD
  uint8_t after;   // NEW
  bool operator==(const ModByte&) const = default;
};

struct Mod {
  std::string title;        // one line each
  std::string author;
  std::string description;  // lines apart by '\n'
  // By region in the table's order, addresses rising within a region.
  std::vector<ModByte> bytes;
  // False for a mod read without a check line (one made before mods carried
  // it), which cannot tell whether it was cut short.
  bool checked = true;
};

// The check line that follows the first line, "check: 312 bytes, CRC-32
// 1A2B3C4D": the number of changed bytes and the CRC-32 (zlib's) of them,
// four bytes each in file order: address high, address low, OLD, NEW.
std::string ModCheckLine(const std::vector<ModByte>& bytes);

// The bytes at which `edited` differs from `base` inside the regions; the
// count of differing bytes outside them (header, screen memory, game
// variables) goes to `outside`.
Mod MakeMod(const Snapshot& base, const Snapshot& edited, int* outside = nullptr);

// The .fzmod text of a mod.
std::string WriteModText(const Mod& mod);
// A title or author as a mod keeps it: one line, trimmed.
std::string ModLine(std::string_view text);
// A description as a mod keeps it: each line trimmed, no blank line first or last.
std::string ModDescription(std::string_view text);

struct ModRead {
  Mod mod;
  int line = 0;        // of the refusal; 0 when it concerns the whole file
  std::string reason;  // empty when the text was read
  bool Ok() const { return reason.empty(); }
  // "line 7: ..." or the reason alone.
  std::string Message() const;
};
ModRead ReadModText(std::span<const uint8_t> text);

// Whether a mod applies to an image: forwards, OLD must be there (reverse:
// NEW); nothing to do when every byte already holds what it would write.
// Empty: the mod changes no byte. NotApplied: reverse of a mod whose bytes
// all hold OLD. BreaksLevels: NEW would end a platform list early (`refusal`
// names the platform).
struct ModCheck {
  enum class Fit { Applies, AlreadyApplied, NotApplied, Empty, Mismatch, BreaksLevels } fit = Fit::Applies;
  std::string refusal;
  std::vector<ModByte> mismatches;  // the first ModMismatchesShown: what was expected, what was found
  int mismatchCount = 0;
  // The refusal's text: the count, then one line per mismatch shown
  // ("FA95: expected 02, found 88"); "" when it applies.
  std::string Message() const;
};
ModCheck CheckMod(const Mod& mod, const Snapshot& image, bool reverse = false);
// Writes NEW (reverse: OLD) of every byte; check first.
void PatchMod(const Mod& mod, Snapshot& image, bool reverse = false);

// A POKE file for Fuse: one trainer named `trainer`, "M 8 ADDR NEW OLD" in
// decimal per byte, the trainer's last poke with Z, then Y.
std::string WritePokText(const Mod& mod, const std::string& trainer);

}  // namespace fuzelon

#include "image/outcome.h"

namespace fuzelon {

// The check as the outcome an apply reports for `file` (Done when it applies).
Report ModCheckReport(const ModCheck& check, const std::string& file);

// Reads a .fzmod file: the system's refusal (ModUnreadable) or the reader's
// (ModRefused, the reason naming the line), else Done and the mod.
Report ReadModFile(const std::string& path, Mod& mod);

}  // namespace fuzelon
