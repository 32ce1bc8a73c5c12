// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a levels file (Import Levels, fuzelon-tool set-levels) and as
// the text Paste Pattern takes from the clipboard: the JSON reader, then the
// model's rules writing it into the built-in game. A refusal changes
// nothing; what is written keeps every pattern's platform count (no
// position byte becomes the list's end), reads back from the levels text it
// gives, and writes the same bytes again.
#include <memory>

#include "actions/mod_actions.h"
#include "app/levels_json.h"
#include "fuzz_support.h"
#include "level/level_tables.h"
#include "mods/levels_edit.h"
#include "mods/pattern_clip.h"
#include "resources/builtin_image.h"

using namespace fuzelon;

namespace {

void CheckWritten(const Snapshot& image, const char* what) {
  for (int p = 1; p <= PatternCount; ++p)
    FUZZ_CHECK(SnapshotPlatformCount(image, p) == PlatformListLengths[p] / 3, "%s: pattern %d lost platforms", what, p);
}

// A write: refused unchanged, or the levels text of the result reads and
// writes back to the same bytes.
void Write(const LevelsEdit& edit, const char* what) {
  static const Snapshot& builtIn = BuiltInImage();
  auto image = std::make_unique<Snapshot>(builtIn);
  if (!WriteLevels(edit, *image).empty()) {
    FUZZ_CHECK(*image == builtIn, "%s: a refusal changed the game", what);
    return;
  }
  CheckWritten(*image, what);
  auto game = std::make_unique<GameImage>();
  StartUp(*game, builtIn);
  TakePatchedBytes(*game, *image);
  const std::string text = LevelsJsonText(*game);
  LevelsEdit again;
  const std::string bad = ReadLevelsJson({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, again);
  FUZZ_CHECK(bad.empty(), "%s: the levels text does not read: %s", what, bad.c_str());
  auto rewritten = std::make_unique<Snapshot>(*image);
  const std::string refused = WriteLevels(again, *rewritten);
  FUZZ_CHECK(refused.empty(), "%s: the levels text is refused: %s", what, refused.c_str());
  FUZZ_CHECK(*rewritten == *image, "%s: the levels text writes other bytes", what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LevelsEdit edit;
  const std::string bad = ReadLevelsJson({data, size}, edit);
  if (!bad.empty()) {
    FUZZ_CHECK(edit.patterns.empty(), "a refusal kept patterns: %s", bad.c_str());
    return 0;
  }
  Write(edit, "Import Levels");
  // The clipboard's text: its first pattern pasted into another, every part.
  if (!edit.patterns.empty()) {
    const int target = 1 + static_cast<int>(size % PatternCount);
    const PastePlan plan = PlanPaste(edit.patterns.front(), target, AllPatternParts, BuiltInImage());
    Write(LevelsEdit{{plan.edit}}, "Paste Pattern");
  }
  return 0;
}
