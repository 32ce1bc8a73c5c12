// SPDX-License-Identifier: GPL-3.0-or-later
// The pixel editors: their pictures, and presses, drags and releases given
// in control pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <memory>
#include <vector>

#include "display/screen_renderer.h"
#include "gfx/graphics_editor.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

// Drives the six pixel editors with mouse events in control pixels and compares the image, the
// editor state and the drawn pictures with expected values. A press inverts a cell and starts a
// drag, moves invert the further cells the stroke enters, and a release ends it; the first move
// after a press is swallowed. On the five side-panel editors the right and middle buttons set
// colours instead, while on the font editor they paint too. The state carries the drag, the last
// cell, the chosen colours and the font window from one call to the next, so the tests release the
// button before they start another stroke.
constexpr PixelEditorId AllEditors[] = {PixelEditorId::FastIMG14, PixelEditorId::FastIMG16,
                                        PixelEditorId::FastIMG17, PixelEditorId::FastIMG18,
                                        PixelEditorId::FastIMG19, PixelEditorId::FastIMG20};

// Holds one image and one editor state per test, and turns cell numbers into mouse positions.
// Press aims at a cell's centre, 4 * c + 2, whereas Move takes raw control pixels, so that tests
// can choose points within a cell or outside the editor.
class PixelEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    work = std::make_unique<Snapshot>(BuiltInImage());
    ResetGraphicsSelection(state, *work);
  }
  bool Pixel(PixelEditorId id, int c, int r) const { return EditorPixel(state, *work, id, c, r); }
  // Cell centres in control pixels.
  GraphicsRedraw Press(PixelEditorId id, int c, int r, MouseButton b = MouseButton::Left) {
    return PixelEditorMouseDown(state, *work, id, b, 4 * c + 2, 4 * r + 2);
  }
  GraphicsRedraw Move(PixelEditorId id, int x, int y) { return PixelEditorMouseMove(state, *work, id, x, y); }

  GraphicsEditor state;
  std::unique_ptr<Snapshot> work;
};

// What the editors address: row-major side panels, character-major font.
TEST_F(PixelEditorTest, PixelsMapToTheirBytes) {
  struct Case {
    PixelEditorId id;
    int c, r, address;
    uint8_t mask;
  };
  // A side-panel row is 6 bytes: cell (9, 2) is byte 2 * 6 + 9 / 8 = 13, mask 0x80 >> 1 = 0x40. In
  // the font the same cell is character 1, row 2, so byte 8 + 2.
  const Case cases[] = {
      {PixelEditorId::FastIMG14, 0, 0, 0x7860, 0x80},  {PixelEditorId::FastIMG14, 9, 2, 0x7860 + 13, 0x40},
      {PixelEditorId::FastIMG14, 47, 31, 0x791F, 0x01}, {PixelEditorId::FastIMG16, 47, 31, 0x79DF, 0x01},
      {PixelEditorId::FastIMG17, 8, 1, 0x79E7, 0x80},   {PixelEditorId::FastIMG18, 47, 7, 0x782F, 0x01},
      {PixelEditorId::FastIMG19, 0, 0, 0x7830, 0x80},   {PixelEditorId::FastIMG20, 9, 2, 0x8FFA + 8 + 2, 0x40},
      {PixelEditorId::FastIMG20, 47, 7, 0x8FFA + 47, 0x01},
  };
  for (const Case& k : cases) {
    const Snapshot before = *work;
    EXPECT_EQ(Pixel(k.id, k.c, k.r), (Peek(*work, k.address) & k.mask) != 0);
    Press(k.id, k.c, k.r);
    PixelEditorMouseUp(state);
    // One press inverts exactly the masked bit, whichever value it had.
    EXPECT_EQ(Peek(*work, k.address), Peek(before, k.address) ^ k.mask) << Index(k.id) << " " << k.c << "," << k.r;
    // With this one byte put back, the whole image must equal the copy, which shows that the press
    // changed nothing else.
    Poke(*work, k.address, Peek(before, k.address));
    EXPECT_EQ(*work, before) << "a press touched another byte";
  }
}

