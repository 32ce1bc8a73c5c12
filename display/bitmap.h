// SPDX-License-Identifier: GPL-3.0-or-later
// A 32-bit bitmap (0x00RRGGBB per pixel, rows top-down) and the drawing
// operations the editor's pictures are made of. Memory is taken only when
// the size changes, never while drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzelon {

class Bitmap32 {
 public:
  Bitmap32() = default;
  Bitmap32(int width, int height) { SetSize(width, height); }

  void SetSize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return height_ <= 0; }

  uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
  void SetPixel(int x, int y, uint32_t colour) { Row(y)[x] = colour; }
  uint32_t* Data() { return pixels_.data(); }
  const uint32_t* Data() const { return pixels_.data(); }

  // All rectangles are inclusive and clipped to the bitmap.
  void Fill(uint32_t colour);
  void FillRect(int x0, int y0, int x1, int y1, uint32_t colour);
  void FrameRect(int x0, int y0, int x1, int y1, uint32_t colour);
  void Line(int x0, int y0, int x1, int y1, uint32_t colour);  // both ends drawn

  friend bool operator==(const Bitmap32&, const Bitmap32&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

// Resamples the whole of source onto the whole of target with bilinear
// interpolation (pixel centres aligned). An empty target is left alone.
void BilinearCopy(const Bitmap32& source, Bitmap32& target);

}  // namespace fuzelon
