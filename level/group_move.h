// SPDX-License-Identifier: GPL-3.0-or-later
// Several selected items moved together, as one: each item takes the same
// number of steps of its own grid (a bomb's 24 x 22 cell, a platform's grid
// point, a spawn point's pixel) through the very rule its own key or drag
// follows. If one of them cannot, none moves, and the refusal names it.
#pragma once

#include <array>

#include "image/game_image.h"
#include "level/level_editor.h"
#include "level/pointer.h"

namespace fuzelon {

// Steps by ItemKind (None unused): bombs in cells, platforms in grid
// points, spawn points in pixels.
struct GroupSteps {
  std::array<int, 4> dx{}, dy{};
  bool Any() const;
};
// An arrow key's steps: one of every grid; with Shift a spawn point's 8 pixels.
GroupSteps KeySteps(int dx, int dy, bool far);
// A drag's steps for a pointer moved (dvx, dvy) screen pixels from the
// press: each kind's grid cells, rounded to the nearest.
GroupSteps DragSteps(double dvx, double dvy);

struct GroupMove {
  bool moved = false;
  ViewRedraw redraw = ViewRedraw::None;
  StatusText refusal{};  // "Bomb 7 cannot move: the bomb grid ends there"; empty when moved
};
// All of `items` by `steps`, or none of them. The drag state of `editor`
// (the last grid and spawn points) is left as it was.
GroupMove MoveItems(GameImage& game, LevelEditor& editor, int pattern, const ItemSet& items, const GroupSteps& steps);

// A move of a drag of the whole selection: to the steps the pointer's
// place asks for, from where the last move left it; where both directions
// are refused, one that is not is still taken.
GroupMove DragGroupStep(GameImage& game, LevelEditor& editor, int pattern, const ItemSet& items, const ViewPoint& v);

}  // namespace fuzelon
