// SPDX-License-Identifier: GPL-3.0-or-later
#include "mods/mod_file.h"

#include <bitset>
#include <cstdio>
#include <string_view>

#include <zlib.h>

#include "image/short_text.h"
#include "level/level_tables.h"

namespace fuzelon {

namespace {

// Keeps a mod as a list of byte changes, each an address with its old and new value, and carries
// it between snapshots and text. MakeMod derives the list from two snapshots, WriteModText prints
// it, and ReadModText parses it back under strict rules of order and checks it against its check
// line. CheckMod judges whether the list fits a snapshot, forwards or in reverse; PatchMod then
// writes without comparing, so CheckMod belongs before it. Titles and descriptions pass through
// the same cleaning on writing and reading, which keeps them unchanged over a round trip.
std::string Hex(int value, int digits) {
  char text[8];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// The subtraction needs RegionOf to return an element of MemoryRegions itself, not a copy. The
// result is -1 for an address outside the regions.
int RegionIndex(int address) {
  const MemoryRegion* r = RegionOf(address);
  return r ? static_cast<int>(r - MemoryRegions.data()) : -1;
}

// Well-formed UTF-8 (no overlongs, surrogates or code points past U+10FFFF):
// the offset of the first bad byte, or -1.
long BadUtf8At(std::span<const uint8_t> s) {
  size_t i = 0;
  while (i < s.size()) {
    const uint8_t c = s[i];
    int more;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      more = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3, cp = c & 0x07;
    } else {
      // Stray continuation bytes (80..BF), C0 and C1, which could start nothing but overlong
      // forms, and F5 and up end here.
      return static_cast<long>(i);
    }
    // Continuation bytes add six bits apiece: E2 82 AC starts at 2, becomes 0x82 and then 0x20AC.
    // A sequence cut off by the end of the text is reported at its lead byte.
    for (int k = 1; k <= more; ++k) {
      if (i + k >= s.size() || (s[i + k] & 0xC0) != 0x80) return static_cast<long>(i);
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Two-byte overlongs are already gone with C0 and C1, so just the longer forms need their
    // value checked.
    if ((more == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return static_cast<long>(i);
    i += more + 1;
  }
  return -1;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Needs a character that IsHex accepts. Setting bit 0x20 folds upper case to lower, so 'B' and 'b'
// both give 11.
int HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// A carriage return goes at the end only; that is where a CRLF file leaves one after the split at
// the newline.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Space-separated byte pairs; "" when read, else the reason.
std::string ReadBytes(std::string_view text, std::vector<uint8_t>& out, const char* which) {
  // ReadModText reuses its vectors from line to line, so the previous line's bytes have to go.
  out.clear();
  size_t i = 0;
  while (true) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    const std::string_view token = text.substr(i, end - i);
    // The three tests separate the mistakes: 0G is not hex, ABC has an odd count, 1234 lacks a
    // space. Past them the token is exactly two hex digits, as the sum below needs.
    for (char c : token)
      if (!IsHex(c)) return std::string(which) + " holds \"" + ShortText(token) + "\", which is not hex";
    if (token.size() % 2) return std::string(which) + " has an odd number of hex digits: " + ShortText(token);
    if (token.size() != 2) return std::string(which) + " must be byte pairs separated by spaces: " + ShortText(token);
    out.push_back(static_cast<uint8_t>(HexValue(token[0]) * 16 + HexValue(token[1])));
    i = end;
  }
  if (out.empty()) return std::string(which) + " has no bytes";
  return "";
}

}  // namespace

// Regions are walked in table order and addresses upward, which is the order ReadModText demands
// of the file.
Mod MakeMod(const Snapshot& base, const Snapshot& edited, int* outside) {
  Mod mod;
  for (const MemoryRegion& r : MemoryRegions)
    for (int a = r.first; a <= r.last; ++a)
      if (Peek(base, a) != Peek(edited, a)) mod.bytes.push_back({a, Peek(base, a), Peek(edited, a)});
  if (outside) {
    // Counts over the whole snapshot; taking off the listed bytes leaves the changes that no
    // region covers and the mod lacks. With 12 differing and 10 listed, `outside` gets 2.
    int differing = 0;
    for (size_t i = 0; i < base.size(); ++i) differing += base[i] != edited[i];
    *outside = differing - static_cast<int>(mod.bytes.size());
  }
  return mod;
}

// A line break inside a title would start a new line of the file and be parsed as something else,
// so breaks become spaces.
std::string ModLine(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return std::string(Trim(line));
}

// Cleans each line, then drops blank lines at both ends and keeps those between: lines "", "a",
// "", "b", "" give "a", a blank line and "b". Text of blank lines alone gives an empty string.
std::string ModDescription(std::string_view text) {
  std::vector<std::string> lines;
  while (true) {
    const size_t newline = text.find('\n');
    lines.push_back(ModLine(text.substr(0, newline)));
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
  size_t first = 0, end = lines.size();
  while (first < end && lines[first].empty()) ++first;
  while (end > first && lines[end - 1].empty()) --end;
  std::string joined;
  for (size_t i = first; i < end; ++i) joined += (i > first ? "\n" : "") + lines[i];
  return joined;
}

std::string WriteModText(const Mod& mod) {
  // The check line has to come second, the one place where ReadModText accepts it.
  std::string out = std::string(ModFirstLine) + "\n" + ModCheckLine(mod.bytes) + "\n";
  if (const std::string title = ModLine(mod.title); !title.empty()) out += "title: " + title + "\n";
  if (const std::string author = ModLine(mod.author); !author.empty()) out += "author: " + author + "\n";
  // One line of the description a line of the file, blank ones kept between.
  const std::string description = ModDescription(mod.description);
  if (std::string_view rest = description; !rest.empty())
    while (true) {
      const size_t newline = rest.find('\n');
      const std::string_view line = rest.substr(0, newline);
      out += line.empty() ? "description:\n" : "description: " + std::string(line) + "\n";
      if (newline == std::string_view::npos) break;
      rest.remove_prefix(newline + 1);
    }
  int region = -1;
  for (size_t i = 0; i < mod.bytes.size();) {
    // Each address must lie in a region, since the result indexes MemoryRegions. The bytes must
    // also come grouped by region, or a header would repeat and the reader refuse it.
    const int r = RegionIndex(mod.bytes[i].address);
    if (r != region) {
      out += "\n[" + std::string(MemoryRegions[r].name) + "]\n";
      region = r;
    }
    // A run: consecutive addresses in the region, at most a line's worth.
    size_t end = i + 1;
    // Addresses 10, 11, 12 and 14 make two runs, 10..12 and 14. A run also stops at the region's
    // end, even if the next region starts right there, because the reader refuses a line that
    // crosses it.
    while (end < mod.bytes.size() && end - i < ModBytesPerLine && mod.bytes[end].address == mod.bytes[end - 1].address + 1 &&
           MemoryRegions[r].Holds(mod.bytes[end].address))
      ++end;
    std::string before, after;
    for (size_t k = i; k < end; ++k) {
      if (k > i) {
        before += ' ';
        after += ' ';
      }
      before += Hex(mod.bytes[k].before, 2);
      after += Hex(mod.bytes[k].after, 2);
    }
    out += Hex(mod.bytes[i].address, 4) + ": " + before + " -> " + after + "\n";
    i = end;
  }
  return out;
}

std::string ModCheckLine(const std::vector<ModByte>& bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  for (const ModByte& b : bytes) {
    // A change at 1234 from 05 to 0A feeds 12 34 05 0A. The title, author and description are not
    // covered, so editing them by hand keeps the check line valid.
    const Bytef four[4] = {static_cast<Bytef>(b.address >> 8), static_cast<Bytef>(b.address & 0xFF), b.before, b.after};
    crc = crc32(crc, four, 4);
  }
  // Hex has room for seven digits and a terminator, so the eight digits go out in two halves.
  return "check: " + std::to_string(bytes.size()) + (bytes.size() == 1 ? " byte" : " bytes") + ", CRC-32 " +
         Hex(static_cast<int>(crc >> 16), 4) + Hex(static_cast<int>(crc & 0xFFFF), 4);
}

std::string ModRead::Message() const { return line > 0 ? "line " + std::to_string(line) + ": " + reason : reason; }

ModRead ReadModText(std::span<const uint8_t> text) {
  ModRead read;
  // Empties the mod as well, so a refused read does not hand back the changes parsed before the
  // bad line.
  auto refuse = [&](int line, std::string reason) {
    read.mod = {};
    read.line = line;
    read.reason = std::move(reason);
    return read;
  };
  if (text.size() > MaxModFileSize) return refuse(0, "the file is over 1 MiB, too large for a mod");
  if (const long bad = BadUtf8At(text); bad >= 0) {
    int line = 1;
    for (long i = 0; i < bad; ++i) line += text[i] == '\n';
    return refuse(line, "the text is not UTF-8");
  }
  std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
  // A UTF-8 byte order mark would otherwise keep the first line from matching.
  if (all.starts_with("\xEF\xBB\xBF")) all.remove_prefix(3);

  std::bitset<0x10000> seen;
  int region = -1, lastAddress = -1, number = 0;
  bool sawFirst = false;
  std::string checkLine;  // as the file gives it; empty for a mod made before the line
  std::vector<uint8_t> before, after;
  std::string description;  // its lines as given
  // The second condition runs the loop once for an empty text, which is then refused for its first
  // line instead of passing as an empty mod.
  while (!all.empty() || !sawFirst) {
    const size_t newline = all.find('\n');
    const std::string_view raw = all.substr(0, newline);
    all.remove_prefix(newline == std::string_view::npos ? all.size() : newline + 1);
    ++number;
    const std::string_view line = Trim(raw);
    if (!sawFirst) {
      sawFirst = true;
      // The prefix is tested apart from the version, so a mod of another version gets a different
      // reason than a file that is no mod.
      if (line.starts_with("fuzelon-mod ")) {
        if (line != ModFirstLine)
          return refuse(number, "unknown mod version \"" + ShortText(line.substr(12)) + "\"; this editor reads version 1");
        continue;
      }
      return refuse(number, "not a mod file: the first line must be \"" + std::string(ModFirstLine) + "\"");
    }
    // Kept as it stands and compared after the loop, when all changes are known.
    if (number == 2 && line.starts_with("check:")) {
      checkLine = std::string(line);
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    if (line.starts_with("check:")) return refuse(number, "the check line must come right after the first line");
    if (line.starts_with("title:") || line.starts_with("author:") || line.starts_with("description:")) {
      if (region >= 0) return refuse(number, "the title, author and description come before the first region");
      // The three keywords differ in their first letter, so that letter is enough from here on.
      if (line.front() == 'd') {
        // Repeated description lines add up, blank ones included; ModDescription trims them
        // together after the loop.
        description += std::string(line.substr(12)) + "\n";
        continue;
      }
      const bool title = line.front() == 't';
      std::string& field = title ? read.mod.title : read.mod.author;
      if (!field.empty()) return refuse(number, std::string(title ? "a second title" : "a second author"));
      field = ModLine(line.substr(title ? 6 : 7));
      continue;
    }
    if (line.front() == '[') {
      // A lone "[" fails here too, so the line has at least two characters when the name is cut
      // out of it.
      if (line.back() != ']') return refuse(number, "a region line must end with \"]\"");
      const std::string_view name = line.substr(1, line.size() - 2);
      int found = -1;
      for (size_t r = 0; r < MemoryRegions.size(); ++r)
        if (name == MemoryRegions[r].name) found = static_cast<int>(r);
      if (found < 0) return refuse(number, "unknown region [" + ShortText(name) + "]");
      if (found <= region)
        return refuse(number, "region [" + std::string(name) + "] out of order: regions come once each, in the table's order");
      region = found;
      // Addresses have to rise within a region, not from one region to the next.
      lastAddress = -1;
      continue;
    }
    // ADDR: OLD -> NEW
    if (line.size() < 5 || line[4] != ':')
      return refuse(number, "malformed line: expected \"ADDR: OLD -> NEW\", a region line or a comment");
    int address = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = line[k];
      // Stricter than IsHex, which also lets the byte values be lower case.
      if (!(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'F'))
        return refuse(number, "the address must be 4 upper-case hex digits: " + ShortText(line.substr(0, 4)));
      address = address * 16 + HexValue(c);
    }
    const std::string_view rest = line.substr(5);
    // Takes the first arrow; a second one lands in the NEW part and is refused there as not hex.
    const size_t arrow = rest.find("->");
    if (arrow == std::string_view::npos) return refuse(number, "malformed line: no \"->\" between OLD and NEW");
    if (std::string reason = ReadBytes(rest.substr(0, arrow), before, "OLD"); !reason.empty()) return refuse(number, reason);
    if (std::string reason = ReadBytes(rest.substr(arrow + 2), after, "NEW"); !reason.empty()) return refuse(number, reason);
    if (before.size() != after.size())
      return refuse(number, "OLD has " + std::to_string(before.size()) + " bytes and NEW " + std::to_string(after.size()));
    if (before.size() > static_cast<size_t>(ModBytesPerLine))
      return refuse(number, "more than " + std::to_string(ModBytesPerLine) + " bytes on a line");
    // Has to come before the table is indexed, as region is still -1 until a region line is read.
    if (region < 0) return refuse(number, "a change before any region line");
    const MemoryRegion& r = MemoryRegions[region];
    const int last = address + static_cast<int>(before.size()) - 1;
    if (!r.Holds(address)) return refuse(number, Hex(address, 4) + " is outside [" + r.name + "] (" + Hex(r.first, 4) + ".." + Hex(r.last, 4) + ")");
    // A region is one unbroken span, so testing both ends covers the run. It must precede the use
    // of `seen`: four bytes from FFFE would end at 10001, past the bitset.
    if (!r.Holds(last)) return refuse(number, "the run from " + Hex(address, 4) + " crosses the end of [" + r.name + "] at " + Hex(r.last, 4));
    for (int a = address; a <= last; ++a)
      if (seen[a]) return refuse(number, "address " + Hex(a, 4) + " is given twice");
    // Tested after the duplicates, so a repeated address is reported as given twice and not as out
    // of order.
    if (address < lastAddress) return refuse(number, "addresses must rise: " + Hex(address, 4) + " comes after " + Hex(lastAddress, 4));
    for (size_t k = 0; k < before.size(); ++k) {
      seen[address + k] = true;
      read.mod.bytes.push_back({address + static_cast<int>(k), before[k], after[k]});
    }
    lastAddress = last;
  }
  read.mod.description = ModDescription(description);
  read.mod.checked = !checkLine.empty();
  if (read.mod.checked && checkLine != ModCheckLine(read.mod.bytes))
    return refuse(2, "the mod is cut short or damaged: its check line is \"" + checkLine +
                         "\", but the changes read give \"" + ModCheckLine(read.mod.bytes) + "\"");
  return read;
}

std::string ModCheck::Message() const {
  if (fit != Fit::Mismatch) return "";
  std::string text = std::to_string(mismatchCount) + (mismatchCount == 1 ? " byte does" : " bytes do") +
                     " not hold what the mod expects:";
  for (const ModByte& m : mismatches) {
    text += '\n';
    // In this list `after` is the byte found in the snapshot, as CheckMod stores it, not the mod's
    // new value.
    text += Hex(m.address, 4) + ": expected " + Hex(m.before, 2) + ", found " + Hex(m.after, 2);
  }
  if (mismatchCount > static_cast<int>(mismatches.size()))
    text += "\n... and " + std::to_string(mismatchCount - static_cast<int>(mismatches.size())) + " more";
  return text;
}

ModCheck CheckMod(const Mod& mod, const Snapshot& image, bool reverse) {
  ModCheck check;
  if (mod.bytes.empty()) {
    check.fit = ModCheck::Fit::Empty;
    return check;
  }
  // Being done outranks a mismatch: with a change 10 -> 20 and an image holding 20, the byte
  // counts as a mismatch, yet the mod is already applied. A mismatch in turn outranks a levels
  // refusal.
  bool done = true;
  for (const ModByte& b : mod.bytes) {
    // In reverse the roles swap: `from` is what the image should hold now and `to` what patching
    // would store.
    const uint8_t from = reverse ? b.after : b.before, to = reverse ? b.before : b.after;
    const uint8_t found = Peek(image, b.address);
    done = done && found == to;
    // A platform's position byte that turns into ListEnd would end its list early. The place asked
    // about is column 15, row 15, which packs to 0xFF; the first refusal is kept.
    if (check.refusal.empty() && to == ListEnd && from != ListEnd)
      if (const PlatformPosition p = PlatformPositionAt(b.address); p.pattern)
        check.refusal = PlatformPlaceRefusal(p.pattern, p.platform, 15, 15);
    if (found == from) continue;
    // The list stops at ModMismatchesShown while the count goes on, which gives Message its "and
    // more" line.
    if (check.mismatches.size() < static_cast<size_t>(ModMismatchesShown)) check.mismatches.push_back({b.address, from, found});
    ++check.mismatchCount;
  }
  // Bytes whose OLD and NEW agree cannot tell applied from not. Taken back,
  // every byte holding what the reverse writes means it was never applied.
  if (done) check.fit = reverse ? ModCheck::Fit::NotApplied : ModCheck::Fit::AlreadyApplied;
  else if (check.mismatchCount) check.fit = ModCheck::Fit::Mismatch;
  else if (!check.refusal.empty()) check.fit = ModCheck::Fit::BreaksLevels;
  return check;
}

Report ModCheckReport(const ModCheck& check, const std::string& file) {
  // Applies is the one case that leaves the switch and reports Done.
  switch (check.fit) {
    case ModCheck::Fit::Applies: break;
    case ModCheck::Fit::AlreadyApplied: return {Outcome::ModAlreadyApplied, file, {}};
    case ModCheck::Fit::NotApplied: return {Outcome::ModNotApplied, file, {}};
    case ModCheck::Fit::Empty: return {Outcome::ModEmpty, file, {}};
    case ModCheck::Fit::Mismatch: return {Outcome::ModMismatch, file, check.Message()};
    case ModCheck::Fit::BreaksLevels: return {Outcome::ModBreaksLevels, file, check.refusal};
  }
  return {Outcome::Done, file, {}};
}

// In lists from MakeMod or ReadModText an address occurs once, so the order of the writes does not
// matter.
void PatchMod(const Mod& mod, Snapshot& image, bool reverse) {
  for (const ModByte& b : mod.bytes) Poke(image, b.address, reverse ? b.before : b.after);
}

std::string WritePokText(const Mod& mod, const std::string& trainer) {
  std::string out;
  if (!mod.bytes.empty()) {
    std::string name = trainer;
    // The name has to stay on its own line, or its remainder would be taken for another entry.
    for (char& c : name)
      if (c == '\n' || c == '\r') c = ' ';
    out += "N" + name + "\n";
    for (size_t i = 0; i < mod.bytes.size(); ++i) {
      const ModByte& b = mod.bytes[i];
      // The last change gets Z and those before it M, so three changes give M, M, Z. Address, new
      // value and old value are decimal here, unlike in the mod text.
      out += (i + 1 == mod.bytes.size() ? "Z 8 " : "M 8 ") + std::to_string(b.address) + " " + std::to_string(b.after) +
             " " + std::to_string(b.before) + "\n";
    }
  }
  out += "Y\n";
  return out;
}

}  // namespace fuzelon

#include "image/file_io.h"

namespace fuzelon {

Report ReadModFile(const std::string& path, Mod& mod) {
  Report report;
  report.file = path;
  // One byte past the limit tells a file that is over it.
  const ReadResult read = ReadFilePrefix(path, MaxModFileSize + 1);
  if (!read.ok) {
    report.outcome = Outcome::ModUnreadable;
    report.reason = read.error;
    return report;
  }
  ModRead parsed = ReadModText(read.bytes);
  if (!parsed.Ok()) {
    report.outcome = Outcome::ModRefused;
    report.reason = parsed.Message();
    return report;
  }
  // Assigned on success alone, so after a failure the caller's mod is as it was.
  mod = std::move(parsed.mod);
  return report;
}

}  // namespace fuzelon
