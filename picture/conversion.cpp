// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/conversion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "display/screen_renderer.h"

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
constexpr Rung Ladder[LadderRungs] = {
    {0, 0, false},     {0, 0, false},    {17, 0, false},   {17, 0.1, false}, {17, 0.2, false},
    {17, 0.35, false}, {17, 0.6, false}, {17, 1.2, false}, {17, 4, false},   {0, 10, true},
};

}  // namespace

cells::Recipe cells::RecipeFor(const ConversionOptions& options, int rung) {
  rung = std::clamp(rung, 0, LadderRungs - 1);
  const Rung& r = Ladder[rung];
  cells::Recipe recipe;
  recipe.dithering = options.dithering;
  if (rung >= 1 && recipe.dithering == Dithering::Diffusion) recipe.dithering = Dithering::Ordered;
  recipe.levels = r.levels;
  recipe.lambda = r.lambda;
  recipe.flat = r.flat;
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

namespace {

double SrgbToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

struct LinearTables {
  std::array<float, 256> channel{};
  std::array<std::array<float, 3>, 16> palette{};
  LinearTables() {
    for (int v = 0; v < 256; ++v) channel[v] = static_cast<float>(SrgbToLinear(v / 255.0));
    for (int i = 0; i < 16; ++i) {
      const uint32_t c = SpectrumPalette[i];
      palette[i] = {channel[(c >> 16) & 255], channel[(c >> 8) & 255], channel[c & 255]};
    }
  }
};
const LinearTables& Linear() {
  static const LinearTables tables;
  return tables;
}

// A cube root good to a few parts in a million: a guess from the bits and Newton steps.
float Cbrt(float x) {
  if (!(x > 0)) return 0;
  float y = std::bit_cast<float>(0x2A514067u + std::bit_cast<uint32_t>(x) / 3);
  for (int k = 0; k < 3; ++k) y = (2 * y + x / (y * y)) * (1 / 3.0f);
  return y;
}

std::array<float, 3> BlockLab(float r, float g, float b) {
  const float l = Cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
  const float m = Cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
  const float s = Cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
  return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
          1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
          0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

constexpr int BlocksAcross = PictureWidth / 4, BlocksDown = PictureHeight / 4;
using BlockColours = std::vector<std::array<float, 3>>;  // OKLab of each 4 x 4 block's mean

BlockColours SourceBlocks(const PicturePixels& picture) {
  const LinearTables& t = Linear();
  BlockColours out(BlocksAcross * BlocksDown);
  for (int by = 0; by < BlocksDown; ++by)
    for (int bx = 0; bx < BlocksAcross; ++bx) {
      float r = 0, g = 0, b = 0;
      for (int y = 4 * by; y < 4 * by + 4; ++y)
        for (int x = 4 * bx; x < 4 * bx + 4; ++x) {
          const uint32_t p = picture[y * PictureWidth + x];
          r += t.channel[(p >> 16) & 255], g += t.channel[(p >> 8) & 255], b += t.channel[p & 255];
        }
      out[by * BlocksAcross + bx] = BlockLab(r / 16, g / 16, b / 16);
    }
  return out;
}

// Each cell row's error against the source's blocks.
std::array<double, StepsPerRung> RowErrors(const BlockColours& source, const ScreenMemory& screen) {
  const LinearTables& t = Linear();
  std::array<double, StepsPerRung> error{};
  for (int by = 0; by < BlocksDown; ++by)
    for (int bx = 0; bx < BlocksAcross; ++bx) {
      const int row = by / 2, column = bx / 2;
      const uint8_t attribute = screen[ScreenBitmapSize + 32 * row + column];
      const int bright = attribute & 0x40 ? 8 : 0;
      const auto& ink = t.palette[(attribute & 7) | bright];
      const auto& paper = t.palette[((attribute >> 3) & 7) | bright];
      int inks = 0;
      for (int y = 4 * by; y < 4 * by + 4; ++y) {
        const uint8_t byte = screen[LineTable[y] + column];
        inks += std::popcount(static_cast<unsigned>((byte >> (bx & 1 ? 0 : 4)) & 15));
      }
      const float k = inks / 16.0f;
      const auto got = BlockLab(paper[0] + k * (ink[0] - paper[0]), paper[1] + k * (ink[1] - paper[1]),
                                paper[2] + k * (ink[2] - paper[2]));
      const auto& want = source[by * BlocksAcross + bx];
      const float dl = got[0] - want[0], da = got[1] - want[1], db = got[2] - want[2];
      error[row] += std::sqrt(dl * dl + da * da + db * db);
    }
  return error;
}

void CopyRow(const ScreenMemory& from, int row, ScreenMemory& to) {
  for (int l = 0; l < 8; ++l) {
    const int at = LineTable[8 * row + l];
    std::copy_n(from.begin() + at, PackedColumns, to.begin() + at);
  }
  const int at = ScreenBitmapSize + 32 * row;
  std::copy_n(from.begin() + at, PackedColumns, to.begin() + at);
}

int StreamSize(const ScreenMemory& screen) {
  Stream stream;
  return EncodeScreen(PackScreen(std::span<const uint8_t, ScreenSize>(screen.data(), ScreenSize)), stream);
}

// The cell rows in the order they go over to the coarser rung in the steps
// between two rungs. A row of the finer rung is worth its detail (the error
// the coarser one adds, in OKLab over 4 x 4 blocks in linear light, where a
// dither is judged by its mix) per byte it costs (what the whole stream
// saves when that row alone comes from the coarser rung); the rows worth
// the least go first.
std::array<int, StepsPerRung> RowOrder(const PicturePixels& picture, const ScreenMemory& fine,
                                       const ScreenMemory& coarse) {
  const BlockColours source = SourceBlocks(picture);
  const auto fineError = RowErrors(source, fine), coarseError = RowErrors(source, coarse);
  const int whole = StreamSize(fine);
  std::array<double, StepsPerRung> worth{};
  ScreenMemory probe = fine;
  for (int row = 0; row < StepsPerRung; ++row) {
    CopyRow(coarse, row, probe);
    const int saved = whole - StreamSize(probe);
    CopyRow(fine, row, probe);
    // A row that saves nothing is never worth giving up.
    worth[row] = saved > 0 ? std::max(0.0, coarseError[row] - fineError[row]) / saved
                           : std::numeric_limits<double>::infinity();
  }
  std::array<int, StepsPerRung> order;
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return worth[a] < worth[b]; });
  return order;
}


// The rungs' screens of one picture and options, each converted once.
class RungScreens {
 public:
  RungScreens(const PicturePixels& picture, const ConversionOptions& options, ConversionCache* cache)
      : picture_(picture), options_(options), cache_(cache) {}
  const ScreenMemory& Rung(int rung) {
    auto& slot = screens_[rung];
    const cells::Recipe recipe = cells::RecipeFor(options_, rung);
    for (int other = 0; other < LadderRungs && !slot; ++other)  // a rung that converts alike
      if (screens_[other] && cells::RecipeFor(options_, other) == recipe)
        slot = std::make_unique<ScreenMemory>(*screens_[other]);
    if (!slot) {
      slot = std::make_unique<ScreenMemory>();
      cells::ConvertCells(picture_, options_, recipe, *slot,
                          cache_ ? cache_->stages.get() : nullptr);
      ++conversions;
    }
    return *slot;
  }
  // Step `detail` of the ladder (clamped to 0..LowestDetail).
  void Step(int detail, ScreenMemory& out) {
    detail = std::clamp(detail, 0, LowestDetail);
    const int rung = detail / StepsPerRung, rows = detail % StepsPerRung;
    if (rows == 0) {
      out = Rung(rung);
      return;
    }
    // The first `rows` rows of the order from the coarser rung.
    const ScreenMemory& fine = Rung(rung);
    const ScreenMemory& coarse = Rung(rung + 1);
    auto& order = orders_[rung];
    if (!order) order = std::make_unique<std::array<int, StepsPerRung>>(RowOrder(picture_, fine, coarse));
    out = fine;
    for (int i = 0; i < rows; ++i) CopyRow(coarse, (*order)[i], out);
  }
  int conversions = 0;

 private:
  const PicturePixels& picture_;
  ConversionOptions options_;
  ConversionCache* cache_;
  std::array<std::unique_ptr<ScreenMemory>, LadderRungs> screens_;
  std::array<std::unique_ptr<std::array<int, StepsPerRung>>, LadderRungs> orders_;  // between rung r and r + 1
};

}  // namespace

