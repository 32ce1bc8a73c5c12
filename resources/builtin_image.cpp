// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/builtin_image.h"

#include <algorithm>
#include <cstddef>

namespace fuzelon {

// Copies the embedded bytes into one shared Snapshot, built on the first call and returned by
// reference after that.
extern const uint8_t BuiltInImageBytes[];
extern const size_t BuiltInImageByteCount;

const Snapshot& BuiltInImage() {
  static const Snapshot image = [] {
    static_assert(sizeof(Snapshot) == SnapshotSize);
    Snapshot bytes{};
    // The smaller count bounds both sides: a short array leaves the tail as `{}` set it, a long
    // one is cut.
    std::copy_n(BuiltInImageBytes, std::min<size_t>(BuiltInImageByteCount, SnapshotSize), bytes.begin());
    return bytes;
  }();
  return image;
}

}  // namespace fuzelon
