// SPDX-License-Identifier: GPL-3.0-or-later
// A run of user actions on a session started on the built-in game, through
// the same action functions the window calls, in the order one mouse and a
// keyboard can give them. Every input checks that each step wrote only what
// its action may write and that undoing and redoing everything gives the
// start and the end back; one input in sixteen (of at most 64 steps) also
// runs the window's redraws after every action and checks that they leave
// the pictures a full redraw would draw.
#include <array>
#include <numeric>
#include <vector>

#include "actions/actions.h"
#include "actions/commands.h"
#include "actions/graphics_actions.h"
#include "actions/mod_actions.h"
#include "actions/paint_actions.h"
#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "fuzz_support.h"
#include "level/enemy_kinds.h"
#include "level/level_tables.h"
#include "resources/builtin_image.h"

using namespace fuzelon;

namespace {

// The WorkImage bytes one action may change. Screen memory is never among
// them: the redraws draw into a scratch of their own.
class Allowed {
 public:
  Allowed& Add(int first, int count) {
    ranges_[count_++ % ranges_.size()] = {first, count};
    return *this;
  }
  Allowed& AddRegions(RegionSet regions) {
    regions_ |= regions;
    return *this;
  }
  bool Holds(int address) const {
    for (int i = 0; i < count_; ++i)
      if (ranges_[i].Holds(address)) return true;
    return Writes(regions_, address);
  }

