// SPDX-License-Identifier: GPL-3.0-or-later
// The document's history over every kind of edit the model has: undo and
// redo bring back exactly the bytes a save writes and what the redraw shows,
// steps that change nothing stay out, and the history stays small.
#include "document/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "actions/actions.h"
#include "display/screen_file.h"
#include "gfx/graphics_editor.h"
#include "image/snapshot_file.h"
#include "level/enemy_kinds.h"
#include "level/level_editor.h"
#include "level/level_tables.h"
#include "level/main_view.h"
#include "level/pointer.h"
#include "level/restore_level.h"
#include "level/spawn_editor.h"
#include "level/zones.h"
#include "resources/builtin_image.h"
#include "text/game_text.h"

#if defined(__SANITIZE_ADDRESS__)
#define DOCUMENT_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature where GCC defines __SANITIZE_ADDRESS__. The test is nested
// under its own defined() check because a compiler without __has_feature could not parse the call
// in a single condition.
#define DOCUMENT_TEST_ASAN 1
#endif
#endif

#if defined(DOCUMENT_TEST_ASAN)
// The sanitizer's own count; not every compiler ships its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace fuzelon {
namespace {

// The heap in use, where it can be told; nullopt elsewhere.
std::optional<size_t> HeapInUse() {
#if defined(DOCUMENT_TEST_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
  // mallinfo2 has size_t fields, where the older mallinfo has ints that wrap on a large heap, so a
  // C library without it takes the nullopt branch instead.
  const struct mallinfo2 info = mallinfo2();
  // uordblks counts the bytes handed out from the arenas and hblkhd those in separately mapped
  // blocks. Large allocations go to the second, so leaving it out would miss them.
  return info.uordblks + info.hblkhd;
#else
  // With no count to compare, the test of ten thousand drags leaves out its heap bound and relies
  // on HistoryBytes alone.
  return std::nullopt;
#endif
}

// The main view is 512 x 384: two view pixels to a Spectrum pixel.
constexpr double ViewW = 512, ViewH = 384;

// Gives addresses in the Spectrum manner, for example 16384 as $4000. A 16-bit value needs five
// characters and the terminator, which fits in the eight.
std::string Hex(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "$%04X", value);
  return text;
}

// What the document must bring back: the bytes a save writes and the edit tables.
struct State {
  Snapshot save{};
  BombTableBytes bombs{};
  PlatformTableBytes platforms{};
  EnemyTableBytes enemies{};
};

// The State holds its own copies, so it stays as it was while later edits, undos and redos change
// the document.
State Capture(const Document& doc) {
  return {doc.SaveBytes(), doc.Game.BombTable, doc.Game.PlatformTable, doc.Game.EnemyTable};
}

// An empty result means equal. Callers rely on that to chain comparisons and to hand the text
// straight to ASSERT_EQ against "", so that a failure prints the place and both values.
template <typename Bytes>
std::string FirstDifference(const char* what, const Bytes& actual, const Bytes& expected) {
  for (size_t i = 0; i < actual.size(); ++i)
    if (actual[i] != expected[i])
      return std::string(what) + "[" + std::to_string(i) + "] is " + std::to_string(actual[i]) + ", expected " +
             std::to_string(expected[i]);
  return {};
}

// "" when equal, else the first byte that differs.
std::string Difference(const State& actual, const State& expected) {
  // The loop index is an offset into the snapshot, so it is turned into a Spectrum address before
  // it goes into the message.
  for (size_t i = 0; i < actual.save.size(); ++i)
    if (actual.save[i] != expected.save[i])
      return "save byte at " + Hex(SpectrumAddress(static_cast<int>(i))) + " is " + std::to_string(actual.save[i]) +
             ", expected " + std::to_string(expected.save[i]);
  // Each table is compared only while nothing has differed yet, so the message names one place,
  // with the save bytes taking precedence over the tables.
  std::string d = FirstDifference("BombTable", actual.bombs, expected.bombs);
  if (d.empty()) d = FirstDifference("PlatformTable", actual.platforms, expected.platforms);
  if (d.empty()) d = FirstDifference("EnemyTable", actual.enemies, expected.enemies);
  return d;
}

// All of WorkImage, screen memory included: the redraws draw into a
// scratch of their own and never write it.
std::string WorkDifference(const Snapshot& actual, const Snapshot& expected) {
  for (size_t i = 0; i < actual.size(); ++i)
    if (actual[i] != expected[i]) return "WorkImage at " + Hex(SpectrumAddress(static_cast<int>(i))) + " differs";
  return {};
}

// One complete set of redraw output, with its own scratch, so that two games can be drawn side by
// side without sharing any buffer.
struct Pictures {
  ScreenScratch scratch;
  Bitmap32 dib;
  std::array<Bitmap32, ScreenCount> thumbnails;
};

// Sizes the thumbnails to 100 x 100 and passes them on as pointers into out, then asks for the
// full view and the thumbnails together, so that one call fills everything RedrawDifference
// compares.
void Draw(const GameImage& game, const ViewSelection& view, Pictures& out) {
  std::array<Bitmap32*, ScreenCount> thumbnails{};
  for (int s = 0; s < ScreenCount; ++s) {
    out.thumbnails[s].SetSize(100, 100);
    thumbnails[s] = &out.thumbnails[s];
  }
  RunRedraw(game, out.scratch, out.dib, thumbnails, view, ViewRedraw::Full | RedrawStep::Thumbnails);
}

// The sizes are compared first, so the pixel loop, which runs over the actual bitmap's bounds,
// stays inside the expected one as well.
std::string BitmapDifference(const std::string& what, const Bitmap32& actual, const Bitmap32& expected) {
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) return what + " differs in size";
  for (int y = 0; y < actual.Height(); ++y)
    for (int x = 0; x < actual.Width(); ++x)
      if (actual.Pixel(x, y) != expected.Pixel(x, y))
        return what + " differs at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return {};
}

