// SPDX-License-Identifier: GPL-3.0-or-later
// The font and the graphics as files: .ch8 bytes, two-colour sheets, and
// what is refused.
#include "gfx/graphics_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actions/graphics_actions.h"
#include "resources/builtin_image.h"
#include "tests/model/known_font.h"

namespace fuzelon {
namespace {

// Turns the font and the graphics of a memory image into file bytes and two-colour sheets and
// back, and compares both directions with the image's bytes. The conversions run first on bare
// images, where known bytes must turn up at worked-out pixels. Raw coloured pixels then go through
// the check that either makes a sheet of them or refuses them. Last, the same kinds of data go
// through a session's actions, where an accepted import must leave one undo step and a refused one
// none.
TEST(FontFiles, Ch8IsTheFontBytesAndItsSizeIsChecked) {
  auto work = std::make_unique<Snapshot>(BuiltInImage());
  const std::vector<uint8_t> bytes = FontFileBytes(*work);
  ASSERT_EQ(bytes.size(), 768u);
  // This form of std::equal reads as many image bytes as the vector holds, so the size is asserted
  // first.
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), At(*work, 0x8FFA)));
  // The sizes lie on both sides of 768. A file that is too long is reported as holding more than
  // 768 bytes, without its real size.
  const struct {
    size_t size;
    const char* says;
  } refused[] = {{0, "holds 0 bytes"}, {767, "holds 767 bytes"}, {769, "holds more than 768 bytes"},
                 {2048, "holds more than 768 bytes"}};
  for (const auto& k : refused) {
    // The bytes are all zero here and in the accepted case below, so only the length decides.
    const Report r = CheckCh8(std::vector<uint8_t>(k.size), "f.ch8");
    EXPECT_EQ(r.outcome, Outcome::FontRefused) << k.size;
    EXPECT_NE(MessageFor(r).text.find(k.says), std::string::npos) << MessageFor(r).text;
  }
  EXPECT_TRUE(CheckCh8(std::vector<uint8_t>(768), "f.ch8").Ok());
}

// Character i at column i mod 16, row i div 16 of the sheet, bit 7 left;
// the sheet reads back to the same bytes.
TEST(FontFiles, FontSheetPlacesEachCharacterAndReadsBack) {
  auto work = std::make_unique<Snapshot>(BuiltInImage());
  const std::vector<uint8_t> font = KnownFont();
  WriteFont(font, *work);
  const Sheet sheet = FontSheet(*work);
  ASSERT_EQ(sheet.width, 128);
  ASSERT_EQ(sheet.height, 48);
  // '!' (code 33, character 1): top line 0x01, its rightmost pixel.
  EXPECT_TRUE(sheet.At(15, 0));
  // Pixel 14 is bit 1 of 0x01, which is clear; a mirrored byte would light pixel 8 instead.
  EXPECT_FALSE(sheet.At(14, 0));
  // Code 127 (character 95): column 15, row 5; line 1 is 17 + 95 = 0x70.
  EXPECT_TRUE(sheet.At(8 * 15 + 1, 8 * 5 + 1));
  // 0x70 is 01110000 in binary, so x 120 (bit 7) is paper and x 121 (bit 6) is ink.
  EXPECT_FALSE(sheet.At(8 * 15 + 0, 8 * 5 + 1));
  EXPECT_EQ(FontFromSheet(sheet), font);
}

TEST(GraphicsFiles, SheetHoldsEveryGraphicAndTheTilesAndReadsBack) {
  auto work = std::make_unique<Snapshot>(BuiltInImage());
  // The factor 7 is odd, so 256 neighbouring addresses hold 256 different values and a misplaced
  // byte is likely to show.
  for (int a = SidePanelGraphics; a < PlatformTiles + 96; ++a) Poke(*work, a, static_cast<uint8_t>(a * 7 + 3));
  const Sheet sheet = GraphicsSheet(*work);
  ASSERT_EQ(sheet.width, 176);
  ASSERT_EQ(sheet.height, 40);
  const struct {
    int x, y, address;
    uint8_t mask;
  } pixels[] = {
      {0, 0, 0x7800, 0x80},         {47, 7, 0x782F, 0x01},        {48, 0, 0x7830, 0x80},
      {0, 8, 0x7860, 0x80},         {47, 39, 0x791F, 0x01},       {48 + 9, 8 + 2, 0x7920 + 13, 0x40},
      {96 + 47, 39, 0x7A9F, 0x01},  {144, 0, 0x7AA0, 0x80},       {144 + 3, 19, 0x7AE8 + 1, 0x10},
      {175, 23, 0x7AFF, 0x01},
  };
  for (const auto& p : pixels)
    EXPECT_EQ(sheet.At(p.x, p.y), (Peek(*work, p.address) & p.mask) != 0) << p.x << "," << p.y;
  // The room the sheet leaves free is paper.
  EXPECT_FALSE(sheet.At(100, 2));
  EXPECT_FALSE(sheet.At(150, 30));

  // The sheet goes into a fresh image, which the pattern poked above can reach only through the
  // pixels.
  auto other = std::make_unique<Snapshot>(BuiltInImage());
  WriteGraphicsSheet(sheet, *other);
  // The counter is an int because a 16-bit one would wrap after 0xFFFF and the loop would not end.
  for (int a = RamStart; a <= 0xFFFF; ++a) {
    const bool graphic = a >= SidePanelGraphics && a < PlatformTiles + 96;
    ASSERT_EQ(Peek(*other, a), graphic ? Peek(*work, a) : Peek(BuiltInImage(), a)) << std::hex << a;
  }
}

