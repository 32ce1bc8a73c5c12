// SPDX-License-Identifier: GPL-3.0-or-later
// Framing a picture, converting it into a screen's bytes, and the answer of
// where it fits. The pictures are made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "display/screen_renderer.h"
#include "image/outcome.h"
#include "picture/conversion.h"
#include "picture_samples.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

constexpr int W = PictureWidth, H = PictureHeight;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// ---- Framing ----

TEST(FramePicture, CropsFitsAndStretches) {
  struct Case {
    int w, h;
    Framing framing;
    double cropX, cropY;
    Frame expected;
  };
  const Case cases[] = {
      // The frame's own shape, at twice the size: all of it, everywhere.
      {416, 384, Framing::Fill, 0.5, 0.5, {0, 0, 416, 384, 0, 0, 208, 192}},
      {416, 384, Framing::Fit, 0.5, 0.5, {0, 0, 416, 384, 0, 0, 208, 192}},
      // Wider: the crop slides across the spare 416 columns.
      {832, 384, Framing::Fill, 0, 0.9, {0, 0, 416, 384, 0, 0, 208, 192}},
      {832, 384, Framing::Fill, 0.5, 0.9, {208, 0, 416, 384, 0, 0, 208, 192}},
      {832, 384, Framing::Fill, 1, 0.9, {416, 0, 416, 384, 0, 0, 208, 192}},
      {832, 384, Framing::Fill, 7, 0.9, {416, 0, 416, 384, 0, 0, 208, 192}},  // beyond 1 is 1
      {832, 384, Framing::Fill, NaN, 0.9, {0, 0, 416, 384, 0, 0, 208, 192}},
      // Taller: down the spare 192 rows.
      {208, 384, Framing::Fill, 0.9, 0.25, {0, 48, 208, 192, 0, 0, 208, 192}},
      {208, 384, Framing::Fill, 0.9, -3, {0, 0, 208, 192, 0, 0, 208, 192}},
      // Letterboxed, centred on black.
      {416, 192, Framing::Fit, 0, 0, {0, 0, 416, 192, 0, 48, 208, 96}},
      {100, 400, Framing::Fit, 0, 0, {0, 0, 100, 400, 80, 0, 48, 192}},
      {333, 77, Framing::Fit, 0, 0, {0, 0, 333, 77, 0, 72, 208, 48}},
      {1, 1, Framing::Fit, 0, 0, {0, 0, 1, 1, 8, 0, 192, 192}},
      // Stretched: all of the source onto all of the frame.
      {640, 480, Framing::Stretch, 0, 1, {0, 0, 640, 480, 0, 0, 208, 192}},
      {3, 1000, Framing::Stretch, 0, 1, {0, 0, 3, 1000, 0, 0, 208, 192}},
      // Extremes: a line of pixels keeps at least one row.
      {2000000000, 1, Framing::Fit, 0, 0, {0, 0, 2e9, 1, 0, 95, 208, 1}},
      {1, 2000000000, Framing::Fit, 0, 0, {0, 0, 1, 2e9, 103, 0, 1, 192}},
      {2000000000, 1, Framing::Fill, 0.5, 0, {0.5 * (2e9 - 13 / 12.0), 0, 13 / 12.0, 1, 0, 0, 208, 192}},
  };
  for (const Case& c : cases) {
    ConversionOptions options;
    options.framing = c.framing;
    options.cropX = c.cropX;
    options.cropY = c.cropY;
    const Frame f = FramePicture(c.w, c.h, options);
    const std::string what = std::to_string(c.w) + " x " + std::to_string(c.h) + ", framing " +
                             std::to_string(static_cast<int>(c.framing)) + ", crop " + std::to_string(c.cropX) + "/" +
                             std::to_string(c.cropY);
    EXPECT_DOUBLE_EQ(f.srcX, c.expected.srcX) << what;
    EXPECT_DOUBLE_EQ(f.srcY, c.expected.srcY) << what;
    EXPECT_DOUBLE_EQ(f.srcW, c.expected.srcW) << what;
    EXPECT_DOUBLE_EQ(f.srcH, c.expected.srcH) << what;
    EXPECT_EQ(f.dstX, c.expected.dstX) << what;
    EXPECT_EQ(f.dstY, c.expected.dstY) << what;
    EXPECT_EQ(f.dstW, c.expected.dstW) << what;
    EXPECT_EQ(f.dstH, c.expected.dstH) << what;
  }
}

