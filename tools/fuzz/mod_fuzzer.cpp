// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes through the mod reader. A refusal names a reason and leaves no
// change; a mod that reads lists each address once, inside a region, writes
// back to the same text's changes, title, author and description, and,
// applied to the built-in game, is taken back exactly by its reverse, never
// ending a platform list early. Its parts: each part's words are there, the
// parts that fit apply alone, writing only their own regions.
#include <memory>
#include <set>

#include "fuzz_support.h"
#include "mods/levels_edit.h"
#include "mods/mod_file.h"
#include "mods/mod_parts.h"
#include "resources/builtin_image.h"

using namespace fuzelon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ModRead read = ReadModText({data, size});
  if (!read.Ok()) {
    FUZZ_CHECK(read.mod.bytes.empty() && read.mod.title.empty() && read.mod.description.empty(),
               "a refusal kept changes: %s", read.Message().c_str());
    return 0;
  }
  std::set<int> seen;
  for (const ModByte& b : read.mod.bytes) {
    FUZZ_CHECK(RegionOf(b.address) != nullptr, "%04X lies in no region", b.address);
    FUZZ_CHECK(seen.insert(b.address).second, "%04X given twice", b.address);
  }
  const std::string text = WriteModText(read.mod);
  const ModRead again = ReadModText({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  FUZZ_CHECK(again.Ok(), "the written mod does not read: %s\n%s", again.Message().c_str(), text.c_str());
  FUZZ_CHECK(again.mod.bytes == read.mod.bytes, "the written mod reads otherwise:\n%s", text.c_str());
  FUZZ_CHECK(again.mod.title == read.mod.title && again.mod.author == read.mod.author &&
                 again.mod.description == read.mod.description,
             "the written mod's details read otherwise:\n%s", text.c_str());

  FUZZ_CHECK(again.mod.checked, "a written mod reads as unchecked");

  static const Snapshot& builtIn = BuiltInImage();
  const auto image = std::make_unique<Snapshot>(builtIn);
  const ModCheck check = CheckMod(read.mod, *image);
  FUZZ_CHECK((check.fit == ModCheck::Fit::Empty) == read.mod.bytes.empty(), "empty and Empty disagree");
  FUZZ_CHECK(check.fit != ModCheck::Fit::Mismatch || check.mismatchCount > 0, "a mismatch without a byte");
  FUZZ_CHECK(check.fit != ModCheck::Fit::BreaksLevels || !check.refusal.empty(), "a refusal without its reason");
  FUZZ_CHECK(CheckMod(read.mod, *image, true).fit != ModCheck::Fit::AlreadyApplied, "a reverse already applied");

  // By part: every part changed has words, and those that fit apply alone.
  const ModFit fit = FitByParts(read.mod, *image);
  FUZZ_CHECK(fit.Touched() == PartsOf(read.mod), "the parts fitted are not the mod's");
  FUZZ_CHECK(!fit.Whole() || check.fit == ModCheck::Fit::Applies, "whole by parts, but not as a whole");
  for (const PartFit& p : fit.parts) {
    FUZZ_CHECK(!p.changes.empty(), "part %s changes no words", PartRow(p.part).name);
    FUZZ_CHECK(p.why.empty() == (p.check.fit == ModCheck::Fit::Applies), "part %s: why \"%s\"", PartRow(p.part).name,
               p.why.c_str());
  }
  if (const PartSet fitting = fit.Fitting(); fitting && !fit.Whole()) {
    const Mod part = OnlyParts(read.mod, fitting);
    FUZZ_CHECK(CheckMod(part, *image).fit == ModCheck::Fit::Applies, "the parts that fit do not apply together");
    PatchMod(part, *image);
    for (const MemoryRegion& r : MemoryRegions)
      if (!(fitting & PartBit(PartOf(r.id))))
        for (int a = r.first; a <= r.last; ++a) FUZZ_CHECK(Peek(*image, a) == Peek(builtIn, a), "%04X written", a);
    PatchMod(part, *image, true);
    FUZZ_CHECK(*image == builtIn, "the parts' reverse did not give the game back");
  }
  if (check.fit != ModCheck::Fit::Applies) return 0;
  PatchMod(read.mod, *image);
  // No mod that applies ends a platform list early.
  for (int p = 1; p <= PatternCount; ++p)
    FUZZ_CHECK(SnapshotPlatformCount(*image, p) == PlatformListLengths[p] / 3, "pattern %d lost platforms", p);
  FUZZ_CHECK(CheckMod(read.mod, *image).fit == ModCheck::Fit::AlreadyApplied, "applied, yet not already applied");
  FUZZ_CHECK(CheckMod(read.mod, *image, true).fit == ModCheck::Fit::Applies, "the reverse does not apply");
  PatchMod(read.mod, *image, true);
  FUZZ_CHECK(*image == builtIn, "the reverse did not give the game back");
  return 0;
}
