// SPDX-License-Identifier: GPL-3.0-or-later
// The pixel tools: what each does to known glyphs, the glyph each editor
// gives them, and each use as one step.
#include "gfx/pixel_tools.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actions/graphics_actions.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

// A glyph drawn as text, '#' for ink, rows of equal length.
GlyphPixels Drawn(const std::string& rows, int width) {
  GlyphPixels pixels;
  for (char c : rows)
    if (c == '#' || c == '.') pixels.push_back(c == '#');
  EXPECT_EQ(pixels.size() % static_cast<size_t>(width), 0u);
  return pixels;
}

TEST(PixelTools, EachToolOnKnownGlyphs) {
  // An 'L' in a 4 x 3 box; a shift wraps the column or row pushed out.
  const char* l = "#... #... ###.";
  const struct {
    PixelTool tool;
    const char* from;
    const char* to;
  } cases[] = {
      {PixelTool::FlipLeftRight, l, "...# ...# .###"},
      {PixelTool::FlipTopBottom, l, "###. #... #..."},
      {PixelTool::ShiftLeft, l, "...# ...# ##.#"},
      {PixelTool::ShiftRight, l, ".#.. .#.. .###"},
      {PixelTool::ShiftUp, l, "#... ###. #..."},
      {PixelTool::ShiftDown, l, "###. #... #..."},
      {PixelTool::Invert, l, ".### .### ...#"},
      {PixelTool::Clear, l, ".... .... ...."},
      // One pixel: each shift lands it one place over, round the edge.
      {PixelTool::ShiftLeft, "#... .... ....", "...# .... ...."},
      {PixelTool::ShiftRight, "...# .... ....", "#... .... ...."},
      {PixelTool::ShiftUp, "#... .... ....", ".... .... #..."},
      {PixelTool::ShiftDown, ".... .#.. ....", ".... .... .#.."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << ToolName(k.tool) << " of " << k.from);
    EXPECT_EQ(Transformed(Drawn(k.from, 4), 4, 3, k.tool), Drawn(k.to, 4));
  }
}

// A flip twice, four shifts of a 4-wide glyph one way, two inverts: all
// give the glyph back. Odd sizes too.
TEST(PixelTools, ToolsUndoThemselvesOnEveryShape) {
  for (auto [w, h] : {std::pair{8, 8}, {8, 6}, {48, 32}, {48, 8}, {1, 1}, {7, 9}}) {
    GlyphPixels g(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < g.size(); ++i) g[i] = (i * 37 + i / 3) % 5 < 2;
    auto twice = [&](PixelTool t) { return Transformed(Transformed(g, w, h, t), w, h, t); };
    EXPECT_EQ(twice(PixelTool::FlipLeftRight), g) << w << "x" << h;
    EXPECT_EQ(twice(PixelTool::FlipTopBottom), g);
    EXPECT_EQ(twice(PixelTool::Invert), g);
    GlyphPixels round = g;
    for (int i = 0; i < w; ++i) round = Transformed(round, w, h, PixelTool::ShiftRight);
    EXPECT_EQ(round, g);
    EXPECT_EQ(Transformed(Transformed(g, w, h, PixelTool::ShiftUp), w, h, PixelTool::ShiftDown), g);
  }
}

// What a tool works on: a side-panel graphic whole, the font character or
// the tile under the pointer.
TEST(PixelTools, GlyphsOfEachEditor) {
  GraphicsEditor state;
  state.FontWindow = FontAddress + 8 * 10;
  EXPECT_EQ(GlyphAt(state, PixelEditorId::FastIMG14, 30, 20), (Glyph{PixelEditorId::FastIMG14, 0, 0, 48, 32, 0}));
  EXPECT_EQ(GlyphAt(state, PixelEditorId::FastIMG18, 0, 7), (Glyph{PixelEditorId::FastIMG18, 0, 0, 48, 8, 0}));
  EXPECT_EQ(GlyphAt(state, FontEditor, 17, 3), (Glyph{FontEditor, 16, 0, 8, 8, FontAddress + 80}));
  EXPECT_EQ(GlyphAt(state, TileEditor, 27, 19), (Glyph{TileEditor, 24, 18, 8, 6, 0}));  // tile 15
  EXPECT_FALSE(GlyphAt(state, TileEditor, 32, 0));
  EXPECT_FALSE(GlyphAt(state, FontEditor, 0, 8));
  EXPECT_FALSE(GlyphAt(state, PixelEditorId::FastIMG14, -1, 0));
}