// The crop placed by its centre, as fuzelon-tool's --crop gives it: moved
// so that it stays inside, the middle wherever there is nothing to spare.
TEST(FramePicture, TheCropIsPlacedByItsCentre) {
  struct Case {
    int w, h;
    double x, y;
    double srcX, srcY;  // of the frame that results
  };
  const Case cases[] = {
      {832, 384, 0.5, 0.5, 208, 0},   // the middle
      {832, 384, 0.25, 0.9, 0, 0},    // centre at 208: the crop is 416 wide, so it starts at 0
      {832, 384, 0.75, 0, 416, 0},    // at its right end
      {832, 384, 0.6, 0.5, 291.2, 0},  // 499.2 - 208
      {832, 384, 0, 0.5, 0, 0},       // moved inside
      {832, 384, 1, 0.5, 416, 0},
      {208, 384, 0.1, 0.5, 0, 96},
      {208, 384, 0.1, 0.3, 0, 19.2},  // 115.2 - 96
      {208, 384, 0.1, 1, 0, 192},
      {416, 384, 0.1, 0.9, 0, 0},     // the frame's own shape: nothing to move
  };
  for (const Case& c : cases) {
    ConversionOptions options;
    CentreCrop(c.w, c.h, c.x, c.y, options);
    const Frame f = FramePicture(c.w, c.h, options);
    EXPECT_NEAR(f.srcX, c.srcX, 1e-9) << c.w << " x " << c.h << " at " << c.x << "," << c.y;
    EXPECT_NEAR(f.srcY, c.srcY, 1e-9) << c.w << " x " << c.h << " at " << c.x << "," << c.y;
  }
}

TEST(FramePicture, ASourceWithoutPixelsShowsNothing) {
  for (Framing framing : {Framing::Fill, Framing::Fit, Framing::Stretch})
    for (auto [w, h] : std::initializer_list<std::pair<int, int>>{
             {0, 100}, {100, 0}, {0, 0}, {-5, 10}, {10, std::numeric_limits<int>::min()}}) {
      ConversionOptions options;
      options.framing = framing;
      const Frame f = FramePicture(w, h, options);
      EXPECT_EQ(f.dstW * f.dstH, 0) << w << " x " << h;
      EXPECT_EQ(f.srcW * f.srcH, 0) << w << " x " << h;
    }
}

// ---- Pictures and screens ----

uint32_t Ink(const ScreenMemory& s, int row, int column) {
  return InkColour(s[ScreenBitmapSize + 32 * row + column]);
}
uint32_t Paper(const ScreenMemory& s, int row, int column) {
  return PaperColour(s[ScreenBitmapSize + 32 * row + column]);
}
uint8_t Byte(const ScreenMemory& s, int y, int column) { return s[LineTable[y] + column]; }

// The screen as the editor draws it, columns 0..25.
std::vector<uint32_t> Shown(const ScreenMemory& screen) {
  Snapshot work{};
  std::copy(screen.begin(), screen.end(), At(work, ScreenAddress));
  Bitmap32 dib(ScreenWidth, ScreenHeight);
  RenderScreen(work, dib);
  std::vector<uint32_t> pixels(W * H);
  for (int y = 0; y < H; ++y) std::copy(dib.Row(y), dib.Row(y) + W, &pixels[y * W]);
  return pixels;
}

std::unique_ptr<PicturePixels> AsPicture(const std::vector<uint32_t>& pixels) {
  auto picture = std::make_unique<PicturePixels>();
  std::copy(pixels.begin(), pixels.end(), picture->begin());
  return picture;
}