// The document's redraw against that of a game freshly loaded from the
// same save bytes: anything an undo left unrestored shows here.
std::string RedrawDifference(const GameImage& game, const ViewSelection& view) {
  // The second game is started from the built-in image and then loaded with the bytes a save of
  // the first would write. If they do not load, the returned text fails the caller's comparison
  // with "" just as a differing pixel would.
  auto fresh = std::make_unique<GameImage>();
  StartUp(*fresh, BuiltInImage());
  Snapshot bytes;
  PrepareSave(game, bytes);
  if (!OpenSnapshotBytes(*fresh, bytes, "x.sna").Ok()) return "the save bytes do not load";
  auto mine = std::make_unique<Pictures>(), theirs = std::make_unique<Pictures>();
  Draw(game, view, *mine);
  Draw(*fresh, view, *theirs);
  std::string d = BitmapDifference("DisplayDib", mine->dib, theirs->dib);
  // Stops at the first thumbnail that differs. The message counts from 1, the array from 0.
  for (int s = 0; s < ScreenCount && d.empty(); ++s)
    d = BitmapDifference("thumbnail " + std::to_string(s + 1), mine->thumbnails[s], theirs->thumbnails[s]);
  return d;
}

// Bombs the view shows lie on columns and rows 0..8; a press at these
// Spectrum pixels grabs one.
bool OnScreen(uint8_t bomb) { return (bomb >> 4) <= 8 && (bomb & 15) <= 8; }
double BombX(uint8_t bomb) { return 24 * ((bomb >> 4) + 0.3); }
double BombY(uint8_t bomb) { return 22 * ((bomb & 15) + 0.35); }
// The middle of a bomb grid cell.
double CellX(int column) { return 24 * (column + 0.5); }
// Row 2 gives 22 * 2.5 = 55, and column 3 in CellX gives 84. A drag that ends at a cell's middle
// stays clear of the borders where rounding could choose the neighbour.
double CellY(int row) { return 22 * (row + 0.5); }
// Platform grid units to Spectrum pixels.
double GridX(double gx) { return gx / 0.66 * 8; }
double GridY(double gy) { return gy * 11 + 5; }

// An input box that answers from a list, then cancels.
Ask Answers(std::vector<std::optional<std::string>> answers) {
  return [answers = std::move(answers), next = size_t{0}](const std::string&, const std::string&,
                                                           const std::string&) mutable -> std::optional<std::string> {
    // The position lives in the closure and moves on with each question. Past the end it cancels,
    // so an action that asks again after an invalid entry still comes to an end.
    return next < answers.size() ? answers[next++] : std::nullopt;
  };
}

// Yes to every question, so imports may blank other screens too.
const actions::Confirm Yes = [](const std::string&) { return true; };

// A session driven through the actions, as the window drives it. Whether an
// action recorded a step is read from the document's notices to its listeners.
struct Editing {
  // Must stay the first member: doc and the references below are bound in order of declaration to
  // what this pointer owns.
  std::unique_ptr<Session> session = std::make_unique<Session>();
  Document* doc = &session->Doc;
  GameImage& game = session->Doc.Game;
  LevelEditor& level = session->Level;
  GraphicsEditor& graphics = session->Graphics;
  TextCaptions& captions = session->Captions;
  int notices = 0;

  Editing() {
    // The listener holds this, so an Editing must stay where it was built and not be moved. It
    // listens before Start runs; notices given there do no harm, as Recorded looks only at the
    // change in the count.
    doc->Listen([this] { ++notices; });
    actions::Start(*session, BuiltInImage());
  }

  // Runs the action once and reports whether the document sent a notice meanwhile. A change made
  // while a step is already open gives false although bytes changed, because it joins that step
  // and the notice comes when the step closes.
  template <typename Action>
  bool Recorded(Action&& action) {
    const int before = notices;
    action();
    return notices != before;
  }
  void Show(int pattern) {
    // Choosing only when the pattern differs matters for Move, which comes through here too: a
    // gesture on one pattern is not broken up by a fresh choice between its press and its release.
    if (session->Pattern != pattern) actions::ChoosePattern(*session, pattern);
  }

  // The main view, in Spectrum pixels.
  void Press(int pattern, MouseButton button, double vx, double vy) {
    Show(pattern);
    // The actions take view pixels, so Spectrum pixels are doubled to match the 512 x 384 view.
    actions::PressView(*session, button, 2 * vx, 2 * vy, ViewW, ViewH);
  }
  void Move(int pattern, double vx, double vy) {
    Show(pattern);
    actions::MoveView(*session, 2 * vx, 2 * vy, ViewW, ViewH);
  }
  bool Release() {
    return Recorded([&] { actions::ReleaseView(*session); });
  }

  // The last on-screen bomb of a pattern, which a press at its place grabs.
  int LastBomb(int pattern) const {
    int last = -1;
    for (int i = 0; i < BombsPerPattern; ++i)
      if (OnScreen(game.BombTable[BombSlot(pattern) + i])) last = i;
    // Gives -1 when the pattern has no bomb on the screen, so callers check the result before
    // using it as an index.
    return last;
  }
  bool DragBomb(int pattern, int i, int column, int row) {
    // The byte is copied before the press, since the drag rewrites this entry of the table while
    // it runs.
    const uint8_t bomb = game.BombTable[BombSlot(pattern) + i];
    Press(pattern, MouseButton::Left, BombX(bomb), BombY(bomb));
    Move(pattern, CellX(column), CellY(row));
    return Release();
  }

  // A press on a pixel editor, moves to `points`, and the release.
  bool Stroke(PixelEditorId id, MouseButton button, std::pair<int, int> at,
              const std::vector<std::pair<int, int>>& points = {}) {
    actions::PressPixelEditor(*session, id, button, at.first, at.second);
    for (auto [x, y] : points) actions::MovePixelEditor(*session, id, x, y);
    // Only the release is watched, because the step begun by the press is closed and recorded
    // there.
    return Recorded([&] { actions::ReleasePixelEditor(*session); });
  }

