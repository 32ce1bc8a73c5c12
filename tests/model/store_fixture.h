// Builds game images with a background store of chosen pictures and rooms.
#pragma once

#include <array>
#include <cstring>
#include <random>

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

// Lays the pictures out in memory order 1, 2, 3, 5, 4, each block followed by
// `spare[s]` unused bytes; screen 4's room runs to the end of the store. The
// image passes the identity test.
inline Snapshot MakeStoreImage(const std::array<PackedPicture, 6>& pictures, const std::array<int, 6>& spare) {
  Snapshot image{};
  Poke(image, IdentityAddress1, IdentityValue1);
  int address = StoreStart;
  for (int s : {1, 2, 3, 5, 4}) {
    Stream stream;
    const int n = EncodeScreen(pictures[s], stream);
    Poke(image, address, BlockType);
    PokeWord(image, address + 1, n + 1);
    std::memcpy(At(image, address + 3), stream.data(), n);
    PokeWord(image, ScreenPointerTable + 2 * (s - 1), address);
    address += n + BlockHeaderSize + spare[s];
  }
  return image;
}

inline GameImage LoadedGame(const Snapshot& image) {
  GameImage game;
  StartUp(game, image);
  return game;
}

// Columns 0..25 of a screen's decode.
inline PackedPicture Decoded(GameImage& game, int screen) {
  DecodeScreen(game, screen);
  return PackScreen(std::span<const uint8_t, ScreenSize>(At(game.WorkImage, ScreenAddress), ScreenSize));
}

}  // namespace fuzelon::testing
