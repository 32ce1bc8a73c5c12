// SPDX-License-Identifier: GPL-3.0-or-later
// "Restore Level": the pattern's bombs, platforms, enemy kinds and spawn
// points back to the last loaded or saved snapshot.
#pragma once

#include "image/game_image.h"

namespace fuzelon {

// actions::RestoreLevel switches the spawn display off first, makes this
// one step and asks for the full redraw.
void RestoreLevel(GameImage& game, int pattern);

}  // namespace fuzelon
