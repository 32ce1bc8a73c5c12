// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/bitmap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace fuzelon {

void Bitmap32::SetSize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
}

void Bitmap32::Fill(uint32_t colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

void Bitmap32::FillRect(int x0, int y0, int x1, int y1, uint32_t colour) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_ - 1);
  y1 = std::min(y1, height_ - 1);
  for (int y = y0; y <= y1; ++y) std::fill(Row(y) + x0, Row(y) + x1 + 1, colour);
}

void Bitmap32::FrameRect(int x0, int y0, int x1, int y1, uint32_t colour) {
  Line(x0, y0, x1, y0, colour);
  Line(x0, y1, x1, y1, colour);
  Line(x0, y0, x0, y1, colour);
  Line(x1, y0, x1, y1, colour);
}

void Bitmap32::Line(int x0, int y0, int x1, int y1, uint32_t colour) {
  // Along a row or a column the line is a rectangle one pixel thick.
  if (x0 == x1 || y0 == y1) {
    FillRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), colour);
    return;
  }
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    if (x0 >= 0 && x0 < width_ && y0 >= 0 && y0 < height_) SetPixel(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

namespace {

constexpr int MaxSide = 4096;

// ---- Twice the size: weights 1/4 and 3/4 both ways, exact in sixteenths ----
// Worked on the bytes of the rows (blue, green, red, unused on a
// little-endian machine), one 16-bit lane per byte, in loops the compiler
// can run on whole vectors.
constexpr bool LittleEndian = std::endian::native == std::endian::little;

// Where the toolchain can pick at load time the widest vectors the
// processor has, the row loops are built twice; the code is the same.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define ROW_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define ROW_LOOP
#endif

// One source row blended across: lanes hold 4 x the channel (0..1020).
// Target pixel 2k + 1 is 3 x source k + source k + 1, pixel 2k + 2 is
// source k + 3 x source k + 1; each is worked out for all channel bytes of
// the row in one plain loop, then the two are laid side by side.
ROW_LOOP void DoubleAcross(const uint8_t* source, int sw, uint16_t* out) {
  const int n = 4 * sw;
  alignas(16) std::array<uint16_t, 4 * MaxSide> odd, even;  // odd[4k + c]: pixel 2k + 1
  for (int i = 0; i + 4 < n; ++i) odd[i] = static_cast<uint16_t>(3 * source[i] + source[i + 4]);
  for (int i = 0; i + 4 < n; ++i) even[i + 4] = static_cast<uint16_t>(source[i] + 3 * source[i + 4]);
  for (int c = 0; c < 4; ++c) {
    even[c] = static_cast<uint16_t>(4 * source[c]);
    odd[n - 4 + c] = static_cast<uint16_t>(4 * source[n - 4 + c]);
  }
  // The top byte of a pixel is not a channel: it stays 0.
  constexpr uint64_t Channels = 0x0000FFFFFFFFFFFF;
  for (int k = 0; k < sw; ++k) {
    uint64_t e, o;
    std::memcpy(&e, &even[4 * k], sizeof e);
    std::memcpy(&o, &odd[4 * k], sizeof o);
    e &= Channels;
    o &= Channels;
    std::memcpy(out + 8 * k, &e, sizeof e);
    std::memcpy(out + 8 * k + 4, &o, sizeof o);
  }
}

// The two target rows between blended rows a (above) and b (below): the
// nearer one weighs 3, the farther 1, so the lanes reach 16 x the channel
// and are rounded back to bytes. Plain 16-bit lanes in, bytes out, so the
// compiler can run it on whole vectors.
ROW_LOOP void DoubleDown(const uint16_t* a, const uint16_t* b, int lanes, uint8_t* upper, uint8_t* lower) {
  for (int i = 0; i < lanes; ++i) {
    const int sum = a[i] + b[i] + 8;
    upper[i] = static_cast<uint8_t>((sum + 2 * a[i]) >> 4);
    lower[i] = static_cast<uint8_t>((sum + 2 * b[i]) >> 4);
  }
}

// The top and bottom rows, where the nearest source row stands alone.
ROW_LOOP void DoubleEdge(const uint16_t* a, int lanes, uint8_t* out) {
  for (int i = 0; i < lanes; ++i) out[i] = static_cast<uint8_t>((4 * a[i] + 8) >> 4);
}

void DoubleCopy(const Bitmap32& source, Bitmap32& target) {
  const int sw = source.Width(), sh = source.Height(), tw = target.Width();
  // Blended rows of source rows k and k + 1, in uint16_t lanes.
  alignas(16) std::array<uint16_t, 4 * 2 * MaxSide> upper, lower;
  uint16_t* above = upper.data();
  uint16_t* below = lower.data();
  auto blend = [&](int row, uint16_t* lanes) {
    DoubleAcross(reinterpret_cast<const uint8_t*>(source.Row(row)), sw, lanes);
  };
  auto row = [&](int y) { return reinterpret_cast<uint8_t*>(target.Row(y)); };
  blend(0, above);
  DoubleEdge(above, 4 * tw, row(0));
  for (int k = 0; k + 1 < sh; ++k) {
    blend(k + 1, below);
    DoubleDown(above, below, 4 * tw, row(2 * k + 1), row(2 * k + 2));
    std::swap(above, below);
  }
  DoubleEdge(above, 4 * tw, row(2 * sh - 1));
}

// ---- Any other size ----
// Both passes keep to 16-bit lanes, twice as many to a vector as 32-bit
// ones: each weighing is the high half of a 16 x 16-bit product.

constexpr int WeightBits = 12;
constexpr int WeightOne = 1 << WeightBits;

struct Tap {
  int first, second, weight;  // weight of `second`, in 1/WeightOne
};

// Where target pixel i samples a source of `from` pixels, centres aligned.
Tap TapFor(int i, int from, int to) {
  double s = (i + 0.5) * from / to - 0.5;
  if (s <= 0) return {0, 0, 0};
  int first = static_cast<int>(s);
  if (first >= from - 1) return {from - 1, from - 1, 0};
  int weight = static_cast<int>(std::lround((s - first) * WeightOne));
  return {first, first + 1, weight};
}

// The two weights of a tap as 16-bit factors (weight x 16). A whole weight
// would need 17 bits, so it gives 1/4096 to the other pixel: at most a
// sixteenth of a level.
struct Factors {
  uint16_t first, second;
};
Factors FactorsOf(const Tap& tap) {
  int a = WeightOne - tap.weight, b = tap.weight;
  if (a == WeightOne) a = WeightOne - 1, b = 1;
  if (b == WeightOne) b = WeightOne - 1, a = 1;
  return {static_cast<uint16_t>(a << 4), static_cast<uint16_t>(b << 4)};
}

inline uint32_t HighHalf(uint32_t x, uint32_t y) { return (x * y) >> 16; }

// The columns' taps, spelled out per channel byte of the target row: the
// unused top byte weighs 0 both ways, so it stays 0.
struct ColumnTaps {
  std::array<int, MaxSide> first, second;
  alignas(16) std::array<uint16_t, 4 * MaxSide> factorFirst, factorSecond;
};

// One source row blended across: each target pixel's two source pixels are
// picked out, then weighed byte by byte into lanes of 256 x the channel.
ROW_LOOP void BlendAcross(const uint32_t* source, const ColumnTaps& taps, int tw, uint16_t* out) {
  alignas(16) std::array<uint32_t, MaxSide> first, second;
  for (int x = 0; x < tw; ++x) {
    first[x] = source[taps.first[x]];
    second[x] = source[taps.second[x]];
  }
  const auto* a = reinterpret_cast<const uint8_t*>(first.data());
  const auto* b = reinterpret_cast<const uint8_t*>(second.data());
  const uint16_t* fa = taps.factorFirst.data();
  const uint16_t* fb = taps.factorSecond.data();
  for (int i = 0; i < 4 * tw; ++i)
    out[i] = static_cast<uint16_t>(HighHalf(uint32_t{a[i]} << 8, fa[i]) + HighHalf(uint32_t{b[i]} << 8, fb[i]));
}

// A target row from two blended rows, rounded back to bytes.
ROW_LOOP void WeighDown(const uint16_t* a, const uint16_t* b, Factors f, int lanes, uint8_t* out) {
  for (int i = 0; i < lanes; ++i)
    out[i] = static_cast<uint8_t>((HighHalf(a[i], f.first) + HighHalf(b[i], f.second) + 128) >> 8);
}

void ScaledCopy(const Bitmap32& source, Bitmap32& target) {
  const int sw = source.Width(), sh = source.Height(), tw = target.Width(), th = target.Height();
  ColumnTaps taps;
  for (int x = 0; x < tw; ++x) {
    const Tap c = TapFor(x, sw, tw);
    const Factors f = FactorsOf(c);
    taps.first[x] = c.first;
    taps.second[x] = c.second;
    for (int k = 0; k < 4; ++k) {
      taps.factorFirst[4 * x + k] = k < 3 ? f.first : 0;
      taps.factorSecond[4 * x + k] = k < 3 ? f.second : 0;
    }
  }
  // The two source rows blended last; target rows step through the source
  // downwards, so each source row is blended across at most once.
  alignas(16) std::array<uint16_t, 4 * MaxSide> upper, lower;
  uint16_t* first = upper.data();
  uint16_t* second = lower.data();
  int firstRow = -1, secondRow = -1;
  for (int y = 0; y < th; ++y) {
    const Tap r = TapFor(y, sh, th);
    if (firstRow != r.first) {
      if (secondRow == r.first) {
        std::swap(first, second);
        std::swap(firstRow, secondRow);
      } else {
        BlendAcross(source.Row(r.first), taps, tw, first);
        firstRow = r.first;
      }
    }
    if (secondRow != r.second) {
      BlendAcross(source.Row(r.second), taps, tw, second);
      secondRow = r.second;
    }
    WeighDown(first, second, FactorsOf(r), 4 * tw, reinterpret_cast<uint8_t*>(target.Row(y)));
  }
}

}  // namespace

void BilinearCopy(const Bitmap32& source, Bitmap32& target) {
  if (target.Empty() || source.Empty()) return;
  const int sw = source.Width(), sh = source.Height(), tw = target.Width(), th = target.Height();
  if (sw > MaxSide || tw > MaxSide) return;
  static_assert(LittleEndian, "the row loops take a pixel's bytes as blue, green, red, unused");
  if (tw == 2 * sw && th == 2 * sh)
    DoubleCopy(source, target);  // the main view
  else
    ScaledCopy(source, target);
}

}  // namespace fuzelon
