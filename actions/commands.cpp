// SPDX-License-Identifier: GPL-3.0-or-later
#include "actions/commands.h"

#include "actions/graphics_actions.h"
#include "actions/mod_actions.h"
#include "actions/paint_actions.h"

namespace fuzelon {

namespace commands {

// These wrappers give every action the one signature that a row's `run` holds, and ignore the
// input they do not need.
ActionResult Undo(Session& s, const CommandInput&) { return actions::Undo(s); }
ActionResult Redo(Session& s, const CommandInput&) { return actions::Redo(s); }
ActionResult Grid(Session& s, const CommandInput&) { return actions::SwitchGrid(s); }
ActionResult GraphicsEditMode(Session& s, const CommandInput&) {
  return s.Graphics.EditMode ? actions::LeaveGraphicsMode(s) : actions::EnterGraphicsMode(s);
}

ActionResult PaintBackground(Session& s, const CommandInput&) { return actions::SwitchPaintMode(s); }
ActionResult ShowOverlay(Session& s, const CommandInput&) { return actions::SwitchPaintOverlay(s); }

// An index outside 1..ScreenCount, such as 0, falls back to the screen shown. The default index of
// 1 names screen 1.
ActionResult ImportScreen(Session& s, const CommandInput& in) {
  // The screen shown, unless a thumbnail named another.
  const int screen = in.index >= 1 && in.index <= ScreenCount ? in.index : s.Screen;
  // With nobody to ask, the answer is no, so only an import that fits without blanking goes
  // through.
  return actions::ImportScreenFile(s, screen, in.file, in.confirm ? in.confirm : [](const std::string&) {
    return false;
  });
}

ActionResult ApplyMod(Session& s, const CommandInput& in) { return actions::ApplyModFile(s, in.file); }

ActionResult PastePattern(Session& s, const CommandInput& in) {
  // The clip is dereferenced below, so an empty one has to stop here.
  if (!in.clip) return {};
  return actions::PastePattern(s, *in.clip, in.parts);
}

ActionResult SwapPatterns(Session& s, const CommandInput& in) {
  // A pattern swapped with itself would change nothing, so it is turned away before the action.
  if (in.pattern < 1 || in.pattern > PatternCount || in.pattern == s.Pattern) return {};
  return actions::SwapPatterns(s, in.pattern, in.parts);
}

namespace {
// Calling an empty std::function throws, so a missing one is replaced by an input box that gives
// no answer.
Ask Asking(const CommandInput& in) {
  if (in.ask) return in.ask;
  return [](const std::string&, const std::string&, const std::string&) { return std::optional<std::string>(); };
}
}  // namespace

ActionResult ChangeHighScoreName(Session& s, const CommandInput& in) {
  return actions::ChangeHighScoreName(s, in.index, Asking(in));
}
ActionResult ChangeHighScore(Session& s, const CommandInput& in) {
  return actions::ChangeHighScore(s, in.index, Asking(in));
}
ActionResult ChangeMessage(Session& s, const CommandInput& in) { return actions::ChangeMessage(s, in.index, Asking(in)); }

ActionResult ChooseTool(Session& s, DrawTool tool) { return actions::ChooseDrawTool(s, tool); }

}  // namespace commands

const CommandRow& Command(CommandId id) {
  for (const CommandRow& row : CommandTable)
    if (row.id == id) return row;
  return CommandTable[0];  // every id has a row; the tests hold it
}

uint8_t SessionModes(const Session& s) {
  // Tested first, so the edit mode is returned alone. Painting gives 1 | 4 = 5, which keeps the
  // normal mode's commands working.
  if (s.Graphics.EditMode) return GraphicsEditMode;
  return s.Paint.On ? NormalMode | PaintMode : NormalMode;
}

bool CommandEnabled(const CommandRow& row, const Session& s) {
  const uint8_t mode = SessionModes(s);
  // A key given while a button is held must not fold its change into the
  // gesture's step; undo and redo wait for it on their own.
  const bool history = row.id == CommandId::Undo || row.id == CommandId::Redo;
  // Rows that write nothing, such as Grid, pass even during a gesture.
  if (row.writes && !history && s.Doc.StepOpen()) return false;
  // One shared bit is enough. A tool's row has modes 2 | 4 = 6: against 5 while painting it gives
  // 4 and works, against plain 1 it gives 0.
  return (row.modes & mode) && (!row.enabled || row.enabled(s));
}

const char* ModesText(uint8_t modes) {
  // Compares the whole value, not single bits, so a new combination in a row needs its own case
  // here or Help says "No mode".
  switch (modes) {
    case NormalMode: return "Normal mode";
    case GraphicsEditMode: return "Graphics edit mode";
    case EveryMode: return "Every mode";
    case GraphicsEditMode | PaintMode: return "Graphics edit mode, Paint Background";
    default: return "No mode";
  }
}

}  // namespace fuzelon
