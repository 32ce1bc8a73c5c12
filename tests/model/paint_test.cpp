// SPDX-License-Identifier: GPL-3.0-or-later
// View > Paint Background: each tool's pixels against pixels worked out
// here, and a stroke's placement in the store by the import's rule, each
// stroke one step that undo takes back exactly.
#include "actions/paint_actions.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "display/background_store.h"
#include "store_fixture.h"

using namespace fuzelon;
using namespace fuzelon::testing;

namespace {

constexpr double W = 512, H = 384;  // the main view as designed: 2 view pixels a Spectrum pixel

// A plain screen: every pixel paper, every cell white paper and black ink.
ScreenMemory PlainScreen(uint8_t attribute = 0x38) {
  ScreenMemory screen{};
  std::fill(screen.begin() + ScreenBitmapSize, screen.end(), attribute);
  return screen;
}

// A store whose rooms are the blocks of `pictures` plus `spare` bytes, no
// other free room: screen 4's block takes what is left of the store.
Snapshot TightStore(const std::array<PackedPicture, 6>& given, std::array<int, 6> spare) {
  std::array<PackedPicture, 6> pictures = given;
  int used = 0;
  for (int s : {1, 2, 3, 5}) used += EncodedBlockSize(pictures[s]) + spare[s];
  pictures[4] = ExactBlockPicture(StoreSize - used - spare[4], 0x44);
  return MakeStoreImage(pictures, spare);
}

struct Painting {
  std::unique_ptr<Session> s = std::make_unique<Session>();
  explicit Painting(const Snapshot& image, int screen = 1) {
    (void)actions::Start(*s, image);
    (void)actions::ChooseScreen(*s, screen);
    (void)actions::SwitchPaintMode(*s);
  }
  // Pointer positions in Spectrum pixels, at the middle of the view pixel pair.
  void Press(RasterPoint p, MouseButton b = MouseButton::Left) {
    (void)actions::PressView(*s, b, 2 * p.x + 1, 2 * p.y + 1, W, H);
  }
  void Move(RasterPoint p) { (void)actions::MoveView(*s, 2 * p.x + 1, 2 * p.y + 1, W, H); }
  ActionResult Release(bool yes = false) {
    return actions::ReleaseView(*s, [yes](const std::string&) { return yes; });
  }
  void Stroke(std::initializer_list<RasterPoint> points, MouseButton b = MouseButton::Left) {
    Press(*points.begin(), b);
    for (auto p = points.begin() + 1; p != points.end(); ++p) Move(*p);
    (void)Release();
  }
  ScreenMemory Shown(int screen = 0) const {
    ScreenScratch scratch;
    DecodeScreen(s->Doc.Game, scratch, screen ? screen : s->Screen);
    return scratch.Screen;
  }
};

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel of the painting area that is ink.
PixelSet InkPixels(const ScreenMemory& screen) {
  PixelSet ink;
  for (int y = 0; y < PaintHeight; ++y)
    for (int x = 0; x < PaintWidth; ++x)
      if (PaintPixel(screen, x, y)) ink.insert({x, y});
  return ink;
}

std::array<PackedPicture, 6> PlainPictures() {
  std::array<PackedPicture, 6> pictures{};
  pictures[1] = PackScreen(PlainScreen(0x38));
  pictures[2] = ExactBlockPicture(1800, 0x12);
  pictures[3] = ExactBlockPicture(1500, 0x23);
  pictures[5] = ExactBlockPicture(1700, 0x35);
  return pictures;
}

}  // namespace

TEST(PaintBackground, ScreenMemoryPixelsAndCells) {
  ScreenMemory screen = PlainScreen(0xB8);  // FLASH, white paper
  // Line 9 is the second line of character row 1: bitmap offset 256 + 32.
  EXPECT_EQ(PixelByteOffset(17, 9), 256 + 32 + 2);
  EXPECT_EQ(CellAttributeOffset(17, 9), ScreenBitmapSize + 32 + 2);
  EXPECT_TRUE(SetPaintPixel(screen, 17, 9, true));
  EXPECT_FALSE(SetPaintPixel(screen, 17, 9, true));
  EXPECT_EQ(screen[256 + 32 + 2], 0x40);  // pixel 1 of the byte
  EXPECT_TRUE(PaintPixel(screen, 17, 9));
  EXPECT_EQ(ShownColour(screen, 17, 9), 0x000000u);
  EXPECT_EQ(ShownColour(screen, 16, 9), 0xC5C7C5u);
  // The brush keeps FLASH and the pixels.
  EXPECT_TRUE(SetCellColours(screen, 20, 12, 0x42));
  EXPECT_EQ(CellAttribute(screen, 17, 9), 0xC2);
  EXPECT_TRUE(PaintPixel(screen, 17, 9));
  // Outside columns 0..25 and the lines nothing is read or written.
  const ScreenMemory before = screen;
  for (auto [x, y] : {std::pair{208, 0}, {-1, 5}, {5, 192}, {255, 191}}) {
    EXPECT_FALSE(SetPaintPixel(screen, x, y, true));
    EXPECT_FALSE(SetCellColours(screen, x, y, 0x07));
    EXPECT_FALSE(PaintPixel(screen, x, y));
  }
  EXPECT_EQ(screen, before);
}

