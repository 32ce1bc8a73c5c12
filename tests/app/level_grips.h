// SPDX-License-Identifier: GPL-3.0-or-later
// Where the level tests take hold of the items in the main view.
#pragma once

namespace level_grips {

// A point of the play area in screen pixels.
struct At {
  double x, y;
};
// A bomb at column c, row r; a platform at grid place (gx, gy).
inline At BombGrip(int c, int r) { return {24 * (c + 0.3), 22 * (r + 0.3)}; }
inline At PlatformGrip(double gx, double gy) { return {gx * 8 / 0.66, 11 * gy + 5}; }

}  // namespace level_grips
