// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a snapshot file: the checks of a load, then (with the
// identity byte forced) everything a load draws and builds, and a save
// straight after it, which must give the loaded bytes back unchanged.
#include <array>
#include <span>

#include "display/bitmap.h"
#include "display/screen_renderer.h"
#include "fuzz_support.h"
#include "gfx/graphics_editor.h"
#include "image/snapshot_file.h"
#include "level/enemy_kinds.h"
#include "level/level_editor.h"
#include "level/main_view.h"
#include "resources/builtin_image.h"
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

  // The raw file: only its size and the two identity bytes decide.
  const LoadError raw = CheckSnapshot(std::span<const uint8_t>(data, size));
  Snapshot image{};
  std::memcpy(image.data(), data, std::min<size_t>(size, SnapshotSize));
  if (size != static_cast<size_t>(SnapshotSize))
    FUZZ_CHECK(raw == LoadError::InvalidSize, "size %zu accepted", size);
  else
    FUZZ_CHECK((raw == LoadError::None) == IdentityTest(image), "identity test and load check disagree");

  // A refused load changes nothing.
  const Snapshot before = game.WorkImage;
  const Report refused = OpenSnapshotBytes(game, std::span<const uint8_t>(data, size), "fuzz.sna");
  FUZZ_CHECK(refused.Ok() == (raw == LoadError::None), "the load and its check disagree");
  FUZZ_CHECK(refused.Ok() || game.WorkImage == before, "a refused load changed the game");

  Poke(image, IdentityAddress1, IdentityValue1);
  const Report loaded = OpenSnapshotBytes(game, image, "fuzz.sna");
  FUZZ_CHECK(loaded.Ok(), "a forced identity byte is refused");
  FUZZ_CHECK(game.FileImage == image && game.WorkImage == image, "the load did not take the file as it is");

  // What the window builds after a load.
  GraphicsEditor graphics;
  ResetGraphicsSelection(graphics, game.WorkImage);
  RebuildTextMenus(game.WorkImage, state->captions);
  RedrawThumbnails(game, state->scratch, state->dib, state->Thumbnails());
  for (int s = 1; s <= ScreenCount; ++s)
    FUZZ_CHECK(!MemoryText(game, s).empty(), "no memory text for screen %d", s);

  // Every pattern, with its spawn markers, over each background in turn.
  LevelEditor level;
  for (int p = 1; p <= PatternCount; ++p) {
    RedrawMainView(game, state->scratch, state->dib, {1 + (p - 1) % ScreenCount, p, true});
    ShowEnemyKinds(level, p);
    for (int k = 1; k <= MaxEnemies; ++k) (void)EnemyPicture(KindOfEntry(game, p, k));
    // The pointer texts of a move read the loaded tables too.
    (void)MoveMainView(game, level, p, 100, 100, 512, 384);
  }
  for (const PixelEditorInfo& info : PixelEditors) DrawPixelEditor(graphics, game.WorkImage, info.id, state->editors[Index(info.id)]);
  (void)DrawFontPreview(graphics, game.WorkImage, state->preview);

  // Drawing wrote nothing of the game, and without edits a save gives the
  // file back whole.
  FUZZ_CHECK(game.WorkImage == image, "drawing changed WorkImage");
  PrepareSave(game);
  for (int i = 0; i < SnapshotSize; ++i)
    FUZZ_CHECK(game.FileImage[i] == image[i], "save changed offset %d (address 0x%04X): 0x%02X became 0x%02X", i,
               SpectrumAddress(i), image[i], game.FileImage[i]);
  return 0;
}
