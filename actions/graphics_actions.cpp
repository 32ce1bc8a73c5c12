// SPDX-License-Identifier: GPL-3.0-or-later
#include "actions/graphics_actions.h"

#include "level/level_editor.h"

namespace fuzelon::actions {

// Runs edits to the graphics as callbacks inside s.Doc.Change, with the guards first so that a
// refused or idle call returns before a step begins. The imports write a whole font or sheet into
// WorkImage and take their result from ShowAll. A tool used at a point finds the glyph there,
// stores it in s.Graphics.LastGlyph and goes on through UsePixelTool, which reads it back.
ActionResult ImportFont(Session& s, std::span<const uint8_t> font, const std::string& name) {
  ActionResult result;
  if (s.Doc.StepOpen()) return result;
  result.report = CheckCh8(font, name);
  if (!result.report.Ok()) return result;
  s.Doc.Change("Import Font", {}, [&] { WriteFont(font, s.Doc.Game.WorkImage); });
  // Replaces the whole result, report included, so the Done report has to be set after it.
  result = ShowAll(s);
  result.report = {Outcome::Done, name, {}};
  return result;
}

ActionResult ImportGraphics(Session& s, const Sheet& sheet, const std::string& name) {
  ActionResult result;
  if (s.Doc.StepOpen()) return result;
  // The ink count is checked besides the sides, so a sheet with the right sides but too few pixels
  // never reaches WriteGraphicsSheet.
  if (sheet.width != GraphicsSheetWidth || sheet.height != GraphicsSheetHeight ||
      sheet.ink.size() != static_cast<size_t>(sheet.width) * sheet.height) {
    result.report = {Outcome::GraphicsRefused, name, "The sheet is not " + std::to_string(GraphicsSheetWidth) +
                                                         " x " + std::to_string(GraphicsSheetHeight) + " pixels."};
    return result;
  }
  s.Doc.Change("Import Graphics", {}, [&] { WriteGraphicsSheet(sheet, s.Doc.Game.WorkImage); });
  result = ShowAll(s);
  return result;
}

ActionResult UsePixelTool(Session& s, PixelTool tool) {
  ActionResult result;
  if (s.Doc.StepOpen() || !s.Graphics.LastGlyph) return result;
  const Glyph glyph = *s.Graphics.LastGlyph;
  const int fontWindow = FollowsFontWindow(glyph.id) ? glyph.fontWindow : 0;
  s.Doc.Change(std::string(ToolName(tool)) + " " + EditorInfo(glyph.id).name, {0, 0, fontWindow},
               [&] { result.graphics = ApplyPixelTool(s.Graphics, s.Doc.Game.WorkImage, glyph, tool); });
  return result;
}

ActionResult UsePixelToolAt(Session& s, PixelEditorId id, int x, int y, PixelTool tool) {
  // Division rounds toward zero, so with cells wider than one pixel an x of -1 would otherwise
  // count as column 0.
  if (s.Doc.StepOpen() || x < 0 || y < 0) return {};
  const std::optional<Glyph> glyph = GlyphAt(s.Graphics, id, x / CellSize, y / CellSize);
  if (!glyph) return {};
  s.Graphics.LastGlyph = glyph;
  return UsePixelTool(s, tool);
}

ActionResult ChooseDrawTool(Session& s, DrawTool tool) {
  ActionResult result;
  if (s.Graphics.DragActive) return result;
  s.Graphics.Tool = tool;
  result.note = ToolInfo(tool).help;
  return result;
}

ActionResult ChooseEndTile(Session& s, double x, double y, double w, double h, int tile) {
  ActionResult result;
  if (s.Doc.StepOpen() || s.Graphics.EditMode) return result;
  const PlatformEnd end = PlatformEndAt(s.Doc.Game, s.Level, s.Pattern, x, y, w, h);
  if (!end.Found()) return result;
  bool changed = false;
  s.Doc.Change(ActionLabel(LevelAction::ChangePlatformTile, end.platform), {0, s.Pattern, 0},
               [&] { changed = SetEndTile(s.Doc.Game, end, tile); });
  // SetEndTile tells through `changed` whether a redraw is needed.
  if (changed) result.view = ViewRedraw::Full;
  return result;
}

}  // namespace fuzelon::actions
