// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse buttons as the editors tell them apart. Left, right and middle
// have rules of their own; every other button (back, forward, extras) must
// do nothing on a press, so it is kept apart instead of read as the left.
#pragma once

namespace fuzelon {

enum class MouseButton { Left, Right, Middle, Other };

}  // namespace fuzelon
