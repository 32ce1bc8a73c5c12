// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics edit mode: the pixel editors of the five side-panel graphics
// and of the font, the font preview, the ink and paper picker, and the mouse
// rules they share. Everything here reads and writes WorkImage directly and
// draws into bitmaps of the controls' sizes; the actions (actions/) own the
// steps around it, and whoever shows the bitmaps (the window, the fuzzer)
// runs what a returned GraphicsRedraw asks for, in the order of its fields.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "display/bitmap.h"
#include "display/mouse_button.h"
#include "display/screen_scratch.h"
#include "gfx/draw_tools.h"
#include "image/game_image.h"
#include "image/snapshot.h"

namespace fuzelon {

enum class PixelEditorId { FastIMG14, FastIMG16, FastIMG17, FastIMG18, FastIMG19, FastIMG20, FastIMG22 };
inline constexpr int PixelEditorCount = 7;
constexpr int Index(PixelEditorId id) { return static_cast<int>(id); }

// Row-major: bytesPerLine bytes a pixel row. Character-major: 8-pixel-wide
// characters side by side, a byte a line. Tile grid: the platform tiles, 8 x 6
// pixels each, four a row, a byte a line.
enum class PixelLayout { RowMajor, CharacterMajor, TileGrid };

inline constexpr int PixelColumns = 48;  // every editor but the tiles'
inline constexpr int CellSize = 4;

// One row per pixel editor: everything the model, the window, the tests and
// the fuzzer need to know of it. A new editor is a new row (and its id).
struct PixelEditorInfo {
  PixelEditorId id;
  const char* control;         // the control's design name
  const char* name;            // as the user reads it: "Panel Graphic 3", "Font"
  const char* accessibleName;  // for screen readers
  bool sidePanel;              // a side-panel graphic, coloured from the picker; else painted as the font
  int base;                    // Spectrum address of the graphic; 0 for the font (it follows FontWindow)
  int rows;                    // pixel rows; the columns are width / CellSize
  int bytesPerLine;            // bytes of one pixel row in the game's memory
  PixelLayout layout;
  int x, y;                    // the control's place on the graphics panel
  int width, height;           // control size
  int colourFrom;              // attribute the editor paints with; 0 for the font editor
  std::array<int, 2> colourTo; // attributes a colour change writes; 0 = none
};

inline constexpr std::array<PixelEditorInfo, PixelEditorCount> PixelEditors{{
    {PixelEditorId::FastIMG14, "FastIMG14", "Panel Graphic 3", "Side-panel graphic 3 (48 x 32 pixels)", true,
     SidePanelGraphic3, 32, 6, PixelLayout::RowMajor, 4, 0, 192, 128, SidePanelAttribute(2),
     {SidePanelAttribute(2), 0}},
    {PixelEditorId::FastIMG16, "FastIMG16", "Panel Graphic 4", "Side-panel graphic 4 (48 x 32 pixels)", true,
     SidePanelGraphic4, 32, 6, PixelLayout::RowMajor, 4, 128, 192, 128, SidePanelAttribute(3),
     {SidePanelAttribute(3), 0}},
    {PixelEditorId::FastIMG17, "FastIMG17", "Panel Graphic 5", "Side-panel graphic 5 (48 x 32 pixels)", true,
     SidePanelGraphic5, 32, 6, PixelLayout::RowMajor, 4, 256, 192, 128, SidePanelAttribute(4),
     {SidePanelAttribute(4), 0}},
    // The two small graphics are placed twice by the game, so they have two attributes each.
    {PixelEditorId::FastIMG18, "FastIMG18", "Panel Graphic 1", "Side-panel graphic 1 (48 x 8 pixels)", true,
     SidePanelGraphic1, 8, 6, PixelLayout::RowMajor, 208, 0, 192, 32, SidePanelAttribute(0),
     {SidePanelAttribute(0), SidePanelAttribute(5)}},
    {PixelEditorId::FastIMG19, "FastIMG19", "Panel Graphic 2", "Side-panel graphic 2 (48 x 8 pixels)", true,
     SidePanelGraphic2, 8, 6, PixelLayout::RowMajor, 208, 39, 192, 32, SidePanelAttribute(1),
     {SidePanelAttribute(1), SidePanelAttribute(6)}},
    // Six characters of eight lines, a character after another.
    {PixelEditorId::FastIMG20, "FastIMG20", "Font", "Font editor: six characters from the font window", false, 0, 8,
     1, PixelLayout::CharacterMajor, 208, 101, 192, 32, 0, {0, 0}},
    // The sixteen platform tiles in a 4 x 4 grid, in the panel's free room
    // below the wipe buttons; painted with the font editor's rules.
    {PixelEditorId::FastIMG22, "FastIMG22", "Platform Tiles", "Platform tiles editor: 16 tiles of 8 x 6 pixels",
     false, PlatformTiles, 24, 1, PixelLayout::TileGrid, 208, 262, 128, 96, 0, {0, 0}},
}};

constexpr const PixelEditorInfo& EditorInfo(PixelEditorId id) { return PixelEditors[Index(id)]; }
constexpr bool IsSidePanelEditor(PixelEditorId id) { return EditorInfo(id).sidePanel; }
// The one editor that follows the font window.
inline constexpr PixelEditorId FontEditor = PixelEditorId::FastIMG20;
inline constexpr PixelEditorId TileEditor = PixelEditorId::FastIMG22;
constexpr int EditorColumns(PixelEditorId id) { return EditorInfo(id).width / CellSize; }
constexpr bool FollowsFontWindow(PixelEditorId id) { return EditorInfo(id).base == 0; }

// Font window and its scroll bar: position p shows characters p.. from 0x8FFA + 8p.
inline constexpr int FontScrollMax = 90;
// The preview shows twelve characters from FontWindow; the font's 96 end at
// 0x92F9. From character 85 on (scroll positions 85..90, FontWindow
// 0x92A2..0x92CA) the twelfth would lie past the font, so the preview is not
// redrawn there and keeps what it showed.
inline constexpr int FontPreviewLimit = FontAddress + 8 * 85;  // 0x92A2
inline constexpr int FontEditorBytes = 48;
inline constexpr int FontPreviewBytes = 96;

// Control sizes of the views without a PixelEditorInfo.
inline constexpr int FontPreviewWidth = 192, FontPreviewHeight = 16;
inline constexpr int PickerWidth = 56, PickerHeight = 195;

struct Cell {
  int column = 0, row = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A stretch of an editor's cells that the pixel tools (gfx/pixel_tools.h)
// work on: a graphic, a font character or a tile.
struct Glyph {
  PixelEditorId id = PixelEditorId::FastIMG14;
  int column = 0, row = 0, width = 0, height = 0;
  int fontWindow = 0;  // for a font character: the font window it was taken in
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

struct ByteRange {
  int first = 0, count = 0;
  bool Holds(int address) const { return address >= first && address < first + count; }
};

// The most bytes one editor shows (a 48 x 32 graphic).
inline constexpr int MaxEditorBytes = PixelColumns * 32 / 8;

// A line or rectangle between its press and its release: drawn again from
// the editor's bytes as they were at the press on every move.
struct ShapeStroke {
  PixelEditorId editor = PixelEditorId::FastIMG14;
  Cell start{};
  bool ink = true;
  int fontWindow = 0;  // the font editor's window at the press: a scroll meanwhile moves nothing
  ByteRange bytes{};
  std::array<uint8_t, MaxEditorBytes> before{};
};

struct GraphicsEditor {
  bool EditMode = false;
  bool DragActive = false;
  bool SkipFirstMove = false;
  Cell LastCell{};
  int SelectedInk = 0;    // palette index 0..15, 8..15 bright
  int SelectedPaper = 0;  // palette index 0..15
  int FontWindow = FontAddress;
  std::optional<Glyph> LastGlyph;  // the glyph a painting press or a pixel tool touched last
  DrawTool Tool = DrawTool::Pencil;
  // What the left button draws with the line, rectangles and fill (the
  // eyedropper sets it); the right button draws the other.
  bool LeftInk = true;
  std::optional<ShapeStroke> Shape;
};

// What an event leaves for the window to do, in this order: redraw the
// listed editors, the font preview, the picker (with both markers), then
// run GraphicsRefresh. TilePreview: the platform tiles changed, so the
// window's tile preview draws the platforms again.
struct GraphicsRedraw {
  std::array<bool, PixelEditorCount> Editors{};
  bool FontPreview = false;
  bool TilePreview = false;
  bool Picker = false;
  bool GraphicsRefresh = false;