  bool ClickEnemy(int pattern, int k) {
    Show(pattern);
    return Recorded([&] { actions::ClickEnemy(*session, k); });
  }
  bool Score(int k, std::vector<std::optional<std::string>> answers) {
    return Recorded([&] { actions::ChangeHighScore(*session, k, Answers(std::move(answers))); });
  }
  bool Import(int screen, const std::vector<uint8_t>& bytes, Report* report = nullptr) {
    ActionResult r;
    // Recorded gives back only whether a step was made, so the action's own result is carried out
    // through r for callers that want the report.
    const bool recorded = Recorded([&] { r = actions::ImportScreen(*session, screen, bytes, "x.scr", Yes); });
    if (report) *report = r.report;
    return recorded;
  }
  bool WipePanel() {
    return Recorded([&] { actions::WipePixels(*session); });
  }
};

// A screen file whose bytes change with the chance detail / 256 at each
// byte: 0 packs to almost nothing, 255 is noise that fits nowhere.
std::vector<uint8_t> ScreenBytes(std::mt19937& rng, int detail, size_t length = ScreenSize) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<uint8_t> bytes(length);
  uint8_t current = static_cast<uint8_t>(byte(rng));
  // The first byte is random and each later one either repeats its predecessor or is drawn anew.
  // With detail 0 the whole file is one value; with 255 a byte is redrawn 255 times in 256. The
  // length can be set apart from ScreenSize to make files of the wrong size.
  for (uint8_t& b : bytes) {
    if (byte(rng) < detail) current = static_cast<uint8_t>(byte(rng));
    b = current;
  }
  return bytes;
}

// Random edits of every kind, each one step.
class RandomEdits {
 public:
  enum Kind {
    BombDrag, PlatformGesture, PressAnywhere, SpawnDrag, EnemyClick, RestoreLevelKind, RestoreScreensKind, Import,
    Paint, Colour, WipePanel, WipeFontKind, HighScoreName, HighScore, Message, KindCount
  };
  // Indexed by Kind, so the names must keep the order of the enumeration, and a new kind needs an
  // entry here, a case in Next and a place before KindCount.
  static constexpr const char* Names[KindCount] = {
      "bomb drag", "platform gesture", "press anywhere", "spawn drag", "enemy click",
      "restore level", "restore screens", "import", "paint", "colour",
      "wipe pixels", "wipe font", "high score name", "high score", "message"};

  RandomEdits(Editing& session, uint32_t seed) : s_(session), rng_(seed) {}

  // Returns whether the edit was recorded; `kind` tells what it was.
  bool Next(Kind& kind) {
    // Next picks the kind first and then its details from the same generator, so adding a draw
    // anywhere shifts all the edits that follow. Many edits may change nothing, and those return
    // false.
    kind = static_cast<Kind>(Int(0, KindCount - 1));
    switch (kind) {
      case BombDrag: return DragABomb();
      case PlatformGesture: return Platform();
      case PressAnywhere: return Anywhere();
      case SpawnDrag: return Spawn();
      case EnemyClick: return s_.ClickEnemy(Int(1, PatternCount), Int(1, MaxEnemies));
      case RestoreLevelKind:
        s_.Show(Int(1, PatternCount));
        return s_.Recorded([&] { actions::RestoreLevel(*s_.session); });
      case RestoreScreensKind: return s_.Recorded([&] { actions::RestoreScreens(*s_.session); });
      case Import: {
        static constexpr int Details[] = {0, 1, 3, 10, 40, 255};
        const int detail = Details[Int(0, 5)];
        // One import in four gets a length from 0 to 100 bytes past a whole screen, so refusals by
        // size are mixed in with files of the right length.
        const int length = Int(0, 3) == 0 ? Int(0, ScreenSize + 100) : ScreenSize;
        return s_.Import(Int(1, ScreenCount), ScreenBytes(rng_, detail, length));
      }
      case Paint: return PaintPixels();
      case Colour: return SetColour();
      case WipePanel: return s_.WipePanel();
      case WipeFontKind:
        // Scrolling moves the font window that the wipe acts on. It records no step of its own, so
        // it stays outside Recorded.
        actions::ScrollFont(*s_.session, Int(0, FontScrollMax));
        return s_.Recorded([&] { actions::WipeFont(*s_.session); });
      case HighScoreName: {
        const int k = Int(1, HighScoreCount);
        // The invalid entry is one character longer than a name may be. When Entries puts it
        // first, the action has to refuse it and ask again before it sees the valid one.
        auto answers = Entries(Word(Int(1, HighScoreNameLength)), std::string(HighScoreNameLength + 1, 'Q'));
        return s_.Recorded([&] { actions::ChangeHighScoreName(*s_.session, k, Answers(answers)); });
      }
      case HighScore:
        return s_.Score(Int(1, HighScoreCount), Entries(std::to_string(Int(1, static_cast<int>(MaxScore))), "12a"));
      case Message: {
        const int k = Int(1, MessageCount);
        const int length = Messages[k - 1].length;
        auto answers = Entries(Word(Int(1, length)), std::string(length + 1, 'X'));
        return s_.Recorded([&] { actions::ChangeMessage(*s_.session, k, Answers(answers)); });
      }
      case KindCount: break;
    }
    return false;
  }

 private:
  // The generator's sequence is fixed by the C++ standard but the distributions' results are not,
  // so the same seed can give other edits with another standard library.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  MouseButton Button() {
    static constexpr MouseButton Buttons[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
    return Buttons[Int(0, 2)];
  }
  // Somewhere in the play area.
  double PlayX() { return Real(0, 208); }
  double PlayY() { return Real(0, 191); }

  // A valid entry, sometimes after an invalid one, sometimes cancelled.
  std::vector<std::optional<std::string>> Entries(const std::string& valid, const std::string& invalid) {
    std::vector<std::optional<std::string>> answers;
    // One list in four starts with the invalid entry, and independently one in six ends in a
    // cancel, which gives four shapes: valid, cancel, invalid then valid, and invalid then cancel.
    if (Int(0, 3) == 0) answers.push_back(invalid);
    if (Int(0, 5) == 0)
      answers.push_back(std::nullopt);
    else
      answers.push_back(valid);
    return answers;
  }
  std::string Word(int length) {
    static constexpr char Letters[] = "ABEKMORTZ 09.";
    // Starting from a letter keeps the word from being empty or all spaces. Letters has 13
    // characters and a terminator, so sizeof Letters - 2 is 12, the index of the last character.
    std::string word(1, 'F');
    while (static_cast<int>(word.size()) < length) word += Letters[Int(0, sizeof Letters - 2)];
    return word;
  }

