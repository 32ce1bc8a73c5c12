// SPDX-License-Identifier: GPL-3.0-or-later
#include "level/zones.h"

#include <array>

namespace fuzelon {

namespace {
// Finds which part of a bomb or platform a pointer lies on from its offset to the entry's grid
// cell, with these tables giving how far a platform's body reaches for its length code.
constexpr std::array<double, 16> HR{0,    0,   1.37, 2.6,  3.3,  4.6,  5.25, 6.6,
                                    7.25, 8.6, 9.25, 10.6, 11.2, 12.5, 13.2, 14.5};
constexpr std::array<double, 16> VR{0, 0, 1.03, 2.1, 2.7, 3.78, 4.3, 5.4, 5.95, 7.0, 7.6, 8.7, 9.25, 10.3, 10.9, 12.0};
constexpr std::array<int, 16> M{1, 1, 1, 2, 2, 3, 4, 5, 5, 7, 7, 8, 9, 10, 10, 11};
}  // namespace

double HorizontalReach(int L) { return HR[L & 15]; }
double VerticalReach(int L) { return VR[L & 15]; }
int VerticalMoveLimit(int L) { return M[L & 15]; }

bool InBombZone(uint8_t bomb, double bx, double by) {
  const double dx = bx - (bomb >> 4), dy = by - (bomb & 15);
  return 0.02 < dx && dx < 0.55 && 0.02 < dy && dy < 0.7;
}

PlatformZone PressZone(const PlatformEntry& p, double gx, double gy, MouseButton button) {
  const double dx = gx - p.c, dy = gy - p.r;
  if (p.o == Horizontal) {
    if (!(0.02 < dy && dy < 0.45)) return PlatformZone::None;
    // With column 2 and length 4 the reach is 5.3: the body runs from 2.8 to 5.3, and the last end
    // from there to 7, or to 6.5 for a right press.
    const double reach = p.c + HorizontalReach(p.L);
    if (0.8 < dx && gx < reach) return PlatformZone::Body;
    if (0 < dx && dx < 0.8 && gx < reach) return PlatformZone::FirstEnd;
    const double end = p.c + p.L + (button == MouseButton::Right ? 0.5 : 1.0);
    if (reach < gx && gx < end) return PlatformZone::LastEnd;
    return PlatformZone::None;
  }
  if (p.o == Vertical) {
    if (!(0.02 < dx && gx <= p.c + 1)) return PlatformZone::None;
    const double reach = p.r + VerticalReach(p.L);
    if (0.5 <= dy && gy < reach) return PlatformZone::Body;
    // At length code 1 the reach is 0, so a dy of 0.3 passes this test and the next one; the order
    // makes it the first end.
    if (0.02 < dy && dy < 0.5 && gy < p.r + p.L) return PlatformZone::FirstEnd;
    if (0.02 < dy && reach < gy && gy < p.r + p.L) return PlatformZone::LastEnd;
  }
  return PlatformZone::None;
}

// Agrees with PressZone's Body except at a dy of exactly 0.5 on a vertical platform, which is body
// there but not here.
bool InTextBodyZone(const PlatformEntry& p, double gx, double gy) {
  const double dx = gx - p.c, dy = gy - p.r;
  if (p.o == Horizontal) return 0.02 < dy && dy < 0.45 && 0.8 < dx && gx < p.c + HorizontalReach(p.L);
  if (p.o == Vertical) return 0.02 < dx && gx <= p.c + 1 && 0.5 < dy && gy < p.r + VerticalReach(p.L);
  return false;
}

}  // namespace fuzelon