  bool Editor(PixelEditorId id) const { return Editors[Index(id)]; }
  bool Any() const;
};

// Start-up and every load: ink and paper from the attribute at 0xF277 (never
// bright), the font window back to the first character.
void ResetGraphicsSelection(GraphicsEditor& state, const Snapshot& work);

// The model parts of switching the mode. Entering asks for every editor, the
// preview and the picker to be drawn; the window shows and hides the controls.
GraphicsRedraw EnterEditMode(GraphicsEditor& state);
void LeaveEditMode(GraphicsEditor& state);

// The game bytes an editor's pixels lie in, from `first`: the graphic's, or
// the font window's six characters.
ByteRange EditorBytes(const GraphicsEditor& state, PixelEditorId id);

// Pixel (c, r) of an editor as the game holds it; false outside its columns x rows cells.
bool EditorPixel(const GraphicsEditor& state, const Snapshot& work, PixelEditorId id, int c, int r);

// What shows an editor's bytes once they changed: the editor, then the
// views of the same bytes (GraphicsRefresh, the font or the tile preview).
GraphicsRedraw EditorChanged(PixelEditorId id);

// Sets pixel (c, r) to ink or paper; nothing outside the cells or RAM.
void SetEditorPixel(const GraphicsEditor& state, Snapshot& work, PixelEditorId id, int c, int r, bool ink);

// Mouse handlers of the pixel editors; x, y in control pixels, any value.
// A press outside the editor's cells does nothing (the toolkit never sends one).
GraphicsRedraw PixelEditorMouseDown(GraphicsEditor& state, Snapshot& work, PixelEditorId id, MouseButton button,
                                    int x, int y);
GraphicsRedraw PixelEditorMouseMove(GraphicsEditor& state, Snapshot& work, PixelEditorId id, int x, int y);
void PixelEditorMouseUp(GraphicsEditor& state);
// The name of the step a press begins: the tool's and the editor's name
// ("Paint Font", "Line Panel Graphic 3"), or "Colour " and the editor's for a
// press that colours a side-panel graphic.
std::string PressLabel(PixelEditorId id, MouseButton button, DrawTool tool = DrawTool::Pencil);
// Whether a press colours a side-panel graphic: its right or middle button
// with the pencil, its middle button with the other tools but the eyedropper.
bool PressColours(PixelEditorId id, MouseButton button, DrawTool tool);

// The colour of a side-panel graphic from the picker's selection, written to
// all of the graphic's attributes. Returns the attribute written.
uint8_t SelectionAttribute(const GraphicsEditor& state);
GraphicsRedraw SetGraphicColours(const GraphicsEditor& state, Snapshot& work, PixelEditorId id);

// The picker: a press anywhere picks ink or paper by the column it hits.
GraphicsRedraw PickColour(GraphicsEditor& state, int x, int y);

// "Wipe Pixels": all five side-panel graphics blank, attributes kept.
GraphicsRedraw WipePixels(Snapshot& work);
// "Wipe Font": the six characters in the font editor blank.
GraphicsRedraw WipeFont(const GraphicsEditor& state, Snapshot& work);
// ScrollBar1: moves the font window; positions outside 0..90 are clamped.
GraphicsRedraw ScrollFont(GraphicsEditor& state, int position);

// Drawing. Each bitmap is sized to its control when it is not already.
void DrawPixelEditor(const GraphicsEditor& state, const Snapshot& work, PixelEditorId id, Bitmap32& bitmap);
// Returns false, leaving the bitmap as it was, when the window is too far on.
bool DrawFontPreview(const GraphicsEditor& state, const Snapshot& work, Bitmap32& bitmap);
// The picker with both markers; menuColour is the system's menu colour.
void DrawColourPicker(const GraphicsEditor& state, uint32_t menuColour, Bitmap32& bitmap);
void DrawInkMarker(const GraphicsEditor& state, Bitmap32& bitmap);
void DrawPaperMarker(const GraphicsEditor& state, Bitmap32& bitmap);

// The model part of GraphicsRefresh: the five thumbnails, then the current
// screen into DisplayDib and the main view (each by bilinear copy). Null
// thumbnails are skipped. Leaves the current screen in the scratch's Screen.
void GraphicsRefreshModel(const GameImage& game, ScreenScratch& scratch, int currentScreen, Bitmap32& displayDib,
                          const std::array<Bitmap32*, ScreenCount>& thumbnails, Bitmap32& mainView);

}  // namespace fuzelon