  bool DragABomb() {
    const int p = Int(1, PatternCount);
    std::vector<uint8_t> shown;
    for (int i = 0; i < BombsPerPattern; ++i)
      if (OnScreen(s_.game.BombTable[BombSlot(p) + i])) shown.push_back(s_.game.BombTable[BombSlot(p) + i]);
    // With no bomb on the screen there is nothing to aim at, so the edit becomes a press anywhere.
    // The same fallback serves a pattern without platforms.
    if (shown.empty()) return Anywhere();
    const uint8_t bomb = shown[Int(0, static_cast<int>(shown.size()) - 1)];
    s_.Press(p, Button(), BombX(bomb), BombY(bomb));
    // The number of moves may be 0, which makes the gesture a press and release that should leave
    // no step.
    for (int m = Int(0, 4); m > 0; --m) s_.Move(p, CellX(Int(0, 8)), CellY(Int(0, 8)));
    return s_.Release();
  }

  bool Platform() {
    const int p = Int(1, PatternCount);
    const int count = PlatformCount(s_.game.PlatformTable, p);
    if (count == 0) return Anywhere();
    // A platform entry is three bytes long, hence the factor 3.
    const PlatformEntry e = DecodePlatform(&s_.game.PlatformTable[PlatformSlot(p) + 3 * Int(0, count - 1)]);
    double gx, gy;
    if (e.o == Vertical) {
      gx = e.c + Real(0.05, 0.95);
      // The press starts inside the platform's own tiles, which run down from r when vertical and
      // across from c otherwise. With L = 3 the offset lies between 0.05 and 2.95. The lower bound
      // of 0.1 keeps the range in order even for a length of 0.
      gy = e.r + Real(0.05, std::max(0.1, e.L - 0.05));
    } else {
      gx = e.c + Real(0.05, e.L + 0.9);
      gy = e.r + Real(0.05, 0.4);
    }
    s_.Press(p, Int(0, 1) ? MouseButton::Left : MouseButton::Right, GridX(gx), GridY(gy));
    for (int m = Int(0, 5); m > 0; --m) {
      gx += Real(-2.5, 2.5);
      gy += Real(-2, 2);
      // Only the pointer is clamped to the 256 x 192 screen. gx and gy wander on freely, so a run
      // of moves can rest against an edge for a while.
      s_.Move(p, std::clamp(GridX(gx), 0.0, 255.0), std::clamp(GridY(gy), 0.0, 191.0));
    }
    return s_.Release();
  }

  bool Anywhere() {
    const int p = Int(1, PatternCount);
    s_.Press(p, Button(), PlayX(), PlayY());
    for (int m = Int(0, 3); m > 0; --m) s_.Move(p, PlayX(), PlayY());
    return s_.Release();
  }

  bool Spawn() {
    const int p = Int(1, PatternCount);
    // A spawn list holds two bytes for each point, x and then y, and the pattern's enemy count
    // tells how many points there are.
    const int a = SpawnListAddresses[p] + 2 * Int(0, EnemyCounts[p] - 1);
    const double x = Peek(s_.game.WorkImage, a) + 4, y = Peek(s_.game.WorkImage, a + 1) + 7;
    s_.Show(p);
    // The switch is a toggle, so it is called once before and once after to leave the display as
    // it was. The release is judged before the second call, which keeps that call out of the
    // result.
    actions::SwitchSpawnDisplay(*s_.session);
    s_.Move(p, x, y);  // the hover picks the marker
    s_.Press(p, MouseButton::Left, x, y);
    for (int m = Int(1, 4); m > 0; --m) s_.Move(p, PlayX(), PlayY());
    const bool recorded = s_.Release();
    actions::SwitchSpawnDisplay(*s_.session);
    return recorded;
  }

  bool PaintPixels() {
    const PixelEditorInfo& info = PixelEditors[Int(0, PixelEditorCount - 1)];
    // An editor outside the side panel is the font's, and scrolling first lets strokes reach
    // characters beyond the first window.
    if (!info.sidePanel) actions::ScrollFont(*s_.session, Int(0, FontScrollMax));
    std::vector<std::pair<int, int>> moves(Int(0, 6));
    for (auto& m : moves) m = {Int(0, info.width - 1), Int(0, info.height - 1)};
    return s_.Stroke(info.id, MouseButton::Left, {Int(0, info.width - 1), Int(0, info.height - 1)}, moves);
  }

  bool SetColour() {
    std::vector<PixelEditorId> graphics;
    // Colours are set only on side panel graphics, so the font editor is filtered out. The stroke
    // uses the right or middle button, since the left one paints pixels.
    for (const PixelEditorInfo& info : PixelEditors)
      if (info.sidePanel) graphics.push_back(info.id);
    const PixelEditorId id = graphics[Int(0, static_cast<int>(graphics.size()) - 1)];
    const MouseButton button = Int(0, 1) ? MouseButton::Right : MouseButton::Middle;
    // Two picks at random places of the picker, so that both the ink and the paper have a chance
    // to change before the stroke applies them.
    actions::PickColour(*s_.session, MouseButton::Left, Int(0, PickerWidth - 1), Int(0, PickerHeight - 1));
    actions::PickColour(*s_.session, MouseButton::Left, Int(0, PickerWidth - 1), Int(0, PickerHeight - 1));
    return s_.Stroke(id, button, {Int(0, 191), Int(0, EditorInfo(id).height - 1)});
  }

  Editing& s_;
  std::mt19937 rng_;
};

constexpr int EditCount = 300;
// The fresh-load redraw is the slow check; it runs on every RedrawEvery-th state.
constexpr int RedrawEvery = 5;

