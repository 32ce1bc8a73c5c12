// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/cell_colours.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

#include "display/screen_renderer.h"

namespace fuzelon::cells {
namespace {

// Mixes of a pair are tried at t = q / Steps.
constexpr int Steps = 16;
// The coarse score that shortlists each cell's candidates: distance in a
// linear space shaped like OKLab (chroma weighted by CoarseChroma), plus
// CoarseGrain x t (1 - t) x the squared length of the pair.
constexpr float CoarseChroma = 0.5f;
constexpr float CoarseGrain = 0.01f;
constexpr int Shortlist = 4;
constexpr int ColourShortlist = 3;
// In cells lighter than PaleLightness (OKLab L), PaleShortlist more pairs
// by their mix nearest the cell with chroma weighed PaleChroma times.
constexpr int PaleShortlist = 3;
constexpr float PaleChroma = 3;
constexpr float PaleLightness = 0.8f;
constexpr float PaleLeast = 0.012f;  // chroma: a grey needs no colour
// How much the grain of a dither counts against its colour error.
constexpr float NoiseWeight = 1;
// Error diffusion carries the part of an error across the next cell's pair
// at this share: carried whole, what that pair cannot show piles up and bleeds.
constexpr float AcrossShare = 0.5f;
// ... and the projection for it weighs the channels so.
constexpr float WeightR = 0.30f, WeightG = 0.59f, WeightB = 0.11f;

constexpr int Bayer8[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                              {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
                              {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
                              {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};

// Square and cube roots from a guess in the bits and Newton steps, with no
// errno to keep them scalar: loops that take them go as vectors.
inline float Sqrt(float x) {
  const float y = std::bit_cast<float>(0x1FBD1DF5u + (std::bit_cast<uint32_t>(x) >> 1));
  return 0.5f * (y + x / y);  // within 0.1%
}
inline float Cbrt(float x) {  // x >= 0; within 2e-7
  // A third of the bits as a sum of shifts: a division does not go as vectors.
  const uint32_t i = std::bit_cast<uint32_t>(x);
  float y = std::bit_cast<float>(0x2A514067u + (i >> 2) + (i >> 4) + (i >> 6) + (i >> 8) + (i >> 10) + (i >> 12));
  for (int k = 0; k < 3; ++k) y = (2 * y + x / (y * y)) * (1 / 3.0f);
  return y;
}

// u clamped to 0..1 by masks: clamps written as selects become branches
// that keep a loop from going as vectors.
inline float Unit(float u) {
  const int below = -static_cast<int>(u < 0.0f), above = -static_cast<int>(u > 1.0f);
  return std::bit_cast<float>((std::bit_cast<int>(u) & ~(below | above)) | (std::bit_cast<int>(1.0f) & above));
}

double SrgbToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// A finite value within lo..hi; NaN counts as `fallback`.
double Within(double v, double lo, double hi, double fallback) {
  if (!(v == v)) return fallback;
  return std::clamp(v, lo, hi);
}

struct Rgb {
  float r = 0, g = 0, b = 0;
};
struct Lab {
  float L = 0, a = 0, b = 0;
};

// OKLab's cone responses, before and after the cube root.
constexpr float ToLms[3][3] = {{0.4122214708f, 0.5363325363f, 0.0514459929f},
                               {0.2119034982f, 0.6806995451f, 0.1073969566f},
                               {0.0883024619f, 0.2817188376f, 0.6299787005f}};
constexpr float ToLab[3][3] = {{0.2104542553f, 0.7936177850f, -0.0040720468f},
                               {1.9779984951f, -2.4285922050f, 0.4505937099f},
                               {0.0259040371f, 0.7827717662f, -0.8086757660f}};

Lab OkLab(const Rgb& c) {
  float lms[3];
  for (int i = 0; i < 3; ++i) {
    const float v = ToLms[i][0] * c.r + ToLms[i][1] * c.g + ToLms[i][2] * c.b;
    lms[i] = Cbrt(v > 0 ? v : 0);
  }
  return {ToLab[0][0] * lms[0] + ToLab[0][1] * lms[1] + ToLab[0][2] * lms[2],
          ToLab[1][0] * lms[0] + ToLab[1][1] * lms[1] + ToLab[1][2] * lms[2],
          ToLab[2][0] * lms[0] + ToLab[2][1] * lms[1] + ToLab[2][2] * lms[2]};
}

// The coarse space: OKLab's matrices without the cube root, so that mixes stay straight lines.
Rgb Coarse(const Rgb& c) {
  float lms[3];
  for (int i = 0; i < 3; ++i) lms[i] = ToLms[i][0] * c.r + ToLms[i][1] * c.g + ToLms[i][2] * c.b;
  return {ToLab[0][0] * lms[0] + ToLab[0][1] * lms[1] + ToLab[0][2] * lms[2],
          CoarseChroma * (ToLab[1][0] * lms[0] + ToLab[1][1] * lms[1] + ToLab[1][2] * lms[2]),
          CoarseChroma * (ToLab[2][0] * lms[0] + ToLab[2][1] * lms[1] + ToLab[2][2] * lms[2])};
}

const std::array<Rgb, 16>& LinearPalette() {
  static const std::array<Rgb, 16> palette = [] {
    std::array<Rgb, 16> p{};
    for (int i = 0; i < 16; ++i) {
      const uint32_t c = SpectrumPalette[i];
      p[i] = {static_cast<float>(SrgbToLinear(((c >> 16) & 255) / 255.0)),
              static_cast<float>(SrgbToLinear(((c >> 8) & 255) / 255.0)),
              static_cast<float>(SrgbToLinear((c & 255) / 255.0))};
    }
    return p;
  }();
  return palette;
}

// How far a dither between palette colours a and b at t = q / Steps strays
// from its mix at a glance: the Bayer pattern of that level, blurred
// (1 4 6 4 1) / 16 both ways, its mean OKLab distance from the mix. Sparse
// dots of a bright colour on black stay visible; so a dark colour is better
// made of dimmer dots, or fewer colours.
struct GrainTable {
  std::array<std::array<float, Steps + 1>, 256> grain{};
  GrainTable() {
    const auto& palette = LinearPalette();
    constexpr float Taps[5] = {1 / 16.0f, 4 / 16.0f, 6 / 16.0f, 4 / 16.0f, 1 / 16.0f};
    for (int a = 0; a < 16; ++a)
      for (int b = a; b < 16; ++b)
        for (int q = 0; q <= Steps && (a ^ b) < 8; ++q) {  // the pairs that share a cell
          const int on = q * 64 / Steps;
          Rgb pattern[8][8], across[8][8];
          for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) pattern[y][x] = Bayer8[y][x] < on ? palette[b] : palette[a];
          for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
              Rgb s;
              for (int k = -2; k <= 2; ++k) {
                const Rgb& p = pattern[y][(x + k + 8) & 7];
                s = {s.r + Taps[k + 2] * p.r, s.g + Taps[k + 2] * p.g, s.b + Taps[k + 2] * p.b};
              }
              across[y][x] = s;
            }
          const float t = static_cast<float>(on) / 64;
          const Rgb& pa = palette[a];
          const Rgb& pb = palette[b];
          const Lab mix = OkLab({pa.r + t * (pb.r - pa.r), pa.g + t * (pb.g - pa.g), pa.b + t * (pb.b - pa.b)});
          float sum = 0;
          for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
              Rgb s;
              for (int k = -2; k <= 2; ++k) {
                const Rgb& p = across[(y + k + 8) & 7][x];
                s = {s.r + Taps[k + 2] * p.r, s.g + Taps[k + 2] * p.g, s.b + Taps[k + 2] * p.b};
              }
              const Lab o = OkLab(s);
              sum += std::hypot(o.L - mix.L, o.a - mix.a, o.b - mix.b);
            }
          grain[16 * a + b][q] = sum / 64;
        }
  }
};

// A cell's colours as palette indices (colour + 8 x BRIGHT); equal for one colour.
struct Candidate {
  uint8_t a = 0, b = 0;
  bool Single() const { return a == b; }
};

// One-colour candidates first, so that they win ties.
std::vector<Candidate> Candidates(CellBrightness cells, bool flat) {
  std::vector<Candidate> list;
  const bool normal = cells != CellBrightness::Bright, bright = cells != CellBrightness::Normal;
  for (int i = 0; i < 16; ++i) {
    const bool isBright = i >= 8;
    if ((isBright ? bright : normal) && !(i == 8 && normal)) list.push_back({uint8_t(i), uint8_t(i)});
  }
  if (flat) return list;
  for (int base : {0, 8}) {
    if (!(base ? bright : normal)) continue;
    for (int i = 0; i < 8; ++i)
      for (int j = i + 1; j < 8; ++j) list.push_back({uint8_t(base + i), uint8_t(base + j)});
  }
  return list;
}

// A candidate's mixes at each step, in OKLab, each with the grain of its dither.
struct MixTable {
  std::array<float, Steps + 1> L, a, b, cost;
  std::array<float, Steps + 1> r, g, bl;  // linear
  int steps = Steps;  // 0 for one colour
};

MixTable Mixes(const Candidate& c) {
  static const GrainTable grains;
  const auto& palette = LinearPalette();
  const Rgb& pa = palette[c.a];
  const Rgb& pb = palette[c.b];
  MixTable m;
  m.steps = c.Single() ? 0 : Steps;
  for (int q = 0; q <= Steps; ++q) {
    const float t = static_cast<float>(q) / Steps;
    const Lab o = OkLab({pa.r + t * (pb.r - pa.r), pa.g + t * (pb.g - pa.g), pa.b + t * (pb.b - pa.b)});
    m.L[q] = o.L;
    m.a[q] = o.a;
    m.b[q] = o.b;
    m.cost[q] = NoiseWeight * grains.grain[16 * c.a + c.b][q];
    m.r[q] = pa.r + t * (pb.r - pa.r);
    m.g[q] = pa.g + t * (pb.g - pa.g);
    m.bl[q] = pa.b + t * (pb.b - pa.b);
  }
  return m;
}

// OKLab of n colours, written out apart from OkLab above so that it goes as vectors.
void ToOkLab(const float* __restrict r, const float* __restrict g, const float* __restrict b, float* __restrict L,
             float* __restrict A, float* __restrict B, int n) {
  for (int i = 0; i < n; ++i) {
    const float l = Cbrt(ToLms[0][0] * r[i] + ToLms[0][1] * g[i] + ToLms[0][2] * b[i]);
    const float m = Cbrt(ToLms[1][0] * r[i] + ToLms[1][1] * g[i] + ToLms[1][2] * b[i]);
    const float s = Cbrt(ToLms[2][0] * r[i] + ToLms[2][1] * g[i] + ToLms[2][2] * b[i]);
    L[i] = ToLab[0][0] * l + ToLab[0][1] * m + ToLab[0][2] * s;
    A[i] = ToLab[1][0] * l + ToLab[1][1] * m + ToLab[1][2] * s;
    B[i] = ToLab[2][0] * l + ToLab[2][1] * m + ToLab[2][2] * s;
  }
}

// The picture in linear light and in OKLab, cell-major, and the means of
// its 2 x 2 blocks (16 a cell, in the same order) in the coarse space.
struct Picture {
  std::vector<float> r, g, b;  // linear
  std::vector<float> L, A, B;  // OKLab
  std::vector<float> coarseR, coarseG, coarseB;
  std::vector<Rgb> cellMean;  // linear
  std::vector<Lab> cellLab;   // OKLab of the mean
};

constexpr int BlockCount = PixelCount / 4;

void Prepare(const PicturePixels& picture, const ConversionOptions& options, Picture& out) {
  // Brightness and contrast act on the sRGB values, as an editor's sliders
  // do; saturation acts in linear light around the luminance.
  const double brightness = Within(options.brightness, -1, 1, 0);
  const double contrast = Within(options.contrast, -1, 0.99, 0);
  const double gain = std::tan((contrast + 1) * std::atan(1.0));
  std::array<float, 256> lut;
  for (int v = 0; v < 256; ++v) {
    const double s = 0.5 + gain * (v / 255.0 + 0.5 * brightness - 0.5);
    lut[v] = static_cast<float>(SrgbToLinear(std::clamp(s, 0.0, 1.0)));
  }
  const float saturation = static_cast<float>(1 + Within(options.saturation, -1, 1, 0));

  for (auto* v : {&out.r, &out.g, &out.b, &out.L, &out.A, &out.B}) v->resize(PixelCount);
  for (auto* v : {&out.coarseR, &out.coarseG, &out.coarseB}) v->resize(BlockCount);
  for (int y = 0; y < PictureHeight; ++y)
    for (int x = 0; x < PictureWidth; ++x) {
      const uint32_t p = picture[y * PictureWidth + x];
      float r = lut[(p >> 16) & 255], g = lut[(p >> 8) & 255], b = lut[p & 255];
      if (saturation != 1) {
        const float luminance = 0.2126f * r + 0.7152f * g + 0.0722f * b;
        r = std::clamp(luminance + saturation * (r - luminance), 0.0f, 1.0f);
        g = std::clamp(luminance + saturation * (g - luminance), 0.0f, 1.0f);
        b = std::clamp(luminance + saturation * (b - luminance), 0.0f, 1.0f);
      }
      const int i = CellMajor(x, y);
      out.r[i] = r;
      out.g[i] = g;
      out.b[i] = b;
    }
  ToOkLab(out.r.data(), out.g.data(), out.b.data(), out.L.data(), out.A.data(), out.B.data(), PixelCount);
  out.cellMean.resize(Count);
  out.cellLab.resize(Count);
  for (int n = 0; n < Count; ++n) {
    Rgb sum;
    for (int i = 64 * n; i < 64 * n + 64; ++i) sum = {sum.r + out.r[i], sum.g + out.g[i], sum.b + out.b[i]};
    out.cellMean[n] = {sum.r / 64, sum.g / 64, sum.b / 64};
    out.cellLab[n] = OkLab(out.cellMean[n]);
  }
  for (int n = 0; n < Count; ++n)
    for (int k = 0; k < 16; ++k) {
      const int first = 64 * n + 16 * (k >> 2) + 2 * (k & 3);
      Rgb mean;
      for (int i : {first, first + 1, first + 8, first + 9})
        mean = {mean.r + out.r[i] / 4, mean.g + out.g[i] / 4, mean.b + out.b[i] / 4};
      const int j = 16 * n + k;
      const Rgb c = Coarse(mean);
      out.coarseR[j] = c.r;
      out.coarseG[j] = c.g;
      out.coarseB[j] = c.b;
    }
}

// The first score of every candidate for every cell, cheap enough for all:
// each block's distance to the pair's segment in the coarse space.
void CoarseCosts(const Picture& pic, const std::vector<Candidate>& candidates, std::vector<float>& cost) {
  const auto& palette = LinearPalette();
  const int k = static_cast<int>(candidates.size());
  cost.resize(static_cast<size_t>(Count) * k);
  constexpr int RowBlocks = 16 * Columns;
  alignas(64) float each[RowBlocks];
  // A cell row at a time, which stays in the cache for every candidate.
  for (int row = 0; row < Rows; ++row) {
    const float* __restrict r = pic.coarseR.data() + row * RowBlocks;
    const float* __restrict g = pic.coarseG.data() + row * RowBlocks;
    const float* __restrict b = pic.coarseB.data() + row * RowBlocks;
    for (int c = 0; c < k; ++c) {
      const Rgb a = Coarse(palette[candidates[c].a]), z = Coarse(palette[candidates[c].b]);
      const float er = z.r - a.r, eg = z.g - a.g, eb = z.b - a.b;
      const float length2 = er * er + eg * eg + eb * eb;
      const float inverse = length2 > 0 ? 1 / length2 : 0, grain = CoarseGrain * length2;
      for (int i = 0; i < RowBlocks; ++i) {
        const float dr = r[i] - a.r, dg = g[i] - a.g, db = b[i] - a.b;
        const float t = Unit((dr * er + dg * eg + db * eb) * inverse);
        const float xr = dr - t * er, xg = dg - t * eg, xb = db - t * eb;
        each[i] = xr * xr + xg * xg + xb * xb + grain * t * (1 - t);
      }
      for (int cell = 0; cell < Columns; ++cell) {
        float lanes[4] = {};  // four running sums, so that the additions go as vectors
        for (int j = 0; j < 16; j += 4)
          for (int l = 0; l < 4; ++l) lanes[l] += each[16 * cell + j + l];
        cost[static_cast<size_t>(row * Columns + cell) * k + c] = (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
      }
    }
  }
}

// For n values of OKLab (L, A, B) and a mix table: each value's best mix
// index and what it costs (OKLab distance plus grain). Vectorised along the
// values, one step at a time.
template <int N>
void BestMixes(const MixTable& m, const float* __restrict L, const float* __restrict A, const float* __restrict B,
               float* __restrict cost, int* __restrict step) {
  // Kept in locals, which cannot alias the inputs, so that the selects stay branch-free.
  float best[N];
  int at[N];
  for (int i = 0; i < N; ++i) best[i] = std::numeric_limits<float>::infinity(), at[i] = 0;
  for (int q = 0; q <= m.steps; ++q) {
    const float l = m.L[q], a = m.a[q], b = m.b[q], extra = m.cost[q];
    for (int i = 0; i < N; ++i) {
      const float dl = L[i] - l, da = A[i] - a, db = B[i] - b;
      const float d = Sqrt(dl * dl + da * da + db * db) + extra;
      // The step is chosen by mask arithmetic: a select of ints on a float test stays a branch.
      const int better = -static_cast<int>(d < best[i]);
      best[i] = d < best[i] ? d : best[i];
      at[i] = (q & better) | (at[i] & ~better);
    }
  }
  for (int i = 0; i < N; ++i) cost[i] = best[i], step[i] = at[i];
}

// The eye takes in colour at a coarser scale than lightness: what the
// cell's pixels make together must keep the cell's own colour, or a brown
// dog scores well as a grey dither. The (a, b) distance between the mean of
// the mixes chosen and the cell's mean, for all 64 pixels at this weight.
constexpr float CellColourWeight = 2.0f;

// OKLab of the mean of a cell's chosen mixes.
Lab MeanOfMixes(const MixTable& m, const int* step) {
  Rgb sum;
  for (int i = 0; i < 64; ++i) sum = {sum.r + m.r[step[i]], sum.g + m.g[step[i]], sum.b + m.bl[step[i]]};
  return OkLab({sum.r / 64, sum.g / 64, sum.b / 64});
}

float CellColourCost(const Lab& got, float wantA, float wantB) {
  return CellColourWeight * 64 * std::hypot(got.a - wantA, got.b - wantB);
}

// The exact score of each cell's shortlist: the sum over its pixels of the
// OKLab distance to the pair's best mix plus that mix's grain. Candidates
// off the shortlist get infinity.
// Each shortlisted pair's score of the pixels alone and the colour its
// mixes make together, for the cells' choice below.
struct PairScores {
  std::vector<float> cost;    // pixels and the cell's colour; infinity off the shortlist
  std::vector<float> pixels;  // pixels alone
  std::vector<float> a, b;    // OKLab of the mean of the mixes
};

void ExactCosts(const Picture& pic, const std::vector<Candidate>& candidates, const std::vector<MixTable>& mixes,
                const std::vector<float>& coarse, PairScores& scores) {
  std::vector<float>& cost = scores.cost;
  const auto& palette = LinearPalette();
  const int k = static_cast<int>(candidates.size());
  const int shortlist = std::min(Shortlist, k);
  cost.assign(static_cast<size_t>(Count) * k, std::numeric_limits<float>::infinity());
  scores.pixels.assign(cost.size(), std::numeric_limits<float>::infinity());
  scores.a.assign(cost.size(), 0.0f);
  scores.b.assign(cost.size(), 0.0f);
  std::vector<int> order(k);
  std::vector<float> colour(k), pale(k);
  for (int n = 0; n < Count; ++n) {
    const float* first = &coarse[static_cast<size_t>(n) * k];
    std::iota(order.begin(), order.end(), 0);
    std::partial_sort(order.begin(), order.begin() + shortlist, order.end(),
                      [&](int x, int y) { return first[x] < first[y] || (first[x] == first[y] && x < y); });
    // Besides, the pairs whose mix at the cell's luminance comes nearest
    // the cell's colour: the coarse score weighs lightness first. And the
    // pairs whose nearest mix, chroma weighed more than lightness, comes
    // nearest it: a pale tint on white is white with dots of its colour,
    // though that colour alone is nearly as light as the cell.
    const Rgb& mean = pic.cellMean[n];
    const Lab& want = pic.cellLab[n];
    const float luminance = 0.2126f * mean.r + 0.7152f * mean.g + 0.0722f * mean.b;
    const Rgb cm = Coarse(mean);
    const int paleShortlist = want.L > PaleLightness && std::hypot(want.a, want.b) > PaleLeast ? PaleShortlist : 0;
    auto closeness = [&](const Rgb& a, const Rgb& b, float t) {
      const Lab got = OkLab({a.r + t * (b.r - a.r), a.g + t * (b.g - a.g), a.b + t * (b.b - a.b)});
      return std::hypot(got.a - want.a, got.b - want.b) + 0.25f * std::abs(got.L - want.L);
    };
    for (int c = 0; c < k; ++c) {
      const Rgb& a = palette[candidates[c].a];
      const Rgb& b = palette[candidates[c].b];
      const float la = 0.2126f * a.r + 0.7152f * a.g + 0.0722f * a.b, lb = 0.2126f * b.r + 0.7152f * b.g + 0.0722f * b.b;
      colour[c] = closeness(a, b, lb != la ? std::clamp((luminance - la) / (lb - la), 0.0f, 1.0f) : 0.5f);
      if (!paleShortlist) continue;
      const Rgb ca = Coarse(a), cb = Coarse(b);
      const float er = cb.r - ca.r, eg = PaleChroma * (cb.g - ca.g), eb = PaleChroma * (cb.b - ca.b);
      const float length2 = er * er + eg * eg + eb * eb;
      const float dr = cm.r - ca.r, dg = PaleChroma * (cm.g - ca.g), db = PaleChroma * (cm.b - ca.b);
      const float t = length2 > 0 ? std::clamp((dr * er + dg * eg + db * eb) / length2, 0.0f, 1.0f) : 0.5f;
      const float xr = dr - t * er, xg = dg - t * eg, xb = db - t * eb;
      pale[c] = xr * xr + xg * xg + xb * xb;
    }
    const int byLuminance = std::min(k, shortlist + ColourShortlist);
    std::partial_sort(order.begin() + shortlist, order.begin() + byLuminance, order.end(),
                      [&](int x, int y) { return colour[x] < colour[y] || (colour[x] == colour[y] && x < y); });
    std::partial_sort(order.begin() + byLuminance, order.begin() + std::min(k, byLuminance + paleShortlist),
                      order.end(), [&](int x, int y) { return pale[x] < pale[y] || (pale[x] == pale[y] && x < y); });
    for (int s = 0; s < std::min(k, byLuminance + paleShortlist); ++s) {
      const int c = order[s];
      float each[64];
      int step[64];
      BestMixes<64>(mixes[c], &pic.L[64 * n], &pic.A[64 * n], &pic.B[64 * n], each, step);
      float lanes[4] = {};  // four running sums, so that the additions go as vectors
      for (int j = 0; j < 64; j += 4)
        for (int l = 0; l < 4; ++l) lanes[l] += each[j + l];
      const size_t at = static_cast<size_t>(n) * k + c;
      const Lab got = MeanOfMixes(mixes[c], step);
      scores.pixels[at] = (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
      scores.a[at] = got.a;
      scores.b[at] = got.b;
      cost[at] = scores.pixels[at] + CellColourCost(got, want.a, want.b);
    }
  }
}

// Each cell's pair, cell by cell along each row (serpentine) with the
// colour a cell could not make carried on to its neighbours as error
// diffusion carries it between pixels: where no pair makes a dull colour,
// such as a dark brown, cells of grey and of a stronger colour take turns,
// and the colour survives at the scale the eye judges it.
std::vector<int> ChooseCells(const Picture& pic, const PairScores& scores, int k) {
  constexpr float MostCarried = 0.06f;
  std::vector<int> choice(Count);
  std::vector<float> carryA(Count, 0.0f), carryB(Count, 0.0f);
  for (int row = 0; row < Rows; ++row) {
    const int step = (row & 1) ? -1 : 1;
    for (int i = 0; i < Columns; ++i) {
      const int column = step > 0 ? i : Columns - 1 - i;
      const int n = row * Columns + column;
      const float wantA = pic.cellLab[n].a + std::clamp(carryA[n], -MostCarried, MostCarried);
      const float wantB = pic.cellLab[n].b + std::clamp(carryB[n], -MostCarried, MostCarried);
      float best = std::numeric_limits<float>::infinity();
      int at = 0;
      for (int c = 0; c < k; ++c) {
        const size_t j = static_cast<size_t>(n) * k + c;
        if (!(scores.pixels[j] < best)) continue;
        const float total =
            scores.pixels[j] + CellColourWeight * 64 * std::hypot(scores.a[j] - wantA, scores.b[j] - wantB);
        if (total < best) best = total, at = c;
      }
      choice[n] = at;
      const size_t j = static_cast<size_t>(n) * k + at;
      const float ea = wantA - scores.a[j], eb = wantB - scores.b[j];
      auto give = [&](int dc, int dr, float share) {
        const int c = column + dc * step, r = row + dr;
        if (c < 0 || c >= Columns || r >= Rows) return;
        carryA[r * Columns + c] += share * ea;
        carryB[r * Columns + c] += share * eb;
      };
      give(1, 0, 7 / 16.0f);
      give(-1, 1, 3 / 16.0f);
      give(0, 1, 5 / 16.0f);
      give(1, 1, 1 / 16.0f);
    }
  }
  return choice;
}

// The candidate each cell keeps exactly, or -1: a cell whose pixels are
// already one colour, or two of one brightness, that the options allow. A
// Spectrum picture then comes back pixel for pixel whatever the shortlist,
// the grain or the error brought in from its neighbours would choose.
std::vector<int> ExactCells(const PicturePixels& picture, const std::vector<Candidate>& candidates) {
  std::vector<int> exact(Count, -1);
  for (int n = 0; n < Count; ++n) {
    const int x0 = 8 * (n % Columns), y0 = 8 * (n / Columns);
    uint32_t first = picture[y0 * PictureWidth + x0] & 0xFFFFFF, second = first;
    bool ok = true;
    for (int y = y0; y < y0 + 8 && ok; ++y)
      for (int x = x0; x < x0 + 8 && ok; ++x) {
        const uint32_t p = picture[y * PictureWidth + x] & 0xFFFFFF;
        if (p == first || p == second) continue;
        if (second != first) ok = false;
        second = p;
      }
    if (!ok) continue;
    for (size_t c = 0; c < candidates.size(); ++c) {
      const uint32_t a = SpectrumPalette[candidates[c].a], b = SpectrumPalette[candidates[c].b];
      if ((a == first && b == second) || (a == second && b == first)) {
        exact[n] = static_cast<int>(c);
        break;
      }
    }
  }
  return exact;
}

std::vector<int> BestCandidates(const std::vector<float>& cost, int k) {
  std::vector<int> choice(Count);
  for (int n = 0; n < Count; ++n) {
    const float* row = &cost[static_cast<size_t>(n) * k];
    choice[n] = static_cast<int>(std::min_element(row, row + k) - row);
  }
  return choice;
}

// The byte model of the store's run-length stream for merging: a run of
// three or more equal bytes costs 2, a byte between runs 1, and a stretch
// of such bytes 1 more. Chooses, along a line of cells, which stretches
// become runs: the fewest bytes, each worth `lambda` of error.
// runCost(i, j, &value): the least error of cells i..j-1 all taking one
// value, and that value. Fills runStart (-1: the cell keeps its own) and runValue.
template <typename RunCost>
void MergeRuns(double lambda, RunCost runCost, int* runStart, int* runValue) {
  constexpr double Infinite = std::numeric_limits<double>::infinity();
  // best[j][0]: cells 0..j-1 coded, the last a literal; [1]: the last in a run, or nothing yet.
  double best[Columns + 1][2];
  int from[Columns + 1][2], value[Columns + 1];
  best[0][0] = Infinite;
  best[0][1] = 0;
  for (int j = 1; j <= Columns; ++j) {
    const bool afterLiteral = best[j - 1][0] + lambda <= best[j - 1][1] + 2 * lambda;
    best[j][0] = afterLiteral ? best[j - 1][0] + lambda : best[j - 1][1] + 2 * lambda;
    from[j][0] = afterLiteral ? 0 : 1;
    best[j][1] = Infinite;
    from[j][1] = -1;
    value[j] = 0;
    for (int i = j - 3; i >= 0; --i) {
      int v = 0;
      const double total = std::min(best[i][0], best[i][1]) + 2 * lambda + runCost(i, j, &v);
      if (total < best[j][1]) {
        best[j][1] = total;
        from[j][1] = i;
        value[j] = v;
      }
    }
  }
  int j = Columns, state = best[Columns][0] <= best[Columns][1] ? 0 : 1;
  while (j > 0) {
    if (state == 0) {
      runStart[j - 1] = -1;
      state = from[j][0];
      --j;
    } else {
      const int i = from[j][1];
      for (int c = i; c < j; ++c) {
        runStart[c] = i;
        runValue[c] = value[j];
      }
      state = best[i][0] <= best[i][1] ? 0 : 1;
      j = i;
    }
  }
}

// Lets stretches of cells in each attribute row take one candidate where the
// bytes saved are worth the error.
void MergeAttributes(const std::vector<float>& cost, int k, double lambda, std::vector<int>& choice) {
  std::vector<double> sums(k), least((Columns + 1) * (Columns + 1));
  std::vector<int> which((Columns + 1) * (Columns + 1));
  for (int row = 0; row < Rows; ++row) {
    const int first = row * Columns;
    double own[Columns + 1] = {};
    for (int c = 0; c < Columns; ++c) own[c + 1] = own[c] + cost[static_cast<size_t>(first + c) * k + choice[first + c]];
    // The best common candidate of every stretch i..j-1, found for each i by extending j.
    for (int i = 0; i < Columns; ++i) {
      std::fill(sums.begin(), sums.end(), 0.0);
      for (int j = i + 1; j <= Columns; ++j) {
        const float* cellCost = &cost[static_cast<size_t>(first + j - 1) * k];
        double best = std::numeric_limits<double>::infinity();
        int at = 0;
        for (int q = 0; q < k; ++q) {
          sums[q] += cellCost[q];
          if (sums[q] < best) best = sums[q], at = q;
        }
        least[i * (Columns + 1) + j] = best;
        which[i * (Columns + 1) + j] = at;
      }
    }
    auto runCost = [&](int i, int j, int* value) {
      *value = which[i * (Columns + 1) + j];
      return least[i * (Columns + 1) + j] - (own[j] - own[i]);
    };
    int start[Columns], value[Columns];
    MergeRuns(lambda, runCost, start, value);
    for (int c = 0; c < Columns; ++c)
      if (start[c] >= 0) choice[first + c] = value[c];
  }
}

// Whether each cell's pair is turned round so that `b` is the paper: the
// more common colour is the paper, so bitmap bytes are mostly empty; a
// stretch of three or more cells of one pair turns as one, so that its
// attributes stay equal.
std::vector<bool> TurnRound(const std::vector<int>& choice, const std::vector<Candidate>& candidates,
                            const std::vector<float>& inkShare) {
  std::vector<bool> turn(Count, false);
  for (int row = 0; row < Rows; ++row) {
    for (int c = 0; c < Columns;) {
      const int n = row * Columns + c;
      int end = c + 1;
      while (end < Columns && choice[row * Columns + end] == choice[n]) ++end;
      if (!candidates[choice[n]].Single()) {
        if (end - c >= 3) {
          float sum = 0;
          for (int m = c; m < end; ++m) sum += inkShare[row * Columns + m];
          for (int m = c; m < end; ++m) turn[row * Columns + m] = sum > 0.5f * (end - c);
        } else {
          for (int m = c; m < end; ++m) turn[row * Columns + m] = inkShare[row * Columns + m] > 0.5f;
        }
      }
      c = end;
    }
  }
  return turn;
}

// Error diffusion (Floyd-Steinberg, serpentine) of each pixel's chosen mix
// within its cell's pair, in linear light, the error carried across cell edges.
void Diffuse(const std::vector<Candidate>& candidates, const std::vector<int>& choice, const std::vector<float>& t,
             const std::vector<int>& exact, float strength, std::vector<uint8_t>& bits) {
  const auto& palette = LinearPalette();
  struct Pair {
    Rgb a, e, q;  // a, b - a, and the weighted b - a over its weighted squared length
  };
  std::vector<Pair> pairs(Count);
  for (int n = 0; n < Count; ++n) {
    const Candidate& c = candidates[choice[n]];
    const Rgb& a = palette[c.a];
    const Rgb& b = palette[c.b];
    const Rgb e{b.r - a.r, b.g - a.g, b.b - a.b};
    const float length2 = WeightR * e.r * e.r + WeightG * e.g * e.g + WeightB * e.b * e.b;
    const float inverse = length2 > 0 ? 1 / length2 : 0;
    pairs[n] = {a, e, {WeightR * e.r * inverse, WeightG * e.g * inverse, WeightB * e.b * inverse}};
  }
  constexpr int Stride = PictureWidth + 2;
  std::vector<float> rows(2 * 3 * Stride, 0.0f);
  float* now = rows.data();
  float* next = rows.data() + 3 * Stride;
  constexpr float Spread[4] = {7 / 16.0f, 3 / 16.0f, 5 / 16.0f, 1 / 16.0f};
  for (int y = 0; y < PictureHeight; ++y) {
    const int step = (y & 1) ? -1 : 1;
    std::fill(next, next + 3 * Stride, 0.0f);
    for (int k = 0; k < PictureWidth; ++k) {
      const int x = step > 0 ? k : PictureWidth - 1 - k;
      const int i = CellMajor(x, y);
      const Pair& p = pairs[i >> 6];
      const int e = 3 * (x + 1);
      // The pixel's mix plus the error brought to it, from a.
      const float cr = std::clamp(now[e], -1.0f, 1.0f), cg = std::clamp(now[e + 1], -1.0f, 1.0f),
                  cb = std::clamp(now[e + 2], -1.0f, 1.0f);
      float dr = t[i] * p.e.r + cr, dg = t[i] * p.e.g + cg, db = t[i] * p.e.b + cb;
      // A cell kept exactly takes no error in and passes none on.
      const bool kept = exact[i >> 6] >= 0;
      const bool ink = kept ? t[i] > 0.5f : t[i] + (cr * p.q.r + cg * p.q.g + cb * p.q.b) > 0.5f;
      bits[i] = ink;
      if (ink) dr -= p.e.r, dg -= p.e.g, db -= p.e.b;
      if (kept) dr = dg = db = 0;
      // Along the pair the error is carried whole, across it in part.
      const float along = dr * p.q.r + dg * p.q.g + db * p.q.b;
      const float pr = along * p.e.r, pg = along * p.e.g, pb = along * p.e.b;
      const float err[3] = {strength * (pr + AcrossShare * (dr - pr)), strength * (pg + AcrossShare * (dg - pg)),
                            strength * (pb + AcrossShare * (db - pb))};
      const int ahead = e + 3 * step, behind = e - 3 * step;
      for (int ch = 0; ch < 3; ++ch) {
        now[ahead + ch] += Spread[0] * err[ch];
        next[behind + ch] += Spread[1] * err[ch];
        next[e + ch] += Spread[2] * err[ch];
        next[ahead + ch] += Spread[3] * err[ch];
      }
    }
    std::swap(now, next);
  }
}

// The threshold of the ordered pattern at a pixel; strength 0 leaves 1/2.
float Threshold(int x, int y, float strength) {
  return 0.5f + strength * ((Bayer8[y & 7][x & 7] + 0.5f) / 64 - 0.5f);
}

// One mix per byte: the mean of its pixels' mixes at `levels` levels, drawn
// as the ordered pattern of that level. With `lambda`, runs of bytes along
// each line are merged where the bytes saved are worth the error. Cells
// whose bytes all come out empty or full show one colour (`shows`), and
// their bytes are free to join any run, unless they `keep` their pair.
void BytePatterns(const std::vector<float>& t, const std::vector<MixTable>& mixes, const std::vector<int>& choice,
                  const std::vector<bool>& turn, const std::vector<bool>& keep, int levels, double lambda,
                  float strength, std::vector<uint8_t>& bits, std::vector<int>& shows) {
  const int stride = Steps / (levels - 1);
  std::vector<std::array<int, Columns>> level(PictureHeight);
  for (int y = 0; y < PictureHeight; ++y)
    for (int c = 0; c < Columns; ++c) {
      const int first = 64 * ((y >> 3) * Columns + c) + 8 * (y & 7);
      float sum = 0;
      for (int l = 0; l < 8; ++l) sum += t[first + l];
      level[y][c] = std::clamp(static_cast<int>(std::lround(sum / 8 * (levels - 1))), 0, levels - 1);
    }
  for (int n = 0; n < Count; ++n) {
    const int row = n / Columns, c = n % Columns;
    bool empty = true, full = true;
    for (int l = 0; l < 8; ++l) {
      empty &= level[8 * row + l][c] == 0;
      full &= level[8 * row + l][c] == levels - 1;
    }
    if (mixes[choice[n]].steps == 0 || ((empty || full) && !keep[n])) {
      shows[n] = full && mixes[choice[n]].steps > 0 ? 1 : 0;
      for (int l = 0; l < 8; ++l) level[8 * row + l][c] = 0;
    }
  }
  for (int y = 0; y < PictureHeight; ++y) {
    const int row = y >> 3;
    if (lambda > 0) {
      // error[c][v]: what level v costs cell c on this line, in OKLab x pixels.
      float error[Columns][Steps + 1];
      for (int c = 0; c < Columns; ++c) {
        const int n = row * Columns + c;
        const MixTable& m = mixes[choice[n]];
        auto at = [&](int v) { return turn[n] ? Steps - v * stride : v * stride; };
        const int own = at(level[y][c]);
        for (int v = 0; v < levels; ++v) {
          const int q = at(v);
          error[c][v] = shows[n] >= 0 ? 0.0f : 8 * std::hypot(m.L[q] - m.L[own], m.a[q] - m.a[own], m.b[q] - m.b[own]);
        }
      }
      double sums[Columns + 1][Steps + 1] = {};  // sums[c][v]: what level v costs cells 0..c-1
      for (int c = 0; c < Columns; ++c)
        for (int v = 0; v < levels; ++v) sums[c + 1][v] = sums[c][v] + error[c][v];
      auto runCost = [&](int i, int j, int* value) {
        double best = std::numeric_limits<double>::infinity();
        for (int v = 0; v < levels; ++v)
          if (sums[j][v] - sums[i][v] < best) best = sums[j][v] - sums[i][v], *value = v;
        return best;
      };
      int start[Columns], value[Columns];
      MergeRuns(lambda, runCost, start, value);
      for (int c = 0; c < Columns; ++c)
        if (start[c] >= 0) level[y][c] = value[c];
    }
    for (int c = 0; c < Columns; ++c) {
      const float mix = static_cast<float>(level[y][c]) / (levels - 1);
      for (int l = 0; l < 8; ++l) {
        const int x = 8 * c + l;
        bits[CellMajor(x, y)] = mix > Threshold(x, y, strength);
      }
    }
  }
}


// The scores of one set of candidates on the prepared picture, and the
// choices made from them.
struct Scored {
  bool valid = false;
  CellBrightness cells = CellBrightness::Both;
  std::vector<Candidate> candidates;
  std::vector<MixTable> mixes;
  std::vector<float> coarse;
  PairScores scores;
  std::vector<int> chosen;  // ChooseCells
  std::vector<int> best;    // BestCandidates, where runs are merged
};

}  // namespace

// Each stage's result with what it was worked out from; a stage whose
// inputs are unchanged is taken again.
struct Stages {
  // The picture and the adjustments that prepared it.
  bool prepared = false;
  PicturePixels picture{};
  double brightness = 0, contrast = 0, saturation = 0;
  Picture pic;
  std::array<Scored, 2> scored;  // pairs, and one colour per cell (flat)
  std::vector<int> exact;        // ExactCells for scored[0], when the picture is as it is
  bool exactValid = false;
  // Buffers kept from one conversion to the next: fresh ones cost page faults.
  std::vector<float> t;
  std::vector<int> steps;
  std::vector<uint8_t> bits;
};

void ConvertCells(const PicturePixels& picture, const ConversionOptions& options, const Recipe& recipe,
                  ScreenMemory& screen, Stages* reuse) {
  // Without stages to reuse everything is worked out afresh, in buffers
  // kept from one conversion to the next (fresh ones cost page faults).
  static thread_local ConversionCache own;
  Stages& work = reuse ? *reuse : *own.stages;
  if (!reuse) work.prepared = false;
  const double brightness = Within(options.brightness, -1, 1, 0), contrast = Within(options.contrast, -1, 0.99, 0),
               saturation = Within(options.saturation, -1, 1, 0);
  if (!work.prepared || work.brightness != brightness || work.contrast != contrast ||
      work.saturation != saturation || work.picture != picture) {
    work.picture = picture;
    work.brightness = brightness, work.contrast = contrast, work.saturation = saturation;
    Prepare(picture, options, work.pic);
    work.prepared = true;
    for (Scored& s : work.scored) s.valid = false;
    work.exactValid = false;
  }
  const Picture& pic = work.pic;
  const CellBrightness cellsAllowed =
      options.cells == CellBrightness::Normal || options.cells == CellBrightness::Bright ? options.cells
                                                                                          : CellBrightness::Both;
  Scored& scored = work.scored[recipe.flat ? 1 : 0];
  if (!scored.valid || scored.cells != cellsAllowed) {
    scored.cells = cellsAllowed;
    scored.candidates = Candidates(cellsAllowed, recipe.flat);
    scored.mixes.clear();
    for (const Candidate& c : scored.candidates) scored.mixes.push_back(Mixes(c));
    CoarseCosts(pic, scored.candidates, scored.coarse);
    ExactCosts(pic, scored.candidates, scored.mixes, scored.coarse, scored.scores);
    const int k = static_cast<int>(scored.candidates.size());
    scored.chosen = ChooseCells(pic, scored.scores, k);
    scored.best = BestCandidates(scored.scores.cost, k);
    scored.valid = true;
    if (!recipe.flat) work.exactValid = false;
  }
  const std::vector<Candidate>& candidates = scored.candidates;
  const std::vector<MixTable>& mixes = scored.mixes;
  const int k = static_cast<int>(candidates.size());
  std::vector<int> choice = recipe.lambda > 0 ? scored.best : scored.chosen;
  if (recipe.lambda > 0) MergeAttributes(scored.scores.cost, k, recipe.lambda, choice);
  // With the picture as it is and a pixel's own mix, cells already in a
  // cell's colours are kept as they are.
  const bool asItIs = brightness == 0 && contrast == 0 && saturation == 0;
  static const std::vector<int> none(Count, -1);
  const bool keepExact = asItIs && !recipe.flat && recipe.levels == 0 && recipe.lambda == 0;
  if (keepExact && !work.exactValid) {
    work.exact = ExactCells(picture, candidates);
    work.exactValid = true;
  }
  const std::vector<int>& exact = keepExact ? work.exact : none;
  for (int n = 0; n < Count; ++n)
    if (exact[n] >= 0) choice[n] = exact[n];

  // Each pixel's mix within its cell's pair, 0 at a, 1 at b.
  std::vector<float>& t = work.t;
  std::vector<int>& steps = work.steps;
  t.assign(PixelCount, 0.0f);
  steps.assign(PixelCount, 0);
  for (int n = 0; n < Count; ++n) {
    float each[64];
    BestMixes<64>(mixes[choice[n]], &pic.L[64 * n], &pic.A[64 * n], &pic.B[64 * n], each, &steps[64 * n]);
    for (int i = 64 * n; i < 64 * n + 64; ++i) t[i] = static_cast<float>(steps[i]) / Steps;
    if (exact[n] >= 0) {
      const uint32_t b = SpectrumPalette[candidates[exact[n]].b];
      for (int i = 64 * n; i < 64 * n + 64; ++i) {
        const int x = 8 * (n % Columns) + (i & 7), y = 8 * (n / Columns) + ((i >> 3) & 7);
        t[i] = (picture[y * PictureWidth + x] & 0xFFFFFF) == b && !candidates[exact[n]].Single() ? 1.0f : 0.0f;
      }
    }
  }

  const float strength = static_cast<float>(Within(options.strength, 0, 1, 1));
  std::vector<uint8_t>& bits = work.bits;
  bits.assign(PixelCount, 0);
  std::vector<float> inkShare(Count, 0.0f);
  std::vector<bool> turn(Count, false);
  std::vector<int> shows(Count, -1);  // cells known to show their paper (0) or ink (1) only
  // Where runs are merged, a cell in a stretch of three or more of one pair
  // keeps it even when it shows one colour: its attribute continues the run.
  std::vector<bool> keep(Count, false);
  if (recipe.lambda > 0)
    for (int row = 0; row < Rows; ++row)
      for (int c = 0; c < Columns;) {
        int end = c + 1;
        while (end < Columns && choice[row * Columns + end] == choice[row * Columns + c]) ++end;
        if (end - c >= 3)
          for (int m = c; m < end; ++m) keep[row * Columns + m] = true;
        c = end;
      }
  const float s = recipe.dithering == Dithering::None ? 0.0f : strength;
  if (!recipe.flat && recipe.levels == 0) {
    // Pixel by pixel, in the pair's own order; then each cell turned so that
    // its more common colour is the paper.
    if (recipe.dithering == Dithering::Diffusion) {
      Diffuse(candidates, choice, t, exact, strength, bits);
    } else {
      for (int y = 0; y < PictureHeight; ++y)
        for (int x = 0; x < PictureWidth; ++x) {
          const int i = CellMajor(x, y);
          bits[i] = t[i] > Threshold(x, y, s);
        }
    }
    for (int n = 0; n < Count; ++n) {
      int count = 0;
      for (int i = 64 * n; i < 64 * n + 64; ++i) count += bits[i];
      inkShare[n] = count / 64.0f;
    }
    turn = TurnRound(choice, candidates, inkShare);
    for (int n = 0; n < Count; ++n)
      if (turn[n])
        for (int i = 64 * n; i < 64 * n + 64; ++i) bits[i] ^= 1;
  } else if (!recipe.flat) {
    // A mix per byte: turned first, by the mean mix, so that the patterns are drawn in the final order.
    for (int n = 0; n < Count; ++n) {
      float sum = 0;
      for (int i = 64 * n; i < 64 * n + 64; ++i) sum += t[i];
      inkShare[n] = sum / 64;
    }
    turn = TurnRound(choice, candidates, inkShare);
    for (int n = 0; n < Count; ++n)
      if (turn[n])
        for (int i = 64 * n; i < 64 * n + 64; ++i) t[i] = 1 - t[i];
    const int levels = recipe.dithering == Dithering::None ? 2 : std::clamp(recipe.levels, 2, Steps + 1);
    BytePatterns(t, mixes, choice, turn, keep, levels, recipe.lambda, s, bits, shows);
  }

  screen.fill(0);
  for (int n = 0; n < Count; ++n) {
    const Candidate& cand = candidates[choice[n]];
    uint8_t paper = turn[n] ? cand.b : cand.a, ink = turn[n] ? cand.a : cand.b;
    int count = 0;
    for (int i = 64 * n; i < 64 * n + 64; ++i) count += bits[i];
    // A cell that shows one colour has it as both ink and paper; its bytes
    // are empty unless run merging chose them, where they cannot show.
    if (shows[n] >= 0 || ((count == 0 || count == 64) && !keep[n])) {
      paper = ink = (shows[n] >= 0 ? shows[n] == 1 : count == 64) ? ink : paper;
      if (recipe.lambda == 0) std::fill(bits.begin() + 64 * n, bits.begin() + 64 * n + 64, uint8_t{0});
    }
    const int row = n / Columns, column = n % Columns;
    for (int l = 0; l < 8; ++l) {
      uint8_t byte = 0;
      for (int p = 0; p < 8; ++p) byte = static_cast<uint8_t>(byte << 1 | bits[64 * n + 8 * l + p]);
      screen[LineTable[8 * row + l] + column] = byte;
    }
    const uint8_t bright = ((paper | ink) & 8) ? 0x40 : 0;
    screen[ScreenBitmapSize + 32 * row + column] = static_cast<uint8_t>(bright | (paper & 7) << 3 | (ink & 7));
  }
}

}  // namespace fuzelon::cells

namespace fuzelon {
ConversionCache::ConversionCache() : stages(std::make_unique<cells::Stages>()) {}
ConversionCache::~ConversionCache() = default;
}  // namespace fuzelon
