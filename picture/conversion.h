// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of today's tools (PNG, JPEG, ...) turned into a background the
// game can show: columns 0..25 of a screen, 208 x 192 pixels, two colours
// of the Spectrum's fifteen to each 8 x 8 cell, compressed small enough to
// fit the store. The file is decoded, turned upright, converted to sRGB
// and scaled into the frame by the front end; everything from the framed
// pixels on happens here.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "display/background_store.h"
#include "image/game_image.h"

namespace fuzelon {

namespace cells {
struct Stages;
}

// Holds what conversions of one picture have in common, so that a change
// of one option redoes only what it affects; the Import Picture dialog
// keeps one. Any conversion given one comes out as it would without it.
struct ConversionCache {
  ConversionCache();
  ~ConversionCache();
  ConversionCache(const ConversionCache&) = delete;
  ConversionCache& operator=(const ConversionCache&) = delete;
  std::unique_ptr<cells::Stages> stages;
};

inline constexpr int PictureWidth = 8 * PackedColumns;  // 208
inline constexpr int PictureHeight = 192;

enum class Framing { Fill, Fit, Stretch };  // crop, letterbox on black, or distort
enum class Dithering { None, Ordered, Diffusion };
enum class CellBrightness { Both, Normal, Bright };  // which cells may be bright

struct ConversionOptions {
  Framing framing = Framing::Fill;
  double cropX = 0.5, cropY = 0.5;  // Fill: where the crop lies in the spare width and height, 0..1
  double brightness = 0, contrast = 0, saturation = 0;  // -1..1; 0 leaves the picture as it is
  Dithering dithering = Dithering::Diffusion;
  double strength = 1;  // of the dithering, 0..1
  CellBrightness cells = CellBrightness::Both;
  int detail = 0;  // 0: all the detail; each step of the ladder to fit a room lowers it (ConvertForScreen)
};

// The detail ladder: rungs from all the detail down to one colour per cell,
// and between two rungs the steps that take the cell rows of the rung below
// one at a time, those that lose the least detail per byte saved first, so
// that a room can be filled closely. Step LowestDetail is the last rung.
// ConvertForScreen converts at most MaxConversions times.
inline constexpr int LadderRungs = 10;
inline constexpr int StepsPerRung = PictureHeight / 8;  // 24, one per cell row
inline constexpr int LowestDetail = (LadderRungs - 1) * StepsPerRung;
inline constexpr int MaxConversions = 10;
// The user's numbering (the dialog's Detail slider, --detail N): 1 the
// coarsest step, DetailSteps all the detail.
inline constexpr int DetailSteps = LowestDetail + 1;
constexpr int DetailOfStep(int step) { return DetailSteps - step; }
constexpr int StepOfDetail(int detail) { return DetailSteps - detail; }

// The part of a source of w x h pixels that is shown, and where it lands in
// the 208 x 192 picture; what it leaves uncovered is black.
struct Frame {
  double srcX = 0, srcY = 0, srcW = 0, srcH = 0;
  int dstX = 0, dstY = 0, dstW = 0, dstH = 0;
};
Frame FramePicture(int sourceWidth, int sourceHeight, const ConversionOptions& options);

// Fill's crop with its centre at (x, y), fractions of the picture's width
// and height (0.5, 0.5 the middle), moved so that it stays inside: sets
// options.cropX and cropY.
void CentreCrop(int sourceWidth, int sourceHeight, double x, double y, ConversionOptions& options);

// The framed picture: 0x00RRGGBB in sRGB, rows top-down.
using PicturePixels = std::array<uint32_t, PictureWidth * PictureHeight>;

// The conversion into a screen's bitmap bytes and attributes of columns
// 0..25; columns 26..31 (the side panel's, which the game draws) stay zero.
void ConvertPicture(const PicturePixels& picture, const ConversionOptions& options, ScreenMemory& screen,
                    ConversionCache* cache = nullptr);

// Where a converted screen would go in screen s, without changing anything.
struct FitAnswer {
  int screen = 1;
  int blockSize = 0;
  Placement plan;
  // Fits with every other screen kept (its own room, or the store's free
  // room once the other blocks move together).
  bool KeepsOtherScreens() const { return plan.KeepsOtherScreens(); }
  bool Fits(bool keepOthers) const { return keepOthers ? KeepsOtherScreens() : plan.result == ImportResult::Placed; }
  // "Compressed: 1,433 bytes; room of screen 2: 1,521 bytes", "Compressed:
  // 2,000 bytes; the other blocks move together to make room: 2,482 bytes",
  // "Compressed: 2,000 bytes; takes room from screen 3, which will be blank"
  // (only without keepOthers), "Too detailed: 6,012 bytes; at most 4,851 fit"
  // (with keepOthers, at most what keeps them), or the broken layout's message.
  std::string Text(bool keepOthers) const;
};
FitAnswer AnswerFit(const GameImage& game, int screen, const ScreenMemory& converted);

// A conversion for screen s. With `ownRoomOnly` (keep the other screens)
// the detail is lowered from the options' own until the block fits without
// blanking another screen: the highest rung that does is searched for by
// halving the rungs below (rungs that would convert as the one above are
// passed over), then the highest step between it and the rung above, by
// halving again, so about five conversions at most and a block that nearly
// fills the room. Without it, one step at the options as given.
// With `cache`, what the options share with the conversions before is
// taken from it; the result is the same.
inline constexpr char OrderedNote[] = "Keeping the other screens switched the dithering to ordered patterns.";
inline constexpr char LowDetailNote[] = "The lower detail chosen dithers in ordered patterns.";
struct Conversion {
  ScreenMemory screen{};
  ConversionOptions used;
  FitAnswer fit;
  int conversions = 0;
  int chosenDetail = 0;  // the options' detail, before any lowering to keep the other screens
  // Error diffusion chosen, and the ladder dithered in ordered patterns.
  bool SwitchedToOrdered() const;
  // The dithering the screen shows.
  Dithering DitheringShown() const { return SwitchedToOrdered() ? Dithering::Ordered : used.dithering; }
  // What changed that the options do not show, and why: OrderedNote when
  // the detail was lowered to keep the other screens, LowDetailNote when the
  // user's own lower detail did it, or "".
  std::string Note() const;
};
Conversion ConvertForScreen(const PicturePixels& picture, const ConversionOptions& options, const GameImage& game,
                            int screen, bool ownRoomOnly, ConversionCache* cache = nullptr);

}  // namespace fuzelon