// A screen the Spectrum could show: cells of two colours in random
// patterns, cells of one colour (empty bytes, or ink and paper equal), and
// stretches of cells sharing a pair; BRIGHT at random, black in both.
ScreenMemory SpectrumScreen(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> colour(0, 7), byte(0, 255), kind(0, 7), length(3, 5);
  ScreenMemory screen{};
  for (int row = 0; row < 24; ++row)
    for (int column = 0; column < PackedColumns;) {
      const int k = kind(rng);
      const int paper = colour(rng), ink = k == 0 ? paper : (paper + 1 + colour(rng) % 7) % 8;
      const int bright = byte(rng) & 1;
      const int cells = k == 7 ? std::min(length(rng), PackedColumns - column) : 1;
      for (int c = column; c < column + cells; ++c) {
        screen[ScreenBitmapSize + 32 * row + c] = static_cast<uint8_t>(bright << 6 | paper << 3 | ink);
        for (int y = 8 * row; y < 8 * row + 8; ++y)
          screen[LineTable[y] + c] = k == 1 ? 0 : static_cast<uint8_t>(byte(rng));
      }
      column += cells;
    }
  return screen;
}

// A picture the Spectrum could show comes back pixel for pixel, whatever
// the dithering. Besides: a cell showing one colour has it as ink and
// paper with empty bytes; of two colours, the paper is the more common
// (at most 32 ink pixels), except that a stretch of three or more cells of
// one pair shares one attribute.
TEST(ConvertPicture, ASpectrumPictureComesBackPixelForPixel) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const std::vector<uint32_t> source = Shown(SpectrumScreen(seed));
    const auto picture = AsPicture(source);
    // Each cell's set of colours, in palette order.
    std::vector<std::set<uint32_t>> colours(24 * PackedColumns);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) colours[(y / 8) * PackedColumns + x / 8].insert(source[y * W + x]);

    for (Dithering dithering : {Dithering::None, Dithering::Ordered, Dithering::Diffusion}) {
      ConversionOptions options;
      options.dithering = dithering;
      ScreenMemory converted;
      ConvertPicture(*picture, options, converted);
      const std::string what = "seed " + std::to_string(seed) + ", dithering " + std::to_string(int(dithering));
      ASSERT_EQ(Shown(converted), source) << what;

      for (int row = 0; row < 24; ++row)
        for (int column = 0; column < PackedColumns;) {
          const auto& set = colours[row * PackedColumns + column];
          int end = column + 1;
          while (end < PackedColumns && colours[row * PackedColumns + end] == set) ++end;
          for (int c = column; c < end; ++c) {
            const std::string cell = what + ", cell " + std::to_string(row) + "," + std::to_string(c);
            int inks = 0;
            for (int y = 8 * row; y < 8 * row + 8; ++y) inks += std::popcount(Byte(converted, y, c));
            if (set.size() == 1) {
              EXPECT_EQ(Ink(converted, row, c), Paper(converted, row, c)) << cell;
              EXPECT_EQ(inks, 0) << cell;
            } else if (end - column >= 3) {
              EXPECT_EQ(converted[ScreenBitmapSize + 32 * row + c], converted[ScreenBitmapSize + 32 * row + column])
                  << cell;
            } else {
              EXPECT_LE(inks, 32) << cell;
            }
          }
          column = end;
        }
    }
  }
}

// Many random screens of every kind of cell come back pixel for pixel at
// every dithering, whatever the neighbours of a cell do to the choice of
// its neighbours' colours.
TEST(ConvertPicture, EveryKindOfCellComesBackExactly) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const std::vector<uint32_t> source = Shown(picture_samples::EveryKindOfCell(seed, 1));
    const auto picture = AsPicture(source);
    for (Dithering dithering : {Dithering::Diffusion, Dithering::Ordered, Dithering::None}) {
      ConversionOptions options;
      options.dithering = dithering;
      ScreenMemory converted;
      ConvertPicture(*picture, options, converted);
      const std::vector<uint32_t> back = Shown(converted);
      int wrong = 0;
      for (size_t i = 0; i < back.size(); ++i) wrong += back[i] != source[i];
      ASSERT_EQ(wrong, 0) << "seed " << seed << ", dithering " << int(dithering);
    }
  }
}