// Each tool against the pixels it should set, worked out here: line ends and
// slopes, rectangles cut by the area's edges, continuous strokes whose
// events lie far apart.
TEST(PaintBackground, ToolsPaintThePixelsTheyShould) {
  struct Case {
    const char* name;
    DrawTool tool;
    std::vector<RasterPoint> points;  // press, moves; then the release
    PixelSet expected;
  };
  auto run = [](int x0, int x1, int y) {
    PixelSet set;
    for (int x = x0; x <= x1; ++x) set.insert({x, y});
    return set;
  };
  PixelSet diagonal, steep, rectangle, filled, edge;
  for (int i = 0; i <= 40; ++i) diagonal.insert({20 + i, 30 + i});
  for (int i = 0; i <= 60; ++i) steep.insert({100, 10 + i});
  for (int x = 50; x <= 90; ++x) rectangle.insert({x, 100}), rectangle.insert({x, 120});
  for (int y = 100; y <= 120; ++y) rectangle.insert({50, y}), rectangle.insert({90, y});
  for (int x = 50; x <= 90; ++x)
    for (int y = 100; y <= 120; ++y) filled.insert({x, y});
  // A rectangle past the area's corner: only its top and left sides remain.
  for (int x = 200; x <= 207; ++x) edge.insert({x, 180});
  for (int y = 180; y <= 191; ++y) edge.insert({200, y});
  PixelSet jumps = run(10, 150, 5);
  for (int i = 0; i <= 60; ++i) jumps.insert({150 - i, 5 + i});  // back down-left at 45 degrees
  const Case cases[] = {
      {"pencil, one far jump", DrawTool::Pencil, {{10, 5}, {150, 5}, {90, 65}}, jumps},
      {"pencil, one press", DrawTool::Pencil, {{33, 44}}, {{33, 44}}},
      {"line, moves between do not stay", DrawTool::Line, {{20, 30}, {180, 2}, {5, 150}, {60, 70}}, diagonal},
      {"line, either end first", DrawTool::Line, {{60, 70}, {20, 30}}, diagonal},
      {"line, vertical", DrawTool::Line, {{100, 70}, {100, 10}}, steep},
      {"rectangle", DrawTool::Rectangle, {{90, 120}, {10, 10}, {50, 100}}, rectangle},
      {"filled rectangle", DrawTool::FilledRectangle, {{50, 120}, {90, 100}}, filled},
      {"rectangle past the corner", DrawTool::Rectangle, {{200, 180}, {300, 250}}, edge},
  };
  const Snapshot image = TightStore(PlainPictures(), {0, 4000, 0, 0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Painting p(image);
    p.s->Graphics.Tool = c.tool;
    p.Press(c.points[0]);
    for (size_t i = 1; i < c.points.size(); ++i) p.Move(c.points[i]);
    (void)p.Release();
    EXPECT_EQ(InkPixels(p.Shown()), c.expected);
    EXPECT_EQ(p.s->Doc.UndoCount(), 1u);
    EXPECT_EQ(p.s->Doc.UndoLabel(), "Paint Screen 1");
  }
}

// The right button paints paper; a pointer dragged out of the area joins
// the stroke along the straight line and paints nothing past the edge.
TEST(PaintBackground, RightPaintsPaperAndTheEdgeCutsAStroke) {
  ScreenMemory ink = PlainScreen();
  std::fill(ink.begin(), ink.begin() + ScreenBitmapSize, uint8_t{0xFF});
  std::array<PackedPicture, 6> pictures = PlainPictures();
  pictures[1] = PackScreen(ink);
  Painting p(TightStore(pictures, {0, 4000, 0, 0, 0, 0}));
  p.Stroke({{190, 40}, {240, 40}}, MouseButton::Right);  // on past column 25
  const ScreenMemory shown = p.Shown();
  PixelSet paper;
  for (int y = 0; y < PaintHeight; ++y)
    for (int x = 0; x < PaintWidth; ++x)
      if (!PaintPixel(shown, x, y)) paper.insert({x, y});
  PixelSet expected;
  for (int x = 190; x <= 207; ++x) expected.insert({x, 40});
  EXPECT_EQ(paper, expected);
  // The middle button and a press on nothing paint nothing and open no step.
  p.Press({50, 50}, MouseButton::Middle);
  EXPECT_FALSE(p.s->Doc.StepOpen());
  EXPECT_EQ(p.s->Doc.UndoCount(), 1u);
}

// The fill takes the region of one shown colour round the press, 4-connected:
// a ring of ink bounds it, and so does a cell edge where the paper changes,
// while a diagonal gap does not let it through.
TEST(PaintBackground, FillStopsAtOtherPixelsAndOtherColours) {
  ScreenMemory screen = PlainScreen(0x38);
  // A ring of ink round pixels 41..58 x 41..58, touching diagonally at no point.
  for (int i = 40; i <= 59; ++i) {
    SetPaintPixel(screen, i, 40, true), SetPaintPixel(screen, i, 59, true);
    SetPaintPixel(screen, 40, i, true), SetPaintPixel(screen, 59, i, true);
  }
  // Cell (column 20, row 10) has red paper: another colour where the fill meets it.
  screen[ScreenBitmapSize + 32 * 10 + 20] = 0x10;
  std::array<PackedPicture, 6> pictures = PlainPictures();
  pictures[1] = PackScreen(screen);
  const Snapshot image = TightStore(pictures, {0, 4000, 0, 0, 0, 0});

  Painting inside(image);
  inside.s->Graphics.Tool = DrawTool::Fill;
  inside.Stroke({{50, 50}, {0, 0}});  // moves do not spread a fill
  PixelSet expected = InkPixels(screen);
  for (int y = 41; y <= 58; ++y)
    for (int x = 41; x <= 58; ++x) expected.insert({x, y});
  EXPECT_EQ(InkPixels(inside.Shown()), expected);

  Painting red(image);
  red.s->Graphics.Tool = DrawTool::Fill;
  red.Stroke({{163, 85}});  // inside the red cell: its 64 pixels only
  expected = InkPixels(screen);
  for (int y = 80; y < 88; ++y)
    for (int x = 160; x < 168; ++x) expected.insert({x, y});
  EXPECT_EQ(InkPixels(red.Shown()), expected);

  Painting outside(image);
  outside.s->Graphics.Tool = DrawTool::Fill;
  outside.Stroke({{0, 0}});  // everything white but the ring's inside and the red cell
  expected.clear();
  for (int y = 0; y < PaintHeight; ++y)
    for (int x = 0; x < PaintWidth; ++x) {
      const bool inRing = x >= 41 && x <= 58 && y >= 41 && y <= 58;
      const bool inRed = x >= 160 && x < 168 && y >= 80 && y < 88;
      if (!inRing && !inRed) expected.insert({x, y});
    }
  EXPECT_EQ(InkPixels(outside.Shown()), expected);
}

// The eyedropper takes a cell's ink and paper into the picker, bright with
// them; the attribute brush paints the picker's colours into every cell a
// stroke crosses, far jumps joined, keeping pixels and FLASH.
TEST(PaintBackground, EyedropperAndAttributeBrush) {
  ScreenMemory screen = PlainScreen(0x38);
  const int flashCell = ScreenBitmapSize + 32 * 5 + 12;  // pixels 96..103 x 40..47
  screen[flashCell] = 0x80 | 0x40 | (5 << 3) | 2;          // FLASH, bright, cyan paper, red ink
  SetPaintPixel(screen, 100, 100, true);
  std::array<PackedPicture, 6> pictures = PlainPictures();
  pictures[1] = PackScreen(screen);
  Painting p(TightStore(pictures, {0, 4000, 0, 0, 0, 0}));

  p.s->Graphics.Tool = DrawTool::Eyedropper;
  p.Stroke({{100, 45}});
  EXPECT_EQ(p.s->Graphics.SelectedInk, 2 + 8);
  EXPECT_EQ(p.s->Graphics.SelectedPaper, 5 + 8);
  EXPECT_EQ(p.s->Doc.UndoCount(), 0u);  // picking changes no byte of the game

  p.s->Graphics.SelectedInk = 6;  // yellow ink on blue paper, not bright: 0x0E
  p.s->Graphics.SelectedPaper = 1;
  p.s->Graphics.Tool = DrawTool::AttributeBrush;
  p.Stroke({{4, 4}, {100, 100}, {100, 20}});  // two far jumps: down a diagonal, then up
  std::set<std::pair<int, int>> cells;
  for (int i = 4; i <= 100; ++i) cells.insert({i / 8, i / 8});
  for (int y = 20; y <= 100; ++y) cells.insert({100 / 8, y / 8});
  ScreenMemory expected = screen;
  for (auto [c, r] : cells) {
    uint8_t& a = expected[ScreenBitmapSize + 32 * r + c];
    a = static_cast<uint8_t>((a & 0x80) | 0x0E);
  }
  const ScreenMemory shown = p.Shown();
  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < 26; ++c) {
      const int at = ScreenBitmapSize + 32 * r + c;
      EXPECT_EQ(shown[at], expected[at]) << "cell " << c << ", " << r;
    }
  EXPECT_EQ(shown[flashCell], 0x80 | 0x0E);         // FLASH kept
  EXPECT_EQ(InkPixels(shown), InkPixels(screen));  // no pixel touched
}

