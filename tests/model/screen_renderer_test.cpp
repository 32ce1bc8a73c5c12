// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "display/screen_renderer.h"

namespace fuzelon {
namespace {

TEST(ScreenTables, FollowTheInterleavedLineOrder) {
  for (int y = 0; y < 8; ++y) EXPECT_EQ(LineTable[y], 256 * y);
  EXPECT_EQ(LineTable[8], 32);
  EXPECT_EQ(LineTable[64], 2048);
  EXPECT_EQ(LineTable[191], 6112);
  EXPECT_EQ(AttrTable[0], 6144);
  EXPECT_EQ(AttrTable[256], 6144);
  EXPECT_EQ(AttrTable[32], 6176);
  EXPECT_EQ(AttrTable[6143], 6911);
}

// Pixels run left to right from bit 7 of the value, as 0xRRGGBB.
struct PlotCase {
  uint8_t value, attribute;
  uint32_t pixels[8];
};

// Attribute 0x0A is ink 2 on paper 1, so 0x81 gives red at both ends and blue between; bit 6, set
// in 0x47, selects the bright colours.
TEST(PlotByte, DrawsInkAndPaperOfTheCell) {
  const PlotCase cases[] = {
      {0xF0, 0x47, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0}},
      {0xF0, 0xC7, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0}},  // FLASH ignored
      {0x00, 0x38, {0xC5C7C5, 0xC5C7C5, 0xC5C7C5, 0xC5C7C5, 0xC5C7C5, 0xC5C7C5, 0xC5C7C5, 0xC5C7C5}},
      {0x81, 0x0A, {0xCA0000, 0x0000CA, 0x0000CA, 0x0000CA, 0x0000CA, 0x0000CA, 0x0000CA, 0xCA0000}},
  };
  for (const PlotCase& c : cases) {
    ScreenMemory screen{};
    Bitmap32 dib(ScreenWidth, ScreenHeight);
    const int y = 100, column = 7, n = LineTable[y] + column;
    screen[AttrTable[n]] = c.attribute;
    // The bitmap in `screen` stays zero, so the ink pixels can only come from the value passed in;
    // the attribute is read from memory.
    PlotByte(screen, dib, column, y, n, c.value);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(dib.Pixel(8 * column + i, y), c.pixels[i]) << int(c.value) << " " << i;
  }
}

TEST(RenderScreen, OneAttributeColoursExactlyItsCell) {
  Snapshot work{};
  Poke(work, ScreenAddress + ScreenBitmapSize + 32 * 5 + 9, 0x56);  // row 5, column 9: bright yellow on red
  // 0xAA sets every even x. The other cells keep attribute 0, black on black, so their set bits
  // must not show.
  std::fill_n(At(work, ScreenAddress), ScreenBitmapSize, 0xAA);
  Bitmap32 dib(ScreenWidth, ScreenHeight);
  // A colour no cell uses, so a pixel that RenderScreen skips fails the comparison.
  dib.Fill(0x123456);
  RenderScreen(work, dib);
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) {
      const bool inCell = x / 8 == 9 && y / 8 == 5;
      const bool ink = (x % 2) == 0;
      const uint32_t expected = inCell ? (ink ? 0xFFFF00u : 0xFF0000u) : 0u;
      ASSERT_EQ(dib.Pixel(x, y), expected) << x << "," << y;
    }
  // Line 0 is the top row.
  std::fill_n(At(work, ScreenAddress), ScreenBitmapSize, 0);
  std::fill_n(At(work, ScreenAddress + ScreenBitmapSize), 768, 0x38);
  Poke(work, ScreenAddress + LineTable[0], 0x80);
  RenderScreen(work, dib);
  EXPECT_EQ(dib.Pixel(0, 0), 0u);
  EXPECT_EQ(dib.Pixel(0, 1), 0xC5C7C5u);
}

