// SPDX-License-Identifier: GPL-3.0-or-later
// The paint mode's state (actions/paint_actions.h): whether the main view
// paints, and the stroke under way.
#pragma once

#include "display/background_paint.h"
#include "display/raster.h"
#include "display/screen_scratch.h"
#include "gfx/draw_tools.h"

namespace fuzelon {

struct BackgroundPainter {
  bool On = false;           // View > Paint Background
  bool ShowOverlay = false;  // View > Show Overlay: the pattern over the painting
  // The stroke under way: its tool, screen, button, where it began and the last
  // point it reached, the screen as it was at the press (lines and
  // rectangles are drawn afresh over it at each move) and the working copy.
  bool Stroking = false;
  DrawTool Tool = DrawTool::Pencil;  // the stroke's, chosen at its press
  bool Ink = true;
  int Screen = 0;
  RasterPoint Start{}, Last{};
  ScreenMemory Base{};
  ScreenScratch Work{};  // Work.Screen is the working copy
};

}  // namespace fuzelon
