// SPDX-License-Identifier: GPL-3.0-or-later
// What the mod tests share (with the session of session_fixture.h): a mod's text as bytes,
// a striped screen, a flipped byte, and the parts two snapshots differ in
// by a byte comparison over the memory regions table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "actions/session.h"
#include "image/memory_map.h"
#include "mods/mod_parts.h"
#include "resources/builtin_image.h"
#include "tests/model/session_fixture.h"

namespace fuzelon::test {

inline std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A screen of stripes: compresses well, unlike any of the game's.
inline std::vector<uint8_t> Stripes(int seed) {
  std::vector<uint8_t> bytes(ScreenSize);
  for (int i = 0; i < ScreenSize; ++i) bytes[i] = static_cast<uint8_t>((i / (32 * (seed + 1))) % 2 ? 0xF0 : 0x0F);
  return bytes;
}

inline void Flip(Snapshot& image, int address, uint8_t bits = 0x18) {
  Poke(image, address, Peek(image, address) ^ bits);
}

// The parts whose regions differ between two snapshots, byte by byte.
inline PartSet DifferingParts(const Snapshot& a, const Snapshot& b) {
  PartSet parts = 0;
  for (const MemoryRegion& r : MemoryRegions)
    for (int address = r.first; address <= r.last; ++address)
      if (Peek(a, address) != Peek(b, address)) parts |= PartBit(PartOf(r.id));
  return parts;
}

// Whether two snapshots hold the same bytes in every region of `parts`.
inline bool SameIn(PartSet parts, const Snapshot& a, const Snapshot& b) {
  for (const MemoryRegion& r : MemoryRegions)
    if (parts & PartBit(PartOf(r.id)))
      for (int address = r.first; address <= r.last; ++address)
        if (Peek(a, address) != Peek(b, address)) return false;
  return true;
}

}  // namespace fuzelon::test
