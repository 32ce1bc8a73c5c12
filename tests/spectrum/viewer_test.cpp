// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in game's viewer program, run on an emulated 48K Spectrum: what
// it leaves in screen memory is the editor's main view, pixel for pixel and
// attribute for attribute, for the built-in game, for games edited by the
// editor's own actions and for level bytes no editor writes; its keys step
// once a press; it writes nothing but screen memory, its variables and its
// stack; and Run in Emulator starts it where the editor is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "actions/actions.h"
#include "actions/run_snapshot.h"
#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "gfx/graphics_editor.h"
#include "level/main_view.h"
#include "resources/builtin_image.h"
#include "resources/editor_pictures.h"
#include "spectrum48.h"

namespace fuzelon::test {
namespace {

// 1.5 s: every view must be complete by then.
constexpr int SettleFrames = 75;

const std::map<std::string, int>& Symbols() {
  static const std::map<std::string, int> symbols = ReadSymbols(FUZELON_VIEWER_SYMBOLS);
  return symbols;
}
int Symbol(const std::string& name) {
  const auto it = Symbols().find(name);
  EXPECT_NE(it, Symbols().end()) << name;
  return it == Symbols().end() ? -1 : it->second;
}

const std::vector<uint8_t>& Rom() {
  static const std::vector<uint8_t> rom = [] {
    std::ifstream in(OpenRomPath(), std::ios::binary);
    return std::vector<uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }();
  return rom;
}

int views = 0;  // views compared, for the record

// The editor's main view of a game: its picture and its screen memory.
struct EditorView {
  Bitmap32 dib{ScreenWidth, ScreenHeight};
  ScreenScratch scratch;
};
std::unique_ptr<EditorView> Render(const GameImage& game, int screen, int pattern) {
  auto view = std::make_unique<EditorView>();
  RedrawMainView(game, view->scratch, view->dib, {screen, pattern, false});
  return view;
}

// Screen memory is the editor's view: every pixel, and the attributes.
::testing::AssertionResult ShowsView(const Spectrum48& zx, const GameImage& game, int screen, int pattern) {
  ++views;
  const auto expected = Render(game, screen, pattern);
  ScreenMemory shown;
  std::copy_n(zx.Screen().begin(), ScreenSize, shown.begin());
  Bitmap32 dib(ScreenWidth, ScreenHeight);
  RenderScreen(shown, dib);
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      if (dib.Pixel(x, y) != expected->dib.Pixel(x, y))
        return ::testing::AssertionFailure() << "screen " << screen << ", pattern " << pattern << ": pixel (" << x
                                             << ", " << y << ") differs";
  for (int a = ScreenBitmapSize; a < ScreenSize; ++a)
    if (shown[a] != expected->scratch.Screen[a])
      return ::testing::AssertionFailure() << "screen " << screen << ", pattern " << pattern << ": attribute "
                                           << a - ScreenBitmapSize << " differs";
  return ::testing::AssertionSuccess();
}

// The writes the program may make: screen memory, its variables, its stack
// and its work space. Anything else is counted with the first place.
struct WriteGuard {
  int stray = 0;
  int firstAddress = -1, firstPc = -1;
  void Watch(Spectrum48& zx) {
    const int vars = Symbol("var_screen"), varsEnd = Symbol("dir_resume");
    const int work = Symbol("pl_line"), workEnd = Symbol("enemy_pictures");
    const int tables = Symbol("line_lo"), tablesEnd = Symbol("work_end");
    zx.OnWrite = [=, this](int address, int pc) {
      const bool ok = (address >= ScreenAddress && address < ScreenAddress + ScreenSize) ||
                      (address >= vars && address < varsEnd) ||
                      (address >= ViewerStackBottom && address < ViewerStackTop) ||
                      (address >= work && address < workEnd) || (address >= tables && address < tablesEnd);
      if (ok) return;
      if (stray++ == 0) firstAddress = address, firstPc = pc;
    };
  }
};

Snapshot WithStart(Snapshot image, int screen, int pattern) {
  Poke(image, ViewerScreenByte, static_cast<uint8_t>(screen));
  Poke(image, ViewerPatternByte, static_cast<uint8_t>(pattern));
  return image;
}

// Every screen and pattern of a game, each started on its own from the
// snapshot with the start bytes set.
void ExpectEveryView(const Snapshot& image, const GameImage& game) {
  for (int screen = 1; screen <= ScreenCount; ++screen)
    for (int pattern = 1; pattern <= PatternCount; ++pattern) {
      Spectrum48 zx(WithStart(image, screen, pattern), Rom());
      WriteGuard guard;
      guard.Watch(zx);
      zx.RunFrames(SettleFrames);
      EXPECT_TRUE(ShowsView(zx, game, screen, pattern));
      EXPECT_EQ(guard.stray, 0) << "first at 0x" << std::hex << guard.firstAddress << " from 0x" << guard.firstPc;
    }
}

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Rom().size(), 16384u) << "the open ROM (opense-basic) is missing";
    ASSERT_FALSE(Symbols().empty()) << FUZELON_VIEWER_SYMBOLS;
    actions::Start(s, BuiltInImage());
  }
  Session s;
};

