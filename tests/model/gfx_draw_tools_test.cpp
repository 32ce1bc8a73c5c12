// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing tools on every pixel editor, through the actions: the pixels
// each leaves against pixels worked out here, and each use as one step.
#include "gfx/draw_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actions/actions.h"
#include "actions/graphics_actions.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

// [row][column], '#' for ink, '.' for paper: a failure shows the picture.
using Picture = std::vector<std::string>;
constexpr char Ink = '#', Paper = '.';
char Of(bool ink) { return ink ? Ink : Paper; }

class DrawToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s = std::make_unique<Session>();
    actions::Start(*s, BuiltInImage());
    actions::EnterGraphicsMode(*s);
  }
  Snapshot& Work() { return s->Doc.Game.WorkImage; }
  static int Columns(PixelEditorId id) { return EditorColumns(id); }
  static int Rows(PixelEditorId id) { return EditorInfo(id).rows; }

  Picture Pixels(PixelEditorId id) {
    Picture p(Rows(id), std::string(Columns(id), Paper));
    for (int r = 0; r < Rows(id); ++r)
      for (int c = 0; c < Columns(id); ++c) p[r][c] = Of(EditorPixel(s->Graphics, Work(), id, c, r));
    return p;
  }
  void Set(PixelEditorId id, const Picture& p) {
    for (int r = 0; r < Rows(id); ++r)
      for (int c = 0; c < Columns(id); ++c) SetEditorPixel(s->Graphics, Work(), id, c, r, p[r][c] == Ink);
  }
  Picture Plain(PixelEditorId id, bool ink) { return Picture(Rows(id), std::string(Columns(id), Of(ink))); }

  // A press at the centre of one cell, moves to control pixels, a release.
  void Use(PixelEditorId id, DrawTool tool, MouseButton b, std::pair<int, int> press,
           const std::vector<std::pair<int, int>>& moves = {}) {
    actions::ChooseDrawTool(*s, tool);
    actions::PressPixelEditor(*s, id, b, 4 * press.first + 2, 4 * press.second + 2);
    for (auto [x, y] : moves) actions::MovePixelEditor(*s, id, x, y);
    actions::ReleasePixelEditor(*s);
  }
  static std::pair<int, int> Centre(int c, int r) { return {4 * c + 2, 4 * r + 2}; }

  std::unique_ptr<Session> s;
};

const PixelEditorId Editors[] = {PixelEditorId::FastIMG14, PixelEditorId::FastIMG16, PixelEditorId::FastIMG17,
                                 PixelEditorId::FastIMG18, PixelEditorId::FastIMG19, PixelEditorId::FastIMG20,
                                 PixelEditorId::FastIMG22};

// The line as a plain walk along its long axis, rounding the other; the
// cases below are chosen with no half-way points, where this is exact.
std::vector<std::pair<int, int>> StraightLine(int c0, int r0, int c1, int r1) {
  const int n = std::max(std::abs(c1 - c0), std::abs(r1 - r0));
  std::vector<std::pair<int, int>> cells;
  for (int i = 0; i <= n; ++i) {
    const double t = n ? static_cast<double>(i) / n : 0.0;
    cells.push_back({c0 + static_cast<int>(std::lround(t * (c1 - c0))), r0 + static_cast<int>(std::lround(t * (r1 - r0)))});
  }
  return cells;
}

