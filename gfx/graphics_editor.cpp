// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/graphics_editor.h"

#include <algorithm>

#include "display/raster.h"
#include "display/screen_renderer.h"
#include "gfx/pixel_tools.h"

namespace fuzelon {

namespace {

constexpr uint32_t Black = SpectrumPalette[0];
constexpr uint32_t Red = SpectrumPalette[2];
constexpr uint32_t FontPaper = SpectrumPalette[7];
constexpr uint32_t FontInk = SpectrumPalette[0];

// The font window is plain state the window can set; an address outside RAM
// reads as blank and is never written.
bool InRam(int address) { return address >= RamStart && address <= 0xFFFF; }
uint8_t SafePeek(const Snapshot& work, int address) { return InRam(address) ? Peek(work, address) : 0; }

int Base(const GraphicsEditor& state, PixelEditorId id) {
  return FollowsFontWindow(id) ? state.FontWindow : EditorInfo(id).base;
}

// PixelAddress and PixelMask rely on this test having passed, since a negative column would give a
// wrong byte and a negative shift.
bool InCells(PixelEditorId id, int c, int r) {
  return c >= 0 && c < EditorColumns(id) && r >= 0 && r < EditorInfo(id).rows;
}

// Byte address and bit mask of pixel (c, r); (c, r) lies in the cells.
int PixelAddress(const GraphicsEditor& state, PixelEditorId id, int c, int r) {
  const PixelEditorInfo& info = EditorInfo(id);
  const int base = Base(state, id);
  // RowMajor stores a whole pixel line before the next; CharacterMajor stores a full-height strip
  // one byte wide, then the strip to its right. With 8 rows, pixel (10, 3) in CharacterMajor is at
  // base + 8 * 1 + 3 = base + 11.
  switch (info.layout) {
    case PixelLayout::RowMajor: return base + info.bytesPerLine * r + c / 8;
    case PixelLayout::CharacterMajor: return base + info.rows * (c / 8) + r;
    case PixelLayout::TileGrid: break;
  }
  // Tiles are numbered left to right, then down, and each takes PlatformTileSize consecutive
  // bytes, one per pixel row.
  const int tile = (r / PlatformTileSize) * (EditorColumns(id) / 8) + c / 8;
  return base + PlatformTileSize * tile + r % PlatformTileSize;
}
// The leftmost pixel is the high bit: column 10 gives 0x80 >> 2 = 0x20.
uint8_t PixelMask(int c) { return static_cast<uint8_t>(0x80 >> (c % 8)); }

// A pointer less than one cell off the left or top edge therefore still counts as column or row 0.
Cell CellAt(int x, int y) { return {x / CellSize, y / CellSize}; }  // truncates toward zero

// Flipping twice restores the pixel, so callers must make sure that one visit to a cell flips it
// once.
void TogglePixel(const GraphicsEditor& state, Snapshot& work, PixelEditorId id, Cell cell) {
  const int address = PixelAddress(state, id, cell.column, cell.row);
  if (InRam(address)) Poke(work, address, Peek(work, address) ^ PixelMask(cell.column));
}

}  // namespace

GraphicsRedraw EditorChanged(PixelEditorId id) {
  GraphicsRedraw redraw;
  redraw.Editors[Index(id)] = true;
  if (IsSidePanelEditor(id))
    redraw.GraphicsRefresh = true;
  else if (FollowsFontWindow(id))
    redraw.FontPreview = true;
  else
    redraw.TilePreview = true;
  return redraw;
}

namespace {

// When the size already fits, the old picture stays in the bitmap, so callers fill it before
// drawing.
void SizeTo(Bitmap32& bitmap, int width, int height) {
  if (bitmap.Width() != width || bitmap.Height() != height) bitmap.SetSize(width, height);
}

}  // namespace

// A flag added to GraphicsRedraw has to be added here too, or a redraw with only that flag set
// counts as empty.
bool GraphicsRedraw::Any() const {
  return std::any_of(Editors.begin(), Editors.end(), [](bool b) { return b; }) || FontPreview || TilePreview ||
         Picker || GraphicsRefresh;
}

// Ink is bits 0 to 2 of the attribute and paper bits 3 to 5. The bright bit is dropped, so 0x46
// selects ink 6 and paper 0, both from the normal colours.
void ResetGraphicsSelection(GraphicsEditor& state, const Snapshot& work) {
  const uint8_t a = Peek(work, PickerStartAttribute);
  state.SelectedPaper = (a >> 3) & 7;
  state.SelectedInk = a & 7;
  state.FontWindow = FontAddress;
}

GraphicsRedraw EnterEditMode(GraphicsEditor& state) {
  state.EditMode = true;
  GraphicsRedraw redraw;
  redraw.Editors.fill(true);
  redraw.FontPreview = true;
  redraw.Picker = true;
  return redraw;
}

void LeaveEditMode(GraphicsEditor& state) { state.EditMode = false; }

bool EditorPixel(const GraphicsEditor& state, const Snapshot& work, PixelEditorId id, int c, int r) {
  if (!InCells(id, c, r)) return false;
  return (SafePeek(work, PixelAddress(state, id, c, r)) & PixelMask(c)) != 0;
}

// Sets the pixel to a given state instead of flipping it, so repeating a call changes nothing
// more.
void SetEditorPixel(const GraphicsEditor& state, Snapshot& work, PixelEditorId id, int c, int r, bool ink) {
  if (!InCells(id, c, r)) return;
  const int address = PixelAddress(state, id, c, r);
  if (!InRam(address)) return;
  const uint8_t mask = PixelMask(c);
  Poke(work, address, static_cast<uint8_t>(ink ? Peek(work, address) | mask : Peek(work, address) & ~mask));
}

bool PressColours(PixelEditorId id, MouseButton button, DrawTool tool) {
  if (IsSidePanelEditor(id) && tool == DrawTool::AttributeBrush) return true;  // a graphic's one cell colour
  if (!IsSidePanelEditor(id) || button == MouseButton::Left || tool == DrawTool::Eyedropper) return false;
  return tool == DrawTool::Pencil || button == MouseButton::Middle;
}

namespace {

void PaintPoint(const GraphicsEditor& state, Snapshot& work, PixelEditorId id, int c, int r, bool ink) {
  if (InCells(id, c, r)) SetEditorPixel(state, work, id, c, r, ink);
}

// The shape from its start to `to`, over the bytes as they were at the press.
void DrawShape(const GraphicsEditor& now, Snapshot& work, const ShapeStroke& shape, DrawTool tool, Cell to) {
  GraphicsEditor state = now;
  state.FontWindow = shape.fontWindow;
  for (int i = 0; i < shape.bytes.count; ++i)
    if (InRam(shape.bytes.first + i)) Poke(work, shape.bytes.first + i, shape.before[i]);
  const PixelEditorId id = shape.editor;
  const RasterArea cells{0, 0, EditorColumns(id), EditorInfo(id).rows};
  const Cell from = shape.start;
  if (tool == DrawTool::Line) {
    ForEachLinePoint(from.column, from.row, to.column, to.row,
                     [&](int c, int r) { PaintPoint(state, work, id, c, r, shape.ink); });
    return;
  }
  for (RasterPoint p :
       RectanglePoints(from.column, from.row, to.column, to.row, tool == DrawTool::FilledRectangle, cells))
    SetEditorPixel(state, work, id, p.x, p.y, shape.ink);
}

// The pixels of the pressed one's colour joined to it inside its glyph.
bool FillAt(const GraphicsEditor& state, Snapshot& work, PixelEditorId id, Cell cell, bool ink) {
  const std::optional<Glyph> glyph = GlyphAt(state, id, cell.column, cell.row);
  const bool was = EditorPixel(state, work, id, cell.column, cell.row);
  if (!glyph || was == ink) return false;
  const RasterArea area{glyph->column, glyph->row, glyph->width, glyph->height};
  ForEachFillSpan(
      cell.column, cell.row, area, [&](int c, int r) { return EditorPixel(state, work, id, c, r) == was; },
      [&](int r, int from, int to) {
        for (int c = from; c <= to; ++c) SetEditorPixel(state, work, id, c, r, ink);
      });
  return true;
}

// The eyedropper: the pixel's colour for the left button, and on a
// side-panel graphic its ink and paper into the picker, both in the
// column of its brightness as a pick there would leave them.
GraphicsRedraw PickAt(GraphicsEditor& state, const Snapshot& work, PixelEditorId id, Cell cell) {
  GraphicsRedraw redraw;
  state.LeftInk = EditorPixel(state, work, id, cell.column, cell.row);
  if (IsSidePanelEditor(id)) {
    const uint8_t a = Peek(work, EditorInfo(id).colourFrom);
    const int bright = a & 0x40 ? 8 : 0;
    state.SelectedInk = (a & 7) + bright;
    state.SelectedPaper = ((a >> 3) & 7) + bright;
    redraw.Picker = true;
  }
  return redraw;
}

}  // namespace

GraphicsRedraw PixelEditorMouseDown(GraphicsEditor& state, Snapshot& work, PixelEditorId id, MouseButton button,
                                    int x, int y) {
  if (button == MouseButton::Other) return {};
  const Cell cell = CellAt(x, y);
  // The pixel tools of the Edit menu work on what was touched last.
  if (const std::optional<Glyph> glyph = GlyphAt(state, id, cell.column, cell.row)) state.LastGlyph = glyph;
  if (PressColours(id, button, state.Tool)) return SetGraphicColours(state, work, id);
  if (!InCells(id, cell.column, cell.row)) return {};
  const bool ink = button == MouseButton::Right ? !state.LeftInk : state.LeftInk;
  switch (state.Tool) {
    case DrawTool::Pencil:
      state.DragActive = true;
      state.SkipFirstMove = true;
      state.LastCell = cell;
      TogglePixel(state, work, id, cell);
      return EditorChanged(id);
    case DrawTool::Fill: return FillAt(state, work, id, cell, ink) ? EditorChanged(id) : GraphicsRedraw{};
    case DrawTool::Eyedropper: return PickAt(state, work, id, cell);
    case DrawTool::AttributeBrush: return {};  // the font and the tiles have no colours of their own
    case DrawTool::Line:
    case DrawTool::Rectangle:
    case DrawTool::FilledRectangle: break;
  }
  ShapeStroke shape{id, cell, ink, state.FontWindow, EditorBytes(state, id), {}};
  for (int i = 0; i < shape.bytes.count; ++i) shape.before[i] = SafePeek(work, shape.bytes.first + i);
  state.Shape = shape;
  state.DragActive = true;
  state.LastCell = cell;
  DrawShape(state, work, shape, state.Tool, cell);
  return EditorChanged(id);
}

GraphicsRedraw PixelEditorMouseMove(GraphicsEditor& state, Snapshot& work, PixelEditorId id, int x, int y) {
  GraphicsRedraw redraw;
  const Cell cell = CellAt(x, y);
  if (state.Shape) {
    // Off the cells the shape ends at the nearest cell, so a drag past an
    // edge draws up to it.
    const Cell to{std::clamp(cell.column, 0, EditorColumns(id) - 1), std::clamp(cell.row, 0, EditorInfo(id).rows - 1)};
    if (state.DragActive && state.Shape->editor == id && !(to == state.LastCell)) {
      DrawShape(state, work, *state.Shape, state.Tool, to);
      state.LastCell = to;
      redraw = EditorChanged(id);
    }
    return redraw;
  }
  if (state.DragActive && !(cell == state.LastCell) && !state.SkipFirstMove) {
    // Every cell on the way from the last one, not only the one under the
    // pointer now: a fast stroke leaves no gaps. Off the cells the way goes
    // on, so a stroke that leaves and comes back joins where it crossed.
    bool changed = false;
    const RasterArea cells{0, 0, EditorColumns(id), EditorInfo(id).rows};
    ForEachStrokePointIn(state.LastCell.column, state.LastCell.row, cell.column, cell.row, cells, [&](int c, int r) {
      TogglePixel(state, work, id, {c, r});
      changed = true;
    });
    state.LastCell = cell;
    if (changed) redraw = EditorChanged(id);
  }
  // The views follow the pointer on every move, changed or not.
  state.SkipFirstMove = false;
  redraw.GraphicsRefresh = true;
  return redraw;
}

void PixelEditorMouseUp(GraphicsEditor& state) {
  state.DragActive = false;
  state.Shape.reset();
}

std::string PressLabel(PixelEditorId id, MouseButton button, DrawTool tool) {
  if (PressColours(id, button, tool)) return std::string("Colour ") + EditorInfo(id).name;
  return std::string(ToolInfo(tool).name) + " " + EditorInfo(id).name;
}

ByteRange EditorBytes(const GraphicsEditor& state, PixelEditorId id) {
  return {Base(state, id), EditorInfo(id).rows * EditorColumns(id) / 8};
}

// Brightness is shared by ink and paper in an attribute, and is taken from the ink alone. Ink 10
// with paper 9 gives 0x40 + 1 * 8 + 2 = 0x4A.
uint8_t SelectionAttribute(const GraphicsEditor& state) {
  int a = state.SelectedInk > 7 ? 0x40 : 0;
  a += (state.SelectedPaper & 7) * 8 + (state.SelectedInk & 7);
  return static_cast<uint8_t>(a);
}

GraphicsRedraw SetGraphicColours(const GraphicsEditor& state, Snapshot& work, PixelEditorId id) {
  if (!IsSidePanelEditor(id)) return {};
  const uint8_t a = SelectionAttribute(state);
  // One graphic can have several attribute addresses; a zero entry is an empty slot and is
  // skipped.
  for (int address : EditorInfo(id).colourTo)
    if (address != 0) Poke(work, address, a);
  GraphicsRedraw redraw;
  redraw.Editors[Index(id)] = true;
  redraw.GraphicsRefresh = true;
  return redraw;
}

GraphicsRedraw WipePixels(Snapshot& work) {
  std::fill_n(At(work, SidePanelGraphics), SidePanelGraphicsSize, uint8_t{0});
  GraphicsRedraw redraw;
  for (const PixelEditorInfo& info : PixelEditors)
    if (IsSidePanelEditor(info.id)) redraw.Editors[Index(info.id)] = true;
  redraw.GraphicsRefresh = true;
  return redraw;
}

GraphicsRedraw WipeFont(const GraphicsEditor& state, Snapshot& work) {
  // Clears only the bytes the font window shows, testing each one because the window may run past
  // the end of RAM.
  for (int i = 0; i < FontEditorBytes; ++i)
    if (InRam(state.FontWindow + i)) Poke(work, state.FontWindow + i, 0);
  GraphicsRedraw redraw;
  redraw.Editors[Index(FontEditor)] = true;
  redraw.FontPreview = true;
  return redraw;
}

GraphicsRedraw ScrollFont(GraphicsEditor& state, int position) {
  // Positions count characters of 8 bytes, so position 3 starts the window at FontAddress + 24;
  // positions out of range stop at the nearest end.
  state.FontWindow = FontAddress + 8 * std::clamp(position, 0, FontScrollMax);
  GraphicsRedraw redraw;
  redraw.Editors[Index(FontEditor)] = true;
  redraw.FontPreview = true;
  return redraw;
}

void DrawPixelEditor(const GraphicsEditor& state, const Snapshot& work, PixelEditorId id, Bitmap32& bitmap) {
  const PixelEditorInfo& info = EditorInfo(id);
  const int w = info.width, h = info.height;
  SizeTo(bitmap, w, h);
  uint32_t paper = FontPaper, ink = FontInk;
  if (IsSidePanelEditor(id)) {
    // Side panel graphics appear in their own colours from the snapshot; the others use the fixed
    // font colours.
    const uint8_t a = Peek(work, info.colourFrom);
    paper = PaperColour(a);
    ink = InkColour(a);
  }
  bitmap.Fill(paper);
  bitmap.FrameRect(0, 0, w - 1, h - 1, Black);
  // Each cell column but the first has a line on its left pixel column, each
  // cell row but the last one on its bottom pixel row. In the font and tile
  // editors the lines between characters or tiles are red.
  for (int x = CellSize; x < w; x += CellSize) {
    const bool between = !IsSidePanelEditor(id) && x % (8 * CellSize) == 0;
    bitmap.Line(x, 1, x, h - 2, between ? Red : Black);
  }
  for (int y = h - 1 - CellSize; y >= 0; y -= CellSize) {
    // y is the last pixel row of a cell, so y + 1, where the next cell starts, is what must be a
    // multiple of the tile height.
    const bool between = info.layout == PixelLayout::TileGrid && (y + 1) % (PlatformTileSize * CellSize) == 0;
    bitmap.Line(1, y, w - 2, y, between ? Red : Black);
  }
  for (int r = 0; r < info.rows; ++r)
    for (int c = 0; c < EditorColumns(id); ++c)
      if (EditorPixel(state, work, id, c, r))
        bitmap.FillRect(CellSize * c, CellSize * r, CellSize * c + CellSize - 1, CellSize * r + CellSize - 1, ink);
}

// Returns false with the bitmap untouched when the window starts at or beyond the limit.
bool DrawFontPreview(const GraphicsEditor& state, const Snapshot& work, Bitmap32& bitmap) {
  if (state.FontWindow >= FontPreviewLimit) return false;
  SizeTo(bitmap, FontPreviewWidth, FontPreviewHeight);
  bitmap.Fill(FontPaper);
  bitmap.FrameRect(0, 0, FontPreviewWidth - 1, FontPreviewHeight - 1, Black);
  for (int q = 0; q < FontPreviewBytes / 8; ++q)
    for (int j = 0; j < 8; ++j) {
      const uint8_t v = SafePeek(work, state.FontWindow + 8 * q + j);
      for (int b = 0; b < 8; ++b)
        if (v & (0x80 >> b)) bitmap.FillRect(16 * q + 2 * b, 2 * j, 16 * q + 2 * b + 1, 2 * j + 1, FontInk);
    }
  return true;
}

}  // namespace fuzelon
