// A run of mouse events and commands on the level and graphics editors,
// from the built-in game, each followed by the redraws the window runs for
// it. The editors may only write what they own, and only values the game
// can use.
#include <array>

#include "display/screen_renderer.h"
#include "document/document.h"
#include "fuzz_support.h"
#include "gfx/graphics_editor.h"
#include "level/enemy_kinds.h"
#include "level/level_editor.h"
#include "level/level_tables.h"
#include "level/main_view.h"
#include "level/restore_level.h"
#include "level/spawn_editor.h"
#include "resources/builtin_image.h"

using namespace fuzelon;

namespace {

struct State {
  GameImage start;
  Document doc;  // the game being edited, with the window's history
  Bitmap32 dib{ScreenWidth, ScreenHeight};
  std::array<Bitmap32, ScreenCount> thumbnails{Bitmap32(100, 100), Bitmap32(100, 100), Bitmap32(100, 101),
                                               Bitmap32(100, 100), Bitmap32(100, 100)};
  Bitmap32 mainView{512, 384};
  Bitmap32 editors[PixelEditorCount];
  Bitmap32 preview, picker;
  // WorkImage bytes the editors own: screen memory (scratch), the side-panel
  // graphics and their attributes, the font, the spawn and enemy lists.
  std::array<bool, 0x10000> owned{};
  std::array<Bitmap32*, ScreenCount> Thumbnails() {
    return {&thumbnails[0], &thumbnails[1], &thumbnails[2], &thumbnails[3], &thumbnails[4]};
  }
  State() {
    StartUp(start, BuiltInImage());
    auto own = [&](int from, int count) {
      for (int a = from; a < from + count; ++a) owned[a] = true;
    };
    own(ScreenAddress, ScreenSize);
    own(SidePanelGraphics, SidePanelGraphicsSize);
    for (int r = 0; r < SidePanelRecordCount; ++r) own(SidePanelAttribute(r), 1);
    own(FontAddress, FontSize);
    for (int p = 1; p <= PatternCount; ++p) {
      own(SpawnListAddresses[p], 2 * EnemyCounts[p]);
      own(EnemyListAddresses[p], 2 * EnemyCounts[p]);
    }
  }
};

// Left, right, middle, and the buttons without rules of their own.
MouseButton Button(fuzz::Reader& in) { return static_cast<MouseButton>(in.U8() % 4); }

bool IsKind(uint8_t first, uint8_t second) {
  return (first == 0x05 && second == 0xD0) || (first == 0xEE && second == 0xCF) || (first == 0xC8 && second == 0xCF);
}

bool InBombRange(uint8_t b) { return (b >> 4) <= 8 && (b & 15) <= 8; }

void CheckTables(const State& state, const GraphicsEditor& graphics) {
  const GameImage& game = state.doc.Game;
  const GameImage& start = state.start;
  for (size_t i = 0; i < game.BombTable.size(); ++i)
    FUZZ_CHECK(game.BombTable[i] == start.BombTable[i] || InBombRange(game.BombTable[i]), "bomb byte %zu is 0x%02X",
               i, game.BombTable[i]);
  FUZZ_CHECK(std::equal(game.BombTable.begin() + BombSlot(1), game.BombTable.begin() + BombSlot(2),
                        game.BombTable.begin() + BombSlot(SharedBombPattern)),
             "bomb slots 1 and 10 differ");

  for (int p = 1; p <= PatternCount; ++p) {
    const int slot = PlatformSlot(p);
    const int count = PlatformCount(start.PlatformTable, p);
    FUZZ_CHECK(PlatformCount(game.PlatformTable, p) == count, "pattern %d has %d platforms, not %d", p,
               PlatformCount(game.PlatformTable, p), count);
    for (int i = 0; i < count; ++i) {
      const uint8_t* now = &game.PlatformTable[slot + 3 * i];
      const uint8_t* was = &start.PlatformTable[slot + 3 * i];
      if (std::memcmp(now, was, 3) == 0) continue;
      const PlatformEntry e = DecodePlatform(now);
      FUZZ_CHECK(now[0] != ListEnd, "pattern %d platform %d ends the list", p, i + 1);
      FUZZ_CHECK(e.o == Horizontal || e.o == Vertical, "pattern %d platform %d orientation %d", p, i + 1, e.o);
      FUZZ_CHECK((e.L >= 2 && e.L <= 15) || e.L == DecodePlatform(was).L, "pattern %d platform %d length %d", p,
                 i + 1, e.L);
    }
    for (int i = 3 * count; i < PlatformSlotSize; ++i)
      FUZZ_CHECK(game.PlatformTable[slot + i] == start.PlatformTable[slot + i],
                 "pattern %d platform slot byte %d past the list changed", p, i);

    for (int k = 0; k < MaxEnemies; ++k) {
      const int e = EnemySlot(p) + 2 * k;
      const bool same = game.EnemyTable[e] == start.EnemyTable[e] && game.EnemyTable[e + 1] == start.EnemyTable[e + 1];
      FUZZ_CHECK(same || (k < EnemyCounts[p] && IsKind(game.EnemyTable[e], game.EnemyTable[e + 1])),
                 "pattern %d enemy %d kind 0x%02X%02X", p, k + 1, game.EnemyTable[e], game.EnemyTable[e + 1]);
    }
    for (int k = 0; k < EnemyCounts[p]; ++k) {
      const int a = SpawnListAddresses[p] + 2 * k;
      const uint8_t x = Peek(game.WorkImage, a), y = Peek(game.WorkImage, a + 1);
      FUZZ_CHECK(x == Peek(start.WorkImage, a) || (x >= 2 && x <= 194), "spawn X %d at 0x%04X", x, a);
      FUZZ_CHECK(y == Peek(start.WorkImage, a + 1) || y <= 166, "spawn Y %d at 0x%04X", y, a + 1);
      const int l = EnemyListAddresses[p] + 2 * k;
      const uint8_t f = Peek(game.WorkImage, l), s = Peek(game.WorkImage, l + 1);
      FUZZ_CHECK((f == Peek(start.WorkImage, l) && s == Peek(start.WorkImage, l + 1)) || IsKind(f, s),
                 "enemy list 0x%04X holds 0x%02X%02X", l, f, s);
    }
  }

  for (int i = 0; i < SnapshotSize; ++i) {
    const int address = SpectrumAddress(i);
    FUZZ_CHECK(state.owned[address] || game.WorkImage[i] == start.WorkImage[i], "address 0x%04X written",
               address);
  }
  for (int r = 0; r < SidePanelRecordCount; ++r) {
    const uint8_t a = Peek(game.WorkImage, SidePanelAttribute(r));
    FUZZ_CHECK(a == Peek(start.WorkImage, SidePanelAttribute(r)) || (a & 0x80) == 0, "flashing attribute %02X", a);
  }
  FUZZ_CHECK(game.FileImage == start.FileImage && game.ScreenStore == start.ScreenStore &&
                 game.DefaultBombTable == start.DefaultBombTable &&
                 game.DefaultPlatformTable == start.DefaultPlatformTable &&
                 game.DefaultEnemyTable == start.DefaultEnemyTable && game.ScreenOffsets == start.ScreenOffsets,
             "the restore point or the store changed");
  FUZZ_CHECK(graphics.SelectedInk >= 0 && graphics.SelectedInk <= 15 && graphics.SelectedPaper >= 0 &&
                 graphics.SelectedPaper <= 15,
             "selection ink %d paper %d", graphics.SelectedInk, graphics.SelectedPaper);
  FUZZ_CHECK(graphics.FontWindow >= FontAddress && graphics.FontWindow <= FontAddress + 8 * FontScrollMax,
             "font window 0x%04X", graphics.FontWindow);
}

}  // namespace

