// SPDX-License-Identifier: GPL-3.0-or-later
// View > Paint Background: the main view as a pixel editor of the current
// screen's background (columns 0..25). A stroke paints into a working copy
// of the decoded screen; its release encodes that copy and places it in the
// store by the import's rule, the whole stroke being one step.
#pragma once

#include <optional>
#include <string>

#include "actions/actions.h"
#include "actions/background_painter.h"
#include "level/main_view.h"

namespace fuzelon {

// The Spectrum pixel under a pointer at (x, y) of a w x h view; none for a
// view of no size. A pointer more than 4,096 pixels off (farther than any
// screen reaches) is held there, so it always makes an int.
std::optional<RasterPoint> PaintPoint(double x, double y, double w, double h);

// What the main view shows: the stroke's working copy while one is under
// way, and the pattern unless painting hides it.
ViewSelection ShownView(const Session& s);

// The drawing tool the paint mode uses.
DrawTool PaintTool(const Session& s);

// The question before a stroke blanks other screens, and the reason a
// refused stroke leaves in the status bar.
std::string PaintRoomQuestion(int screen, int x, int z);
std::string PaintRoomRefusal(int screen, int x, int z);

namespace actions {

// View > Paint Background and View > Show Overlay, each a switch; the
// overlay's counts while painting only.
ActionResult SwitchPaintMode(Session& s);
ActionResult SwitchPaintOverlay(Session& s);

// The main view's mouse while painting (PressView, MoveView and
// ReleaseView hand over to these), in view pixels of a w x h view. The
// release places the stroke; one that fits only by blanking other screens
// asks `confirm` (null: no), and a no undoes it with the reason in `note`.
ActionResult PressPaint(Session& s, MouseButton button, double x, double y, double w, double h);
ActionResult MovePaint(Session& s, double x, double y, double w, double h);
ActionResult ReleasePaint(Session& s, const Confirm& confirm);

}  // namespace actions
}  // namespace fuzelon
