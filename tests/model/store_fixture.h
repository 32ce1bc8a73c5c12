// SPDX-License-Identifier: GPL-3.0-or-later
// Builds game images with a background store of chosen pictures and rooms.
#pragma once

#include <array>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>

#include "display/background_store.h"
#include "image/game_image.h"

namespace fuzelon::testing {

// Pictures from very compressible (detail 0) to noise (detail 255).
inline PackedPicture RandomPicture(std::mt19937& rng, int detail) {
  PackedPicture picture{};
  std::uniform_int_distribution<int> byte(0, 255), chance(0, 255);
  uint8_t current = static_cast<uint8_t>(byte(rng));
  for (auto& b : picture) {
    if (chance(rng) < detail) current = static_cast<uint8_t>(byte(rng));
    b = current;
  }
  return picture;
}

inline int EncodedBlockSize(const PackedPicture& picture) {
  Stream stream;
  return EncodeScreen(picture, stream) + BlockHeaderSize;
}

// A picture whose stream is exactly n bytes, for any n from 92 to
// MaxStreamSize, and 90. It is a literal stretch of m bytes with no two
// neighbours equal (m + ceil(m / 127) bytes), then k runs of alternating
// values, each 3..127 long so that each is one two-byte record. The stretch
// sets the parity, k the rest; the first m that leaves a k the remaining
// bytes can be cut into wins. `salt` is XORed into every byte: a different
// picture that packs the same.
inline PackedPicture PictureOfStreamSize(int n, uint8_t salt = 0) {
  for (int m = 0; m <= PackedSize; ++m) {
    const int left = PackedSize - m;
    const int literal = m + (m + 126) / 127;
    if (literal > n) break;
    const int k = (n - literal) / 2;
    if ((n - literal) % 2 != 0 || left == 1 || left == 2) continue;
    if (left == 0 ? k != 0 : (3 * k > left || 127 * k < left)) continue;
    PackedPicture picture{};
    int p = 0;
    // Literal bytes stay clear of the run values 0 and 1.
    for (; p < m; ++p) picture[p] = static_cast<uint8_t>(0x10 + p * 37 % 0xE0);
    for (int run = 0; run < k; ++run) {
      const int length = left / k + (run < left % k ? 1 : 0);
      for (int i = 0; i < length; ++i) picture[p++] = static_cast<uint8_t>(run % 2);
    }
    for (auto& b : picture) b ^= salt;
    return picture;
  }
  throw std::out_of_range("no picture packs to " + std::to_string(n) + " bytes");
}

// The same by block size: the stream plus the three header bytes.
inline PackedPicture ExactBlockPicture(int r, uint8_t salt = 0) {
  return PictureOfStreamSize(r - BlockHeaderSize, salt);
}

// Lays the pictures out in the game's memory order, each block followed by
// `spare[s]` unused bytes; screen 4's room runs to the end of the store. The
// image passes the identity test.
inline Snapshot MakeStoreImage(const std::array<PackedPicture, 6>& pictures, const std::array<int, 6>& spare) {
  Snapshot image{};
  Poke(image, IdentityAddress1, IdentityValue1);
  int address = StoreStart;
  for (int s : MemoryOrder) {
    PokeWord(image, ScreenPointerTable + 2 * (s - 1), address);
    address += WritePictureBlock(image, address, pictures[s]) + spare[s];
  }
  return image;
}

inline GameImage LoadedGame(const Snapshot& image) {
  GameImage game;
  StartUp(game, image);
  return game;
}

// Columns 0..25 of a screen's decode.
inline PackedPicture Decoded(const GameImage& game, int screen) {
  ScreenScratch scratch;
  DecodeScreen(game, scratch, screen);
  return PackScreen(scratch.Screen);
}

}  // namespace fuzelon::testing