TEST_F(PixelEditorTest, PicturesHaveBorderGridAndInkCells) {
  // Each graphic gets its own attribute, so an editor that read a neighbour's would show the wrong
  // colours. Bits 0 to 2 are ink, 3 to 5 paper and 6 bright: 0x4A is 0x40 + 1 * 8 + 2.
  Poke(*work, 0xF277, 0x4A);  // bright red on bright blue
  Poke(*work, 0xF27E, 0x0A);  // red on blue
  Poke(*work, 0xF285, 0x38);  // black on white
  Poke(*work, 0xF269, 0x72);
  Poke(*work, 0xF270, 0x0E);
  // With the graphics and the font cleared, the first pictures hold only paper, grid and border.
  WipePixels(*work);
  std::fill_n(At(*work, FontAddress), FontSize, uint8_t{0});
  for (PixelEditorId id : AllEditors) {
    SCOPED_TRACE(Index(id));
    const PixelEditorInfo& info = EditorInfo(id);
    const bool font = id == PixelEditorId::FastIMG20;
    // The font editor has fixed colours, so the 0x38 given to it is not used for its paper or ink.
    const uint8_t a = font ? 0x38 : Peek(*work, info.colourFrom);
    const uint32_t paper = font ? 0xC5C7C5 : PaperColour(a), ink = font ? 0 : InkColour(a);
    Bitmap32 bitmap;
    DrawPixelEditor(state, *work, id, bitmap);
    const int w = info.width, h = info.height;
    ASSERT_EQ(bitmap.Width(), w);
    ASSERT_EQ(bitmap.Height(), h);
    // Along y = 2 (no horizontal line): the vertical lines and the side borders.
    int vertical = 0;
    for (int x = 0; x < w; ++x) {
      // A character is 8 cells of 4 pixels, so the font editor's red separators stand at x 32, 64
      // and so on up to 160, in place of the black grid lines.
      const bool separator = font && x % 32 == 0 && x > 0;
      const bool line = x % 4 == 0 || x == w - 1;
      vertical += line && x > 0 && x < w - 1;
      EXPECT_EQ(bitmap.Pixel(x, 2), separator ? 0xCA0000u : line ? 0u : paper) << x;
    }
    // 48 columns have 47 lines between them, at x 4 to 188.
    EXPECT_EQ(vertical, 47);
    // Along x = 2: lines on the bottom row of every cell row but the last.
    int horizontal = 0;
    for (int y = 0; y < h; ++y) {
      // Horizontal lines are counted from the bottom: with a height of 32 they fall on y 3, 7 and
      // so on to 27, with the borders at 0 and 31.
      const bool line = y == 0 || y == h - 1 || (h - 1 - y) % 4 == 0;
      horizontal += line && y > 0 && y < h - 1;
      EXPECT_EQ(bitmap.Pixel(2, y), line ? 0u : paper) << y;
    }
    EXPECT_EQ(horizontal, info.rows - 1);
    for (int x = 0; x < w; ++x) EXPECT_EQ(bitmap.Pixel(x, 0) | bitmap.Pixel(x, h - 1), 0u);
    for (int y = 0; y < h; ++y) EXPECT_EQ(bitmap.Pixel(0, y) | bitmap.Pixel(w - 1, y), 0u);
    if (font) {
      // The middle line, y 16 at a height of 32, is not a grid line, so only the separator can
      // colour this pixel.
      EXPECT_EQ(bitmap.Pixel(32, h / 2), 0xCA0000u);
    }

    // Ink cells cover grid and border: the corners and one inner cell.
    for (auto [c, r] : {std::pair{0, 0}, {47, info.rows - 1}, {9, 2}}) {
      Press(id, c, r);
      PixelEditorMouseUp(state);
    }
    DrawPixelEditor(state, *work, id, bitmap);
    // Cell (9, 2) covers x 36 to 39 and y 8 to 11, so (36, 8) would otherwise be a vertical grid
    // line and (39, 11) a horizontal one.
    for (auto [x, y] : {std::pair{0, 0}, {3, 3}, {w - 1, h - 1}, {w - 4, h - 4}, {36, 8}, {39, 11}})
      EXPECT_EQ(bitmap.Pixel(x, y), ink) << x << "," << y;
    EXPECT_EQ(bitmap.Pixel(35, 10), paper);              // cell (8, 2) is clear
    EXPECT_EQ(bitmap.Pixel(41, 10), paper);              // cell (10, 2) is clear
    EXPECT_EQ(bitmap.Pixel(4, 0), 0u);                   // border right of the corner cell
  }
}

