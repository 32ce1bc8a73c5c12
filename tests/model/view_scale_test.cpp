// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "actions/zoom_actions.h"
#include "display/view_scale.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

// Odd sizes and a random picture: every target pixel is the source pixel
// it lies over, for each factor; the target's memory is kept when the size is.
TEST(ScaleCrisp, EveryPixelBecomesOneSquareOfItsColour) {
  std::mt19937 random(7);
  for (const auto& [w, h] : {std::pair{1, 1}, {3, 5}, {7, 2}, {256, 192}}) {
    Bitmap32 source(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) source.SetPixel(x, y, random() & 0xFFFFFF);
    for (int factor : {1, 2, 3, 8}) {
      SCOPED_TRACE(testing::Message() << w << " x " << h << " at " << factor);
      Bitmap32 target(1, 1);
      ScaleCrisp(source, target, factor);
      ASSERT_EQ(target.Width(), w * factor);
      ASSERT_EQ(target.Height(), h * factor);
      int wrong = 0;
      for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x) wrong += target.Pixel(x, y) != source.Pixel(x / factor, y / factor);
      EXPECT_EQ(wrong, 0);
      const uint32_t* kept = target.Data();
      ScaleCrisp(source, target, factor);
      EXPECT_EQ(target.Data(), kept);
    }
  }
  Bitmap32 source(2, 2), target;
  source.Fill(0x123456);
  ScaleCrisp(source, target, 0);  // taken as 1
  EXPECT_EQ(target, source);
  ScaleCrisp(Bitmap32(), target, 4);
  EXPECT_TRUE(target.Empty());
}

// Whole device pixels: the nearest, at least one, at the usual desktop scales.
TEST(DeviceScale, IsTheNearestWholeNumberOfDevicePixels) {
  struct Case {
    int zoom;
    double ratio;
    int device;
  } cases[] = {{1, 1.0, 1}, {2, 1.0, 2}, {8, 1.0, 8}, {1, 1.25, 1}, {2, 1.25, 3}, {3, 1.25, 4}, {1, 1.5, 2},
               {2, 1.5, 3},  {3, 1.5, 5},  {8, 1.5, 12}, {1, 2.0, 2},  {4, 2.0, 8},  {1, 0.4, 1},  {2, 0.0, 2}};
  for (const Case& c : cases) EXPECT_EQ(DeviceScale(c.zoom, c.ratio), c.device) << c.zoom << " at " << c.ratio;
}

// The zoom steps stay within 1 x..8 x, say what they did, and never touch the game.
TEST(ZoomActions, StepWithinTheRangeAndLeaveTheGameAlone) {
  Session s;
  (void)actions::Start(s, BuiltInImage());
  const Snapshot before = s.Doc.SaveBytes();
  EXPECT_EQ(s.Zoom, ViewZoom{});
  EXPECT_TRUE(s.Zoom.Smoothed());
  ActionResult r = actions::ZoomIn(s);
  EXPECT_EQ(s.Zoom.zoom, 3);
  EXPECT_EQ(r.note, "Zoom 3 x");
  EXPECT_TRUE(r.view.Runs(RedrawStep::Overlay));
  EXPECT_FALSE(s.Zoom.Smoothed());
  for (int k = 0; k < 10; ++k) (void)actions::ZoomIn(s);
  EXPECT_EQ(s.Zoom.zoom, MaxZoom);
  r = actions::ZoomIn(s);
  EXPECT_TRUE(r.note.empty());
  EXPECT_FALSE(r.view.Any());
  for (int k = 0; k < 10; ++k) (void)actions::ZoomOut(s);
  EXPECT_EQ(s.Zoom.zoom, MinZoom);
  EXPECT_EQ(actions::ActualSize(s).note, "Zoom 2 x (actual size, smooth)");
  EXPECT_EQ(actions::SwitchSmoothView(s).note, "Smooth View off");
  EXPECT_EQ(actions::ZoomTo(s, 5).note, "Zoom 5 x");
  EXPECT_EQ(actions::SwitchSmoothView(s).note, "Smooth View on: it smooths the view at 2 x only");
  EXPECT_EQ(actions::ZoomTo(s, 99).note, "Zoom 8 x");
  EXPECT_EQ(s.Doc.SaveBytes(), before);
  EXPECT_EQ(s.Doc.UndoCount(), 0u);
}

}  // namespace
}  // namespace fuzelon