// A photo-like picture: gradients of several hues, soft discs, noise.
std::unique_ptr<PicturePixels> Photo() {
  auto picture = std::make_unique<PicturePixels>();
  std::mt19937 rng(9);
  std::normal_distribution<double> noise(0, 5);
  auto channel = [&](double v) { return static_cast<uint32_t>(std::clamp(v + noise(rng), 0.0, 255.0)); };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      double r = 30 + 200.0 * y / H, g = 90 + 90 * std::sin(x / 30.0), b = 220 - 180.0 * x / W;
      const double d = std::hypot(x - 120.0, y - 80.0) / 40;
      const double w = std::exp(-d * d);
      r += w * (250 - r), g += w * (200 - g), b += w * (60 - b);
      (*picture)[y * W + x] = channel(r) << 16 | channel(g) << 8 | channel(b);
    }
  return picture;
}

double MeanLuminance(const ScreenMemory& screen) {
  double sum = 0;
  for (uint32_t p : Shown(screen)) {
    auto linear = [](uint32_t v) { return std::pow(v / 255.0, 2.2); };
    sum += 0.2126 * linear(p >> 16 & 255) + 0.7152 * linear(p >> 8 & 255) + 0.0722 * linear(p & 255);
  }
  return sum / (W * H);
}

// How far each cell's mean colour, in linear light, is from grey, on average.
double MeanCellChroma(const ScreenMemory& screen) {
  const std::vector<uint32_t> shown = Shown(screen);
  double sum = 0;
  for (int n = 0; n < 24 * PackedColumns; ++n) {
    double mean[3] = {};
    for (int y = 8 * (n / PackedColumns); y < 8 * (n / PackedColumns) + 8; ++y)
      for (int x = 8 * (n % PackedColumns); x < 8 * (n % PackedColumns) + 8; ++x)
        for (int ch = 0; ch < 3; ++ch) mean[ch] += std::pow((shown[y * W + x] >> (16 - 8 * ch) & 255) / 255.0, 2.2) / 64;
    sum += std::max({mean[0], mean[1], mean[2]}) - std::min({mean[0], mean[1], mean[2]});
  }
  return sum / (24 * PackedColumns);
}

// Every option, at its extremes and beyond, gives a screen the game can
// use: columns 26..31 empty, no FLASH, BRIGHT as the cells option allows.
TEST(ConvertPicture, EveryOptionKeepsTheScreenValid) {
  const auto picture = Photo();
  std::vector<ConversionOptions> all;
  for (double v : {-1.0, 1.0, -5.0, 5.0, NaN}) {
    ConversionOptions o;
    o.brightness = v;
    all.push_back(o);
    o = {};
    o.contrast = v;
    all.push_back(o);
    o = {};
    o.saturation = v;
    all.push_back(o);
  }
  for (Dithering d : {Dithering::None, Dithering::Ordered, Dithering::Diffusion})
    for (double strength : {0.0, 0.5, 1.0, -1.0, 2.0, NaN})
      for (CellBrightness cells : {CellBrightness::Both, CellBrightness::Normal, CellBrightness::Bright}) {
        ConversionOptions o;
        o.dithering = d;
        o.strength = strength;
        o.cells = cells;
        all.push_back(o);
      }
  for (int detail : {-3, 1, 2, 3, 5, 8, LowestDetail, 40})
    for (CellBrightness cells : {CellBrightness::Normal, CellBrightness::Bright}) {
      ConversionOptions o;
      o.detail = detail;
      o.cells = cells;
      all.push_back(o);
    }

  for (const ConversionOptions& o : all) {
    const std::string what = "brightness " + std::to_string(o.brightness) + ", contrast " +
                             std::to_string(o.contrast) + ", saturation " + std::to_string(o.saturation) +
                             ", dithering " + std::to_string(int(o.dithering)) + ", strength " +
                             std::to_string(o.strength) + ", cells " + std::to_string(int(o.cells)) + ", detail " +
                             std::to_string(o.detail);
    ScreenMemory screen;
    screen.fill(0xFF);
    ConvertPicture(*picture, o, screen);
    int wrong = 0;
    for (int r = 0; r < 216; ++r)
      for (int c = PackedColumns; c < 32; ++c) wrong += screen[32 * r + c] != 0;
    EXPECT_EQ(wrong, 0) << what;
    for (int a = ScreenBitmapSize; a < ScreenSize; ++a) {
      if (a % 32 >= PackedColumns) continue;
      const uint8_t attribute = screen[a];
      ASSERT_EQ(attribute & 0x80, 0) << what;
      if (o.cells == CellBrightness::Normal) {
        ASSERT_EQ(attribute & 0x40, 0) << what;
      } else if (o.cells == CellBrightness::Bright) {
        ASSERT_EQ(attribute & 0x40, 0x40) << what;
      }
    }
  }
}