TEST_F(PixelEditorTest, ClickTogglesAndSecondClickRestores) {
  for (PixelEditorId id : AllEditors) {
    const bool was = Pixel(id, 20, 5);
    const GraphicsRedraw redraw = Press(id, 20, 5);
    EXPECT_TRUE(state.DragActive);
    EXPECT_TRUE(state.SkipFirstMove);
    // The pressed cell is remembered so that moves within it do not invert it again.
    EXPECT_EQ(state.LastCell, (Cell{20, 5}));
    EXPECT_TRUE(redraw.Editor(id));
    // Side panels refresh the views; the font editor its preview, no refresh.
    EXPECT_EQ(redraw.GraphicsRefresh, IsSidePanelEditor(id));
    EXPECT_EQ(redraw.FontPreview, !IsSidePanelEditor(id));
    PixelEditorMouseUp(state);
    EXPECT_FALSE(state.DragActive);
    EXPECT_NE(Pixel(id, 20, 5), was);
    Press(id, 20, 5);
    PixelEditorMouseUp(state);
    EXPECT_EQ(Pixel(id, 20, 5), was);
  }
}

TEST_F(PixelEditorTest, ButtonsWithoutARuleNeitherPaintNorSetColours) {
  state.SelectedInk = 10;
  state.SelectedPaper = 9;
  const Snapshot before = *work;
  for (PixelEditorId id : AllEditors) {
    SCOPED_TRACE(Index(id));
    EXPECT_FALSE(Press(id, 20, 5, MouseButton::Other).Any());
    EXPECT_FALSE(state.DragActive);
    // Two moves are sent, because the first after a press that did start a drag would be swallowed
    // and prove nothing.
    Move(id, 4 * 21 + 2, 4 * 5 + 2);
    Move(id, 4 * 22 + 2, 4 * 6 + 2);
  }
  EXPECT_EQ(*work, before);
}

TEST_F(PixelEditorTest, DragInvertsEachEnteredCellOnceAndAgainWhenReentered) {
  const PixelEditorId id = PixelEditorId::FastIMG14;
  const Snapshot before = *work;
  Press(id, 5, 5);  // x 20..23
  // This first move is swallowed; the next stays in cell (5, 5), so neither inverts anything.
  Move(id, 21, 22);
  Move(id, 23, 21);
  for (int x : {24, 25, 26, 27, 28, 29, 30, 31}) Move(id, x, 21);  // cells 6 and 7, several events each
  EXPECT_EQ(state.LastCell, (Cell{7, 5}));
  // Cells 4 and 8 are the neighbours on either side of the stroke and must be as they were.
  for (int c = 4; c <= 8; ++c)
    EXPECT_EQ(Pixel(id, c, 5), EditorPixel(state, before, id, c, 5) != (c >= 5 && c <= 7)) << c;
  // Cell 6 is entered a second time and goes back to its old value; the next move stays in it and
  // changes nothing.
  Move(id, 26, 21);  // back over the middle
  Move(id, 25, 22);
  EXPECT_EQ(Pixel(id, 6, 5), EditorPixel(state, before, id, 6, 5));
  PixelEditorMouseUp(state);
  Move(id, 40, 21);  // released: nothing more
  EXPECT_EQ(Pixel(id, 10, 5), EditorPixel(state, before, id, 10, 5));
  // Only cells 5 and 7 differ in the end.
  int changedBits = 0;
  // 192 bytes are the whole graphic, 32 rows of 6. XOR leaves a 1 for each changed pixel, and
  // popcount adds them up.
  for (int i = 0; i < 192; ++i)
    changedBits += std::popcount(static_cast<unsigned>(Peek(*work, 0x7860 + i) ^ Peek(before, 0x7860 + i)));
  EXPECT_EQ(changedBits, 2);
}

