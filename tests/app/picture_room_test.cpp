// SPDX-License-Identifier: GPL-3.0-or-later
// Photographs kept to the room a screen has fill it: with the other screens
// kept, whenever all the detail does not fit, the block takes at least 90 %
// of the room. The photographs are Debian's wallpaper packages, measured
// where they are installed (apt-get install mate-backgrounds ukui-wallpapers).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <string>

#include "app/picture_file.h"
#include "tests/model/picture_samples.h"

using namespace fuzelon;

namespace {

constexpr const char* Photographs[] = {
    "/usr/share/backgrounds/mate/nature/LadyBird.jpg",     "/usr/share/backgrounds/mate/nature/Garden.jpg",
    "/usr/share/backgrounds/mate/nature/FreshFlower.jpg",  "/usr/share/backgrounds/mate/nature/YellowFlower.jpg",
    "/usr/share/backgrounds/mate/nature/TwoWings.jpg",     "/usr/share/backgrounds/mate/nature/GreenMeadow.jpg",
    "/usr/share/backgrounds/mate/nature/Storm.jpg",        "/usr/share/backgrounds/mate/nature/Dune.jpg",
    "/usr/share/backgrounds/mate/abstract/Elephants.jpg",  "/usr/share/backgrounds/goldfish.png",
    "/usr/share/backgrounds/city.png",                     "/usr/share/backgrounds/calla.png",
    "/usr/share/backgrounds/desert.png",
};

TEST(PictureRoom, PhotographsFillNineTenthsOfTheRoom) {
  const std::vector<picture_samples::RoomCase> rooms = picture_samples::RoomCases();
  int measured = 0;
  for (const char* path : Photographs) {
    if (!QFileInfo::exists(path)) continue;
    SourcePicture source;
    ASSERT_TRUE(ReadPictureFile(path, source).Ok()) << path;
    auto pixels = std::make_unique<PicturePixels>();
    FrameForConversion(source, ConversionOptions{}, *pixels);
    ++measured;
    for (const picture_samples::RoomCase& room : rooms) {
      const Conversion c = ConvertForScreen(*pixels, ConversionOptions{}, room.game, 2, true);
      std::printf("  %-50s room %5d: %5d bytes, step %d\n", path, room.room, c.fit.blockSize,
                  StepOfDetail(c.used.detail));
      ASSERT_TRUE(c.fit.KeepsOtherScreens()) << path << ", room " << room.room;
      EXPECT_LE(c.conversions, MaxConversions) << path;
      if (c.used.detail == 0) continue;  // all the detail fits
      EXPECT_GE(c.fit.blockSize, 0.9 * room.room) << path << ", room " << room.room;
    }
  }
  if (measured == 0) GTEST_SKIP() << "no photographs installed (apt-get install mate-backgrounds ukui-wallpapers)";
}

}  // namespace
