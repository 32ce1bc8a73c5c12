// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a font or graphics sheet (Import Font, Import Graphics and
// fuzelon-tool): the PNG reader and the two-colour rule. A refusal says why
// and leaves the sheet alone; a sheet that reads is of the size asked,
// written into the built-in game changes only its own region, and written
// back as a PNG reads as the same sheet.
#include <memory>

#include "app/picture_file.h"
#include "fuzz_support.h"
#include "gfx/graphics_files.h"
#include "image/memory_map.h"
#include "resources/builtin_image.h"

using namespace fuzelon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the sheet: the font's or the graphics'.
  const bool font = data[0] & 1;
  const int width = font ? FontSheetWidth : GraphicsSheetWidth, height = font ? FontSheetHeight : GraphicsSheetHeight;
  const Outcome refused = font ? Outcome::FontRefused : Outcome::GraphicsRefused;
  Sheet sheet;
  const Report read = ReadSheetBytes({data + 1, size - 1}, "fuzz.png", width, height, refused, sheet);
  if (!read.Ok()) {
    FUZZ_CHECK(read.outcome == refused && !read.reason.empty(), "a refusal without its reason");
    FUZZ_CHECK(sheet.ink.empty(), "a refusal filled the sheet");
    return 0;
  }
  FUZZ_CHECK(sheet.width == width && sheet.height == height &&
                 sheet.ink.size() == static_cast<size_t>(width) * height,
             "a sheet of %d x %d", sheet.width, sheet.height);

  static const Snapshot& builtIn = BuiltInImage();
  auto work = std::make_unique<Snapshot>(builtIn);
  if (font) {
    WriteFont(FontFromSheet(sheet), *work);
    for (int a = RamStart; a <= 0xFFFF; ++a)
      if (a < FontAddress || a >= FontAddress + FontSize)
        FUZZ_CHECK(Peek(*work, a) == Peek(builtIn, a), "the font wrote 0x%04X", a);
    FUZZ_CHECK(FontSheet(*work).ink == sheet.ink, "the font does not give its sheet back");
  } else {
    WriteGraphicsSheet(sheet, *work);
    for (int a = RamStart; a <= 0xFFFF; ++a)
      if (!Region(RegionId::PanelGraphics).Holds(a) && !Region(RegionId::PlatformTiles).Holds(a))
        FUZZ_CHECK(Peek(*work, a) == Peek(builtIn, a), "the graphics wrote 0x%04X", a);
    // Every pixel a graphic takes from the sheet is the sheet's.
    const Sheet shown = GraphicsSheet(*work);
    for (const SheetPlace& p : GraphicsSheetPlaces)
      for (int r = 0; r < EditorInfo(p.id).rows; ++r)
        for (int c = 0; c < EditorColumns(p.id); ++c)
          FUZZ_CHECK(shown.At(p.x + c, p.y + r) == sheet.At(p.x + c, p.y + r), "%s pixel %d,%d is not the sheet's",
                     EditorInfo(p.id).control, c, r);
  }
  // Written as the exports write it, the sheet reads back the same.
  const std::vector<uint8_t> png = EncodePng(SheetPicture(sheet));
  Sheet again;
  const Report back = ReadSheetBytes(png, "again.png", width, height, refused, again);
  FUZZ_CHECK(back.Ok(), "an exported sheet is refused: %s", back.reason.c_str());
  FUZZ_CHECK(again.ink == sheet.ink, "an exported sheet reads otherwise");
  return 0;
}