// Depends on i alone, so a failure can be repeated. The pattern moves on by 7 for each state while
// the screen moves by 1, so checks soon cover different pairs, and the flag is set at each third
// index.
ViewSelection ViewFor(size_t i) {
  return {static_cast<int>(1 + i % ScreenCount), static_cast<int>(1 + (i * 7) % PatternCount), i % 3 == 0};
}

TEST(DocumentHistory, RandomEditsOfEveryKindUndoAndRedoToEachStateAndItsRedraw) {
  Editing s;
  RandomEdits edits(s, 20240612);
  // states[0] is the start, and labels[i - 1] names the step that leads from states[i - 1] to
  // states[i]. Both loops below depend on this offset of one.
  std::vector<State> states{Capture(*s.doc)};
  std::vector<std::string> labels;  // of the recorded steps
  const Snapshot startWork = s.game.WorkImage;
  std::array<int, RandomEdits::KindCount> recordedOfKind{};

  for (int n = 0; n < EditCount; ++n) {
    RandomEdits::Kind kind;
    const bool recorded = edits.Next(kind);
    State now = Capture(*s.doc);
    // The bytes are compared apart from what the document announced. A step recorded without a
    // change and a change left unrecorded both fail the next check.
    const bool changed = !Difference(now, states.back()).empty();
    ASSERT_FALSE(s.doc->StepOpen());
    ASSERT_EQ(recorded, changed) << "edit " << n << ", a " << RandomEdits::Names[kind];
    if (!recorded) continue;
    ++recordedOfKind[kind];
    states.push_back(std::move(now));
    labels.push_back(s.doc->UndoLabel());
  }
  // Without this the test could pass while some kind of edit had done nothing in the whole run. A
  // change of seed or of EditCount may need another try to satisfy it.
  for (int k = 0; k < RandomEdits::KindCount; ++k)
    EXPECT_GT(recordedOfKind[k], 0) << "no " << RandomEdits::Names[k] << " changed anything";
  // Equality also shows that the history limit dropped no step during the run, which undoing all
  // the way to the start requires.
  ASSERT_EQ(s.doc->UndoCount(), states.size() - 1);
  const Snapshot endWork = s.game.WorkImage;

  for (size_t i = states.size() - 1; i > 0; --i) {
    const Step* step = s.doc->Undo();
    ASSERT_NE(step, nullptr) << "undo " << i;
    EXPECT_EQ(step->label, labels[i - 1]);
    ASSERT_EQ(Difference(Capture(*s.doc), states[i - 1]), "") << "after undoing " << labels[i - 1] << " (" << i << ")";
    if (i % RedrawEvery == 0) {
      ASSERT_EQ(RedrawDifference(s.game, ViewFor(i)), "") << "after undoing " << labels[i - 1];
    }
  }
  EXPECT_EQ(s.doc->Undo(), nullptr);
  // Looks at all of WorkImage, which reaches further than Capture: a stray byte that a save would
  // leave out still shows here.
  EXPECT_EQ(WorkDifference(s.game.WorkImage, startWork), "");
  EXPECT_EQ(Difference(Capture(*s.doc), states.front()), "");
  EXPECT_FALSE(s.doc->Modified());

  for (size_t i = 1; i < states.size(); ++i) {
    const Step* step = s.doc->Redo();
    ASSERT_NE(step, nullptr) << "redo " << i;
    EXPECT_EQ(step->label, labels[i - 1]);
    ASSERT_EQ(Difference(Capture(*s.doc), states[i]), "") << "after redoing " << labels[i - 1] << " (" << i << ")";
    // Remainder 2 here tests states with i = 2, 7, 12, while the undo loop, which lands on i - 1
    // at multiples of 5, tests 4, 9, 14. The two passes thus draw different states.
    if (i % RedrawEvery == 2) {
      ASSERT_EQ(RedrawDifference(s.game, ViewFor(i)), "") << "after redoing " << labels[i - 1];
    }
  }
  EXPECT_EQ(s.doc->Redo(), nullptr);
  EXPECT_EQ(WorkDifference(s.game.WorkImage, endWork), "");
  EXPECT_EQ(s.doc->UndoCount(), states.size() - 1);
}

// A point of the play area where nothing of the pattern can be grabbed.
std::optional<std::pair<double, double>> EmptySpot(const GameImage& game, int pattern) {
  for (double vy = 4; vy < 190; vy += 3)
    for (double vx = 4; vx < 206; vx += 3) {
      // The point goes through the same conversions to grid units as the zone tests expect, so a
      // spot counts as empty by the editor's own rules. Both buttons are tried on platforms, as
      // each has zones of its own.
      const ViewPoint v = ToViewPoint(2 * vx, 2 * vy, ViewW, ViewH);
      const BombGridPoint b = ToBombGrid(v);
      const PlatformGridPoint g = ToPlatformGrid(v);
      bool empty = true;
      for (int i = 0; i < BombsPerPattern && empty; ++i)
        empty = !InBombZone(game.BombTable[BombSlot(pattern) + i], b.bx, b.by);
      for (int i = 0; i < PlatformCount(game.PlatformTable, pattern) && empty; ++i) {
        const PlatformEntry e = DecodePlatform(&game.PlatformTable[PlatformSlot(pattern) + 3 * i]);
        empty = PressZone(e, g.gx, g.gy, MouseButton::Left) == PlatformZone::None &&
                PressZone(e, g.gx, g.gy, MouseButton::Right) == PlatformZone::None;
      }
      if (empty) return std::pair{vx, vy};
    }
  return std::nullopt;
}

