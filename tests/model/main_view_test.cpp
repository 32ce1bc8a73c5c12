// SPDX-License-Identifier: GPL-3.0-or-later
// The redraw requests and the sequence that runs them.
#include "level/main_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "display/screen_renderer.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

constexpr RedrawStep Steps[] = {RedrawStep::Thumbnails, RedrawStep::Decode, RedrawStep::Overlay,
                                RedrawStep::EnemyPictures};

// Every request there is: each subset of the steps.
std::vector<ViewRedraw> AllRequests() {
  std::vector<ViewRedraw> all;
  for (int mask = 0; mask < 16; ++mask) {
    ViewRedraw r;
    for (int i = 0; i < 4; ++i)
      if (mask & (1 << i)) r |= Steps[i];
    all.push_back(r);
  }
  return all;
}

TEST(ViewRedraw, CombiningTwoRequestsNeverLosesAStepEitherNeeded) {
  for (ViewRedraw a : AllRequests())
    for (ViewRedraw b : AllRequests()) {
      EXPECT_EQ(a | b, b | a);
      for (RedrawStep step : Steps)
        EXPECT_EQ((a | b).Runs(step), a.Runs(step) || b.Runs(step)) << static_cast<int>(step);
    }
  // A spawn drag's redraw skips the decode; joined with a full one it must not.
  EXPECT_TRUE((ViewRedraw::SpawnOverlay | ViewRedraw::Full).Runs(RedrawStep::Decode));
  EXPECT_TRUE((ViewRedraw::Full | ViewRedraw::SpawnOverlay).Runs(RedrawStep::EnemyPictures));
}

TEST(ViewRedraw, AStepRunsTheStepsThatFinishItsWork) {
  const struct {
    ViewRedraw request;
    bool thumbnails, decode, overlay, pictures;
  } cases[] = {
      {ViewRedraw::None, false, false, false, false},
      {ViewRedraw::Overlay, false, false, true, false},
      {ViewRedraw::Full, false, true, true, false},
      {ViewRedraw::SpawnOverlay, false, false, true, true},
      {RedrawStep::EnemyPictures, false, false, false, true},
      // Thumbnails leave screen 5 decoded: the view is decoded and drawn again.
      {RedrawStep::Thumbnails, true, true, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.request.Runs(RedrawStep::Thumbnails), c.thumbnails);
    EXPECT_EQ(c.request.Runs(RedrawStep::Decode), c.decode);
    EXPECT_EQ(c.request.Runs(RedrawStep::Overlay), c.overlay);
    EXPECT_EQ(c.request.Runs(RedrawStep::EnemyPictures), c.pictures);
  }
}

class RunRedrawTest : public ::testing::Test {
 protected:
  void SetUp() override { StartUp(*game, BuiltInImage()); }
  void Run(ViewRedraw redraw, ViewSelection view) {
    RunRedraw(*game, scratch, dib, {&thumbnails[0], &thumbnails[1], &thumbnails[2], &thumbnails[3], &thumbnails[4]}, view,
              redraw);
  }
  std::unique_ptr<GameImage> game = std::make_unique<GameImage>();
  ScreenScratch scratch;
  Bitmap32 dib{ScreenWidth, ScreenHeight};
  std::array<Bitmap32, ScreenCount> thumbnails{Bitmap32(100, 100), Bitmap32(100, 100), Bitmap32(100, 101),
                                               Bitmap32(100, 100), Bitmap32(100, 100)};
};

TEST_F(RunRedrawTest, AnOverlayRedrawRendersTheScreenMemoryAsItIsAndAFullOneDecodesFirst) {
  Run(ViewRedraw::Full, {2, 1, false});
  // A byte of the side panel's column 31 is never covered by an overlay.
  const int cell = LineTable[100] + 31;
  ScreenMemory& screen = scratch.Screen;
  const uint8_t decoded = screen[cell];
  screen[cell] = static_cast<uint8_t>(~decoded);
  screen[AttrTable[cell]] = 0x07;  // white ink on black paper
  Run(ViewRedraw::Overlay, {2, 1, false});
  for (int x = 0; x < 8; ++x)
    EXPECT_EQ(dib.Pixel(248 + x, 100), (~decoded & (0x80 >> x)) ? SpectrumPalette[7] : SpectrumPalette[0]) << x;
  Run(ViewRedraw::Full, {2, 1, false});
  EXPECT_EQ(screen[cell], decoded);
  // The game's own screen memory stays the snapshot's.
  EXPECT_EQ(game->WorkImage, BuiltInImage());
}

TEST_F(RunRedrawTest, SpawnMarkersAreDrawnWhileShownAndOnlyAtTheSpawnPoints) {
  Run(ViewRedraw::Full, {1, 1, false});
  const Bitmap32 without = dib;
  Run(ViewRedraw::Full, {1, 1, true});
  // The markers are 16 x 16 from two pixels left of each spawn point.
  int changed = 0;
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) {
      if (dib.Pixel(x, y) == without.Pixel(x, y)) continue;
      ++changed;
      bool inMarker = false;
      for (int k = 0; k < EnemyCounts[1]; ++k) {
        const int X = Peek(game->WorkImage, SpawnListAddresses[1] + 2 * k);
        const int Y = Peek(game->WorkImage, SpawnListAddresses[1] + 2 * k + 1);
        inMarker |= x >= X - 2 && x < X + 14 && y >= Y && y < Y + 16;
      }
      EXPECT_TRUE(inMarker) << x << "," << y;
    }
  EXPECT_GT(changed, 0);
}

TEST_F(RunRedrawTest, ThumbnailsLeaveTheMainViewOnTheCurrentScreen) {
  Run(ViewRedraw::Full, {2, 3, false});
  const Bitmap32 screen2 = dib;
  Run(ViewRedraw::Full, {5, 3, false});
  const Bitmap32 screen5 = dib;
  ASSERT_NE(screen2.Pixel(250, 20), screen5.Pixel(250, 20));  // the side panels differ in colour

  Run(RedrawStep::Thumbnails, {2, 3, false});
  EXPECT_TRUE(std::equal(dib.Data(), dib.Data() + ScreenWidth * ScreenHeight, screen2.Data()));
  // Each thumbnail shows its own screen: the side panel's colour differs from screen to screen.
  for (int s = 1; s < ScreenCount; ++s) EXPECT_NE(thumbnails[s - 1].Pixel(97, 10), thumbnails[s].Pixel(97, 10)) << s;
}

}  // namespace
}  // namespace fuzelon
