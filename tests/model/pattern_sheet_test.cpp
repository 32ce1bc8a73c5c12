// SPDX-License-Identifier: GPL-3.0-or-later
// The twelve patterns' sheet: each picture is the main view's own render of
// its pattern, the labels lie outside the pictures, and the sheet depends
// on the game alone.
#include "level/pattern_sheet.h"

#include <gtest/gtest.h>

#include <memory>

#include "level/main_view.h"
#include "resources/builtin_image.h"
#include "tests/model/sheet_cut.h"

namespace fuzelon {
namespace {

class PatternSheetTest : public ::testing::Test {
 protected:
  void SetUp() override { StartUp(game_, BuiltInImage()); }

  // What the main view shows of pattern p over screen s, spawn markers off,
  // from a redraw scratch of its own.
  Bitmap32 MainViewRender(int screen, int pattern) const {
    auto scratch = std::make_unique<ScreenScratch>();
    Bitmap32 dib(ScreenWidth, ScreenHeight);
    RedrawMainView(game_, *scratch, dib, {screen, pattern, false});
    return dib;
  }


  GameImage game_;
};

TEST_F(PatternSheetTest, EachPictureIsTheMainViewsRenderOfItsPatternAndNothingElseIsDrawnButLabels) {
  PatternSheet sheet;
  for (int screen : {1, 2, 5}) {
    const Bitmap32& picture = sheet.Draw(game_, screen);
    ASSERT_EQ(picture.Width(), PatternSheetWidth);
    ASSERT_EQ(picture.Height(), PatternSheetHeight);
    Bitmap32 tiled(PatternSheetWidth, PatternSheetHeight);
    tiled.Fill(PatternSheetPaper);
    for (int p = 1; p <= PatternCount; ++p) {
      const Bitmap32 render = MainViewRender(screen, p);
      EXPECT_TRUE(test::CutPattern(picture, p) == render) << "screen " << screen << ", pattern " << p;
      const PatternPlace at = PatternPicturePlace(p);
      for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) tiled.SetPixel(at.x + x, at.y + y, render.Pixel(x, y));
    }
    // Outside the pictures only the labels' ink differs from the paper,
    // and only in each label's strip right above its picture.
    int ink[PatternCount + 1] = {};
    for (int y = 0; y < PatternSheetHeight; ++y)
      for (int x = 0; x < PatternSheetWidth; ++x) {
        if (picture.Pixel(x, y) == tiled.Pixel(x, y)) continue;
        ASSERT_EQ(picture.Pixel(x, y), PatternSheetInk) << x << "," << y;
        const int p = PatternAtSheet(x, y);
        ASSERT_NE(p, 0) << x << "," << y;
        const PatternPlace at = PatternPicturePlace(p);
        ASSERT_LT(y, at.y - PatternLabelGap) << "ink touching the picture of pattern " << p;
        ASSERT_GE(y, at.y - PatternLabelGap - PatternLabelHeight);
        ++ink[p];
      }
    for (int p = 1; p <= PatternCount; ++p) EXPECT_GT(ink[p], 0) << "pattern " << p << " has no label";
    EXPECT_NE(ink[1], ink[12]);  // "Pattern 1" and "Pattern 12" are different words
  }
  // The patterns' own pictures differ (pattern 10 shares pattern 1's bombs
  // but has no platforms of its own), so no picture was put in twice.
  const Bitmap32& picture = sheet.Draw(game_, 1);
  for (int p = 2; p <= PatternCount; ++p)
    EXPECT_FALSE(test::CutPattern(picture, p) == test::CutPattern(picture, p - 1)) << p;
}

TEST_F(PatternSheetTest, AnEditShowsInItsPatternsPictureAlone) {
  PatternSheet sheet;
  const Bitmap32 before = sheet.Draw(game_, 3);
  game_.BombTable[BombSlot(7)] = 0x44;  // pattern 7's first bomb moved
  const Bitmap32& after = sheet.Draw(game_, 3);
  for (int p = 1; p <= PatternCount; ++p)
    EXPECT_EQ(test::CutPattern(after, p) == test::CutPattern(before, p), p != 7) << "pattern " << p;
}

TEST_F(PatternSheetTest, TheSheetDependsOnTheGameAloneNotOnTheSheetDrawnBefore) {
  // Screen 4's stream made to run into the end of the store: the decode
  // keeps whatever its buffer held where the stream stops.
  PokeWord(game_.WorkImage, ScreenPointerTable + 2 * 3, StoreOffsetBase + StoreSize - 2);
  PatternSheet used;
  used.Draw(game_, 1);
  const Bitmap32 afterAnother = used.Draw(game_, 4);
  PatternSheet fresh;
  EXPECT_TRUE(afterAnother == fresh.Draw(game_, 4));
  EXPECT_TRUE(test::CutPattern(afterAnother, 5) == MainViewRender(4, 5));
}

TEST_F(PatternSheetTest, APointFindsThePatternWhosePictureOrLabelHoldsIt) {
  for (int p = 1; p <= PatternCount; ++p) {
    const PatternPlace at = PatternPicturePlace(p);
    const int labelTop = at.y - PatternLabelGap - PatternLabelHeight;
    struct Case {
      int x, y, pattern;
    } cases[] = {
        {at.x, at.y, p},                                    // the picture's corners
        {at.x + ScreenWidth - 1, at.y + ScreenHeight - 1, p},
        {at.x + 10, labelTop, p},                           // its label
        {at.x - 1, at.y + 50, 0},                           // left of it: margin or gap
        {at.x + ScreenWidth, at.y + 50, 0},
        {at.x + 50, at.y + ScreenHeight, 0},                // below it
        {at.x + 50, labelTop - 1, 0},                       // above its label
    };
    for (const Case& c : cases) EXPECT_EQ(PatternAtSheet(c.x, c.y), c.pattern) << p << ": " << c.x << "," << c.y;
  }
  EXPECT_EQ(PatternAtSheet(-1, -1), 0);
  EXPECT_EQ(PatternAtSheet(PatternSheetWidth, PatternSheetHeight), 0);
  // Row by row, left to right, as the pattern list counts them.
  EXPECT_LT(PatternPicturePlace(1).x, PatternPicturePlace(4).x);
  EXPECT_EQ(PatternPicturePlace(1).y, PatternPicturePlace(4).y);
  EXPECT_LT(PatternPicturePlace(4).y, PatternPicturePlace(5).y);
  EXPECT_EQ(PatternPicturePlace(12).x + ScreenWidth + PatternSheetMargin, PatternSheetWidth);
  EXPECT_EQ(PatternPicturePlace(12).y + ScreenHeight + PatternSheetMargin, PatternSheetHeight);
}

}  // namespace
}  // namespace fuzelon
