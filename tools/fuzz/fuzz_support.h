// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzzers share: reading the fuzz input front to back, so seed
// files can be written by hand, and a check that stops the run with a clear
// reason instead of an assert that release builds drop.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "display/background_store.h"
#include "image/game_image.h"

namespace fuzz {

#define FUZZ_CHECK(condition, ...)                                                    \
  do {                                                                                \
    if (!(condition)) {                                                               \
      std::fprintf(stderr, "FUZZ_CHECK failed at %s:%d: %s\n  ", __FILE__, __LINE__, \
                   #condition);                                                       \
      std::fprintf(stderr, __VA_ARGS__);                                              \
      std::fprintf(stderr, "\n");                                                     \
      std::abort();                                                                   \
    }                                                                                 \
  } while (0)

// Bytes taken in order; past the end everything reads as zero.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  size_t Left() const { return Empty() ? 0 : size_ - pos_; }
  uint8_t U8() { return Empty() ? 0 : data_[pos_++]; }
  int U16() { return U8() | (U8() << 8); }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(U16()) | (static_cast<uint32_t>(U16()) << 16)); }
  std::vector<uint8_t> Bytes(size_t n) {
    n = std::min(n, Left());
    std::vector<uint8_t> out(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return out;
  }
  std::vector<uint8_t> Rest() { return Bytes(Left()); }
  // A pointer coordinate: mostly on or near a control, sometimes anywhere a
  // double can be, including values that overflow the view conversion.
  double Coordinate() {
    switch (U8() % 8) {
      case 0: return I32();
      case 1: {
        static const double odd[] = {-1e300, 1e300, std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                                     -0.0, 1e-300, std::numeric_limits<double>::max()};
        return odd[U8() % 8];
      }
      case 2: return I16() / 16.0;
      default: return U16() % 640 - 64;
    }
  }
  // Mostly a coordinate in control pixels, sometimes a far one.
  int Pixel() { return (U8() & 0x80) ? I32() : U16() % 320 - 32; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// A block at Spectrum address b is sound when the game unpacks it to one
// screen in exactly L - 1 bytes and it ends before `roomEnd` (exclusive).
inline bool BlockIsSound(const fuzelon::GameImage& game, int b, int roomEnd) {
  using namespace fuzelon;
  const int index = b - StoreStart;
  if (index < 0 || index + BlockHeaderSize > StoreSize) return false;
  const std::span<const uint8_t, StoreSize> store = ScreenStore(game);
  const int length = store[index + 1] | (store[index + 2] << 8);
  return GameReadsBlock(store, index) && b + length + 2 <= roomEnd;
}

inline int BlockAt(const fuzelon::GameImage& game, int screen) { return fuzelon::BlockAddress(game, screen); }

// Where a screen's room ends by the blocks' places alone; LastSlotCapacity is
// checked against it, so it is not read here.
inline int RoomEndOf(const fuzelon::GameImage& game, int screen) {
  const int next = fuzelon::NextInMemory(screen);
  return next == 0 ? fuzelon::StoreEnd + 1 : BlockAt(game, next);
}

}  // namespace fuzz
