// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics as whole pictures: a font or a graphics sheet imported, each
// as one step. What a file holds is read and checked before (app/picture_file.h
// for the window and fuzelon-tool); here only checked bytes are written.
#pragma once

#include <span>
#include <string>

#include "actions/actions.h"
#include "gfx/graphics_files.h"
#include "gfx/pixel_tools.h"

namespace fuzelon::actions {

// One step, "Import Font": the 768 bytes at 0x8FFA. Anything of another
// size is refused (FontRefused) unchanged; nothing starts while a gesture's
// step is open.
ActionResult ImportFont(Session& s, std::span<const uint8_t> font, const std::string& name);
// One step, "Import Graphics": the five side-panel graphics and the tiles
// from a graphics sheet; their colours stay.
ActionResult ImportGraphics(Session& s, const Sheet& sheet, const std::string& name);

// A pixel tool on the glyph under (x, y) of an editor, in control pixels, as
// one step named by the tool and the editor ("Flip Left-Right Font"); the
// glyph becomes the one last touched. Nothing outside the editor's cells.
ActionResult UsePixelToolAt(Session& s, PixelEditorId id, int x, int y, PixelTool tool);
// The same on the glyph last touched; nothing when none was.
ActionResult UsePixelTool(Session& s, PixelTool tool);

// The tool the pixel editors draw with; not while a press is held (the
// shape being drawn keeps its tool). Changes no byte, so it is no step.
ActionResult ChooseDrawTool(Session& s, DrawTool tool);

// The end tile picker: the platform end under X, Y of a W x H main view gets
// `tile`, as one step, "Change Tile of Platform N". Nothing off every end.
ActionResult ChooseEndTile(Session& s, double x, double y, double w, double h, int tile);

}  // namespace fuzelon::actions