TEST_F(ViewerTest, LivesInItsRoomAndAgreesWithTheMemoryMap) {
  EXPECT_EQ(Symbol("var_screen"), ViewerScreenByte);
  EXPECT_EQ(Symbol("var_pattern"), ViewerPatternByte);
  EXPECT_EQ(Symbol("stack_top"), ViewerStackTop);
  EXPECT_GE(Symbol("resume_sp"), ViewerStackBottom);
  EXPECT_LE(Symbol("interrupt") + 16, ViewerEnd + 1);
  const Snapshot& image = BuiltInImage();
  EXPECT_EQ(image[23] | image[24] << 8, Symbol("resume_sp"));
  EXPECT_EQ(PeekWord(image, Symbol("resume_sp")), Symbol("start"));
  EXPECT_EQ(image[25], 2);  // interrupt mode 2, through its own table
  EXPECT_EQ(image[0], Symbol("vectors") >> 8);
  // Its room holds the assembled program, with the editor's pictures in the
  // places it leaves for them.
  std::ifstream in(FUZELON_VIEWER_BIN, std::ios::binary);
  const std::vector<uint8_t> program{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(program.size(), 0u);
  ASSERT_LE(ViewerStart + static_cast<int>(program.size()), ViewerEnd + 1);
  // The editor's pictures go into the bomb's code (AND n, OR n a byte) and
  // the enemies' area; all else is as assembled.
  std::vector<bool> picture(65536, false);
  const int bomb = Symbol("bomb_lines"), enemies = Symbol("enemy_pictures");
  for (int line = 0; line < 16; ++line)
    for (int h = 0; h < 2; ++h) {
      const int at = bomb + 21 * line + 7 * h;
      EXPECT_EQ(Peek(image, at + 1), 0xE6);  // AND n
      EXPECT_EQ(Peek(image, at + 2), static_cast<uint8_t>(~BombMask[2 * line + h]));
      EXPECT_EQ(Peek(image, at + 3), 0xF6);  // OR n
      EXPECT_EQ(Peek(image, at + 4), BombPicture[2 * line + h]);
      picture[at + 2] = picture[at + 4] = true;
    }
  for (int a = enemies; a < enemies + 3 * 32; ++a) picture[a] = true;
  for (int a = ViewerStart; a <= ViewerEnd; ++a) {
    if (picture[a]) continue;
    const size_t i = static_cast<size_t>(a - ViewerStart);
    ASSERT_EQ(Peek(image, a), i < program.size() ? program[i] : 0) << std::hex << a;
  }
}

TEST_F(ViewerTest, StartsOnScreenOneAndPatternOneWithNothingTransient) {
  Spectrum48 zx(BuiltInImage(), Rom());
  zx.RunFrames(SettleFrames);
  EXPECT_TRUE(ShowsView(zx, s.Doc.Game, 1, 1));
  // Ten seconds on, nothing has changed: no hint went away.
  const std::vector<uint8_t> settled(zx.Screen().begin(), zx.Screen().end());
  zx.RunFrames(500);
  EXPECT_TRUE(std::equal(settled.begin(), settled.end(), zx.Screen().begin()));
}

TEST_F(ViewerTest, EveryViewOfTheBuiltInGameIsTheEditors) {
  for (int screen = 1; screen <= ScreenCount; ++screen)
    for (int pattern = 1; pattern <= PatternCount; ++pattern) {
      actions::ChooseScreen(s, screen);
      actions::ChoosePattern(s, pattern);
      const RunSnapshot run = PrepareRun(s);
      ASSERT_TRUE(run.viewer);
      Spectrum48 zx(run.bytes, Rom());
      WriteGuard guard;
      guard.Watch(zx);
      zx.RunFrames(SettleFrames);
      EXPECT_TRUE(ShowsView(zx, s.Doc.Game, screen, pattern));
      EXPECT_EQ(guard.stray, 0) << "first at 0x" << std::hex << guard.firstAddress << " from 0x" << guard.firstPc;
      EXPECT_EQ(zx.Peek(ViewerScreenByte), screen);
      EXPECT_EQ(zx.Peek(ViewerPatternByte), pattern);
    }
}

// ---- Games edited by the editor's own actions ----

class Edits {
 public:
  Edits(Session& s, unsigned seed) : s_(s), rng_(seed) {}
  int Below(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

  void Run(int steps) {
    for (int i = 0; i < steps; ++i) {
      switch (Below(9)) {
        case 0:
        case 1: Drag(); break;
        case 2: Key(); break;
        case 3: Import(); break;
        case 4:
        case 5: Paint(); break;
        case 6: Text(); break;
        case 7: Enemies(); break;
        default:
          actions::ChooseScreen(s_, 1 + Below(ScreenCount));
          actions::ChoosePattern(s_, 1 + Below(PatternCount));
      }
    }
  }

 private:
  // Bombs and platforms (and spawns with the spawn display on), with the mouse.
  void Drag() {
    if (Below(4) == 0) actions::SwitchSpawnDisplay(s_);
    actions::PressView(s_, MouseButton::Left, Below(416), Below(384), 512, 384);
    for (int k = 0; k < 4; ++k) actions::MoveView(s_, Below(420), Below(384), 512, 384);
    actions::ReleaseView(s_);
    actions::SpawnDisplayOff(s_);
  }
  void Key() {
    actions::PressKey(s_, ViewKey::Next);
    for (int k = Below(6); k >= 0; --k)
      actions::PressKey(s_, static_cast<ViewKey>(Below(static_cast<int>(ViewKey::Clear) + 1)));
  }
  // A picture over the current screen: a few patches fit and move the
  // blocks along; noise needs the room of others, which are blanked.
  void Import() {
    const int screen = 1 + Below(ScreenCount);
    auto scratch = std::make_unique<ScreenScratch>();
    DecodeScreen(s_.Doc.Game, *scratch, screen);
    ScreenMemory picture = scratch->Screen;
    const bool noisy = Below(3) == 0;
    for (int patch = Below(noisy ? 40 : 4); patch >= 0; --patch) {
      const int row = Below(216), column = Below(26), length = 1 + Below(noisy ? 26 : 8);
      for (int k = 0; k < length && column + k < 26; ++k) picture[32 * row + column + k] = static_cast<uint8_t>(rng_());
    }
    actions::ImportScreen(s_, screen, picture, "patches", [](const std::string&) { return true; });
  }
  // The pixel editors: side-panel graphics, tiles, font; and the colours.
  void Paint() {
    actions::EnterGraphicsMode(s_);
    const PixelEditorInfo& editor = PixelEditors[static_cast<size_t>(Below(static_cast<int>(PixelEditors.size())))];
    actions::PressPixelEditor(s_, editor.id, Below(2) ? MouseButton::Left : MouseButton::Right, Below(editor.width),
                              Below(editor.height));
    for (int k = Below(8); k >= 0; --k) actions::MovePixelEditor(s_, editor.id, Below(editor.width), Below(editor.height));
    actions::ReleasePixelEditor(s_);
    if (Below(2)) actions::PickColour(s_, Below(2) ? MouseButton::Left : MouseButton::Right, Below(200), Below(60));
    if (Below(4) == 0) actions::ScrollFont(s_, Below(91));
    actions::LeaveGraphicsMode(s_);
  }
  void Text() {
    std::string text;
    for (int k = 1 + Below(14); k > 0; --k) text += static_cast<char>(33 + Below(94));
    const Ask ask = [&](const std::string&, const std::string&, const std::string&) { return text; };
    switch (Below(3)) {
      case 0: actions::ChangeMessage(s_, 1 + Below(4), ask); break;
      case 1: actions::ChangeHighScoreName(s_, 1 + Below(10), [&](auto&&...) { return text.substr(0, 8); }); break;
      default:
        actions::ChangeHighScore(s_, 1 + Below(10),
                                 [&](auto&&...) { return std::optional<std::string>(std::to_string(1 + Below(99999999))); });
    }
  }
  void Enemies() { actions::ClickEnemy(s_, 1 + Below(MaxEnemies)); }

  Session& s_;
  std::mt19937 rng_;
};

TEST_F(ViewerTest, EveryViewOfThirtyEditedGamesIsTheEditors) {
  const int before = views;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Session edited;
    actions::Start(edited, BuiltInImage());
    Edits(edited, seed).Run(30);
    ASSERT_FALSE(edited.Doc.StepOpen());
    const RunSnapshot run = PrepareRun(edited);
    ASSERT_TRUE(run.viewer);
    EXPECT_NE(edited.Doc.SaveBytes(), BuiltInImage()) << "the edits changed nothing";
    ExpectEveryView(run.bytes, edited.Doc.Game);
  }
  std::printf("[ viewer   ] %d views of 30 edited games compared\n", views - before);
}

// Level bytes, tiles and panel colours no editor writes: columns and rows
// past the screen, other orientations, unknown kinds, missing end markers.
TEST_F(ViewerTest, LevelBytesOutsideTheEditorsRangesAreDrawnAsTheEditorDraws) {
  std::mt19937 rng(36);
  for (int game = 0; game < 10; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    Snapshot image = BuiltInImage();
    for (int a = LevelDataStart; a <= LevelDataEnd; ++a)
      if (rng() % 3) Poke(image, a, static_cast<uint8_t>(rng()));
    for (int a = PlatformTiles; a < PlatformTiles + PlatformTileCount * PlatformTileSize; ++a)
      Poke(image, a, static_cast<uint8_t>(rng()));
    for (int k = 0; k < SidePanelRecordCount; ++k) Poke(image, SidePanelAttribute(k), static_cast<uint8_t>(rng()));
    auto loaded = std::make_unique<GameImage>();
    StartUp(*loaded, BuiltInImage());
    AcceptSnapshot(*loaded, image);
    ExpectEveryView(image, *loaded);
  }
}

TEST_F(ViewerTest, StartBytesOutOfRangeStartOnOne) {
  const struct {
    int screenByte, patternByte, screen, pattern;
  } cases[] = {{0, 0, 1, 1}, {6, 13, 1, 1}, {255, 7, 1, 7}, {3, 0, 3, 1}, {5, 12, 5, 12}, {2, 200, 2, 1}};
  for (const auto& c : cases) {
    Spectrum48 zx(WithStart(BuiltInImage(), c.screenByte, c.patternByte), Rom());
    zx.RunFrames(SettleFrames);
    EXPECT_TRUE(ShowsView(zx, s.Doc.Game, c.screen, c.pattern)) << c.screenByte << ", " << c.patternByte;
  }
}

// ---- Keys ----

// Holds `key` for `hold` frames, lets go, and gives the program the rest
// of 1.5 s from the press.
void Tap(Spectrum48& zx, char key, int hold) {
  zx.Press(key);
  zx.RunFrames(hold);
  zx.Release(key);
  zx.RunFrames(std::max(SettleFrames - hold, 10));
}

TEST_F(ViewerTest, EachPressStepsOnceHoweverLongTheKeyIsHeld) {
  struct Press {
    char key;
    int hold, screen, pattern;
  };
  const Press presses[] = {
      {'Q', 1, 1, 2},  {'Q', 60, 1, 3}, {'3', 5, 3, 3},  {'A', 30, 3, 2},  {'A', 2, 3, 1},   {'A', 1, 3, 12},
      {'Q', 90, 3, 1}, {'5', 1, 5, 1},  {'1', 40, 1, 1}, {'2', 3, 2, 1},   {'4', 7, 4, 1},   {'X', 5, 4, 1},
      {'A', 3, 4, 12}, {'A', 3, 4, 11}, {'Q', 3, 4, 12}, {'Q', 3, 4, 1},
  };
  Spectrum48 zx(BuiltInImage(), Rom());
  zx.RunFrames(SettleFrames);
  for (const Press& p : presses) {
    Tap(zx, p.key, p.hold);
    EXPECT_EQ(zx.Peek(ViewerScreenByte), p.screen) << p.key;
    EXPECT_EQ(zx.Peek(ViewerPatternByte), p.pattern) << p.key;
    EXPECT_TRUE(ShowsView(zx, s.Doc.Game, p.screen, p.pattern)) << p.key << " held " << p.hold;
  }
}

// One kind's picture as the program draws it: every other pixel of the
// editor's picture, set where that is not black.
uint16_t EnemyRow(std::string_view kind, int row) {
  const EnemyBitmap& picture = EnemyPictureResource(kind);
  uint16_t bits = 0;
  for (int x = 0; x < 16; ++x)
    if (picture[32 * 2 * row + 2 * x]) bits |= static_cast<uint16_t>(0x8000 >> x);
  return bits;
}

TEST_F(ViewerTest, EShowsThePatternsEnemiesAtTheirSpawnPointsAndHidesThemAgain) {
  // Spawn points near every edge, kinds of every sort.
  Snapshot image = BuiltInImage();
  const int pattern = 4;  // seven enemies
  const uint8_t kinds[7] = {0x05, 0xEE, 0xC8, 0xFF, 0x05, 0xC8, 0x12};
  const uint8_t spawns[7][2] = {{0, 0}, {1, 20}, {250, 40}, {100, 100}, {42, 185}, {129, 60}, {7, 7}};
  for (int k = 0; k < 7; ++k) {
    Poke(image, EnemyListAddresses[pattern] + 2 * k, kinds[k]);
    Poke(image, SpawnListAddresses[pattern] + 2 * k, spawns[k][0]);
    Poke(image, SpawnListAddresses[pattern] + 2 * k + 1, spawns[k][1]);
  }
  auto game = std::make_unique<GameImage>();
  StartUp(*game, BuiltInImage());
  AcceptSnapshot(*game, image);
  Spectrum48 zx(WithStart(image, 2, pattern), Rom());
  zx.RunFrames(SettleFrames);
  ASSERT_TRUE(ShowsView(zx, *game, 2, pattern));

  // The view with each known kind's picture ORed in from pixel X - 2.
  const auto view = Render(*game, 2, pattern);
  ScreenMemory expected = view->scratch.Screen;
  {
    // Bombs lie only in the editor's picture; take them from the program's
    // view, which matched it.
    std::copy_n(zx.Screen().begin(), ScreenBitmapSize, expected.begin());
  }
  const char* names[7] = {"snail", "sphere", "saucer", nullptr, "snail", "saucer", nullptr};
  for (int k = 0; k < 7; ++k) {
    if (!names[k]) continue;
    for (int row = 0; row < 16; ++row) {
      const int y = spawns[k][1] + row;
      if (y >= ScreenHeight) break;
      const uint16_t bits = EnemyRow(names[k], row);
      for (int i = 0; i < 16; ++i) {
        const int x = spawns[k][0] - 2 + i;
        if (!(bits & (0x8000 >> i)) || x < 0 || x >= ScreenWidth) continue;
        expected[LineTable[y] + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  Tap(zx, 'E', 3);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), zx.Screen().begin())) << "enemies not as expected";
  Tap(zx, 'E', 3);
  EXPECT_TRUE(ShowsView(zx, *game, 2, pattern));
}

// The cells of a text in the font that memory holds.
::testing::AssertionResult ShowsText(const Spectrum48& zx, int row, int column, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const int code = static_cast<uint8_t>(text[i]);
    for (int line = 0; line < 8; ++line) {
      const int y = 8 * row + line;
      const uint8_t shown = zx.Peek(ScreenAddress + LineTable[y] + column + static_cast<int>(i));
      const uint8_t glyph = code >= 32 && code < 128 ? zx.Peek(FontAddress + 8 * (code - 32) + line) : 0;
      if (shown != glyph)
        return ::testing::AssertionFailure() << "row " << row << ", column " << column + static_cast<int>(i) << " ('"
                                             << text[i] << "') line " << line;
    }
  }
  return ::testing::AssertionSuccess();
}

std::string Bytes(const Snapshot& image, int address, int count) { return {reinterpret_cast<const char*>(At(image, address)), static_cast<size_t>(count)}; }

TEST_F(ViewerTest, TShowsTheTextsInTheGamesOwnFontAndAnyKeyReturns) {
  // A font of the user's own: every glyph changed.
  Snapshot image = BuiltInImage();
  std::mt19937 rng(7);
  for (int a = FontAddress; a < FontAddress + FontSize; ++a) Poke(image, a, static_cast<uint8_t>(rng()));
  Poke(image, Messages[2].address, 0x07);  // a code the font has no glyph for
  Spectrum48 zx(WithStart(image, 3, 11), Rom());
  zx.RunFrames(SettleFrames);
  Tap(zx, 'T', 2);

  for (int m = 0; m < 4; ++m)
    EXPECT_TRUE(ShowsText(zx, 1 + m, 1, Bytes(image, Messages[m].address, Messages[m].length))) << "message " << m + 1;
  for (int k = 1; k <= HighScoreCount; ++k) {
    EXPECT_TRUE(ShowsText(zx, 6 + k, 6, Bytes(image, HighScoreName(k), HighScoreNameLength))) << "name " << k;
    std::string digits;
    for (int i = 0; i < HighScoreScoreBytes; ++i) {
      char two[3];
      std::snprintf(two, sizeof two, "%02X", Peek(image, HighScoreScore(k) + i));
      digits += two;
    }
    EXPECT_TRUE(ShowsText(zx, 6 + k, 15, digits)) << "score " << k;
  }
  EXPECT_TRUE(ShowsText(zx, 19, 1, "SCREEN 3  PATTERN 11"));
  EXPECT_TRUE(ShowsText(zx, 21, 1, "1-5 SCR Q/A PAT E ENEMY T TEXT"));

  // Any key returns to the same view; the key is not taken as a command.
  Tap(zx, 'Q', 4);
  auto game = std::make_unique<GameImage>();
  StartUp(*game, BuiltInImage());
  AcceptSnapshot(*game, image);
  EXPECT_TRUE(ShowsView(zx, *game, 3, 11));
  Tap(zx, 'T', 2);
  Tap(zx, 'M', 2);
  EXPECT_TRUE(ShowsView(zx, *game, 3, 11));
}

TEST_F(ViewerTest, HShowsTheKeyLineForAMoment) {
  Spectrum48 zx(BuiltInImage(), Rom());
  zx.RunFrames(SettleFrames);
  zx.Press('H');
  zx.RunFrames(5);
  zx.Release('H');
  EXPECT_TRUE(ShowsText(zx, 23, 1, "1-5 SCR Q/A PAT E ENEMY T TEXT"));
  EXPECT_FALSE(ShowsView(zx, s.Doc.Game, 1, 1));
  zx.RunFrames(150);
  EXPECT_TRUE(ShowsView(zx, s.Doc.Game, 1, 1));
}

// Keys pressed and let go at random for 100,000 frames (33 minutes):
// the program stays in its code, its stack and its writes.
TEST_F(ViewerTest, ARandomKeyRunStaysInsideTheProgram) {
  Spectrum48 zx(BuiltInImage(), Rom());
  WriteGuard guard;
  guard.Watch(zx);
  // The code, the decoder's run blocks (each ending in a jump) and the
  // interrupt routine.
  const std::pair<int, int> code[] = {{Symbol("start"), Symbol("code_end")},
                                      {Symbol("fill_row_table"), Symbol("fill_row_end") + 3},
                                      {Symbol("copy_row_table"), Symbol("copy_row_end") + 3},
                                      {Symbol("copy_table"), Symbol("copy_end") + 11},
                                      {Symbol("fill_table"), Symbol("fill_end") + 11},
                                      {Symbol("interrupt"), Symbol("interrupt") + 16}};
  int strayPc = 0, straySp = 0, firstPc = -1, firstSp = -1;
  zx.OnStep = [&](int pc, int sp) {
    const bool inCode = std::any_of(std::begin(code), std::end(code), [&](auto r) { return pc >= r.first && pc < r.second; });
    if (!inCode && strayPc++ == 0) firstPc = pc;
    if (!(sp >= ViewerStackBottom && sp <= ViewerStackTop) && straySp++ == 0) firstSp = sp;
  };
  std::mt19937 rng(100000);
  const char keys[] = "12345QAETHXM";
  int frames = 0, presses = 0;
  while (frames < 100000) {
    const char key = keys[rng() % (sizeof keys - 1)];
    const int hold = 1 + static_cast<int>(rng() % 30), rest = static_cast<int>(rng() % 60);
    zx.Press(key);
    zx.RunFrames(hold);
    zx.Release(key);
    zx.RunFrames(rest);
    frames += hold + rest;
    ++presses;
  }
  EXPECT_GT(presses, 2000);
  EXPECT_EQ(strayPc, 0) << "first PC 0x" << std::hex << firstPc;
  EXPECT_EQ(straySp, 0) << "first SP 0x" << std::hex << firstSp;
  EXPECT_EQ(guard.stray, 0) << "first at 0x" << std::hex << guard.firstAddress << " from 0x" << guard.firstPc;
  // And it still answers: a screen and a pattern by key.
  if (zx.Peek(Symbol("var_enemies"))) Tap(zx, 'E', 3);
  Tap(zx, '2', 3);
  Tap(zx, '1', 3);
  const int pattern = zx.Peek(ViewerPatternByte);
  EXPECT_TRUE(ShowsView(zx, s.Doc.Game, 1, pattern));
}

TEST_F(ViewerTest, EveryRedrawEndsWellWithinOneAndAHalfSeconds) {
  // decode + panel + platforms + bombs, straight from a call; the speed
  // itself is fuzelon-viewer-bench's.
  Spectrum48 zx(BuiltInImage(), Rom());
  zx.RunFrames(3);
  int64_t slowest = 0;
  for (int screen = 1; screen <= ScreenCount; ++screen)
    for (int pattern = 1; pattern <= PatternCount; ++pattern) {
      zx.Poke(ViewerScreenByte, static_cast<uint8_t>(screen));
      zx.Poke(ViewerPatternByte, static_cast<uint8_t>(pattern));
      const int64_t t = zx.Call(Symbol("draw_view"), 10'000'000);
      ASSERT_GT(t, 0);
      slowest = std::max(slowest, t);
      EXPECT_TRUE(ShowsView(zx, s.Doc.Game, screen, pattern));
    }
  std::printf("[ viewer   ] slowest redraw of the built-in game: %lld T-states\n", static_cast<long long>(slowest));
  EXPECT_LT(slowest, SettleFrames * FrameTStates);
}

// ---- Run in Emulator ----

TEST_F(ViewerTest, RunSnapshotsDifferFromTheSaveOnlyByTheStartOfTheBuiltInViewer) {
  actions::ChooseScreen(s, 3);
  actions::ChoosePattern(s, 7);
  RunSnapshot run = PrepareRun(s);
  ASSERT_TRUE(run.viewer);
  EXPECT_EQ(RunNote(run),
            "Started Fuse on screen 3, pattern 7 of the built-in game; keys: 1-5 screen, Q/A pattern, E enemies, T texts");
  const Snapshot& save = s.Doc.SaveBytes();
  std::vector<int> differ;
  for (int i = 0; i < SnapshotSize; ++i)
    if (run.bytes[i] != save[i]) differ.push_back(i);
  EXPECT_EQ(differ, (std::vector<int>{ImageOffset(ViewerScreenByte), ImageOffset(ViewerPatternByte)}));
  // The save itself has none of it.
  EXPECT_EQ(Peek(save, ViewerScreenByte), 1);
  EXPECT_EQ(Peek(save, ViewerPatternByte), 1);

  // A user's snapshot runs exactly as a save writes it: one with a file, and
  // one whose code is not the built-in's.
  Snapshot own = BuiltInImage();
  for (int a = ViewerStart; a <= ViewerEnd; ++a) Poke(own, a, static_cast<uint8_t>(a * 7));
  for (const auto& [file, image] : {std::pair<std::string, Snapshot>{"mine.sna", BuiltInImage()}, {"", own}}) {
    Session user;
    actions::Start(user, BuiltInImage());
    AcceptSnapshot(user.Doc.Game, image);
    user.Doc.Reset(file);
    actions::ChooseScreen(user, 4);
    actions::ChoosePattern(user, 9);
    run = PrepareRun(user);
    EXPECT_FALSE(run.viewer) << file;
    EXPECT_EQ(run.bytes, user.Doc.SaveBytes()) << file;
    EXPECT_EQ(RunNote(run), "Started Fuse on the game as a save would write it");
  }
}

}  // namespace
}  // namespace fuzelon::test
