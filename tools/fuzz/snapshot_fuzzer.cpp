// SPDX-License-Identifier: GPL-3.0-or-later
// A snapshot file (snapshot_input.h: a whole file, or patches over the
// built-in game): the checks of a load, then (with the identity byte
// forced) what a load draws and builds for one chosen screen and pattern,
// and a save straight after it, which must give the loaded bytes back
// unchanged. Check runs on it too, and judges the blocks as the game reads
// them.
#include <array>
#include <span>

#include "check/check.h"
#include "display/bitmap.h"
#include "display/screen_renderer.h"
#include "fuzz_support.h"
#include "gfx/graphics_editor.h"
#include "image/snapshot_file.h"
#include "level/enemy_kinds.h"
#include "level/level_editor.h"
#include "level/level_tables.h"
#include "level/main_view.h"
#include "resources/builtin_image.h"
#include "snapshot_input.h"
#include "text/game_text.h"

using namespace fuzelon;

namespace {

struct State {
  GameImage game;
  ScreenScratch scratch;
  Bitmap32 dib{ScreenWidth, ScreenHeight};
  std::array<Bitmap32, ScreenCount> thumbnails;
  std::array<Bitmap32*, ScreenCount> Thumbnails() {
    return {&thumbnails[0], &thumbnails[1], &thumbnails[2], &thumbnails[3], &thumbnails[4]};
  }
  Bitmap32 editors[PixelEditorCount];
  Bitmap32 preview;
  TextCaptions captions;
  State() {
    StartUp(game, BuiltInImage());
    for (auto& t : thumbnails) t.SetSize(100, 100);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static State* state = new State;
  GameImage& game = state->game;
  const fuzz::SnapshotInput input = fuzz::ReadSnapshotInput(data, size, BuiltInImage());
  const std::span<const uint8_t> file(input.file);

  // The raw file: only its size and the two identity bytes decide.
  const LoadError raw = CheckSnapshot(file);
  Snapshot image{};
  if (!file.empty()) std::memcpy(image.data(), file.data(), std::min<size_t>(file.size(), SnapshotSize));
  if (file.size() != static_cast<size_t>(SnapshotSize))
    FUZZ_CHECK(raw == LoadError::InvalidSize, "size %zu accepted", file.size());
  else
    FUZZ_CHECK((raw == LoadError::None) == IdentityTest(image), "identity test and load check disagree");

  // A refused load changes nothing.
  const Snapshot before = game.WorkImage;
  const Report refused = OpenSnapshotBytes(game, file, "fuzz.sna");
  FUZZ_CHECK(refused.Ok() == (raw == LoadError::None), "the load and its check disagree");
  FUZZ_CHECK(refused.Ok() || game.WorkImage == before, "a refused load changed the game");

  Poke(image, IdentityAddress1, IdentityValue1);
  const Report loaded = OpenSnapshotBytes(game, image, "fuzz.sna");
  FUZZ_CHECK(loaded.Ok(), "a forced identity byte is refused");
  FUZZ_CHECK(game.FileImage == image && game.WorkImage == image, "the load did not take the file as it is");

  // What the window builds after a load, for the screen and pattern chosen:
  // its thumbnail, the main view with its overlay and the enemy pictures.
  GraphicsEditor graphics;
  ResetGraphicsSelection(graphics, game.WorkImage);
  RebuildTextMenus(game.WorkImage, state->captions);
  std::array<Bitmap32*, ScreenCount> thumbnails{};
  thumbnails[input.screen - 1] = &state->thumbnails[input.screen - 1];
  RedrawThumbnails(game, state->scratch, state->dib, thumbnails);
  for (int s = 1; s <= ScreenCount; ++s)
    FUZZ_CHECK(!MemoryText(game, s).empty(), "no memory text for screen %d", s);
  LevelEditor level;
  RedrawMainView(game, state->scratch, state->dib, {input.screen, input.pattern, input.markers});
  ShowEnemyKinds(level, input.pattern);
  for (int k = 1; k <= MaxEnemies; ++k) (void)EnemyPicture(KindOfEntry(game, input.pattern, k));
  // The pointer texts of a move read the loaded tables too.
  (void)MoveMainView(game, level, input.pattern, 100, 100, 512, 384);
  const PixelEditorId editor = PixelEditors[(input.screen + input.pattern) % PixelEditors.size()].id;
  DrawPixelEditor(graphics, game.WorkImage, editor, state->editors[Index(editor)]);
  (void)DrawFontPreview(graphics, game.WorkImage, state->preview);

  // Check names every platform list an FF ends early.
  const std::vector<Warning> warnings = CheckGame(game);
  for (int p = 1; p <= PatternCount; ++p) {
    const bool cut = PlatformCount(game.PlatformTable, p) < PlatformListLengths[p] / 3;
    const bool warned = std::any_of(warnings.begin(), warnings.end(), [&](const Warning& w) {
      return w.pattern == p && w.item == Warning::Item::Platform && w.text.find("ends the list") != std::string::npos;
    });
    FUZZ_CHECK(cut == warned, "pattern %d: a list cut short %s", p, cut ? "gave no warning" : "warned of");
  }

  // Drawing wrote nothing of the game, and without edits a save gives the
  // file back whole.
  FUZZ_CHECK(game.WorkImage == image, "drawing changed WorkImage");
  PrepareSave(game);
  if (game.FileImage != image)
    for (int i = 0; i < SnapshotSize; ++i)
      FUZZ_CHECK(game.FileImage[i] == image[i], "save changed offset %d (address 0x%04X): 0x%02X became 0x%02X", i,
                 SpectrumAddress(i), image[i], game.FileImage[i]);
  return 0;
}
