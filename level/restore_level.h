// SPDX-License-Identifier: GPL-3.0-or-later
// "Restore Level": the pattern's bombs, platforms, enemy kinds and spawn
// points back to the last loaded or saved snapshot.
#pragma once

#include "image/game_image.h"

namespace fuzelon {

// The window first switches the spawn display off (SpawnDisplayOff) and
// afterwards runs RefreshView with all its steps.
void RestoreLevel(GameImage& game, int pattern);

}  // namespace fuzelon
