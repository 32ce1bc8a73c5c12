// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a font or graphics sheet (Import Font, Import Graphics and
// fuzelon-tool), as a PNG or as the pixels it holds: the PNG reader and the
// two-colour rule, transparent pixels being paper. A refusal says why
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

namespace {

// The pixels of a picture as the reader hands them on, without the PNG a
// mutation would nearly always break: up to four colours (alpha included),
// then a colour index per pixel, the indices repeating to fill the picture,
// which is one pixel narrower when the top bit of the count says so.
Report FromPixels(fuzz::Reader& in, int width, int height, Outcome refused, Sheet& sheet) {
  const uint8_t count = in.U8();
  std::vector<uint32_t> colours(1 + count % 4);
  for (uint32_t& c : colours) c = static_cast<uint32_t>(in.I32());
  if (count & 0x80) --width;
  const std::vector<uint8_t> picks = in.Rest();
  std::vector<uint32_t> argb(static_cast<size_t>(width) * height, colours[0]);
  for (size_t i = 0; !picks.empty() && i < argb.size(); ++i) argb[i] = colours[picks[i % picks.size()] % colours.size()];
  return SheetFromPixels(argb, width, height, width + ((count & 0x80) ? 1 : 0), height, refused, "fuzz.png", sheet);
}

// The two images agree outside regions a and b (a not after b in memory).
bool SameOutside(const Snapshot& x, const Snapshot& y, const MemoryRegion& a, const MemoryRegion& b) {
  const auto same = [&](int from, int to) {
    return from >= to || std::equal(x.begin() + from, x.begin() + to, y.begin() + from);
  };
  return same(0, ImageOffset(a.first)) && same(ImageOffset(a.last) + 1, ImageOffset(b.first)) &&
         same(ImageOffset(b.last) + 1, SnapshotSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the sheet, the font's or the graphics', and
  // whether the rest is a PNG or pixels.
  const bool font = data[0] & 1, asPng = !(data[0] & 2);
  const int width = font ? FontSheetWidth : GraphicsSheetWidth, height = font ? FontSheetHeight : GraphicsSheetHeight;
  const Outcome refused = font ? Outcome::FontRefused : Outcome::GraphicsRefused;
  Sheet sheet;
  fuzz::Reader in(data + 1, size - 1);
  const Report read = asPng ? ReadSheetBytes({data + 1, size - 1}, "fuzz.png", width, height, refused, sheet)
                          : FromPixels(in, width, height, refused, sheet);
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
    FUZZ_CHECK(SameOutside(*work, builtIn, Region(RegionId::Font), Region(RegionId::Font)), "the font wrote elsewhere");
    FUZZ_CHECK(FontSheet(*work).ink == sheet.ink, "the font does not give its sheet back");
  } else {
    WriteGraphicsSheet(sheet, *work);
    FUZZ_CHECK(SameOutside(*work, builtIn, Region(RegionId::PanelGraphics), Region(RegionId::PlatformTiles)),
               "the graphics wrote elsewhere");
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