// A stroke's end places the screen by the import's rule: in its own room
// (the next block follows it down), in the store's free room (the other
// blocks move, bytes kept), or by blanking screens after a yes. Each is one
// step undone to the byte, and no stroke that fits changes another screen.
TEST(PaintBackground, AStrokeIsPlacedByTheImportRule) {
  struct Case {
    const char* name;
    std::array<int, 6> spare;
    bool yes;
    bool placed, blanks2, moves;
  };
  const Case cases[] = {
      {"own room", {0, 1000, 0, 0, 0, 0}, false, true, false, false},
      {"the store's free room", {0, 0, 0, 1000, 0, 0}, false, true, false, true},
      {"no room, yes", {0, 0, 0, 0, 0, 0}, true, true, true, false},
      {"no room, no", {0, 0, 0, 0, 0, 0}, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::array<PackedPicture, 6> pictures = PlainPictures();
    Painting p(TightStore(pictures, c.spare));
    const Snapshot start = p.s->Doc.SaveBytes();
    const int pointer3 = BlockAddress(p.s->Doc.Game, 3);
    const int room = ScreenRoom(p.s->Doc.Game, 1);
    std::string asked;
    p.Press({0, 0});
    p.Move({200, 150});
    const ActionResult result = actions::ReleaseView(*p.s, [&](const std::string& q) {
      asked = q;
      return c.yes;
    });
    // The stroke grew screen 1's block past its room only where no room was spare.
    EXPECT_EQ(asked.empty(), c.spare[1] + c.spare[3] > 0);
    if (!asked.empty()) {
      EXPECT_EQ(asked,
                "Screen 1 will not fit in its room after this stroke. Keeping it will blank screen 2. Keep the stroke?");
    }
    EXPECT_TRUE(result.view.Runs(RedrawStep::Decode));
    if (!c.placed) {
      EXPECT_EQ(result.note,
                "Screen 1 will not fit in its room after this stroke; keeping it would blank screen 2, so it was undone");
      EXPECT_EQ(p.s->Doc.SaveBytes(), start);
      EXPECT_FALSE(p.s->Doc.CanUndo());
      EXPECT_EQ(InkPixels(p.Shown()), PixelSet{});
      continue;
    }
    EXPECT_TRUE(result.view.Runs(RedrawStep::Thumbnails));
    EXPECT_TRUE(result.note.empty());
    EXPECT_EQ(InkPixels(p.Shown()).size(), 201u);
    EXPECT_GT(EncodedBlockSize(Decoded(p.s->Doc.Game, 1)), EncodedBlockSize(pictures[1]));
    EXPECT_EQ(BlockAddress(p.s->Doc.Game, 3) != pointer3, c.moves);
    if (c.blanks2) {
      EXPECT_GT(EncodedBlockSize(Decoded(p.s->Doc.Game, 1)), room);
      EXPECT_EQ(Decoded(p.s->Doc.Game, 2), PackedPicture{});
    }
    const GameImage before = LoadedGame(start);
    for (int t = c.blanks2 ? 3 : 2; t <= 5; ++t) EXPECT_EQ(Decoded(p.s->Doc.Game, t), Decoded(before, t)) << t;
    const Snapshot after = p.s->Doc.SaveBytes();
    EXPECT_EQ(p.s->Doc.UndoCount(), 1u);
    (void)actions::Undo(*p.s);
    EXPECT_EQ(p.s->Doc.SaveBytes(), start);
    (void)actions::Redo(*p.s);
    EXPECT_EQ(p.s->Doc.SaveBytes(), after);
  }
}

// Where neither the store's free room nor the screens after it can take the
// larger block (screens 2 and 3 already at the smallest a screen keeps), the
// stroke is undone without a question, the reason in the status bar.
TEST(PaintBackground, AStrokeWithNoRoomAnywhereIsUndone) {
  std::array<PackedPicture, 6> pictures = PlainPictures();
  pictures[2] = pictures[3] = PackedPicture{};
  pictures[5] = ExactBlockPicture(5600, 0x35);
  Painting p(TightStore(pictures, {0, 0, 0, 0, 0, 0}));
  ASSERT_EQ(ScreenRoom(p.s->Doc.Game, 2), SmallestBlock);
  const Snapshot start = p.s->Doc.SaveBytes();
  bool asked = false;
  p.Press({0, 0});
  p.Move({200, 150});
  const ActionResult result = actions::ReleaseView(*p.s, [&](const std::string&) { return asked = true; });
  EXPECT_FALSE(asked);
  EXPECT_EQ(result.note, "Screen 1 will not fit in the store after this stroke, so it was undone");
  EXPECT_EQ(p.s->Doc.SaveBytes(), start);
  EXPECT_FALSE(p.s->Doc.CanUndo());
  EXPECT_EQ(InkPixels(p.Shown()), PixelSet{});
}

// The mode: the overlay hidden while painting and shown on request, the
// working copy shown while a stroke is under way, the level keys and the
// switch itself held off meanwhile.
TEST(PaintBackground, TheModeAndWhatTheViewShows) {
  Painting p(TightStore(PlainPictures(), {0, 4000, 0, 0, 0, 0}));
  EXPECT_FALSE(ShownView(*p.s).overlay);
  EXPECT_EQ(ShownView(*p.s).canvas, nullptr);
  (void)actions::SwitchPaintOverlay(*p.s);
  EXPECT_TRUE(ShownView(*p.s).overlay);
  p.Press({10, 10});
  ASSERT_NE(ShownView(*p.s).canvas, nullptr);
  EXPECT_TRUE(PaintPixel(*ShownView(*p.s).canvas, 10, 10));
  EXPECT_FALSE(actions::SwitchPaintMode(*p.s).view.Any());  // not in the middle of a stroke
  EXPECT_FALSE(actions::PressKey(*p.s, ViewKey::Next).view.Any());
  (void)p.Release();
  EXPECT_EQ(ShownView(*p.s).canvas, nullptr);
  (void)actions::SwitchPaintMode(*p.s);
  EXPECT_FALSE(p.s->Paint.On);
  EXPECT_TRUE(ShownView(*p.s).overlay);
  // Out of the mode the same press is the level editor's again.
  p.Press({10, 10});
  (void)p.Release();
  EXPECT_EQ(p.s->Doc.UndoCount(), 1u);
  // The graphics edit mode takes the view: painting stops.
  (void)actions::SwitchPaintMode(*p.s);
  (void)actions::EnterGraphicsMode(*p.s);
  EXPECT_FALSE(p.s->Paint.On);
}

// The attribute brush in the graphics edit mode: a side-panel graphic has
// one cell colour, which the brush sets from the picker with either button
// as one "Colour" step; the font and the tiles have none to paint.
TEST(PaintBackground, TheBrushColoursASidePanelGraphic) {
  Session s;
  (void)actions::Start(s, TightStore(PlainPictures(), {0, 4000, 0, 0, 0, 0}));
  (void)actions::EnterGraphicsMode(s);
  s.Graphics.Tool = DrawTool::AttributeBrush;
  s.Graphics.SelectedInk = 2 + 8;
  s.Graphics.SelectedPaper = 4;
  const PixelEditorInfo& graphic = EditorInfo(PixelEditorId::FastIMG18);
  (void)actions::PressPixelEditor(s, graphic.id, MouseButton::Left, 10, 10);
  (void)actions::ReleasePixelEditor(s);
  for (int address : graphic.colourTo) {
    if (address) {
      EXPECT_EQ(Peek(s.Doc.Game.WorkImage, address), 0x40 | (4 << 3) | 2) << std::hex << address;
    }
  }
  EXPECT_EQ(s.Doc.UndoLabel(), "Colour Panel Graphic 1");
  const Snapshot before = s.Doc.SaveBytes();
  (void)actions::PressPixelEditor(s, FontEditor, MouseButton::Left, 10, 10);
  (void)actions::ReleasePixelEditor(s);
  EXPECT_EQ(s.Doc.SaveBytes(), before);
}
