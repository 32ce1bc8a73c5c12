// SPDX-License-Identifier: GPL-3.0-or-later
// Where a pointer lies relative to a bomb or a platform, in grid units.
#pragma once

#include <cstdint>

#include "display/mouse_button.h"
#include "level/level_tables.h"

namespace fuzelon {

enum class PlatformZone { None, Body, FirstEnd, LastEnd };

// How far along a platform its body reaches, by length code. Codes 0 and 1
// never come from the editor, only from a loaded snapshot; reach 0 gives
// them no body, so they can be neither moved nor turned. The last end of a
// horizontal one and the first end of a vertical one of code 1 can still be
// caught, which is how such a platform is stretched back into shape.
double HorizontalReach(int L);
double VerticalReach(int L);
// How many rows a vertical platform may sit above row 16 when moved down.
int VerticalMoveLimit(int L);

bool InBombZone(uint8_t bomb, double bx, double by);

// The zone a press hits; the last end of a horizontal platform reaches half
// a unit less for a right press. Orientations other than 8 and 0 have none.
PlatformZone PressZone(const PlatformEntry& p, double gx, double gy, MouseButton button);
// The body zone that names a platform in the status bar.
bool InTextBodyZone(const PlatformEntry& p, double gx, double gy);

}  // namespace fuzelon
