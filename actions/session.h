// SPDX-License-Identifier: GPL-3.0-or-later
// One editing session: the document and the editors' state around it. The
// window owns one; fuzelon-tool, the fuzzers and the tests make their own
// and drive it through the same actions (actions/actions.h).
#pragma once

#include "actions/background_painter.h"
#include "display/view_scale.h"
#include "document/document.h"
#include "gfx/graphics_editor.h"
#include "level/level_editor.h"
#include "text/game_text.h"

namespace fuzelon {

struct Session {
  Document Doc;
  LevelEditor Level;
  GraphicsEditor Graphics;
  TextCaptions Captions;  // the 24 text menu captions, as the game holds them
  int Screen = 1;         // the screen and pattern the main view shows
  int Pattern = 1;
  bool Grid = false;  // View > Grid: drawn over the view, never saved
  BackgroundPainter Paint;  // View > Paint Background
  ViewZoom Zoom;      // View > Zoom In, Zoom Out, Actual Size, Smooth View: never saved
};

}  // namespace fuzelon
