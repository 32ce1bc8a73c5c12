// SPDX-License-Identifier: GPL-3.0-or-later
// The checks a picture file passes before any decoder sees it: the first
// byte picks the format, the rest is the file. Every walk must end inside
// the bytes and say the same of the same file; the claimed size and the
// size check keep to their limits.
#include <vector>

#include "fuzz_support.h"
#include "picture/picture_bytes.h"

using namespace fuzelon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto format = static_cast<PictureFormat>(data[0] % 4);
  // A copy of exactly the file's size, so a read past its end is caught.
  const std::vector<uint8_t> file(data + 1, data + size);
  const PictureWalk walk = WalkPicture(format, file);
  const PictureWalk again = WalkPicture(format, file);
  FUZZ_CHECK(walk.structure == again.structure && walk.scans == again.scans, "two walks of one file differ");
  if (format == PictureFormat::Jpeg) {
    FUZZ_CHECK(walk.scans >= 0, "%d scans", walk.scans);
    FUZZ_CHECK(walk.structure != PictureStructure::TooManyScans || walk.scans > MaxJpegScans,
               "%d scans are too many", walk.scans);
  } else {
    FUZZ_CHECK(walk.scans == 0 && walk.structure != PictureStructure::TooManyScans, "scans counted outside a JPEG");
  }
  if (const std::optional<PictureSize> claimed = ClaimedPictureSize(format, file)) {
    FUZZ_CHECK(format != PictureFormat::Jpeg, "a JPEG's header gave a size");
    FUZZ_CHECK(claimed->width >= 0 && claimed->width <= (1 << 30) && claimed->height >= 0 &&
                   claimed->height <= (1 << 30),
               "claimed %lld x %lld", claimed->width, claimed->height);
    const Report check = CheckPictureSize(claimed->width, claimed->height, "p");
    const bool fits = claimed->width > 0 && claimed->height > 0 && claimed->width * claimed->height <= MaxPicturePixels;
    FUZZ_CHECK(check.Ok() == fits, "%lld x %lld %s", claimed->width, claimed->height,
               check.Ok() ? "passed" : "was refused");
    FUZZ_CHECK(check.Ok() || !check.reason.empty(), "a refusal without the size");
  }
  return 0;
}
