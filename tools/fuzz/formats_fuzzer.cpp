// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a snapshot file of any name: the load either takes a game
// image the .sna checks pass, or refuses with a snapshot outcome and
// changes nothing. A taken image saved as .z80 and .szx loads back as the
// same image, apart from the header bits no emulator reads. libspectrum is
// never asked for a block larger than a few pages: no chunk that unpacks to
// whatever size it declares may reach it.
#include <libspectrum.h>

#include <cstdlib>
#include <span>
#include <string>

#include "formats/snapshot_formats.h"
#include "fuzz_support.h"
#include "resources/builtin_image.h"

using namespace fuzelon;

namespace {

constexpr size_t LargestBlock = size_t{4} << 20;

void CheckBlock(size_t size) { FUZZ_CHECK(size <= LargestBlock, "libspectrum was asked for %zu bytes", size); }

libspectrum_mem_vtable_t boundedMemory{
    [](size_t size) {
      CheckBlock(size);
      return std::malloc(size);
    },
    [](size_t count, size_t size) {
      CheckBlock(count * size);
      return std::calloc(count, size);
    },
    [](void* block, size_t size) {
      CheckBlock(size);
      return std::realloc(block, size);
    },
    [](void* block) { std::free(block); }};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool bounded = (libspectrum_mem_set_vtable(&boundedMemory), true);
  (void)bounded;
  static GameImage* game = [] {
    auto* g = new GameImage;
    StartUp(*g, BuiltInImage());
    return g;
  }();
  if (size == 0) return 0;
  // The first byte picks the name, so identification by extension comes up.
  static const char* const names[] = {"fuzz.z80", "fuzz.szx", "fuzz.sna", "fuzz", "fuzz.tap", "fuzz.tzx"};
  const std::string name = names[data[0] % 6];
  const std::span<const uint8_t> bytes(data + 1, size - 1);

  const Snapshot before = game->WorkImage;
  const Report report = OpenAnySnapshotBytes(*game, bytes, name);
  if (!report.Ok()) {
    FUZZ_CHECK(game->WorkImage == before, "a refused load changed the game");
    FUZZ_CHECK(report.outcome == Outcome::InvalidSize || report.outcome == Outcome::NotTheGame ||
                   report.outcome == Outcome::Snapshot128K || report.outcome == Outcome::TapeFile ||
                   report.outcome == Outcome::SnapshotDamaged,
               "refused with outcome %d", static_cast<int>(report.outcome));
    FUZZ_CHECK(!MessageFor(report).text.empty(), "a refusal without a message");
    return 0;
  }
  const Snapshot loaded = game->FileImage;
  // An .sna whose stack lies in ROM keeps no PC there to carry over.
  const int sp = loaded[23] | (loaded[24] << 8);
  if (sp < RamStart || sp > 0xFFFE) return 0;
  for (SnapshotFormat format : {SnapshotFormat::Z80, SnapshotFormat::Szx}) {
    std::vector<uint8_t> file;
    const Report encoded = EncodeSnapshot(loaded, format, file);
    FUZZ_CHECK(encoded.Ok(), "a loaded image could not be encoded: %s", encoded.reason.c_str());
    std::vector<uint8_t> image;
    const Report read = ReadAnySnapshotBytes(file, std::string("again") + FormatExtension(format), image);
    FUZZ_CHECK(read.Ok(), "an image saved as %s does not load: %s", FormatExtension(format), read.reason.c_str());
    FUZZ_CHECK(image.size() == loaded.size(), "an image saved as %s loads back as %zu bytes", FormatExtension(format),
               image.size());
    // Only the bits an .sna's header byte means are kept: IFF2 (bit 2 of
    // byte 19), IM (bits 0-1 of byte 25), the border (bits 0-2 of byte 26).
    for (int i = 0; i < SnapshotSize; ++i) {
      const uint8_t mask = i == 19 ? 0x04 : i == 25 ? 0x03 : i == 26 ? 0x07 : 0xFF;
      FUZZ_CHECK((image[i] & mask) == (loaded[i] & mask), "an image saved as %s loads back with offset %d 0x%02X, not 0x%02X",
                 FormatExtension(format), i, image[i], loaded[i]);
    }
  }
  return 0;
}
