// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer positions in the main view turned into Spectrum pixels and grid
// units. All of it is double precision, cut and rounded exactly the way the
// editor's rules expect, since a grid boundary decides what a press grabs.
#pragma once

#include <cmath>

namespace fuzelon {

// Spectrum pixels of a pointer at (X, Y) in a view of client size W x H.
struct ViewPoint {
  double vx = 0;
  double vy = 0;
};
inline ViewPoint ToViewPoint(double X, double Y, double W, double H) { return {(256.0 / W) * X, (192.0 / H) * Y}; }
// A view of no size, or a pointer far enough out to overflow, maps nowhere.
inline bool Usable(const ViewPoint& v) { return std::isfinite(v.vx) && std::isfinite(v.vy); }

// Cut toward zero to two decimals, also for negative values.
inline double Cut(double v) { return std::trunc(100.0 * v) / 100.0; }
// Round to nearest, halves to even (the default rounding mode); std::round
// would send 2.5 to 3 and grow a platform one event early.
inline double RoundEven(double v) { return std::nearbyint(v); }

// Bombs sit on a 24 x 22 pixel grid.
struct BombGridPoint {
  double bx = 0;
  double by = 0;
};
inline BombGridPoint ToBombGrid(const ViewPoint& v) { return {Cut(v.vx / 24.0), Cut(v.vy / 22.0)}; }

// Platforms sit on a 12 x 11 pixel grid offset by 5 lines. The game's editor
// used 0.66 for 8/12; the zone tables are tuned to that factor, so keep it.
struct PlatformGridPoint {
  double gx = 0;
  double gy = 0;
};
inline PlatformGridPoint ToPlatformGrid(const ViewPoint& v) {
  return {Cut((v.vx / 8.0) * 0.66), Cut((v.vy - 5.0) / 11.0)};
}
inline double Clamp17(double g) { return g > 17.0 ? 17.0 : (g < 0.0 ? 0.0 : g); }

// The play area ends at pixel 208; presses right of it belong to the
// graphics edit mode switch, which the window handles before anything else.
inline bool IsSidePanelPress(double X, double W) { return (256.0 / W) * X > 208.0; }

}  // namespace fuzelon