TEST_F(DrawToolsTest, LinesAndRectanglesOnEveryEditor) {
  for (PixelEditorId id : Editors) {
    const int w = Columns(id), h = Rows(id);
    struct Case {
      DrawTool tool;
      std::pair<int, int> from, to;  // cells; `to` may lie off the editor
      std::pair<int, int> clamped;   // where the shape then ends
    };
    const Case cases[] = {
        {DrawTool::Line, {0, 0}, {w - 1, h - 1}, {w - 1, h - 1}},  // corner to corner
        {DrawTool::Line, {w - 1, 0}, {0, h - 1}, {0, h - 1}},
        {DrawTool::Line, {3, 1}, {3, 1}, {3, 1}},                  // a press alone: one pixel
        {DrawTool::Line, {5, 1}, {5, h + 9}, {5, h - 1}},          // dragged off the bottom
        {DrawTool::Line, {2, 2}, {-20, 2}, {0, 2}},                // and off the left
        {DrawTool::Rectangle, {0, 0}, {w - 1, h - 1}, {w - 1, h - 1}},
        {DrawTool::Rectangle, {6, 5}, {2, 1}, {2, 1}},
        {DrawTool::Rectangle, {w - 3, h - 2}, {w + 40, h + 40}, {w - 1, h - 1}},
        {DrawTool::FilledRectangle, {1, 2}, {6, 4}, {6, 4}},
        {DrawTool::FilledRectangle, {w - 2, 1}, {w + 1, -5}, {w - 1, 0}},
    };
    for (const Case& k : cases)
      for (MouseButton b : {MouseButton::Left, MouseButton::Right}) {
        SCOPED_TRACE(::testing::Message() << EditorInfo(id).name << " " << ToolInfo(k.tool).name << " from "
                                          << k.from.first << "," << k.from.second << " to " << k.to.first << ","
                                          << k.to.second << (b == MouseButton::Left ? " left" : " right"));
        // Left draws ink on paper, right paper on ink.
        const bool ink = b == MouseButton::Left;
        Set(id, Plain(id, !ink));
        Picture want = Plain(id, !ink);
        const auto [c0, r0] = k.from;
        const auto [c1, r1] = k.clamped;
        if (k.tool == DrawTool::Line) {
          for (auto [c, r] : StraightLine(c0, r0, c1, r1)) want[r][c] = Of(ink);
        } else {
          for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
              const bool in = c >= std::min(c0, c1) && c <= std::max(c0, c1) && r >= std::min(r0, r1) &&
                              r <= std::max(r0, r1);
              const bool edge = c == c0 || c == c1 || r == r0 || r == r1;
              if (in && (edge || k.tool == DrawTool::FilledRectangle)) want[r][c] = Of(ink);
            }
        }
        // The preview follows the pointer: a detour first, then the end.
        Use(id, k.tool, b, k.from, {Centre(w / 2, h / 2), Centre(0, h - 1), Centre(k.to.first, k.to.second)});
        EXPECT_EQ(Pixels(id), want);
      }
  }
}

TEST_F(DrawToolsTest, FillStopsAtOtherPixelsAndAtTheGlyphsEdge) {
  for (PixelEditorId id : Editors) {
    SCOPED_TRACE(EditorInfo(id).name);
    const int w = Columns(id), h = Rows(id);
    const std::optional<Glyph> glyph = GlyphAt(s->Graphics, id, 1, 1);
    ASSERT_TRUE(glyph);
    // In the glyph at the top left: a wall across column 3, with one pixel
    // at (3, 2) left out but its neighbours only meeting at corners.
    Picture p = Plain(id, false);
    for (int r = 0; r < glyph->height; ++r) p[r][3] = Ink;
    p[2][3] = Paper;
    p[1][4] = p[3][4] = p[2][5] = Ink;  // shuts the gap's far side but diagonally
    Set(id, p);
    Use(id, DrawTool::Fill, MouseButton::Left, {1, 1});
    Picture want = p;
    for (int r = 0; r < glyph->height; ++r)
      for (int c = 0; c < 3; ++c) want[r][c] = Ink;
    want[2][3] = want[2][4] = Ink;  // through the gap up to the shut pixels
    EXPECT_EQ(Pixels(id), want);
    // The rest of the editor lies outside the glyph or past the wall.
    for (int r = 0; r < h; ++r)
      for (int c = glyph->width; c < w; ++c) EXPECT_EQ(Pixels(id)[r][c], Paper) << c << "," << r;

    // Right fills with paper; on an editor all ink, the glyph alone clears.
    Set(id, Plain(id, true));
    Use(id, DrawTool::Fill, MouseButton::Right, {glyph->width - 1, glyph->height - 1});
    want = Plain(id, true);
    for (int r = 0; r < glyph->height; ++r)
      for (int c = 0; c < glyph->width; ++c) want[r][c] = Paper;
    EXPECT_EQ(Pixels(id), want);
  }
}

