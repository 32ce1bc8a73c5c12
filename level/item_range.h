// SPDX-License-Identifier: GPL-3.0-or-later
// The places the editor's own moves keep an item in, and the nearest such
// place for an item loaded outside them (a bomb at column 12, a spawn point
// at x 250, a platform of length 1 or of another orientation), so one key
// brings back what the mouse alone could not reach.
#pragma once

#include "image/game_image.h"
#include "level/level_editor.h"

namespace fuzelon {

// Whether the item lies where the editor's moves could have put it.
bool ItemInRange(const GameImage& game, int pattern, const LevelItem& item);
// Moves an item that is not in range to the nearest place in range, keeping
// every value already inside; false when there was nothing to move.
bool BringIntoRange(GameImage& game, int pattern, const LevelItem& item);

}  // namespace fuzelon