// The options do what they say: brightness lightens, saturation -1 leaves
// greys (cells whose mean colour has no hue), strength 0 is no dithering.
TEST(ConvertPicture, OptionsActOnThePicture) {
  const auto picture = Photo();
  auto convert = [&](auto set) {
    ConversionOptions o;
    set(o);
    ScreenMemory screen;
    ConvertPicture(*picture, o, screen);
    return screen;
  };
  const double darker = MeanLuminance(convert([](ConversionOptions& o) { o.brightness = -0.5; }));
  const double plain = MeanLuminance(convert([](ConversionOptions&) {}));
  const double lighter = MeanLuminance(convert([](ConversionOptions& o) { o.brightness = 0.5; }));
  EXPECT_LT(darker, plain - 0.02);
  EXPECT_GT(lighter, plain + 0.02);

  const double greys = MeanCellChroma(convert([](ConversionOptions& o) { o.saturation = -1; }));
  EXPECT_LT(greys, MeanCellChroma(convert([](ConversionOptions&) {})) / 5);
  EXPECT_LT(greys, 0.01);

  const std::vector<uint32_t> none = Shown(convert([](ConversionOptions& o) { o.dithering = Dithering::None; }));
  for (Dithering d : {Dithering::Ordered, Dithering::Diffusion}) {
    EXPECT_EQ(Shown(convert([d](ConversionOptions& o) { o.dithering = d, o.strength = 0; })), none) << int(d);
    EXPECT_NE(Shown(convert([d](ConversionOptions& o) { o.dithering = d; })), none) << int(d);
  }
}

// ---- Where it fits ----

TEST(FitAnswer, TextsForEachKindOfAnswer) {
  struct Case {
    int screen, blockSize;
    Placement plan;
    bool ownRoomOnly;
    std::string text;
  };
  // result, repack, x, z, room, free, most
  const Case cases[] = {
      {2, 1433, {ImportResult::Placed, false, 0, 0, 1521, 1521, 4851}, true,
       "Compressed: 1,433 bytes; room of screen 2: 1,521 bytes"},
      {2, 1433, {ImportResult::Placed, false, 0, 0, 1521, 1521, 4851}, false,
       "Compressed: 1,433 bytes; room of screen 2: 1,521 bytes"},
      {4, 93, {ImportResult::Placed, false, 0, 0, 93, 93, 93}, false, "Compressed: 93 bytes; room of screen 4: 93 bytes"},
      {4, 2433, {ImportResult::Placed, true, 0, 0, 2022, 2482, 2482}, true,
       "Compressed: 2,433 bytes; the other blocks move together to make room: 2,482 bytes"},
      {2, 2000, {ImportResult::Placed, false, 3, 0, 1521, 1521, 4851}, false,
       "Compressed: 2,000 bytes; takes room from screen 3, which will be blank"},
      {3, 4000, {ImportResult::Placed, false, 5, 4, 2433, 2433, 5846}, false,
       "Compressed: 4,000 bytes; takes room from screens 5 and 4, which will be blank"},
      // Taking room is not fitting when the other screens are kept.
      {2, 2000, {ImportResult::Placed, false, 3, 0, 1521, 1600, 4851}, true,
       "Too detailed: 2,000 bytes; at most 1,600 fit"},
      {2, 6012, {ImportResult::WillNotFit, false, 0, 0, 1521, 1521, 4851}, false,
       "Too detailed: 6,012 bytes; at most 4,851 fit"},
      {2, 6012, {ImportResult::WillNotFit, false, 0, 0, 1521, 1521, 4851}, true,
       "Too detailed: 6,012 bytes; at most 1,521 fit"},
      {1, 10000, {ImportResult::WillNotFit, false, 0, 0, 2575, 2575, 10036}, false,
       "Too detailed: 10,000 bytes; at most 10,036 fit"},
  };
  for (const Case& c : cases) {
    FitAnswer answer;
    answer.screen = c.screen;
    answer.blockSize = c.blockSize;
    answer.plan = c.plan;
    EXPECT_EQ(answer.Text(c.ownRoomOnly), c.text);
  }
  FitAnswer broken;
  broken.plan.result = ImportResult::BrokenLayout;
  for (bool ownRoomOnly : {false, true}) {
    EXPECT_EQ(broken.Text(ownRoomOnly), MessageFor({Outcome::BrokenLayout, {}, {}}).text);
    EXPECT_EQ(broken.Text(ownRoomOnly).rfind("The backgrounds of this snapshot are not stored in the game's order", 0),
              0u);
  }
}