TEST_F(PixelEditorTest, FirstMoveAfterPressNeverToggles) {
  for (PixelEditorId id : AllEditors) {
    const bool was = Pixel(id, 11, 3);
    Press(id, 10, 3);
    // The move reaches a new cell and still paints nothing. It clears the skip flag but must not
    // record cell (11, 3), or the next move there would count as staying put.
    GraphicsRedraw redraw = Move(id, 46, 14);  // cell (11, 3), first move
    EXPECT_FALSE(redraw.Editor(id));
    EXPECT_TRUE(redraw.GraphicsRefresh);
    EXPECT_FALSE(state.SkipFirstMove);
    EXPECT_EQ(Pixel(id, 11, 3), was);
    redraw = Move(id, 45, 13);  // same cell, now it counts
    EXPECT_TRUE(redraw.Editor(id));
    EXPECT_EQ(redraw.FontPreview, !IsSidePanelEditor(id));
    EXPECT_NE(Pixel(id, 11, 3), was);
    PixelEditorMouseUp(state);
  }
}

TEST_F(PixelEditorTest, EveryMoveAsksForGraphicsRefresh) {
  for (PixelEditorId id : AllEditors) {
    EXPECT_TRUE(Move(id, 10, 10).GraphicsRefresh);  // no drag at all
    // Neither a missing drag nor a position outside the editor holds back the request.
    EXPECT_TRUE(Move(id, -500, 9000).GraphicsRefresh);
  }
}

// X or Y from -1 to -3 still lies in column or row 0. A move farther out
// changes only the cells on the way there: a stroke leaving the editor
// paints up to its edge, and one already on the edge cell adds nothing.
TEST_F(PixelEditorTest, MovesOffTheEdgesPaintUpToThem) {
  // The landing cell is what the state remembers and may lie outside the editor; the toggled cells
  // are those the image must show as inverted.
  struct Case {
    Cell press;
    int x, y;
    Cell lands;
    std::vector<Cell> toggled;
  };
  // Division by 4 drops the fraction towards zero: -3 gives 0, -4 gives -1, and 500 gives 125.
  // From column 1 to column -25 the stroke crosses column 0 on its way, so that cell is inverted.
  const Case cases[] = {
      {{1, 2}, -1, 10, {0, 2}, {{0, 2}}},      {{1, 2}, -3, 10, {0, 2}, {{0, 2}}},
      {{1, 2}, -4, 10, {-1, 2}, {{0, 2}}},     {{1, 2}, -100, 10, {-25, 2}, {{0, 2}}},
      {{0, 2}, -4, 10, {-1, 2}, {}},           {{2, 1}, 10, -1, {2, 0}, {{2, 0}}},
      {{2, 1}, 10, -4, {2, -1}, {{2, 0}}},     {{1, 1}, -3, -3, {0, 0}, {{0, 0}}},
      {{46, 2}, 191, 10, {47, 2}, {{47, 2}}},  {{46, 2}, 192, 10, {48, 2}, {{47, 2}}},
      {{47, 2}, 500, 10, {125, 2}, {}},
  };
  for (PixelEditorId id : AllEditors)
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << Index(id) << " from " << k.press.column << "," << k.press.row << " to "
                                        << k.x << "," << k.y);
      Press(id, k.press.column, k.press.row);
      Move(id, 4 * k.press.column + 1, 4 * k.press.row + 1);  // the skipped first move
      // The copy is taken after the press, so the pressed cell's own change is not counted as part
      // of the stroke.
      const Snapshot before = *work;
      Move(id, k.x, k.y);
      EXPECT_EQ(state.LastCell, k.lands);
      // Each cell of the editor is compared, so paint that wrapped round to another row or the
      // opposite edge would be found.
      for (int r = 0; r < EditorInfo(id).rows; ++r)
        for (int c = 0; c < EditorColumns(id); ++c) {
          const bool toggled = std::find(k.toggled.begin(), k.toggled.end(), Cell{c, r}) != k.toggled.end();
          const bool was = EditorPixel(state, before, id, c, r);
          EXPECT_EQ(Pixel(id, c, r), was != toggled) << c << "," << r;
        }
      PixelEditorMouseUp(state);
    }
}