// Through the actions: the glyph under the pointer, or the one touched
// last, changes alone, as one step named by the tool and the editor.
TEST(PixelTools, EachUseIsOneStepOnItsGlyphOnly) {
  auto s = std::make_unique<Session>();
  actions::Start(*s, BuiltInImage());
  actions::EnterGraphicsMode(*s);
  const Snapshot before = s->Doc.Game.WorkImage;
  EXPECT_FALSE(actions::UsePixelTool(*s, PixelTool::Invert).graphics.Any());  // nothing touched yet

  // Tile 5 (second row, second column): its 6 bytes invert, no others.
  ActionResult r = actions::UsePixelToolAt(*s, TileEditor, 4 * 9, 4 * 7, PixelTool::Invert);
  EXPECT_TRUE(r.graphics.TilePreview);
  EXPECT_EQ(s->Doc.UndoLabel(), "Invert Platform Tiles");
  for (int a = RamStart; a <= 0xFFFF; ++a) {
    const bool tile5 = a >= 0x7AA0 + 30 && a < 0x7AA0 + 36;
    ASSERT_EQ(Peek(s->Doc.Game.WorkImage, a), tile5 ? static_cast<uint8_t>(~Peek(before, a)) : Peek(before, a))
        << std::hex << a;
  }
  actions::Undo(*s);

  // A font character touched by a press, then scrolled away: the menu's
  // tool still works on that character.
  actions::ScrollFont(*s, 33);
  actions::PressPixelEditor(*s, FontEditor, MouseButton::Left, 4 * 9, 4 * 2);  // character 34, 'B'
  actions::ReleasePixelEditor(*s);
  const Snapshot painted = s->Doc.Game.WorkImage;
  actions::ScrollFont(*s, 0);
  actions::UsePixelTool(*s, PixelTool::FlipTopBottom);
  EXPECT_EQ(s->Doc.UndoLabel(), "Flip Top-Bottom Font");
  const int b = FontAddress + 8 * 34;
  for (int a = RamStart; a <= 0xFFFF; ++a) {
    const uint8_t want = a >= b && a < b + 8 ? Peek(painted, b + 7 - (a - b)) : Peek(painted, a);
    ASSERT_EQ(Peek(s->Doc.Game.WorkImage, a), want) << std::hex << a;
  }
  // Undo shows the font window of the step.
  actions::Undo(*s);
  EXPECT_EQ(s->Graphics.FontWindow, FontAddress + 8 * 34 - 8);
  EXPECT_EQ(s->Doc.Game.WorkImage, painted);

  // A side-panel graphic whole; a right press (its colour) touches it too.
  actions::PressPixelEditor(*s, PixelEditorId::FastIMG16, MouseButton::Right, 100, 100);
  actions::ReleasePixelEditor(*s);
  const Snapshot coloured = s->Doc.Game.WorkImage;
  actions::UsePixelTool(*s, PixelTool::Clear);
  EXPECT_EQ(s->Doc.UndoLabel(), "Clear Panel Graphic 4");
  for (int a = RamStart; a <= 0xFFFF; ++a) {
    const bool graphic = a >= SidePanelGraphic4 && a < SidePanelGraphic4 + 192;
    ASSERT_EQ(Peek(s->Doc.Game.WorkImage, a), graphic ? 0 : Peek(coloured, a)) << std::hex << a;
  }
}

}  // namespace
}  // namespace fuzelon