 private:
  std::array<ByteRange, 4> ranges_{};
  RegionSet regions_ = 0;
  int count_ = 0;
};

// The events of one mouse and a keyboard on the controls; the commands
// follow them, one event a row of the command table.
enum Gesture : int {
  ViewPress, ViewMove, ViewMoveAgain, ViewPressSized, Release, SpawnSwitch, ListChoice, PixelPress, PixelMove,
  PixelMoveAgain, ReleaseAgain, Pick, EnemyClick, RestoreLevelClick, WipeOrTool, Scroll, RestoreScreensClick, Strip,
  ViewKeyPress, TypedValue, GestureCount
};

// The commands a session gives without a file: their rows' own actions.
const std::vector<const CommandRow*>& Commands() {
  static const std::vector<const CommandRow*> rows = [] {
    std::vector<const CommandRow*> r;
    for (const CommandRow& row : CommandTable)
      if (row.run && row.asks != Asks::OpenFile) r.push_back(&row);
    return r;
  }();
  return rows;
}

Allowed SpawnsOf(int pattern) { return Allowed().Add(SpawnListAddresses[pattern], 2 * EnemyCounts[pattern]); }

Allowed EditorMayWrite(const GraphicsEditor& graphics, PixelEditorId id) {
  const ByteRange pixels = EditorBytes(graphics, id);
  Allowed allowed;
  allowed.Add(pixels.first, pixels.count);
  for (int attribute : EditorInfo(id).colourTo)
    if (attribute) allowed.Add(attribute, 1);
  return allowed;
}

// The bytes the thumbnails are drawn from: the store, its pointers and the
// side panel. Thumbnails show exactly these, so a thumbnail is up to date
// when they are as they were at its last redraw; comparing them spares five
// decodes and scalings an event.
using ThumbnailSource = std::array<uint8_t, StoreSize + 2 * ScreenCount + SidePanelGraphicsSize +
                                                SidePanelRecordSize * SidePanelRecordCount>;
void TakeThumbnailSource(const Snapshot& work, ThumbnailSource& out) {
  uint8_t* o = out.data();
  for (auto [address, count] : {std::pair{StoreStart, StoreSize}, {ScreenPointerTable, 2 * ScreenCount},
                                {SidePanelGraphics, SidePanelGraphicsSize},
                                {SidePanelTable, SidePanelRecordSize * SidePanelRecordCount}})
    o = std::copy_n(At(work, address), count, o);
}

// The pictures the window shows: the main view is DisplayDib scaled, and the
// scaling is the window's, so DisplayDib stands for it.
struct Pictures {
  ScreenScratch scratch;
  Bitmap32 dib{ScreenWidth, ScreenHeight};
  ThumbnailSource thumbnails{};
  std::array<Bitmap32, PixelEditorCount> editors;
  std::array<EnemyKind, MaxEnemies + 1> kinds{};
};

// What the window does with an action's result, on these pictures.
void Show(Session& s, Pictures& p, const ActionResult& r) {
  GameImage& game = s.Doc.Game;
  ViewRedraw view = r.view;
  if (view.Runs(RedrawStep::Thumbnails) || r.graphics.GraphicsRefresh) TakeThumbnailSource(game.WorkImage, p.thumbnails);
  const ViewSelection shown = ShownView(s);
  if (view.Runs(RedrawStep::Decode)) RedrawMainView(game, p.scratch, p.dib, shown, true);
  else if (view.Runs(RedrawStep::Overlay)) RedrawMainView(game, p.scratch, p.dib, shown, false);
  if (view.Runs(RedrawStep::EnemyPictures))
    for (int k = 1; k <= MaxEnemies; ++k) p.kinds[k] = KindOfEntry(game, s.Pattern, k);
  for (const PixelEditorInfo& info : PixelEditors)
    if (r.graphics.Editor(info.id)) DrawPixelEditor(s.Graphics, game.WorkImage, info.id, p.editors[Index(info.id)]);
  // The graphics refresh: the current screen without the overlay.
  if (r.graphics.GraphicsRefresh) {
    DecodeScreen(game, p.scratch, s.Screen);
    RenderScreen(p.scratch.Screen, p.dib);
  }
}

// The pictures as the window last showed them are those a full redraw of
// the session draws now. Entering the graphics edit mode leaves the main
// view as it was, so there it is not compared.
void CheckPictures(Session& s, Pictures& shown) {
  static Pictures* fresh = new Pictures;
  Show(s, *fresh, actions::ShowAll(s));
  if (s.Graphics.EditMode) {
    for (const PixelEditorInfo& info : PixelEditors)
      FUZZ_CHECK(shown.editors[Index(info.id)] == fresh->editors[Index(info.id)], "%s shows old pixels",
                 info.control);
  } else {
    FUZZ_CHECK(shown.dib == fresh->dib, "the main view shows an old picture of screen %d, pattern %d", s.Screen,
               s.Pattern);
  }
  FUZZ_CHECK(shown.thumbnails == fresh->thumbnails, "the thumbnails show old screens");
  FUZZ_CHECK(shown.kinds == fresh->kinds, "the enemy pictures are old");
}

// Left, right, middle, and the buttons without rules of their own.
MouseButton Button(fuzz::Reader& in) { return static_cast<MouseButton>(in.U8() % 4); }

bool IsKind(uint8_t first, uint8_t second) {
  return (first == 0x05 && second == 0xD0) || (first == 0xEE && second == 0xCF) || (first == 0xC8 && second == 0xCF);
}

bool InBombRange(uint8_t b) { return (b >> 4) <= 8 && (b & 15) <= 8; }

// The game's own limits on what the editors write.
void CheckValues(const GameImage& game, const GameImage& start) {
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
  for (int r = 0; r < SidePanelRecordCount; ++r) {
    const uint8_t a = Peek(game.WorkImage, SidePanelAttribute(r));
    FUZZ_CHECK(a == Peek(start.WorkImage, SidePanelAttribute(r)) || (a & 0x80) == 0, "flashing attribute %02X", a);
  }
  FUZZ_CHECK(std::memcmp(At(game.WorkImage, ScreenAddress), game.LoadedScreen.data(), ScreenSize) == 0,
             "WorkImage's screen memory is no longer the loaded snapshot's");
  FUZZ_CHECK(game.FileImage == start.FileImage && game.DefaultBombTable == start.DefaultBombTable &&
                 game.DefaultPlatformTable == start.DefaultPlatformTable &&
                 game.DefaultEnemyTable == start.DefaultEnemyTable,
             "the restore point changed");
}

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

struct Run {
  Session& s;
  Pictures& pictures;
  bool drawn;
  // The open gesture: what it may write and the image when it began.
  Snapshot before{};
  Allowed allowed{};
  bool gesture = false;
  PixelEditorId gestureEditor = PixelEditorId::FastIMG14;
  bool pixelGesture = false;
  bool yes = false;  // the last answer to a paint stroke's question