TEST_F(PixelEditorTest, PositionsFarOutsideAreHarmless) {
  // -5 is the nearest of these to the editor and already falls in cell -1; the extremes of int
  // would overflow in careless arithmetic.
  const int far[] = {INT_MIN, -1000000, -5, 100000, INT_MAX};
  for (PixelEditorId id : AllEditors)
    for (MouseButton b : {MouseButton::Left, MouseButton::Right})
      for (int x : far)
        for (int y : far) {
          const Snapshot before = *work;
          const GraphicsEditor was = state;
          const GraphicsRedraw redraw = PixelEditorMouseDown(state, *work, id, b, x, y);
          // Right presses on side panels are left out because there that button sets the graphic's
          // colours instead of painting a cell.
          if (b == MouseButton::Left || !IsSidePanelEditor(id)) {
            EXPECT_FALSE(redraw.Any());
            EXPECT_EQ(*work, before);
            EXPECT_FALSE(state.DragActive);
            EXPECT_EQ(state.LastCell, was.LastCell);
          }
          Move(id, x, y);
          PixelEditorMouseUp(state);
        }
  // A font window out of RAM reads blank and writes nothing.
  for (int window : {0x10000, 0x3F00, -1000}) {
    // Cell (40, 0) is in the window's sixth character, 40 bytes on: 0x3F00 + 40 is still below the
    // Spectrum's RAM, which starts at 0x4000, and 0x10000 is just past its end.
    state.FontWindow = window;
    const Snapshot before = *work;
    Press(PixelEditorId::FastIMG20, 40, 0);
    PixelEditorMouseUp(state);
    WipeFont(state, *work);
    EXPECT_EQ(*work, before);
    Bitmap32 bitmap;
    DrawPixelEditor(state, *work, PixelEditorId::FastIMG20, bitmap);
    // This is a point inside cell (40, 0), the one just pressed, which still reads as clear.
    EXPECT_EQ(bitmap.Pixel(162, 2), 0xC5C7C5u);
  }
}

TEST_F(PixelEditorTest, RightOrMiddlePressSetsTheGraphicsColours) {
  struct Case {
    PixelEditorId id;
    std::vector<int> written;
  };
  // The last two graphics have two attribute addresses each, and both must be written together.
  const Case cases[] = {
      {PixelEditorId::FastIMG14, {0xF277}},         {PixelEditorId::FastIMG16, {0xF27E}},
      {PixelEditorId::FastIMG17, {0xF285}},         {PixelEditorId::FastIMG18, {0xF269, 0xF28C}},
      {PixelEditorId::FastIMG19, {0xF270, 0xF293}},
  };
  // Ink 10 is bright plus 2 and paper 9 is bright plus 1, which makes the attribute 0x40 + 1 * 8 +
  // 2 = 0x4A.
  state.SelectedInk = 10;
  state.SelectedPaper = 9;
  for (const Case& k : cases)
    for (MouseButton b : {MouseButton::Right, MouseButton::Middle}) {
      SCOPED_TRACE(Index(k.id));
      Snapshot expected = *work;
      for (int address : k.written) Poke(expected, address, 0x4A);
      // A known cell is planted here to show that a colour press leaves it alone.
      state.LastCell = {3, 3};
      const GraphicsRedraw redraw = PixelEditorMouseDown(state, *work, k.id, b, 100, 10);
      EXPECT_EQ(*work, expected);
      EXPECT_TRUE(redraw.Editor(k.id));
      EXPECT_TRUE(redraw.GraphicsRefresh);
      EXPECT_FALSE(state.DragActive);
      EXPECT_EQ(state.LastCell, (Cell{3, 3}));
      // The held button drags nothing.
      Move(k.id, 100, 10);
      // A second move is needed, since a first one could be swallowed even if a drag had begun.
      Move(k.id, 120, 20);
      EXPECT_EQ(*work, expected);
      PixelEditorMouseUp(state);
    }
}

