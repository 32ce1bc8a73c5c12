// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/conversion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "image/outcome.h"
#include "picture/cell_colours.h"

namespace fuzelon {

namespace {

double Unit(double v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN counts as 0

// The rungs of the detail ladder, from all the detail down. Ordered
// patterns come first: their bytes repeat, error diffusion's do not. Then
// one mix per byte, and runs merged along each line and each attribute row
// where the bytes saved are worth more and more error (lambda: OKLab
// distance summed over pixels, per byte); at the bottom one colour per cell.
struct Rung {
  int levels;  // 0: a mix per pixel
  double lambda;
  bool flat;
};
constexpr Rung Ladder[LowestDetail + 1] = {
    {0, 0, false},     {0, 0, false},    {17, 0, false},   {17, 0.1, false}, {17, 0.2, false},
    {17, 0.35, false}, {17, 0.6, false}, {17, 1.2, false}, {17, 4, false},   {0, 10, true},
};

}  // namespace

cells::Recipe cells::RecipeFor(const ConversionOptions& options) {
  const int detail = std::clamp(options.detail, 0, LowestDetail);
  const Rung& rung = Ladder[detail];
  cells::Recipe recipe;
  recipe.dithering = options.dithering;
  if (detail >= 1 && recipe.dithering == Dithering::Diffusion) recipe.dithering = Dithering::Ordered;
  recipe.levels = rung.levels;
  recipe.lambda = rung.lambda;
  recipe.flat = rung.flat;
  return recipe;
}

Frame FramePicture(int sourceWidth, int sourceHeight, const ConversionOptions& options) {
  Frame frame;
  if (sourceWidth <= 0 || sourceHeight <= 0) return frame;  // nothing to show: all black
  const double w = sourceWidth, h = sourceHeight;
  frame.srcW = w;
  frame.srcH = h;
  frame.dstW = PictureWidth;
  frame.dstH = PictureHeight;
  switch (options.framing) {
    case Framing::Fill:
      // The largest part of the frame's shape; the crop slides along the spare dimension.
      if (w * PictureHeight > h * PictureWidth) {
        frame.srcW = h * PictureWidth / PictureHeight;
        frame.srcX = Unit(options.cropX) * (w - frame.srcW);
      } else {
        frame.srcH = w * PictureHeight / PictureWidth;
        frame.srcY = Unit(options.cropY) * (h - frame.srcH);
      }
      break;
    case Framing::Fit: {
      const double scale = std::min(PictureWidth / w, PictureHeight / h);
      frame.dstW = std::clamp(static_cast<int>(std::lround(w * scale)), 1, PictureWidth);
      frame.dstH = std::clamp(static_cast<int>(std::lround(h * scale)), 1, PictureHeight);
      frame.dstX = (PictureWidth - frame.dstW) / 2;
      frame.dstY = (PictureHeight - frame.dstH) / 2;
      break;
    }
    case Framing::Stretch:
      break;
  }
  return frame;
}

void CentreCrop(int sourceWidth, int sourceHeight, double x, double y, ConversionOptions& options) {
  ConversionOptions fill;
  const Frame f = FramePicture(sourceWidth, sourceHeight, fill);
  const double spareX = sourceWidth - f.srcW, spareY = sourceHeight - f.srcH;
  options.cropX = spareX > 0 ? Unit((Unit(x) * sourceWidth - f.srcW / 2) / spareX) : 0.5;
  options.cropY = spareY > 0 ? Unit((Unit(y) * sourceHeight - f.srcH / 2) / spareY) : 0.5;
}

void ConvertPicture(const PicturePixels& picture, const ConversionOptions& options, ScreenMemory& screen,
                    ConversionCache* cache) {
  cells::ConvertCells(picture, options, cells::RecipeFor(options), screen, cache ? cache->stages.get() : nullptr);
}

namespace {

std::string Thousands(int n) {
  std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

}  // namespace

std::string FitAnswer::Text(bool keepOthers) const {
  if (plan.result == ImportResult::BrokenLayout) return MessageFor({Outcome::BrokenLayout, {}, {}}).text;
  const std::string size = Thousands(blockSize) + " bytes";
  if (KeepsOtherScreens() && plan.repack)
    return "Compressed: " + size + "; the other blocks move together to make room: " + Thousands(plan.free) + " bytes";
  if (KeepsOtherScreens())
    return "Compressed: " + size + "; room of screen " + std::to_string(screen) + ": " + Thousands(plan.room) +
           " bytes";
  if (Fits(keepOthers)) {
    std::string taken = plan.z ? "screens " + std::to_string(plan.x) + " and " + std::to_string(plan.z)
                               : "screen " + std::to_string(plan.x);
    return "Compressed: " + size + "; takes room from " + taken + ", which will be blank";
  }
  return "Too detailed: " + size + "; at most " + Thousands(keepOthers ? std::max(plan.room, plan.free) : plan.most) +
         " fit";
}

std::string Conversion::Note() const {
  const bool switched = used.dithering == Dithering::Diffusion && cells::RecipeFor(used).dithering != used.dithering;
  return switched ? "Keeping the other screens switched the dithering to ordered patterns." : "";
}

FitAnswer AnswerFit(const GameImage& game, int screen, const ScreenMemory& converted) {
  const PackedPicture packed = PackScreen(std::span<const uint8_t, ScreenSize>(converted.data(), ScreenSize));
  Stream stream;
  FitAnswer answer;
  answer.screen = screen;
  answer.blockSize = EncodeScreen(packed, stream) + BlockHeaderSize;
  answer.plan = PlanImport(game, screen, answer.blockSize);
  return answer;
}

Conversion ConvertForScreen(const PicturePixels& picture, const ConversionOptions& options, const GameImage& game,
                            int screen, bool ownRoomOnly, ConversionCache* cache) {
  // The rungs share the adjusted picture and the pair scores.
  std::unique_ptr<ConversionCache> own;
  if (!cache) cache = (own = std::make_unique<ConversionCache>()).get();
  ConversionOptions used = options;
  used.detail = std::clamp(options.detail, 0, LowestDetail);
  auto convert = [&](int detail, Conversion& result) {
    used.detail = detail;
    ConvertPicture(picture, used, result.screen, cache);
    result.used = used;
    result.fit = AnswerFit(game, screen, result.screen);
  };
  Conversion result;
  convert(used.detail, result);
  result.conversions = 1;
  if (!ownRoomOnly || result.fit.KeepsOtherScreens() || result.fit.plan.result == ImportResult::BrokenLayout)
    return result;
  // The rungs below that convert differently from the one above them.
  std::vector<int> rungs;
  for (int d = used.detail + 1; d <= LowestDetail; ++d) {
    ConversionOptions o = options;
    o.detail = d - 1;
    const cells::Recipe above = cells::RecipeFor(o);
    o.detail = d;
    if (!(cells::RecipeFor(o) == above)) rungs.push_back(d);
  }
  // Each rung is smaller than the one above it, near enough, so the
  // highest that fits is searched for by halving: lo does not fit, hi does
  // (or is past the last rung).
  int lo = -1, hi = static_cast<int>(rungs.size());
  Conversion fitting, last;
  bool found = false;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    Conversion probe;
    convert(rungs[mid], probe);
    ++result.conversions;
    if (probe.fit.KeepsOtherScreens()) {
      hi = mid;
      fitting = std::move(probe);
      found = true;
    } else {
      lo = mid;
      if (mid == static_cast<int>(rungs.size()) - 1) last = std::move(probe);
    }
  }
  const int conversions = result.conversions;
  if (found) {
    result = std::move(fitting);
  } else if (!rungs.empty()) {
    result = std::move(last);  // even the last rung is too large: its answer says so
  }
  result.conversions = conversions;
  return result;
}

}  // namespace fuzelon