  void Show(const ActionResult& r) {
    if (drawn) ::Show(s, pictures, r);
  }
  void Check(const Allowed& may, const char* action) {
    const Snapshot& now = s.Doc.Game.WorkImage;
    if (now == before) return;
    for (int i = 0; i < SnapshotSize;) {
      // Most of the image is the same: skip it a block at a time.
      if (i + 256 <= SnapshotSize && std::memcmp(&now[i], &before[i], 256) == 0) {
        i += 256;
        continue;
      }
      const int end = std::min(i + 256, SnapshotSize);
      for (; i < end; ++i)
        if (now[i] != before[i])
          FUZZ_CHECK(may.Holds(SpectrumAddress(i)), "%s wrote 0x%04X", action, SpectrumAddress(i));
    }
  }
  // One call, one step.
  template <typename Action>
  void Once(const Allowed& may, const char* name, Action&& action) {
    before = s.Doc.Game.WorkImage;
    Show(action());
    Check(may, name);
  }
  void Begin(const Allowed& may) {
    before = s.Doc.Game.WorkImage;
    allowed = may;
    gesture = true;
  }
  // A command of the table as its menu item or key gives it, with answers
  // from the input; a step it makes writes only its row's regions. A menu
  // item needs the held button let go first; a key does not.
  void Command(const CommandRow& row, fuzz::Reader& in) {
    const bool key = row.keys[0] && (in.U8() & 1);
    if (!key && (gesture || s.Doc.StepOpen())) Release();
    CommandInput input;
    input.index = 1 + in.U8() % row.count;
    input.parts = in.U8() % 16;
    input.pattern = 1 + in.U8() % PatternCount;
    if (row.asks == Asks::Parts) input.clip = CopyPattern(s.Doc.SaveBytes(), 1 + in.U8() % PatternCount);
    const std::string text = [&] {
      std::vector<uint8_t> b = in.Bytes(in.U8() % 24);
      return std::string(b.begin(), b.end());
    }();
    const bool cancel = in.U8() & 1;
    int asked = 0;
    input.ask = [&](const std::string&, const std::string&, const std::string&) -> std::optional<std::string> {
      if (cancel || asked++) return std::nullopt;  // a refused entry asks again: then Cancel
      return text;
    };
    input.confirm = [yes = in.U8() & 1](const std::string&) { return yes != 0; };
    if (!CommandEnabled(row, s)) return;
    if (row.id == CommandId::Undo || row.id == CommandId::Redo) {
      // Keys: ignored while a button is held.
      const bool open = s.Doc.StepOpen();
      const ActionResult r = row.run(s, input);
      FUZZ_CHECK(!open || (!r.view.Any() && !r.graphics.Any()), "undo ran inside an open step");
      Show(r);
      // A button held without a step (a press that took nothing) lets
      // undo through; what it put back is not the gesture's.
      if (!open) before = s.Doc.Game.WorkImage;
      return;
    }
    const bool open = s.Doc.StepOpen();
    const size_t steps = s.Doc.UndoCount();
    const Snapshot saved = s.Doc.SaveBytes();
    const Snapshot gestureStart = before;
    Once(Allowed().AddRegions(row.writes), row.name, [&] { return row.run(s, input); });
    // A button held without a step lets a key's command through; what that
    // wrote is not the gesture's.
    before = gesture ? s.Doc.Game.WorkImage : gestureStart;
    if (open) return;
    FUZZ_CHECK(!s.Doc.StepOpen(), "%s left its step open", row.name);
    FUZZ_CHECK(s.Doc.UndoCount() <= steps + 1, "%s made %zu steps", row.name, s.Doc.UndoCount() - steps);
    FUZZ_CHECK(s.Doc.UndoCount() == steps + 1 || s.Doc.SaveBytes() == saved, "%s changed the game without a step",
               row.name);
  }

