#include "display/bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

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

constexpr int WeightBits = 10;
constexpr int WeightOne = 1 << WeightBits;
constexpr int MaxSide = 4096;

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

}  // namespace

void BilinearCopy(const Bitmap32& source, Bitmap32& target) {
  if (target.Empty() || source.Empty()) return;
  const int sw = source.Width(), sh = source.Height(), tw = target.Width(), th = target.Height();
  if (sw > MaxSide || tw > MaxSide) return;
  std::array<Tap, MaxSide> columns;
  for (int x = 0; x < tw; ++x) columns[x] = TapFor(x, sw, tw);
  // One source row blended vertically, per channel, scaled by WeightOne.
  std::array<int, MaxSide> red, green, blue;
  for (int y = 0; y < th; ++y) {
    const Tap row = TapFor(y, sh, th);
    const uint32_t* a = source.Row(row.first);
    const uint32_t* b = source.Row(row.second);
    const int wb = row.weight, wa = WeightOne - wb;
    for (int x = 0; x < sw; ++x) {
      red[x] = static_cast<int>((a[x] >> 16) & 0xFF) * wa + static_cast<int>((b[x] >> 16) & 0xFF) * wb;
      green[x] = static_cast<int>((a[x] >> 8) & 0xFF) * wa + static_cast<int>((b[x] >> 8) & 0xFF) * wb;
      blue[x] = static_cast<int>(a[x] & 0xFF) * wa + static_cast<int>(b[x] & 0xFF) * wb;
    }
    uint32_t* out = target.Row(y);
    constexpr int Round = 1 << (2 * WeightBits - 1);
    for (int x = 0; x < tw; ++x) {
      const Tap c = columns[x];
      const int cb = c.weight, ca = WeightOne - cb;
      const uint32_t r = static_cast<uint32_t>((red[c.first] * ca + red[c.second] * cb + Round) >> (2 * WeightBits));
      const uint32_t g = static_cast<uint32_t>((green[c.first] * ca + green[c.second] * cb + Round) >> (2 * WeightBits));
      const uint32_t bl = static_cast<uint32_t>((blue[c.first] * ca + blue[c.second] * cb + Round) >> (2 * WeightBits));
      out[x] = (r << 16) | (g << 8) | bl;
    }
  }
}

}  // namespace fuzelon
