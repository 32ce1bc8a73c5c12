// SPDX-License-Identifier: GPL-3.0-or-later
// View > Glyph Zoom: a small window beside the main one with the glyph last
// touched at up to eight times the panel's size. Its presses and moves go
// to the glyph's pixel editor, so the tools, the steps and undo are theirs.
#pragma once

#include <optional>

#include "gfx/graphics_editor.h"

class TForm1;
class TFastIMG;
class QWidget;

// Opens the window (made at the first use) and raises it.
void ShowGlyphZoom(TForm1& f);
// Draws the window again from the session, when it is shown.
void FollowGlyphZoom(TForm1& f);
// The window's picture, for the tests; null before the first use.
TFastIMG* GlyphZoomImage(const TForm1& f);