TEST_F(DrawToolsTest, FillOnItsOwnColourIsNoStep) {
  const size_t steps = s->Doc.UndoCount();
  Set(TileEditor, Plain(TileEditor, true));
  const Snapshot before = Work();
  Use(TileEditor, DrawTool::Fill, MouseButton::Left, {9, 7});
  EXPECT_EQ(Work(), before);
  EXPECT_EQ(s->Doc.UndoCount(), steps);
}

// A graphic's ink and paper go into the picker in the column of its
// brightness; the pixel's colour becomes what the left button draws, on
// every editor, and no byte changes.
TEST_F(DrawToolsTest, EyedropperPicksColoursAndTheLeftButtonsColour) {
  Poke(Work(), SidePanelAttribute(0), 0x4A);  // bright, paper 1, ink 2
  Set(PixelEditorId::FastIMG18, Plain(PixelEditorId::FastIMG18, false));
  const size_t steps = s->Doc.UndoCount();
  const Snapshot before = Work();
  actions::ChooseDrawTool(*s, DrawTool::Eyedropper);
  const ActionResult r = actions::PressPixelEditor(*s, PixelEditorId::FastIMG18, MouseButton::Right, 10, 10);
  actions::ReleasePixelEditor(*s);
  EXPECT_TRUE(r.graphics.Picker);
  EXPECT_EQ(s->Graphics.SelectedInk, 10);
  EXPECT_EQ(s->Graphics.SelectedPaper, 9);
  EXPECT_FALSE(s->Graphics.LeftInk);  // a paper pixel
  EXPECT_EQ(Work(), before);
  EXPECT_EQ(s->Doc.UndoCount(), steps);

  // Picked paper: the line's left button draws paper, its right ink.
  for (PixelEditorId id : Editors) {
    SCOPED_TRACE(EditorInfo(id).name);
    Picture p = Plain(id, true);
    p[0][0] = Paper;
    Set(id, p);
    Use(id, DrawTool::Eyedropper, MouseButton::Left, {0, 0});
    EXPECT_FALSE(s->Graphics.LeftInk);
    Use(id, DrawTool::Line, MouseButton::Left, {1, 1}, {Centre(4, 1)});
    for (int c = 1; c <= 4; ++c) p[1][c] = Paper;
    EXPECT_EQ(Pixels(id), p);
    Use(id, DrawTool::Line, MouseButton::Right, {1, 1}, {Centre(2, 1)});
    p[1][1] = p[1][2] = Ink;
    EXPECT_EQ(Pixels(id), p);
    Use(id, DrawTool::Eyedropper, MouseButton::Left, {3, 3});  // ink again
    EXPECT_TRUE(s->Graphics.LeftInk);
  }
  // The font and tiles have no colours of their own: the picker stays.
  EXPECT_FALSE(actions::PressPixelEditor(*s, FontEditor, MouseButton::Left, 2, 2).graphics.Picker);
  actions::ReleasePixelEditor(*s);
}

