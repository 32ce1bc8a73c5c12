// SPDX-License-Identifier: GPL-3.0-or-later
// A 48K snapshot held in memory, reached by Spectrum address.
#pragma once

#include <array>
#include <cstdint>

#include "image/memory_map.h"

namespace fuzelon {

using Snapshot = std::array<uint8_t, SnapshotSize>;
using ScreenMemory = std::array<uint8_t, ScreenSize>;

// Address 0x4000 sits right after the 27-byte header.
constexpr int ImageOffset(int address) { return address - RamStart + HeaderSize; }
constexpr int SpectrumAddress(int offset) { return offset + RamStart - HeaderSize; }

inline uint8_t Peek(const Snapshot& image, int address) { return image[ImageOffset(address)]; }
inline void Poke(Snapshot& image, int address, uint8_t value) { image[ImageOffset(address)] = value; }
inline int PeekWord(const Snapshot& image, int address) {
  return Peek(image, address) | (Peek(image, address + 1) << 8);
}
inline void PokeWord(Snapshot& image, int address, int value) {
  Poke(image, address, static_cast<uint8_t>(value & 0xFF));
  Poke(image, address + 1, static_cast<uint8_t>((value >> 8) & 0xFF));
}
// The bytes of game memory from an address on, for block copies.
inline uint8_t* At(Snapshot& image, int address) { return image.data() + ImageOffset(address); }
inline const uint8_t* At(const Snapshot& image, int address) { return image.data() + ImageOffset(address); }

// A snapshot is of the game when either identity byte holds.
bool IdentityTest(const Snapshot& image);

}  // namespace fuzelon
