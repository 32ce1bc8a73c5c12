// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/graphics_files.h"

#include <algorithm>

#include "image/file_io.h"
#include "image/memory_map.h"

namespace fuzelon {

namespace {

// Converts the font and the panel graphics between a game snapshot and two outside forms: the raw
// 768 font bytes and a sheet of one bool per pixel. Outward, FontSheet or GraphicsSheet builds a
// sheet and SheetPicture colours it. Inward, SheetFromPixels turns a picture into a sheet, which
// FontFromSheet packs into bytes for WriteFont or WriteGraphicsSheet puts straight into the
// snapshot. The reading and checking steps return a Report with the reason for a refusal, whereas
// the two snapshot writers silently ignore input of the wrong size.
constexpr int FontSheetColumns = FontSheetWidth / 8;

// The places hold only graphics at fixed addresses, so no state is needed.
const GraphicsEditor NoFontWindow{};

Sheet Blank(int width, int height) { return {width, height, std::vector<bool>(static_cast<size_t>(width) * height)}; }

// Relative brightness, enough to tell the darker of two colours.
int Luma(uint32_t argb) {
  // The weights add up to 1000, so white gives 255000 and 0x808080 gives 128000. Alpha plays no
  // part.
  return 299 * ((argb >> 16) & 0xFF) + 587 * ((argb >> 8) & 0xFF) + 114 * (argb & 0xFF);
}

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

std::vector<uint8_t> FontFileBytes(const Snapshot& work) {
  return {At(work, FontAddress), At(work, FontAddress) + FontSize};
}

Report CheckCh8(std::span<const uint8_t> bytes, const std::string& name) {
  if (bytes.size() == Ch8Size) return {Outcome::Done, name, {}};
  // ReadCh8File passes on at most 769 bytes, so the true length of a longer file isn't known here.
  const std::string size = bytes.size() > Ch8Size ? "more than 768" : std::to_string(bytes.size());
  return {Outcome::FontRefused, name,
          "It holds " + size + " bytes; a .ch8 font is 768 bytes: 96 characters of 8 bytes, codes 32 to 127."};
}

Report ReadCh8File(const std::string& path, std::vector<uint8_t>& font) {
  // One byte more than a font tells a longer file without reading it all.
  ReadResult read = ReadFilePrefix(path, Ch8Size + 1);
  if (!read.ok) return {Outcome::FontUnreadable, path, read.error};
  const Report check = CheckCh8(read.bytes, path);
  // The caller's font is replaced only once the check has passed; after a failed read or a refusal
  // it keeps its old content.
  if (check.Ok()) font = std::move(read.bytes);
  return check;
}

void WriteFont(std::span<const uint8_t> font, Snapshot& work) {
  if (font.size() == Ch8Size) std::copy(font.begin(), font.end(), At(work, FontAddress));
}

Sheet FontSheet(const Snapshot& work) {
  Sheet sheet = Blank(FontSheetWidth, FontSheetHeight);
  for (int i = 0; i < FontCharacters; ++i)
    for (int j = 0; j < 8; ++j) {
      const uint8_t v = Peek(work, FontAddress + 8 * i + j);
      // Character 33, for example, lies in column 1 of row 2, so its top line starts at x = 8, y =
      // 16.
      const int x = 8 * (i % FontSheetColumns), y = 8 * (i / FontSheetColumns) + j;
      for (int b = 0; b < 8; ++b) sheet.ink[static_cast<size_t>(y) * sheet.width + x + b] = (v & (0x80 >> b)) != 0;
    }
  return sheet;
}

// The inverse of FontSheet, with the same cell arithmetic. Sheet::At checks no bounds, so the
// sheet must be 128 x 48.
std::vector<uint8_t> FontFromSheet(const Sheet& sheet) {
  std::vector<uint8_t> font(FontSize);
  for (int i = 0; i < FontCharacters; ++i)
    for (int j = 0; j < 8; ++j) {
      const int x = 8 * (i % FontSheetColumns), y = 8 * (i / FontSheetColumns) + j;
      uint8_t v = 0;
      for (int b = 0; b < 8; ++b)
        if (sheet.At(x + b, y)) v |= static_cast<uint8_t>(0x80 >> b);
      font[static_cast<size_t>(8 * i + j)] = v;
    }
  return font;
}

Sheet GraphicsSheet(const Snapshot& work) {
  Sheet sheet = Blank(GraphicsSheetWidth, GraphicsSheetHeight);
  for (const SheetPlace& p : GraphicsSheetPlaces)
    for (int r = 0; r < EditorInfo(p.id).rows; ++r)
      for (int c = 0; c < EditorColumns(p.id); ++c)
        sheet.ink[static_cast<size_t>(p.y + r) * sheet.width + p.x + c] = EditorPixel(NoFontWindow, work, p.id, c, r);
  return sheet;
}

void WriteGraphicsSheet(const Sheet& sheet, Snapshot& work) {
  if (sheet.width != GraphicsSheetWidth || sheet.height != GraphicsSheetHeight) return;
  // Only the listed places are read, so ink in the gaps between them, such as x 96 to 143 in the
  // top eight rows, is dropped.
  for (const SheetPlace& p : GraphicsSheetPlaces)
    for (int r = 0; r < EditorInfo(p.id).rows; ++r)
      for (int c = 0; c < EditorColumns(p.id); ++c)
        SetEditorPixel(NoFontWindow, work, p.id, c, r, sheet.At(p.x + c, p.y + r));
}

Report SheetFromPixels(std::span<const uint32_t> argb, int width, int height, int wantWidth, int wantHeight,
                       Outcome outcome, const std::string& name, Sheet& sheet) {
  if (width != wantWidth || height != wantHeight || argb.size() != static_cast<size_t>(width) * height)
    return {outcome, name, "The picture is " + Size(width, height) + " pixels; the sheet is " +
                               Size(wantWidth, wantHeight) + "."};
  // A transparent pixel is paper whatever its colour (a sheet may be ink on
  // nothing); the opaque pixels are then all ink, of one colour.
  auto transparent = [](uint32_t c) { return (c >> 24) < 0x80; };
  const bool anyTransparent = std::any_of(argb.begin(), argb.end(), transparent);
  uint32_t colours[2] = {};
  int count = 0;
  for (uint32_t c : argb) {
    if (anyTransparent && transparent(c)) continue;
    if (count > 0 && c == colours[0]) continue;
    if (count > 1 && c == colours[1]) continue;
    // Transparency takes the place of paper, so it leaves room for one opaque colour instead of
    // two. Colours are compared with their alpha, so 0xFF000000 and 0xFE000000 count as different.
    if (count == (anyTransparent ? 1 : 2))
      return {outcome, name, "The picture has more than two colours; a sheet has two, ink dark and paper light."};
    colours[count++] = c;
  }
  uint32_t ink = colours[0];
  if (anyTransparent) {
    sheet = Blank(width, height);
    for (size_t i = 0; i < argb.size(); ++i) sheet.ink[i] = count > 0 && !transparent(argb[i]);
    return {Outcome::Done, name, {}};
  }
  if (count == 2) {
    // This also catches two colours that differ in alpha alone.
    if (Luma(colours[0]) == Luma(colours[1]))
      return {outcome, name, "Its two colours are equally light, so neither can be told as the ink (dark)."};
    ink = Luma(colours[0]) < Luma(colours[1]) ? colours[0] : colours[1];
  } else if (count == 1 && Luma(ink) >= Luma(0x808080)) {
    // Flipping every bit gives a value that no pixel has, so the comparison below finds no ink.
    // 0x808080 itself already counts as light.
    ink = ~ink;  // a light picture of one colour: no ink at all
  }
  // Every refusal has returned by now, so a refused picture leaves the caller's sheet untouched.
  sheet = Blank(width, height);
  for (size_t i = 0; i < argb.size(); ++i) sheet.ink[i] = argb[i] == ink;
  return {Outcome::Done, name, {}};
}

Bitmap32 SheetPicture(const Sheet& sheet) {
  Bitmap32 picture(sheet.width, sheet.height);
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x) picture.SetPixel(x, y, sheet.At(x, y) ? SheetInk : SheetPaper);
  return picture;
}

}  // namespace fuzelon