// The pencil inverts every cell on the way between far-apart pointer
// positions, corner to corner round the editor, as one step.
TEST_F(DrawToolsTest, PencilStrokesJoinLargeJumps) {
  for (PixelEditorId id : Editors) {
    SCOPED_TRACE(EditorInfo(id).name);
    const int w = Columns(id), h = Rows(id);
    Set(id, Plain(id, false));
    const Snapshot before = Work();
    const std::vector<std::pair<int, int>> corners = {{0, 0}, {w - 1, h - 1}, {0, h - 1}, {w - 1, 0}};
    Picture want = Plain(id, false);
    want[0][0] = Ink;  // the press
    for (size_t i = 1; i < corners.size(); ++i) {
      const auto line = StraightLine(corners[i - 1].first, corners[i - 1].second, corners[i].first, corners[i].second);
      for (size_t j = 1; j < line.size(); ++j) {
        char& cell = want[line[j].second][line[j].first];
        cell = cell == Ink ? Paper : Ink;
      }
    }
    std::vector<std::pair<int, int>> moves = {Centre(0, 0)};  // the first move, which paints nothing
    for (size_t i = 1; i < corners.size(); ++i) moves.push_back(Centre(corners[i].first, corners[i].second));
    const size_t steps = s->Doc.UndoCount();
    Use(id, DrawTool::Pencil, MouseButton::Left, {0, 0}, moves);
    EXPECT_EQ(Pixels(id), want);
    EXPECT_EQ(s->Doc.UndoCount(), steps + 1);
    EXPECT_EQ(s->Doc.UndoLabel(), std::string("Paint ") + EditorInfo(id).name);
    actions::Undo(*s);
    EXPECT_EQ(Work(), before);
  }
}

// Every tool that changes pixels, on every editor: one step named by the
// tool and the editor, undone and redone exactly.
TEST_F(DrawToolsTest, EachUseIsOneStepUndoneExactly) {
  for (PixelEditorId id : Editors)
    for (DrawTool tool : {DrawTool::Pencil, DrawTool::Line, DrawTool::Rectangle, DrawTool::FilledRectangle,
                          DrawTool::Fill}) {
      SCOPED_TRACE(::testing::Message() << EditorInfo(id).name << " " << ToolInfo(tool).name);
      Set(id, Plain(id, false));
      const Snapshot before = Work();
      const size_t steps = s->Doc.UndoCount();
      Use(id, tool, MouseButton::Left, {1, 1}, {Centre(1, 1), Centre(7, 3), Centre(30, 5), Centre(4, 6)});
      const Snapshot after = Work();
      ASSERT_NE(after, before);
      EXPECT_EQ(s->Doc.UndoCount(), steps + 1);
      EXPECT_EQ(s->Doc.UndoLabel(), std::string(ToolInfo(tool).name) + " " + EditorInfo(id).name);
      actions::Undo(*s);
      EXPECT_EQ(Work(), before);
      actions::Redo(*s);
      EXPECT_EQ(Work(), after);
    }
}

// A tool is chosen between presses only; the colour button of a side-panel
// graphic stays the middle one with the shape tools.
TEST_F(DrawToolsTest, ToolsChangeBetweenPressesAndMiddleStillColours) {
  actions::ChooseDrawTool(*s, DrawTool::Line);
  actions::PressPixelEditor(*s, PixelEditorId::FastIMG14, MouseButton::Left, 2, 2);
  actions::ChooseDrawTool(*s, DrawTool::Fill);
  EXPECT_EQ(s->Graphics.Tool, DrawTool::Line);
  actions::ReleasePixelEditor(*s);
  EXPECT_EQ(actions::ChooseDrawTool(*s, DrawTool::Fill).note, ToolInfo(DrawTool::Fill).help);
  EXPECT_EQ(s->Graphics.Tool, DrawTool::Fill);

  s->Graphics.SelectedInk = 3;
  s->Graphics.SelectedPaper = 6;
  for (DrawTool tool : {DrawTool::Line, DrawTool::Rectangle, DrawTool::FilledRectangle, DrawTool::Fill}) {
    Poke(Work(), SidePanelAttribute(2), 0);
    const Picture pixels = Pixels(PixelEditorId::FastIMG14);
    Use(PixelEditorId::FastIMG14, tool, MouseButton::Middle, {5, 5});
    EXPECT_EQ(Peek(Work(), SidePanelAttribute(2)), 0x33) << ToolInfo(tool).name;
    EXPECT_EQ(Pixels(PixelEditorId::FastIMG14), pixels);
    EXPECT_EQ(s->Doc.UndoLabel(), "Colour Panel Graphic 3");
  }
}

}  // namespace
}  // namespace fuzelon