// The answer is the block the import would write and the plan for it.
TEST(FitAnswer, IsTheEncodedBlockAndItsPlan) {
  GameImage game;
  StartUp(game, BuiltInImage());
  ScreenMemory converted;
  ConvertPicture(*Photo(), ConversionOptions{}, converted);
  Stream stream;
  const int block =
      EncodeScreen(PackScreen(std::span<const uint8_t, ScreenSize>(converted.data(), ScreenSize)), stream) +
      BlockHeaderSize;
  for (int screen = 1; screen <= ScreenCount; ++screen) {
    const FitAnswer answer = AnswerFit(game, screen, converted);
    const Placement plan = PlanImport(game, screen, block);
    EXPECT_EQ(answer.screen, screen);
    EXPECT_EQ(answer.blockSize, block);
    EXPECT_EQ(answer.plan.result, plan.result);
    EXPECT_EQ(answer.plan.x, plan.x);
    EXPECT_EQ(answer.plan.z, plan.z);
    EXPECT_EQ(answer.plan.room, plan.room);
    EXPECT_EQ(answer.plan.most, plan.most);
  }

  // Blocks out of the game's order: one conversion, and the answer says why.
  PokeWord(game.WorkImage, ScreenPointerTable + 2, 0x99BA);  // screen 2 before screen 1
  const Conversion c = ConvertForScreen(*Photo(), ConversionOptions{}, game, 2, true);
  EXPECT_EQ(c.fit.plan.result, ImportResult::BrokenLayout);
  EXPECT_EQ(c.conversions, 1);
}

// The note under the dithering names what switched it to ordered patterns:
// keeping the other screens, or the user's own lower detail.
TEST(Conversion, TheNoteNamesWhatLoweredTheDetail) {
  GameImage game;
  StartUp(game, BuiltInImage());
  const auto picture = Photo();
  ConversionOptions lower;
  lower.detail = StepOfDetail(DetailSteps / 2);
  struct Case {
    const char* name;
    ConversionOptions options;
    bool keepOthers;
    std::string note;
  };
  for (const Case& c : std::vector<Case>{{"full detail, kept", {}, false, ""},
                                         {"lowered to keep the others", {}, true, OrderedNote},
                                         {"lowered by the user", lower, false, LowDetailNote}}) {
    SCOPED_TRACE(c.name);
    const Conversion conversion = ConvertForScreen(*picture, c.options, game, 2, c.keepOthers);
    EXPECT_EQ(conversion.Note(), c.note);
    EXPECT_EQ(conversion.DitheringShown(), c.note.empty() ? Dithering::Diffusion : Dithering::Ordered);
  }
}

}  // namespace
}  // namespace fuzelon