TEST(DocumentHistory, AStepThatChangesNothingIsNotRecordedAndANewStepEndsRedo) {
  Editing s;
  // Something to redo, which a step that changed nothing must leave alone.
  ASSERT_TRUE(s.WipePanel());
  // Wiping and undoing leaves nothing to undo and one step to redo. The cases below share this
  // session and run in order, so each must hand it on untouched for the next to mean anything.
  ASSERT_NE(s.doc->Undo(), nullptr);
  const State before = Capture(*s.doc);
  const size_t cost = s.doc->HistoryBytes();

  const int pattern = 2;
  const auto spot = EmptySpot(s.game, pattern);
  ASSERT_TRUE(spot);
  const int bombIndex = s.LastBomb(pattern);
  ASSERT_GE(bombIndex, 0);
  const uint8_t bomb = s.game.BombTable[BombSlot(pattern) + bombIndex];
  std::mt19937 rng(5);
  const uint8_t attribute = Peek(s.game.WorkImage, SidePanelAttribute(2));
  ASSERT_EQ(attribute & 0x80, 0) << "a flash bit would be lost by any colour set";

  const struct {
    const char* name;
    std::function<bool()> edit;
  } cases[] = {
      {"press on empty space",
       [&] {
         s.Press(pattern, MouseButton::Left, spot->first, spot->second);
         EXPECT_FALSE(s.level.BombDrag || s.level.PlatformMove || s.level.PlatformResize);
         s.Move(pattern, CellX(4), CellY(4));
         return s.Release();
       }},
      {"press on a bomb without a move",
       [&] {
         s.Press(pattern, MouseButton::Left, BombX(bomb), BombY(bomb));
         EXPECT_TRUE(s.level.BombDrag);
         return s.Release();
       }},
      {"bomb dragged away and back",
       [&] {
         s.Press(pattern, MouseButton::Left, BombX(bomb), BombY(bomb));
         // Adding 3 and 5 modulo 9 stays within cells 0..8 and cannot give the starting cell. Bomb
         // 0x32 goes to column 6, row 7, so the step has really changed something before the drag
         // comes back.
         s.Move(pattern, CellX(((bomb >> 4) + 3) % 9), CellY(((bomb & 15) + 5) % 9));
         EXPECT_TRUE(s.doc->StepOpen());
         s.Move(pattern, BombX(bomb), BombY(bomb));
         return s.Release();
       }},
      {"pixel painted twice in one drag",
       [&] { return s.Stroke(PixelEditorId::FastIMG14, MouseButton::Left, {10, 10}, {{10, 10}, {14, 10}, {10, 10}, {14, 10}}); }},
      {"colour set to the colour it has",
       [&] {
         // A Spectrum attribute has ink in bits 0..2, paper in bits 3..5 and brightness in bit 6.
         // The selected ink carries brightness as 8, so 0x46 gives ink 6 + 8 = 14 and paper 0.
         s.graphics.SelectedInk = (attribute & 7) | (attribute & 0x40 ? 8 : 0);
         s.graphics.SelectedPaper = (attribute >> 3) & 7;
         return s.Stroke(PixelEditorId::FastIMG14, MouseButton::Right, {5, 5});
       }},
      {"font scrolled", [&] { return s.Recorded([&] { actions::ScrollFont(*s.session, 40); }); }},
      {"import refused",
       [&] {
         Report report;
         // Screen 4 lies last in the store, so it can take no room from another.
         const bool recorded = s.Import(4, ScreenBytes(rng, 255), &report);
         EXPECT_EQ(report.outcome, Outcome::ScreenWillNotFit);
         return recorded;
       }},
      {"text box cancelled", [&] { return s.Score(1, {"123x", std::nullopt}); }},
      {"name entered as it stands",
       [&] {
         return s.Recorded([&] {
           actions::ChangeHighScoreName(*s.session, 3, Answers({NameCaption(s.game.WorkImage, 3)}));
         });
       }},
      {"enemy picture past the count", [&] { return s.ClickEnemy(1, 7); }},
      {"restore of an unedited level",
       [&] {
         s.Show(pattern);
         return s.Recorded([&] { actions::RestoreLevel(*s.session); });
       }},
      {"restore of unchanged screens", [&] { return s.Recorded([&] { actions::RestoreScreens(*s.session); }); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.edit());
    EXPECT_FALSE(s.doc->StepOpen());
    EXPECT_EQ(Difference(Capture(*s.doc), before), "");
    EXPECT_EQ(s.doc->UndoCount(), 0u);
    EXPECT_EQ(s.doc->RedoLabel(), "Wipe Pixels");
    EXPECT_EQ(s.doc->HistoryBytes(), cost);
  }

  // A step that changes something ends what could be redone, cost included:
  // the history then holds what the step alone would.
  ASSERT_TRUE(s.ClickEnemy(1, 1));
  EXPECT_FALSE(s.doc->CanRedo());
  EXPECT_EQ(s.doc->Redo(), nullptr);
  EXPECT_EQ(s.doc->RedoLabel(), "");
  EXPECT_EQ(s.doc->UndoCount(), 1u);
  // A second session makes only this step. Equal costs show that the dropped redo step is no
  // longer counted.
  Editing alone;
  ASSERT_TRUE(alone.ClickEnemy(1, 1));
  EXPECT_EQ(s.doc->HistoryBytes(), alone.doc->HistoryBytes());
}

TEST(DocumentHistory, UndoAndRedoWaitWhileAStepIsOpen) {
  Editing s;
  ASSERT_TRUE(s.ClickEnemy(1, 1));
  const State afterFirst = Capture(*s.doc);
  ASSERT_TRUE(s.ClickEnemy(1, 2));
  ASSERT_NE(s.doc->Undo(), nullptr);  // leaves one step to undo and one to redo

  const int bombIndex = s.LastBomb(1);
  ASSERT_GE(bombIndex, 0);
  const uint8_t bomb = s.game.BombTable[BombSlot(1) + bombIndex];
  s.Press(1, MouseButton::Left, BombX(bomb), BombY(bomb));
  s.Move(1, CellX(((bomb >> 4) + 4) % 9), CellY(((bomb & 15) + 4) % 9));
  ASSERT_TRUE(s.doc->StepOpen());
  const State during = Capture(*s.doc);
  // Makes sure the drag has changed bytes already; otherwise the refusals below would prove
  // nothing about an open step.
  ASSERT_NE(Difference(during, afterFirst), "");
  EXPECT_FALSE(s.doc->CanUndo());
  EXPECT_FALSE(s.doc->CanRedo());
  EXPECT_EQ(s.doc->Undo(), nullptr);
  EXPECT_EQ(s.doc->Redo(), nullptr);
  EXPECT_EQ(Difference(Capture(*s.doc), during), "");

  // A change made meanwhile joins the open step.
  EXPECT_FALSE(s.ClickEnemy(1, 3));
  EXPECT_TRUE(s.doc->StepOpen());
  const State after = Capture(*s.doc);
  ASSERT_NE(Difference(after, during), "");
  EXPECT_TRUE(s.Release());

  // Two steps: the first click and the drag with the click that joined it. The second click, which
  // was waiting to be redone, ended when the drag was recorded.
  EXPECT_EQ(s.doc->UndoCount(), 2u);
  // The step keeps the label of the gesture that opened it, although an enemy changed within it
  // too.
  EXPECT_EQ(s.doc->UndoLabel(), "Move Bomb " + std::to_string(bombIndex + 1));
  EXPECT_FALSE(s.doc->CanRedo());
  ASSERT_NE(s.doc->Undo(), nullptr);
  EXPECT_EQ(Difference(Capture(*s.doc), afterFirst), "");
  ASSERT_NE(s.doc->Redo(), nullptr);
  EXPECT_EQ(Difference(Capture(*s.doc), after), "");
}

TEST(DocumentHistory, TenThousandBombDragsCostLittleAndAllUndo) {
  Editing s;
  const State start = Capture(*s.doc);
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> cell(0, 8), moves(1, 4);
  // Read after the session is built, so the difference taken later is growth during the drags and
  // not the session's own size.
  const std::optional<size_t> heapBefore = HeapInUse();
  size_t recorded = 0;
  for (int n = 0; n < 10000; ++n) {
    const int p = 1 + n % PatternCount;
    const int i = std::uniform_int_distribution<int>(0, BombsPerPattern - 1)(rng);
    const uint8_t bomb = s.game.BombTable[BombSlot(p) + i];
    // A bomb off the screen cannot be grabbed. Drags end on cells 0..8 only, so bombs that are
    // shown stay shown.
    if (!OnScreen(bomb)) continue;
    s.Press(p, MouseButton::Left, BombX(bomb), BombY(bomb));
    for (int m = moves(rng); m > 0; --m) s.Move(p, CellX(cell(rng)), CellY(cell(rng)));
    recorded += s.Release();
  }
  const std::optional<size_t> heapAfter = HeapInUse();
  // Some drags end in the cell they began in and record nothing, about one in 81 for a random
  // cell, so the bound leaves room below 10000.
  EXPECT_GT(recorded, 9000u);
  EXPECT_EQ(s.doc->UndoCount(), recorded);
  EXPECT_LT(s.doc->HistoryBytes(), 2'000'000u);
  if (heapBefore && heapAfter) {
    EXPECT_LT(*heapAfter - *heapBefore, 2'000'000u);
  }
  while (s.doc->Undo()) {
  }
  EXPECT_EQ(Difference(Capture(*s.doc), start), "");
}

TEST(DocumentHistory, ALimitDropsTheOldestStepsOnly) {
  Editing s;
  std::vector<State> states{Capture(*s.doc)};
  std::vector<size_t> costs;  // of each step, as the history grew by it
  // Scores of growing length, so the steps differ in size.
  for (int n = 0; n < 40; ++n) {
    const size_t before = s.doc->HistoryBytes();
    // The score must differ from the one already in that place, or no step is recorded and the
    // assertion stops the test. The first, with n = 0, is 1.
    ASSERT_TRUE(s.Score(1 + n % HighScoreCount, {std::to_string(1 + n * 2'345'677 % MaxScore)}));
    costs.push_back(s.doc->HistoryBytes() - before);
    states.push_back(Capture(*s.doc));
  }
  // The limit holds the newest steps whose costs fit.
  const size_t limit = s.doc->HistoryBytes() / 3;
  // Counts back from the newest step and stops at the first that does not fit. With costs 40, 20,
  // 30 from oldest to newest and a limit of 60, it keeps 30 and 20, a cost of 50, and drops the
  // 40.
  size_t kept = 0, keptCost = 0;
  while (kept < costs.size() && keptCost + costs[costs.size() - 1 - kept] <= limit)
    keptCost += costs[costs.size() - 1 - kept++];
  // The limit has to drop some steps and keep some, or the checks below would not tell trimming
  // from clearing or from doing nothing.
  ASSERT_GT(kept, 0u);
  ASSERT_LT(kept, costs.size());

  s.doc->SetHistoryLimit(limit);
  EXPECT_EQ(s.doc->UndoCount(), kept);
  EXPECT_EQ(s.doc->HistoryBytes(), keptCost);
  // Undo goes back as far as the oldest kept step and no farther.
  for (size_t j = 1; j <= kept; ++j) {
    ASSERT_NE(s.doc->Undo(), nullptr);
    EXPECT_EQ(Difference(Capture(*s.doc), states[states.size() - 1 - j]), "") << "undo " << j;
  }
  EXPECT_EQ(s.doc->Undo(), nullptr);
  // The steps before the oldest kept one are gone, so undoing to the end no longer reaches the
  // start.
  EXPECT_NE(Difference(Capture(*s.doc), states.front()), "");
  // Undone steps still count towards the cost, since they are held for redo.
  EXPECT_EQ(s.doc->HistoryBytes(), keptCost);
  while (s.doc->Redo()) {
  }
  EXPECT_EQ(Difference(Capture(*s.doc), states.back()), "");

  // New steps keep within the limit.
  for (int n = 0; n < 20; ++n) {
    ASSERT_TRUE(s.ClickEnemy(1 + n % PatternCount, 1));
    EXPECT_LE(s.doc->HistoryBytes(), limit);
    EXPECT_GT(s.doc->UndoCount(), 0u);
  }
}

TEST(DocumentHistory, ModifiedComparesWhatASaveWouldWriteWithTheLastLoadOrSave) {
  Editing s;
  EXPECT_FALSE(s.doc->Modified());
  ASSERT_TRUE(s.Score(1, {"4242"}));
  EXPECT_TRUE(s.doc->Modified());
  ASSERT_NE(s.doc->Undo(), nullptr);
  EXPECT_FALSE(s.doc->Modified());
  ASSERT_NE(s.doc->Redo(), nullptr);
  EXPECT_TRUE(s.doc->Modified());

  const Snapshot written = s.doc->SaveBytes();
  s.doc->Saved(written, "f.sna");
  EXPECT_FALSE(s.doc->Modified());
  EXPECT_EQ(s.doc->File(), "f.sna");
  EXPECT_TRUE(s.game.FileImage == written);
  EXPECT_TRUE(s.doc->CanUndo());  // a save keeps the history
  // The comparison is now with the saved bytes, so undoing past the save makes the document
  // modified and redoing to it clears that again.
  ASSERT_NE(s.doc->Undo(), nullptr);
  EXPECT_TRUE(s.doc->Modified());
  ASSERT_NE(s.doc->Redo(), nullptr);
  EXPECT_FALSE(s.doc->Modified());

  // Bytes decide, not the count of steps: three clicks bring a kind round again.
  for (int click = 1; click <= 3; ++click) {
    ASSERT_TRUE(s.ClickEnemy(2, 1));
    EXPECT_EQ(s.doc->Modified(), click < 3) << "click " << click;
  }

  // The three clicks left steps behind, so the checks show that a reset empties the history along
  // with its cost.
  s.doc->Reset("g.sna");
  EXPECT_FALSE(s.doc->Modified());
  EXPECT_FALSE(s.doc->CanUndo());
  EXPECT_EQ(s.doc->HistoryBytes(), 0u);
}

// place is written as screen, pattern and font window, with 0 where the step has none; effects as
// thumbnails, enemy kinds and texts. make performs the edit on a fresh session and returns whether
// it was recorded.
struct LabelCase {
  std::string label;
  StepPlace place;
  StepEffects effects;
  std::function<bool(Editing&)> make;
};

// Used on the step that Undo returns and again on the one from Redo, so both directions must
// report the same label, place and effects.
void ExpectStep(const Step& step, const LabelCase& c) {
  EXPECT_EQ(step.label, c.label);
  EXPECT_EQ(step.place.screen, c.place.screen);
  EXPECT_EQ(step.place.pattern, c.place.pattern);
  EXPECT_EQ(step.place.fontWindow, c.place.fontWindow);
  EXPECT_EQ(step.effects.thumbnails, c.effects.thumbnails);
  EXPECT_EQ(step.effects.enemyKinds, c.effects.enemyKinds);
  EXPECT_EQ(step.effects.texts, c.effects.texts);
}

TEST(DocumentHistory, AStepKeepsItsLabelPlaceAndEffects) {
  using Case = LabelCase;
  std::mt19937 rng(3);
  // A press names the step after what it took: the last bomb at its place.
  const int bomb3 = Editing().LastBomb(3);
  ASSERT_GE(bomb3, 0);
  const std::vector<Case> cases = {
      {"Import Screen 3", {3, 0, 0}, {true, false, false},
       [&](Editing& s) { return s.Import(3, ScreenBytes(rng, 2)); }},
      {"Wipe Pixels", {}, {true, false, false}, [](Editing& s) { return s.WipePanel(); }},
      {"Colour Panel Graphic 1", {}, {true, false, false},
       [](Editing& s) {
         const PixelEditorId id = PixelEditorId::FastIMG18;
         // Flipping two bits gives another ink in 0..7 whatever the present one is, for example 7
         // to 2, so the stroke is sure to change the attribute.
         s.graphics.SelectedInk = (Peek(s.game.WorkImage, EditorInfo(id).colourFrom) & 7) ^ 5;
         return s.Stroke(id, MouseButton::Right, {8, 8});
       }},
      {"Change High Score 4", {}, {false, false, true}, [](Editing& s) { return s.Score(4, {"31415"}); }},
      {"Change Message 3", {}, {false, false, true},
       [](Editing& s) { return s.Recorded([&] { actions::ChangeMessage(*s.session, 3, Answers({"FUZELON"})); }); }},
      {"Change Enemy 2", {0, 5, 0}, {false, true, false}, [](Editing& s) { return s.ClickEnemy(5, 2); }},
      {"Paint Font", {0, 0, FontAddress + 8 * 10}, {false, false, false},
       [](Editing& s) {
         // Each character takes 8 bytes of font, so scrolling by 10 puts the window's start 80
         // bytes past FontAddress, the place the case expects.
         actions::ScrollFont(*s.session, 10);
         return s.Stroke(FontEditor, MouseButton::Left, {6, 6});
       }},
      {"Move Bomb " + std::to_string(bomb3 + 1), {0, 3, 0}, {false, false, false},
       [&](Editing& s) {
         const uint8_t bomb = s.game.BombTable[BombSlot(3) + bomb3];
         // One column to the right, wrapping from 8 to 0, on the same row: a different cell, and
         // still on the screen.
         return s.DragBomb(3, bomb3, ((bomb >> 4) + 1) % 9, bomb & 15);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new session for each case makes the edit the only step, so the redo label is empty at the
    // end. It also keeps bomb3, found in an unedited game, valid.
    Editing s;
    ASSERT_TRUE(c.make(s));
    EXPECT_EQ(s.doc->UndoLabel(), c.label);
    const Step* undone = s.doc->Undo();
    ASSERT_NE(undone, nullptr);
    ExpectStep(*undone, c);
    EXPECT_EQ(s.doc->RedoLabel(), c.label);
    const Step* redone = s.doc->Redo();
    ASSERT_NE(redone, nullptr);
    ExpectStep(*redone, c);
    EXPECT_EQ(s.doc->UndoLabel(), c.label);
    EXPECT_EQ(s.doc->RedoLabel(), "");
  }
}

}  // namespace
}  // namespace fuzelon
