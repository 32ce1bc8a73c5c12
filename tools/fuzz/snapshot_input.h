// SPDX-License-Identifier: GPL-3.0-or-later
// The snapshot fuzzer's input: what to draw, then either a whole file as it
// is or patches over the built-in game, each aimed at one region of game
// data (the mods' region table), the identity bytes or the header. A
// mutation then lands on bytes a load reads instead of anywhere in 49 KB.
//
//   byte 0: the screen drawn (1 + b % 5); byte 1: the pattern (1 + b % 12);
//   byte 2: bit 0 spawn markers, bit 1 the rest is the file itself;
//   else patches: target (b % (regions + 2): a region, the identity bytes,
//   the header), offset (2 bytes, taken modulo the target's size), count
//   (1 + b % 64), the bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "image/game_image.h"
#include "image/memory_map.h"

namespace fuzz {

struct SnapshotInput {
  int screen = 1;
  int pattern = 1;
  bool markers = false;
  std::vector<uint8_t> file;  // the bytes loaded, of any size
};

inline constexpr int RawFileFlag = 2;

struct PatchTarget {
  int offset;  // in the file
  int size;
};
inline PatchTarget TargetOf(int pick) {
  using namespace fuzelon;
  const int n = static_cast<int>(MemoryRegions.size());
  if (pick < n) return {ImageOffset(MemoryRegions[pick].first), MemoryRegions[pick].Size()};
  if (pick == n) return {ImageOffset(IdentityAddress1), IdentityAddress2 - IdentityAddress1 + 1};
  return {0, HeaderSize};
}
inline int TargetCount() { return static_cast<int>(fuzelon::MemoryRegions.size()) + 2; }

inline SnapshotInput ReadSnapshotInput(const uint8_t* data, size_t size, const fuzelon::Snapshot& base) {
  Reader in(data, size);
  SnapshotInput input;
  input.screen = 1 + in.U8() % fuzelon::ScreenCount;
  input.pattern = 1 + in.U8() % fuzelon::PatternCount;
  const uint8_t flags = in.U8();
  input.markers = flags & 1;
  if (flags & RawFileFlag) {
    input.file = in.Rest();
    return input;
  }
  input.file.assign(base.begin(), base.end());
  while (!in.Empty()) {
    const PatchTarget t = TargetOf(in.U8() % TargetCount());
    int at = t.offset + in.U16() % t.size;
    const int count = 1 + in.U8() % 64;
    for (int i = 0; i < count && !in.Empty() && at < t.offset + t.size; ++i) input.file[at++] = in.U8();
  }
  return input;
}

// A seed: the view bytes and the bytes that differ from `base`, as patches.
inline std::vector<uint8_t> PatchSeed(int screen, int pattern, bool markers, const fuzelon::Snapshot& base,
                                      const fuzelon::Snapshot& image) {
  std::vector<uint8_t> out{static_cast<uint8_t>(screen - 1), static_cast<uint8_t>(pattern - 1),
                           static_cast<uint8_t>(markers)};
  for (int pick = 0; pick < TargetCount(); ++pick) {
    const PatchTarget t = TargetOf(pick);
    for (int i = 0; i < t.size;) {
      if (base[t.offset + i] == image[t.offset + i]) {
        ++i;
        continue;
      }
      int n = 0;
      while (n < 64 && i + n < t.size && base[t.offset + i + n] != image[t.offset + i + n]) ++n;
      out.insert(out.end(), {static_cast<uint8_t>(pick), static_cast<uint8_t>(i & 0xFF), static_cast<uint8_t>(i >> 8),
                             static_cast<uint8_t>(n - 1)});
      out.insert(out.end(), image.begin() + t.offset + i, image.begin() + t.offset + i + n);
      i += n;
    }
  }
  return out;
}

inline std::vector<uint8_t> RawSeed(int screen, int pattern, const std::vector<uint8_t>& file) {
  std::vector<uint8_t> out{static_cast<uint8_t>(screen - 1), static_cast<uint8_t>(pattern - 1), RawFileFlag};
  out.insert(out.end(), file.begin(), file.end());
  return out;
}

}  // namespace fuzz
