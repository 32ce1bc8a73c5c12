// SPDX-License-Identifier: GPL-3.0-or-later
// The item of the pattern shown that the keyboard edits. A click without
// movement or Tab chooses it; it is drawn as a highlight over the view and
// is part of neither the game's picture nor the document. A key moves it
// exactly as a drag to the neighbouring grid point would, through the same
// rules, so the limits and bytes are the mouse's.
#pragma once

#include <array>
#include <cstdint>

#include "display/bitmap.h"
#include "image/game_image.h"
#include "level/level_editor.h"

namespace fuzelon {

enum class ViewKey : uint8_t {
  Next,  // Tab
  Previous,
  Left,
  Right,
  Up,
  Down,
  ShiftLeft,  // spawn points: 8 pixels; bombs and platforms: one grid step
  ShiftRight,
  ShiftUp,
  ShiftDown,
  CtrlLeft,  // a horizontal platform one shorter, from its first end
  CtrlRight,
  CtrlUp,  // a vertical platform one shorter
  CtrlDown,
  Turn,       // R
  FirstTile,  // T
  LastTile,   // Shift+T
  Clear,      // Escape
  SelectAll,  // Ctrl+A
};

// How many items of a kind the pattern has (bombs, platforms, spawn points).
int ItemCount(const GameImage& game, int pattern, ItemKind kind);
// Whether `item` is one of the pattern's items now (spawn points only while
// the spawn display is on).
bool ItemExists(const GameImage& game, const LevelEditor& editor, int pattern, const LevelItem& item);

// One key on the main view: Tab, Escape and Ctrl+A change the selection,
// the others edit the selected item; an arrow moves several selected items
// together. The result names the step as a press would.
EditResult KeyMainView(GameImage& game, LevelEditor& editor, int pattern, ViewKey key);

// "Bomb 7: column 3, row 5", "5 items selected", or "" when nothing is selected.
StatusText SelectionText(const GameImage& game, const LevelEditor& editor, int pattern);
// The same words for any item of the pattern ("Spawn point 2: x 98, y 2").
StatusText ItemText(const GameImage& game, int pattern, const LevelItem& item);
// The item a drag holds now (a bomb, a platform moved or resized, a spawn
// point), or none.
LevelItem DraggedItem(const GameImage& game, const LevelEditor& editor, int pattern);

// Where an item is drawn, in screen pixels; empty for none.
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};
PixelBox ItemBox(const GameImage& game, const LevelEditor& editor, int pattern, const LevelItem& item);

// The grid the pointer snaps to, in screen pixels: lines at x0 + i * dx for
// i < nx and y0 + j * dy for j < ny. The bomb grid, or the platform grid
// while a platform is selected.
struct GridLines {
  double x0 = 0, dx = 0;
  int nx = 0;
  double y0 = 0, dy = 0;
  int ny = 0;
};
GridLines ViewGrid(const LevelEditor& editor);

// ---- Several items at once ----

// Whether `item` may be one of several selected: bombs and platforms of the
// pattern always, its spawn points while they are shown.
bool MemberExists(const GameImage& game, const LevelEditor& editor, int pattern, const LevelItem& item);
// The selection: Group when it holds Selected and more, else Selected alone
// (when it exists), so code that sets Selected alone selects one item.
ItemSet SelectedItems(const GameImage& game, const LevelEditor& editor, int pattern);
// `item` alone (none clears the selection).
void SelectOnly(LevelEditor& editor, const LevelItem& item);
// Shift+click: adds the item, which becomes Selected, or takes it out,
// passing Selected on to the first one left.
void ToggleSelected(const GameImage& game, LevelEditor& editor, int pattern, const LevelItem& item);
// Ctrl+A: every bomb and platform, and the spawn points while shown.
void SelectAll(const GameImage& game, LevelEditor& editor, int pattern);
// What a rubber band over `box` (screen pixels) touches.
ItemSet ItemsTouching(const GameImage& game, const LevelEditor& editor, int pattern, const PixelBox& box);
// The band being drawn, from the press to the pointer; empty for none.
PixelBox BandBox(const LevelEditor& editor);
// The frames drawn over the view: one for every selected item, then the band.
struct SelectionFrames {
  std::array<PixelBox, 40> boxes{};
  int count = 0;
  PixelBox band;
};
SelectionFrames ShownSelection(const GameImage& game, const LevelEditor& editor, int pattern);
// The grid over a picture of the view (any size), as dotted lines.
void DrawGrid(Bitmap32& picture, const GridLines& grid);

}  // namespace fuzelon