  // One mouse: a release ends whatever gesture it held, as in the window,
  // where the control that took the press also takes the release.
  void Release() {
    // A stroke that needs another screen's room: yes and no by turns.
    Show(actions::ReleaseView(s, [this](const std::string&) { return yes = !yes; }));
    Show(actions::ReleasePixelEditor(s));
    FUZZ_CHECK(!s.Doc.StepOpen(), "a release left the step open");
    if (gesture) Check(allowed, pixelGesture ? "a stroke" : "a drag");
    gesture = pixelGesture = false;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static GameImage* start = [] {
    auto* g = new GameImage;
    StartUp(*g, BuiltInImage());
    return g;
  }();
  static Session* session = new Session;
  static Pictures* pictures = new Pictures;
  Session& s = *session;
  GameImage& game = s.Doc.Game;
  // The redraws cost most of a run: one input in sixteen is drawn, and a
  // drawn one takes at most 64 steps.
  const bool drawn = std::accumulate(data, data + size, 0u) % 16 == 0;
  const int steps = drawn ? 64 : 256;
  Run run{s, *pictures, drawn};
  run.Show(actions::Start(s, BuiltInImage()));
  const Saved atStart = SavedState(s.Doc);

  fuzz::Reader in(data, size);
  for (int step = 0; step < steps && !in.Empty(); ++step) {
    // The gestures, then one event for each command of the table that
    // needs no file.
    const int event = in.U8() % (GestureCount + static_cast<int>(Commands().size()));
    if (event >= GestureCount) {
      run.Command(*Commands()[static_cast<size_t>(event - GestureCount)], in);
      continue;
    }
    // A click anywhere but where the gesture's button is held needs its
    // release first; moves and keys do not.
    const bool click = !(event == ViewMove || event == ViewMoveAgain || event == PixelMove || event == PixelMoveAgain ||
                         event == ViewKeyPress || event == TypedValue);
    if (click && (run.gesture || s.Doc.StepOpen())) run.Release();
    const bool editMode = s.Graphics.EditMode;
    switch (event) {
      case ViewPress:
      case ViewPressSized: {
        // A view of another size, also of none, now and then.
        const double w = event == ViewPressSized ? in.Coordinate() : 512, h = event == ViewPressSized ? in.Coordinate() : 384;
        const MouseButton b = Button(in);
        const double x = in.Coordinate(), y = in.Coordinate();
        const bool shift = (in.U8() & 3) == 0;  // Shift adds to the selection, now and then
        // A paint stroke places its screen in the store.
        run.Begin(s.Paint.On ? Allowed().AddRegions(ScreenRegions) : SpawnsOf(s.Pattern));
        run.Show(actions::PressView(s, b, x, y, w, h, shift));
        break;
      }
      case ViewMove:
      case ViewMoveAgain: {
        const double x = in.Coordinate(), y = in.Coordinate();
        run.Show(actions::MoveView(s, x, y, 512, 384));
        break;
      }
      case Release:
      case ReleaseAgain: run.Release(); break;
      case SpawnSwitch:
        if (!editMode) run.Show(actions::SwitchSpawnDisplay(s));
        break;
      case ListChoice:
        if (editMode) break;
        if (in.U8() & 1)
          run.Show(actions::ChoosePattern(s, 1 + in.U8() % PatternCount));
        else
          run.Show(actions::ChooseScreen(s, 1 + in.U8() % ScreenCount));
        break;
      case PixelPress: {
        // The editors and what each may write come from the editors' table.
        const PixelEditorId id = PixelEditors[in.U8() % PixelEditors.size()].id;
        const MouseButton b = Button(in);
        const int x = in.Pixel(), y = in.Pixel();
        if (!editMode) break;
        run.Begin(EditorMayWrite(s.Graphics, id));
        run.pixelGesture = true;
        run.gestureEditor = id;
        run.Show(actions::PressPixelEditor(s, id, b, x, y));
        break;
      }
      case PixelMove:
      case PixelMoveAgain: {
        const int x = in.Pixel(), y = in.Pixel();
        // Moves go to the control that holds the button, else to any.
        const PixelEditorId id =
            run.pixelGesture ? run.gestureEditor : PixelEditors[static_cast<size_t>(x & 0xFF) % PixelEditors.size()].id;
        if (editMode) run.Show(actions::MovePixelEditor(s, id, x, y));
        break;
      }
      case Pick: {
        const MouseButton b = Button(in);
        const int x = in.Pixel(), y = in.Pixel();
        if (editMode) run.Show(actions::PickColour(s, b, x, y));
        break;
      }
      case EnemyClick: {
        const int k = in.U8() % 9;
        run.Once(Allowed().Add(EnemyListAddresses[s.Pattern], 2 * EnemyCounts[s.Pattern]), "an enemy click",
                 [&] { return actions::ClickEnemy(s, k); });
        break;
      }
      case RestoreLevelClick:
        if (!editMode) run.Once(SpawnsOf(s.Pattern), "Restore Level", [&] { return actions::RestoreLevel(s); });
        break;
      case WipeOrTool: {
        if (!editMode) break;
        const int which = in.U8() % 3;
        if (which == 0) {
          run.Once(Allowed().Add(SidePanelGraphics, SidePanelGraphicsSize), "Wipe Pixels",
                   [&] { return actions::WipePixels(s); });
        } else if (which == 1) {
          run.Once(Allowed().Add(s.Graphics.FontWindow, FontEditorBytes), "Wipe Font",
                   [&] { return actions::WipeFont(s); });
        } else {
          // A pixel tool on the glyph under a point of any editor, or (the
          // Edit menu's) on the glyph touched last: that editor's bytes only,
          // a font character's in the font window it was touched in.
          const PixelEditorId id = PixelEditors[in.U8() % PixelEditors.size()].id;
          const PixelTool tool = PixelTools[in.U8() % PixelTools.size()].tool;
          const int x = in.Pixel(), y = in.Pixel();
          if (const std::optional<Glyph> last = s.Graphics.LastGlyph; last && (x & 1)) {
            GraphicsEditor touched = s.Graphics;
            touched.FontWindow = last->fontWindow ? last->fontWindow : touched.FontWindow;
            run.Once(EditorMayWrite(touched, last->id), "a pixel tool of the Edit menu",
                     [&] { return actions::UsePixelTool(s, tool); });
          } else {
            run.Once(EditorMayWrite(s.Graphics, id), "a pixel tool",
                     [&] { return actions::UsePixelToolAt(s, id, x, y, tool); });
          }
        }
        break;
      }
      case Scroll: {
        const int position = in.I32();
        if (editMode) run.Show(actions::ScrollFont(s, position));
        break;
      }
      case RestoreScreensClick:
        if (!editMode)
          run.Once(Allowed().Add(StoreStart, StoreSize).Add(ScreenPointerTable, 2 * ScreenCount), "Restore Screens",
                   [&] { return actions::RestoreScreens(s); });
        break;
      case Strip:
        // The side-panel strip: into the graphics edit mode and out again.
        run.Show(actions::PressView(s, MouseButton::Left, 500, in.U8(), 512, 384));
        break;
      case ViewKeyPress: {
        // A key on the main view; ignored while a step is open.
        const auto key = static_cast<ViewKey>(in.U8() % (static_cast<int>(ViewKey::SelectAll) + 1));
        const bool open = s.Doc.StepOpen();
        run.Once(SpawnsOf(s.Pattern), "a key", [&] { return actions::PressKey(s, key); });
        FUZZ_CHECK(!open || s.Doc.StepOpen(), "a key closed a gesture's step");
        break;
      }
      case TypedValue: {
        // A value typed in View > Properties for any field, in range or not.
        const auto field = static_cast<ItemField>(in.U8() % (static_cast<int>(ItemField::Y) + 1));
        const int value = in.U8() - 16;
        const bool open = s.Doc.StepOpen();
        run.Once(SpawnsOf(s.Pattern), "a typed value", [&] { return actions::TypeItemValue(s, field, value); });
        FUZZ_CHECK(!open || s.Doc.StepOpen(), "a typed value closed a gesture's step");
        break;
      }
    }
  }
  if (s.Doc.StepOpen()) run.Release();
  CheckValues(game, *start);
  if (drawn) CheckPictures(s, *pictures);

  // The history goes back to the start and forward to the end exactly.
  while (s.Doc.CanRedo()) (void)actions::Redo(s);
  const Saved atEnd = SavedState(s.Doc);
  while (s.Doc.CanUndo()) (void)actions::Undo(s);
  FUZZ_CHECK(SavedState(s.Doc) == atStart, "undoing every step did not give the start back");
  while (s.Doc.CanRedo()) (void)actions::Redo(s);
  FUZZ_CHECK(SavedState(s.Doc) == atEnd, "redoing every step did not give the end back");
  // The history goes with the input: left for the next, its steps would be
  // this input's mallocs without frees, and libFuzzer would run every input
  // again to look for a leak.
  s.Doc.Reset("");
  return 0;
}