// The exact bilinear value of a channel, pixel centres aligned.
double Reference(const Bitmap32& source, double sx, double sy, int shift) {
  auto clampTo = [](double v, int size) { return std::clamp(v, 0.0, double(size - 1)); };
  // Clamping comes before the split into whole and fraction: a position of -0.25 would otherwise
  // give a negative weight and extrapolate beyond the edge.
  sx = clampTo(sx, source.Width());
  sy = clampTo(sy, source.Height());
  const int x0 = int(sx), y0 = int(sy);
  // On the last column or row the neighbour is the pixel itself, which keeps the reads inside the
  // bitmap.
  const int x1 = std::min(x0 + 1, source.Width() - 1), y1 = std::min(y0 + 1, source.Height() - 1);
  const double fx = sx - x0, fy = sy - y0;
  auto c = [&](int x, int y) { return double((source.Pixel(x, y) >> shift) & 0xFF); };
  return (c(x0, y0) * (1 - fx) + c(x1, y0) * fx) * (1 - fy) + (c(x0, y1) * (1 - fx) + c(x1, y1) * fx) * fy;
}

TEST(BilinearCopy, StaysWithinOneLevelOfTheExactBlend) {
  // The fixed seed makes a failure repeatable.
  std::mt19937 rng(7);
  Bitmap32 source(ScreenWidth, ScreenHeight);
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) source.SetPixel(x, y, SpectrumPalette[rng() % 16]);
  // The sizes cover doubling, shrinking, an unscaled copy, and shrinking one way while stretching
  // the other.
  for (auto [w, h] : {std::pair{512, 384}, {100, 100}, {100, 101}, {256, 192}, {37, 500}}) {
    Bitmap32 target(w, h);
    BilinearCopy(source, target);
    double worst = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int shift : {0, 8, 16}) {
          const double sx = (x + 0.5) * ScreenWidth / w - 0.5, sy = (y + 0.5) * ScreenHeight / h - 0.5;
          const double exact = Reference(source, sx, sy, shift);
          worst = std::max(worst, std::abs(exact - double((target.Pixel(x, y) >> shift) & 0xFF)));
        }
    EXPECT_LE(worst, 1.0) << w << "x" << h;
    EXPECT_EQ(target.Pixel(0, 0) >> 24, 0u);
  }
  Bitmap32 empty;
  BilinearCopy(source, empty);  // an empty target is left alone
  EXPECT_TRUE(empty.Empty());
}

// The doubling has its own path; any colours, any source size, and a top
// byte that is not a channel must not leak into the picture.
TEST(BilinearCopy, DoublingAndOddSizesKeepToTheExactBlend) {
  std::mt19937 rng(11);
  // Three cases are exact doublings. From a 1x1 source every neighbour is the same pixel, so the
  // target must be one flat colour.
  const std::array<int, 4> cases[] = {{7, 3, 14, 6}, {1, 1, 2, 2}, {1, 1, 3, 5}, {33, 17, 66, 34}, {33, 17, 100, 101}};
  for (auto [sw, sh, w, h] : cases) {
    Bitmap32 source(sw, sh);
    // All 32 random bits are stored, so the top byte is usually not zero.
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x) source.SetPixel(x, y, static_cast<uint32_t>(rng()));
    Bitmap32 target(w, h);
    BilinearCopy(source, target);
    double worst = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        ASSERT_EQ(target.Pixel(x, y) >> 24, 0u) << sw << "x" << sh << " to " << w << "x" << h;
        for (int shift : {0, 8, 16}) {
          // For 7 to 14 wide, x = 0 maps to -0.25, clamped to 0, x = 1 to 0.25, and x = 13 to
          // 6.25, clamped to 6.
          const double sx = (x + 0.5) * sw / w - 0.5, sy = (y + 0.5) * sh / h - 0.5;
          const double got = (target.Pixel(x, y) >> shift) & 0xFF;
          worst = std::max(worst, std::abs(Reference(source, sx, sy, shift) - got));
        }
      }
    EXPECT_LE(worst, 1.0) << sw << "x" << sh << " to " << w << "x" << h;
  }
}

}  // namespace
}  // namespace fuzelon
