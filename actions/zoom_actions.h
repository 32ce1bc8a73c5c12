// SPDX-License-Identifier: GPL-3.0-or-later
// View > Zoom In, Zoom Out, Actual Size and Smooth View: how the main view
// shows the game, which no step of the history holds.
#pragma once

#include "actions/actions.h"
#include "actions/session.h"

namespace fuzelon::actions {

// Shows the view at `zoom` (clamped to MinZoom..MaxZoom), saying so; the
// same zoom again changes nothing and says nothing.
ActionResult ZoomTo(Session& s, int zoom);
ActionResult ZoomIn(Session& s);
ActionResult ZoomOut(Session& s);
ActionResult ActualSize(Session& s);  // the designed zoom
// Smooth View on or off; it shows at the designed zoom only, and says so elsewhere.
ActionResult SwitchSmoothView(Session& s);

}  // namespace fuzelon::actions