// The edit tables and what a save would write: all the document holds.
struct Saved {
  Snapshot bytes;
  BombTableBytes bombs;
  PlatformTableBytes platforms;
  EnemyTableBytes enemies;
  bool operator==(const Saved&) const = default;
};
Saved SavedState(const Document& doc) {
  return {doc.SaveBytes(), doc.Game.BombTable, doc.Game.PlatformTable, doc.Game.EnemyTable};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static State* state = new State;
  Document& doc = state->doc;
  GameImage& game = doc.Game;
  game = state->start;
  doc.Reset("");
  const Saved atStart = SavedState(doc);
  LevelEditor level;
  GraphicsEditor graphics;
  ResetGraphicsSelection(graphics, game.WorkImage);
  int pattern = 1, screen = 1;
  ShowEnemyKinds(level, pattern);

  fuzz::Reader in(data, size);
  for (int step = 0; step < 256 && !in.Empty(); ++step) {
    // Each event opens, joins or closes a step and asks for the redraws the
    // window's handler runs.
    ViewRedraw redraw;
    GraphicsRedraw graphicsRedraw;
    switch (in.U8() % 18) {
      case 0: {
        const MouseButton b = Button(in);
        const double x = in.Coordinate(), y = in.Coordinate();
        // The window switches the graphics mode instead on the side panel.
        if (b != MouseButton::Other && !IsSidePanelPress(x, 512)) {
          doc.BeginStep({}, {0, pattern, 0});
          const EditResult r = PressMainView(game, level, pattern, b, x, y, 512, 384);
          doc.Relabel(ActionLabel(r.action, r.item));
          redraw = r.redraw;
        }
        break;
      }
      case 1:
      case 2: {
        const double x = in.Coordinate(), y = in.Coordinate();
        redraw = MoveMainView(game, level, pattern, x, y, 512, 384).redraw;
        break;
      }
      case 3: {
        // A view of another size, also of none.
        const double w = in.Coordinate(), h = in.Coordinate(), x = in.Coordinate(), y = in.Coordinate();
        if (in.U8() & 1) {
          doc.BeginStep("Press", {0, pattern, 0});
          redraw = PressMainView(game, level, pattern, Button(in), x, y, w, h).redraw;
        } else {
          redraw = MoveMainView(game, level, pattern, x, y, w, h).redraw;
        }
        break;
      }
      case 4:
      case 10:
        // One mouse: a release ends whatever gesture it held, as in the window,
        // where the control that took the press also takes the release.
        ReleaseMainView(level);
        PixelEditorMouseUp(graphics);
        doc.EndStep();
        break;
      case 5:
        (void)SwitchSpawnDisplay(level);
        redraw = ViewRedraw::Full | RedrawStep::EnemyPictures;
        break;
      case 6:
        // Choosing a screen or pattern: the spawn display goes off.
        (void)SpawnDisplayOff(level);
        if (in.U8() & 1) {
          pattern = 1 + in.U8() % PatternCount;
          redraw = ViewRedraw::Full | RedrawStep::EnemyPictures;
        } else {
          screen = 1 + in.U8() % ScreenCount;
          redraw = ViewRedraw::Full;
        }
        break;
      case 7: {
        const PixelEditorId id = static_cast<PixelEditorId>(in.U8() % PixelEditorCount);
        const MouseButton b = Button(in);
        const int x = in.Pixel(), y = in.Pixel();
        if (b != MouseButton::Other) doc.BeginStep(PressLabel(id, b), {});
        graphicsRedraw = PixelEditorMouseDown(graphics, game.WorkImage, id, b, x, y);
        break;
      }
      case 8:
      case 9: {
        const PixelEditorId id = static_cast<PixelEditorId>(in.U8() % PixelEditorCount);
        const int x = in.Pixel(), y = in.Pixel();
        graphicsRedraw = PixelEditorMouseMove(graphics, game.WorkImage, id, x, y);
        break;
      }
      case 11: {
        const int x = in.Pixel(), y = in.Pixel();
        graphicsRedraw = PickColour(graphics, x, y);
        break;
      }
      case 12: {
        const int k = in.U8() % 9;
        bool shown = false;
        doc.Change("Change Enemy", {0, pattern, 0}, [&] { shown = ClickEnemyPicture(game, level, pattern, k); });
        if (shown) redraw = RedrawStep::EnemyPictures;
        break;
      }
      case 13:
        (void)SpawnDisplayOff(level);
        doc.Change("Restore Level", {0, pattern, 0}, [&] { RestoreLevel(game, pattern); });
        redraw = ViewRedraw::Full | RedrawStep::EnemyPictures;
        break;
      case 14:
        if (in.U8() & 1)
          doc.Change("Wipe Pixels", {}, [&] { graphicsRedraw = WipePixels(game.WorkImage); });
        else
          doc.Change("Wipe Font", {}, [&] { graphicsRedraw = WipeFont(graphics, game.WorkImage); });
        break;
      case 15: graphicsRedraw = ScrollFont(graphics, in.I32()); break;
      case 16:
      case 17: {
        // Undo and redo; ignored while a step is open, as while a button is held.
        const Step* done = (in.U8() & 1) ? doc.Undo() : doc.Redo();
        FUZZ_CHECK(!done || !doc.StepOpen(), "undo ran inside an open step");
        if (done) {
          if (done->place.pattern) pattern = done->place.pattern;
          if (done->place.screen) screen = done->place.screen;
          redraw = ViewRedraw::Full | RedrawStep::Thumbnails | RedrawStep::EnemyPictures;
        }
        break;
      }
    }
    RunRedraw(game, state->dib, state->Thumbnails(), {screen, pattern, level.SpawnMode}, redraw);
    if (redraw.Runs(RedrawStep::EnemyPictures)) {
      ShowEnemyKinds(level, pattern);
      for (int k = 1; k <= MaxEnemies; ++k) (void)EnemyPicture(KindOfEntry(game, pattern, k));
    }
    for (const PixelEditorInfo& info : PixelEditors)
      if (graphicsRedraw.Editor(info.id))
        DrawPixelEditor(graphics, game.WorkImage, info.id, state->editors[Index(info.id)]);
    if (graphicsRedraw.FontPreview) (void)DrawFontPreview(graphics, game.WorkImage, state->preview);
    if (graphicsRedraw.Picker) DrawColourPicker(graphics, 0xF0F0F0, state->picker);
    if (graphicsRedraw.GraphicsRefresh)
      GraphicsRefreshModel(game, screen, state->dib, state->Thumbnails(), state->mainView);
  }
  CheckTables(*state, graphics);

  // The history goes back to the start and forward to the end exactly.
  ReleaseMainView(level);
  PixelEditorMouseUp(graphics);
  doc.EndStep();
  const Saved atEnd = SavedState(doc);
  while (doc.Undo()) {
  }
  FUZZ_CHECK(SavedState(doc) == atStart, "undoing every step did not give the start back");
  FUZZ_CHECK(game.ScreenStore == state->start.ScreenStore && game.ScreenOffsets == state->start.ScreenOffsets,
             "undo left the store's mirror behind");
  while (doc.Redo()) {
  }
  FUZZ_CHECK(SavedState(doc) == atEnd, "redoing every step did not give the end back");
  return 0;
}
