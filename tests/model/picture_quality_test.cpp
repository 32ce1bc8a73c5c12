// SPDX-License-Identifier: GPL-3.0-or-later
// How close conversions come to their pictures, against a usual method, and
// how far the detail ladder goes to fit a room. The pictures are made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "display/screen_renderer.h"
#include "picture/conversion.h"
#include "picture_samples.h"
#include "resources/builtin_image.h"
#include "store_fixture.h"

namespace fuzelon {
namespace {

using namespace picture_samples;

// Ours must have at most 0.6 times the usual method's error over the set, and
// be better on each picture.
TEST(PictureQuality, BeatsTheUsualMethodByFarInBlurredOkLab) {
  double ours = 0, usual = 0;
  for (const NamedPicture& p : Pictures) {
    const auto picture = p.make();
    ScreenMemory converted;
    ConvertPicture(*picture, ConversionOptions{}, converted);
    const double a = ConversionError(*picture, converted);
    const double b = ConversionError(*picture, UsualConversion(*picture));
    std::printf("  %-10s ours %.4f  usual %.4f  ratio %.2f\n", p.name, a, b, a / b);
    EXPECT_LT(a, b) << p.name;
    ours += a;
    usual += b;
  }
  std::printf("  the set: ours %.4f  usual %.4f  ratio %.2f\n", ours, usual, ours / usual);
  EXPECT_LE(ours, 0.6 * usual);
}

// Colour survives at the scale the eye judges it: after a blur of sigma 3
// pixels the colour error (OKLab's a and b over the coloured pixels) is no
// worse than the usual method's on each picture, and the colourfulness kept
// is within 0.75..1.25: a brown dog neither turns grey nor glows.
TEST(PictureQuality, KeepsTheColoursAtTheScaleTheEyeSeesThem) {
  for (const NamedPicture& p : Pictures) {
    const auto picture = p.make();
    ScreenMemory converted;
    ConvertPicture(*picture, ConversionOptions{}, converted);
    const ColourMeasures ours = MeasureColour(*picture, converted);
    const ColourMeasures usual = MeasureColour(*picture, UsualConversion(*picture));
    std::printf("  %-10s colour error ours %.4f usual %.4f  colourfulness ours %.3f usual %.3f\n", p.name,
                ours.colourError, usual.colourError, ours.colourfulness, usual.colourfulness);
    EXPECT_LE(ours.colourError, usual.colourError) << p.name;
    ASSERT_FALSE(std::isnan(ours.colourfulness)) << p.name << ": too few coloured pixels to judge";
    EXPECT_GE(ours.colourfulness, 0.75) << p.name;
    EXPECT_LE(ours.colourfulness, 1.25) << p.name;
  }
}

// The measures themselves: a picture against itself has no colour error and
// keeps all its colourfulness; a white copy keeps almost none, and its colour error
// is about the picture's own chroma.
TEST(PictureQuality, TheColourMeasuresMeasureColour) {
  const auto fur = Fur();
  ScreenMemory grey{}, red{};
  for (int a = ScreenBitmapSize; a < ScreenSize; ++a) grey[a] = 0x38, red[a] = 0x12;  // white paper; red paper
  const ColourMeasures g = MeasureColour(*fur, grey), r = MeasureColour(*fur, red);
  EXPECT_LT(g.colourfulness, 0.1);  // the normal white is a little green
  EXPECT_GT(r.colourfulness, 1.5);
  EXPECT_GT(g.colourError, 0.04);
  // A picture that is its own conversion: the screen of red cells.
  auto flat = std::make_unique<PicturePixels>();
  flat->fill(SpectrumPalette[2]);
  const ColourMeasures same = MeasureColour(*flat, red);
  EXPECT_NEAR(same.colourError, 0, 1e-9);
  EXPECT_NEAR(same.colourfulness, 1, 1e-9);
}

// ---- The detail ladder ----

GameImage BuiltInGame() {
  GameImage game;
  StartUp(game, BuiltInImage());
  return game;
}

// Each rung gives up detail for bytes: no rung is much larger than the one
// above it, and the lowest is a fraction of the top; between two rungs the
// steps fall row by row: no step much larger than the one above it, none
// smaller by more than a quarter of the way between the rungs. The figures per rung (block size / error) are printed.
TEST(PictureLadder, EachRungTradesDetailForBytes) {
  const GameImage game = BuiltInGame();
  for (const NamedPicture& p : Pictures) {
    const auto picture = p.make();
    std::printf("  %-10s", p.name);
    ConversionOptions options;
    ConversionCache cache;  // the pair scores, worked out once per picture
    std::array<int, LadderRungs> size{};
    for (int r = 0; r < LadderRungs; ++r) {
      options.detail = r * StepsPerRung;
      ScreenMemory converted;
      ConvertPicture(*picture, options, converted, &cache);
      size[r] = AnswerFit(game, 2, converted).blockSize;
      std::printf(" %d:%d/%.3f", r, size[r], ConversionError(*picture, converted));
      if (r > 0) {
        EXPECT_LE(size[r], size[r - 1] * 5 / 4 + 16) << p.name << ", rung " << r;
      }
    }
    std::printf("\n");
    EXPECT_LT(size[LadderRungs - 1], size[0] / 10) << p.name;
    // The steps from the top rung to the next, and from the third to the fourth.
    for (int r : {0, 3}) {
      int above = size[r];
      for (int j = 1; j <= StepsPerRung; ++j) {
        options.detail = r * StepsPerRung + j;
        ScreenMemory converted;
        ConvertPicture(*picture, options, converted, &cache);
        const int bytes = AnswerFit(game, 2, converted).blockSize;
        EXPECT_LE(bytes, above + 32) << p.name << ", step " << options.detail;
        EXPECT_GE(bytes, above - 64 - (size[r] - size[r + 1]) / 4)
            << p.name << ", step " << options.detail;
        above = bytes;
      }
      EXPECT_EQ(above, size[r + 1]) << p.name << ": the last step is the rung below";
    }
  }
}

// Screen 2 of the built-in game has a room of 1,521 bytes, which no picture
// here fits with error diffusion; the ladder gets each into it, and the
// result is what ConvertPicture makes at the detail it reports.
TEST(PictureLadder, FitsScreenTwosOwnRoomWithinTenConversions) {
  const GameImage game = BuiltInGame();
  ASSERT_EQ(ScreenRoom(game, 2), 1521);
  for (const NamedPicture& p : Pictures) {
    const auto picture = p.make();
    const Conversion c = ConvertForScreen(*picture, ConversionOptions{}, game, 2, true);
    std::printf("  %-10s %d conversions, detail %d, %d bytes\n", p.name, c.conversions, c.used.detail,
                c.fit.blockSize);
    EXPECT_TRUE(c.fit.KeepsOtherScreens()) << p.name;
    EXPECT_LE(c.conversions, MaxConversions) << p.name;
    EXPECT_GT(c.used.detail, 0) << p.name;
    EXPECT_EQ(c.fit.Text(true).rfind("Compressed: ", 0), 0u) << c.fit.Text(true);
    ScreenMemory again;
    ConvertPicture(*picture, c.used, again);
    EXPECT_EQ(again, c.screen) << p.name;
    EXPECT_EQ(AnswerFit(game, 2, again).blockSize, c.fit.blockSize) << p.name;
  }
}

// With the other screens kept, the default fills the room it has: over a
// table of rooms for screen 2, whenever all the detail does not fit, the
// block takes at least 90 % of the room.
TEST(PictureLadder, TheDefaultUsesNineTenthsOfTheRoom) {
  for (const NamedPicture& p : Pictures) {
    const auto picture = p.make();
    for (const RoomCase& room : RoomCases()) {
      const Conversion c = ConvertForScreen(*picture, ConversionOptions{}, room.game, 2, true);
      std::printf("  %-10s room %5d: %5d bytes, step %d, %d conversions\n", p.name, room.room, c.fit.blockSize,
                  StepOfDetail(c.used.detail), c.conversions);
      ASSERT_TRUE(c.fit.KeepsOtherScreens()) << p.name << ", room " << room.room;
      EXPECT_LE(c.conversions, MaxConversions) << p.name;
      if (c.used.detail == 0) continue;  // all the detail fits
      EXPECT_GE(c.fit.blockSize, 0.9 * room.room) << p.name << ", room " << room.room;
      EXPECT_LE(c.fit.blockSize, room.room);
      // The step above does not fit: the search stopped at the highest.
      ConversionOptions above;
      above.detail = c.used.detail - 1;
      ScreenMemory converted;
      ConvertPicture(*picture, above, converted);
      EXPECT_FALSE(AnswerFit(room.game, 2, converted).KeepsOtherScreens()) << p.name << ", room " << room.room;
    }
  }
}

// With the least room a screen keeps (a block whose bytes are all equal) in
// a store with no free room, even flat cells do not fit: the last rung comes
// back with its answer.
TEST(PictureLadder, ARoomTooSmallForFlatCellsIsAnswered) {
  std::array<PackedPicture, 6> pictures{};
  std::array<int, 6> spare{};
  for (int s = 1; s <= ScreenCount; ++s)
    pictures[s] = testing::ExactBlockPicture(s == 2 ? SmallestBlock : s == 4 ? StoreSize - SmallestBlock - 3 * 2000 : 2000);
  const GameImage game = testing::LoadedGame(testing::MakeStoreImage(pictures, spare));
  ASSERT_EQ(ScreenRoom(game, 2), SmallestBlock);

  const auto picture = Landscape();
  const Conversion c = ConvertForScreen(*picture, ConversionOptions{}, game, 2, true);
  EXPECT_FALSE(c.fit.KeepsOtherScreens());
  EXPECT_EQ(c.used.detail, LowestDetail);
  EXPECT_LE(c.conversions, MaxConversions);
  ASSERT_LT(c.fit.blockSize, 1000);  // written without a separator below
  EXPECT_EQ(c.fit.Text(true), "Too detailed: " + std::to_string(c.fit.blockSize) + " bytes; at most 93 fit");

  // Without the own room only, one conversion at the options as given.
  const Conversion once = ConvertForScreen(*picture, ConversionOptions{}, game, 2, false);
  EXPECT_EQ(once.conversions, 1);
  EXPECT_EQ(once.used.detail, 0);
}

}  // namespace
}  // namespace fuzelon