void ConvertPicture(const PicturePixels& picture, const ConversionOptions& options, ScreenMemory& screen,
                    ConversionCache* cache) {
  RungScreens rungs(picture, options, cache);
  rungs.Step(options.detail, screen);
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

bool Conversion::SwitchedToOrdered() const {
  // Every step below the first has rows of ordered rungs.
  return used.dithering == Dithering::Diffusion && used.detail > 0;
}

std::string Conversion::Note() const {
  if (!SwitchedToOrdered()) return "";
  return used.detail > chosenDetail ? OrderedNote : LowDetailNote;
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
  RungScreens ladder(picture, used, cache);
  auto convert = [&](int detail, Conversion& result) {
    used.detail = detail;
    ladder.Step(detail, result.screen);
    result.used = used;
    result.fit = AnswerFit(game, screen, result.screen);
  };
  Conversion result;
  const int first = used.detail;
  convert(first, result);
  auto finish = [&](Conversion&& r) {
    r.conversions = ladder.conversions;
    r.chosenDetail = first;
    return std::move(r);
  };
  if (!ownRoomOnly || result.fit.KeepsOtherScreens() || result.fit.plan.result == ImportResult::BrokenLayout)
    return finish(std::move(result));
  // The rungs below that convert differently from the one above them.
  std::vector<int> rungs;
  for (int r = first / StepsPerRung + 1; r < LadderRungs; ++r)
    if (!(cells::RecipeFor(options, r) == cells::RecipeFor(options, r - 1))) rungs.push_back(r);
  // Each rung is smaller than the one above it, near enough, so the
  // highest that fits is searched for by halving: lo does not fit, hi does
  // (or is past the last rung).
  int lo = -1, hi = static_cast<int>(rungs.size());
  Conversion fitting, last;
  bool found = false;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    Conversion probe;
    convert(StepsPerRung * rungs[mid], probe);
    if (probe.fit.KeepsOtherScreens()) {
      hi = mid;
      fitting = std::move(probe);
      found = true;
    } else {
      lo = mid;
      if (mid == static_cast<int>(rungs.size()) - 1) last = std::move(probe);
    }
  }
  if (!found) return finish(rungs.empty() ? std::move(result) : std::move(last));  // its answer says it is too large
  // Then the steps between the rung above it, which does not fit, and it;
  // the bytes fall row by row, so halving again.
  const int top = StepsPerRung * (rungs[hi] - 1);
  int fits = StepsPerRung, misses = first > top ? first - top : 0;
  while (fits - misses > 1) {
    const int mid = (fits + misses) / 2;
    Conversion probe;
    convert(top + mid, probe);
    if (probe.fit.KeepsOtherScreens()) {
      fits = mid;
      fitting = std::move(probe);
    } else {
      misses = mid;
    }
  }
  return finish(std::move(fitting));
}

}  // namespace fuzelon