TEST(SheetPictures, TwoColoursMakeASheetAndAnythingElseIsRefused) {
  // The top byte is the opacity: in the cases below 0x7F still counts as transparent and 0x80 as
  // opaque.
  const uint32_t dark = 0xFF102030, light = 0xFFE0E0C0;
  const struct {
    const char* what;
    std::vector<uint32_t> pixels;
    int w, h;
    bool ok;
    std::vector<bool> ink;
    const char* says;
  } cases[] = {
      {"two colours, dark is ink", {dark, light, light, dark}, 2, 2, true, {true, false, false, true}, ""},
      {"either order", {light, dark, dark, dark}, 2, 2, true, {false, true, true, true}, ""},
      {"all light is paper", {light, light, light, light}, 2, 2, true, {false, false, false, false}, ""},
      {"all dark is ink", {dark, dark, dark, dark}, 2, 2, true, {true, true, true, true}, ""},
      {"three colours", {dark, light, 0xFF808080, dark}, 2, 2, false, {}, "more than two colours"},
      // A transparent pixel is paper whatever its colour, so white ink on
      // nothing is ink where it is white; the opaque pixels are one ink.
      {"white ink on transparent paper", {0xFFFFFFFF, 0x00000000, 0x00FFFFFF, 0xFFFFFFFF}, 2, 2, true,
       {true, false, false, true}, ""},
      {"dark ink on transparent paper", {0x00FFFFFF, dark, 0x7F102030, 0x00000000}, 2, 2, true,
       {false, true, false, false}, ""},
      {"all transparent is paper", {0, 0x00FFFFFF, 0x10808080, 0}, 2, 2, true, {false, false, false, false}, ""},
      {"two inks and transparency", {0xFF808080, 0x00808080, dark, 0xFF808080}, 2, 2, false, {}, "more than two colours"},
      // Opaque colours that differ in transparency alone are equally light.
      {"equally light, two", {0xFF808080, 0x80808080, 0x80808080, 0xFF808080}, 2, 2, false, {}, "equally light"},
      {"too narrow", {dark, light}, 1, 2, false, {}, "The picture is 1 x 2 pixels; the sheet is 2 x 2."},
      {"too tall", {dark, light, dark, light, dark, light}, 2, 3, false, {}, "is 2 x 3 pixels"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Sheet sheet;
    const Report r = SheetFromPixels(k.pixels, k.w, k.h, 2, 2, Outcome::GraphicsRefused, "g.png", sheet);
    // A wrong verdict ends the test here, before the sheet or the message is compared.
    ASSERT_EQ(r.Ok(), k.ok) << MessageFor(r).text;
    if (k.ok)
      EXPECT_EQ(sheet.ink, k.ink);
    else
      EXPECT_NE(MessageFor(r).text.find(k.says), std::string::npos) << MessageFor(r).text;
  }
}

// Each import is one step that undoes exactly; a wrong size changes nothing.
TEST(GraphicsFileActions, ImportsAreOneStepAndRefusalsChangeNothing) {
  auto s = std::make_unique<Session>();
  actions::Start(*s, BuiltInImage());
  // This is a copy, so it keeps the starting image while the session's own image changes.
  const Snapshot before = s->Doc.Game.WorkImage;
  EXPECT_EQ(actions::ImportFont(*s, std::vector<uint8_t>(700), "short.ch8").report.outcome, Outcome::FontRefused);
  Sheet small{10, 10, std::vector<bool>(100)};
  EXPECT_EQ(actions::ImportGraphics(*s, small, "g.png").report.outcome, Outcome::GraphicsRefused);
  EXPECT_EQ(s->Doc.Game.WorkImage, before);
  EXPECT_EQ(s->Doc.UndoCount(), 0u);

  const std::vector<uint8_t> font = KnownFont();
  EXPECT_TRUE(actions::ImportFont(*s, font, "known.ch8").report.Ok());
  EXPECT_EQ(s->Doc.UndoLabel(), "Import Font");
  EXPECT_EQ(FontFileBytes(s->Doc.Game.WorkImage), font);
  // With each pixel flipped, each graphics byte must come back as its complement.
  Sheet inverted = GraphicsSheet(before);
  inverted.ink.flip();
  EXPECT_TRUE(actions::ImportGraphics(*s, inverted, "g.png").report.Ok());
  EXPECT_EQ(s->Doc.UndoLabel(), "Import Graphics");
  EXPECT_EQ(s->Doc.UndoCount(), 2u);
  // The ~ operator works on an int: without the cast 0x0F would give -16, not 0xF0, and the
  // comparison would fail.
  for (int a = SidePanelGraphics; a < PlatformTiles + 96; ++a)
    ASSERT_EQ(Peek(s->Doc.Game.WorkImage, a), static_cast<uint8_t>(~Peek(before, a))) << std::hex << a;
  // The steps come off newest first: the graphics, then the font.
  actions::Undo(*s);
  actions::Undo(*s);
  EXPECT_EQ(s->Doc.Game.WorkImage, before);
}

}  // namespace
}  // namespace fuzelon