TEST_F(PixelEditorTest, RightPressOnGraphicOneRepaintsItBrightRedOnBrightBlue) {
  state.SelectedInk = 10;
  state.SelectedPaper = 9;
  // In 0x0F the upper four bits are clear, so in each group of 8 columns cells 0 to 3 are paper
  // and 4 to 7 ink.
  std::fill_n(At(*work, 0x7800), 48, uint8_t{0x0F});  // left half paper, right half ink
  PixelEditorMouseDown(state, *work, PixelEditorId::FastIMG18, MouseButton::Right, 5, 5);
  EXPECT_EQ(Peek(*work, 0xF269), 0x4A);
  EXPECT_EQ(Peek(*work, 0xF28C), 0x4A);
  Bitmap32 bitmap;
  DrawPixelEditor(state, *work, PixelEditorId::FastIMG18, bitmap);
  EXPECT_EQ(bitmap.Pixel(6, 18), 0x0000FFu);   // cell (1, 4): clear bit, paper
  EXPECT_EQ(bitmap.Pixel(21, 17), 0xFF0000u);  // cell (5, 4): set bit, ink
  // (20, 19) is where a vertical and a horizontal grid line cross.
  EXPECT_EQ(bitmap.Pixel(20, 19), 0xFF0000u);  // ink over the grid lines
}

TEST_F(PixelEditorTest, EveryButtonPaintsOnTheFontEditor) {
  for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    const bool was = Pixel(PixelEditorId::FastIMG20, 12, 6);
    const uint8_t attribute = Peek(*work, 0xF277);
    // The point (49, 25) lies in cell (12, 6), as 49 / 4 = 12 and 25 / 4 = 6.
    PixelEditorMouseDown(state, *work, PixelEditorId::FastIMG20, b, 49, 25);
    EXPECT_NE(Pixel(PixelEditorId::FastIMG20, 12, 6), was);
    EXPECT_TRUE(state.DragActive);
    // The attribute stays as it was: here the right and middle buttons paint and set no colours.
    EXPECT_EQ(Peek(*work, 0xF277), attribute);
    PixelEditorMouseUp(state);
  }
}

TEST(GraphicsEditMode, EnterDrawsEverythingAndLeaveKeepsSelections) {
  GraphicsEditor state;
  state.SelectedInk = 12;
  // 0x9012 is character 3, not the start of the font, so a reset of the window would be noticed.
  state.FontWindow = 0x9012;
  const GraphicsRedraw redraw = EnterEditMode(state);
  EXPECT_TRUE(state.EditMode);
  for (PixelEditorId id : AllEditors) EXPECT_TRUE(redraw.Editor(id));
  EXPECT_TRUE(redraw.FontPreview);
  EXPECT_TRUE(redraw.Picker);
  LeaveEditMode(state);
  EXPECT_FALSE(state.EditMode);
  EXPECT_EQ(state.SelectedInk, 12);
  EXPECT_EQ(state.FontWindow, 0x9012);
}

TEST(GraphicsEditMode, SelectionStartsFromTheAttributeWithoutBright) {
  struct Case {
    uint8_t attribute;
    int ink, paper;
  };
  // Ink is the low three bits and paper the next three; bright and the top bit are dropped, so
  // 0xC5 gives ink 5 and paper 0.
  const Case cases[] = {{0x38, 0, 7}, {0x7A, 2, 7}, {0xC5, 5, 0}, {0x0E, 6, 1}};
  auto work = std::make_unique<Snapshot>(BuiltInImage());
  for (const Case& k : cases) {
    GraphicsEditor state;
    // The window starts away from the font's first character, so that the reset has something to
    // put back.
    state.FontWindow = 0x9100;
    Poke(*work, 0xF277, k.attribute);
    ResetGraphicsSelection(state, *work);
    EXPECT_EQ(state.SelectedInk, k.ink);
    EXPECT_EQ(state.SelectedPaper, k.paper);
    EXPECT_EQ(state.FontWindow, 0x8FFA);
  }
}

}  // namespace
}  // namespace fuzelon
