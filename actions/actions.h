// SPDX-License-Identifier: GPL-3.0-or-later
// Every user action on a session, as one function: it changes the game
// through the model's rules, opens, labels and closes its own step (a
// gesture's step stays open from its press to its release), and returns what
// the window must show. The window only turns events into these calls and
// shows the result; fuzelon-tool, the fuzzers and the tests call them alike.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "actions/session.h"
#include "display/mouse_button.h"
#include "image/outcome.h"
#include "level/item_values.h"
#include "level/main_view.h"
#include "level/selection.h"

namespace fuzelon {

// What an action leaves for the window to show, in this order: the lists,
// Button5's caption, the font scroll bar, the text menus, the edit mode's
// controls, then the view redraw and the graphics redraw, then the status
// text and the report.
struct ActionResult {
  bool selection = false;               // Session::Screen or Pattern changed
  const char* spawnCaption = nullptr;   // Button5's new caption, when the spawn display switched
  bool fontWindow = false;              // the font window moved
  bool texts = false;                   // the text menus, from Session::Captions
  bool editMode = false;                // the graphics edit mode or the paint mode was entered or left
  ViewRedraw view = ViewRedraw::None;   // the main view, thumbnails and enemy pictures
  GraphicsRedraw graphics;              // the graphics edit mode's views

  bool marks = false;                   // the selection or grid drawn over the view changed

  // A move over the main view sets the status text: a pointer text, or
  // none; a key or a click names the selected item.
  enum class Status : uint8_t { Keep, Clear, Pointer, Selection } status = Status::Keep;
  StatusText text{};
  std::string_view Text() const { return text.data(); }

  Report report;     // Done, or what a file action has to tell
  std::string note;  // a word for the status bar on what a command did
};

namespace actions {

// Start-up: the built-in game, every editor at rest, screen 1 and pattern 1.
ActionResult Start(Session& s, const Snapshot& builtIn);

// The lists. Choosing switches the spawn display off.
ActionResult ChooseScreen(Session& s, int screen);
ActionResult ChoosePattern(Session& s, int pattern);

// The main view, in view pixels of a w x h view. A press on the side-panel
// strip enters or leaves the graphics edit mode; in that mode the graphics
// panel covers the rest of the view. Any other press with a button that has
// rules begins the gesture's step, which its release closes. A left press
// on a member of several selected items drags them all ("Move 5 Items");
// one on nothing draws a rubber band. With Shift a left press adds the item
// to the selection or takes it out (on nothing, a band that adds).
ActionResult PressView(Session& s, MouseButton button, double x, double y, double w, double h, bool shift = false);
ActionResult MoveView(Session& s, double x, double y, double w, double h);
// The question before an import blanks other screens; true for yes.
using Confirm = std::function<bool(const std::string& question)>;
// A release that ends a paint stroke asks `confirm` before it blanks screens.
ActionResult ReleaseView(Session& s, const Confirm& confirm = nullptr);
ActionResult EnterGraphicsMode(Session& s);
ActionResult LeaveGraphicsMode(Session& s);

// A key on the main view (level/selection.h): Tab and Escape choose the
// item, the others edit it, each edit one step named as the mouse's.
ActionResult PressKey(Session& s, ViewKey key);
// Shows `pattern` with `item` selected (a spawn point turns the spawn display on).
ActionResult SelectItem(Session& s, int pattern, const LevelItem& item);
// A value typed for a field of the selected item (the Properties panel): one
// step ("Move Bomb 3"), or nothing changed and the reason in `note`. With
// several selected, every one of them takes it, or none ("Move 5 Items").
ActionResult TypeItemValue(Session& s, ItemField field, int value);
// View > Grid.
ActionResult SwitchGrid(Session& s);

// Image k (1..7): the enemy steps to its next kind.
ActionResult ClickEnemy(Session& s, int k);
ActionResult SwitchSpawnDisplay(Session& s);
ActionResult SpawnDisplayOff(Session& s);
ActionResult RestoreLevel(Session& s);
ActionResult RestoreScreens(Session& s);

// A screen file, or the screen memory of a converted picture (`name` names
// it in a report), into background `screen`. One that fits only by blanking
// other screens asks `confirm` first; a refusal or a no changes nothing (a
// no reports Cancelled, which has no message).
ActionResult ImportScreenFile(Session& s, int screen, const std::string& path, const Confirm& confirm);
ActionResult ImportScreen(Session& s, int screen, std::span<const uint8_t> bytes, const std::string& name,
                          const Confirm& confirm);

// The pixel editors, in control pixels; a press begins the stroke's step.
ActionResult PressPixelEditor(Session& s, PixelEditorId id, MouseButton button, int x, int y);
ActionResult MovePixelEditor(Session& s, PixelEditorId id, int x, int y);
ActionResult ReleasePixelEditor(Session& s);
ActionResult PickColour(Session& s, MouseButton button, int x, int y);
ActionResult ScrollFont(Session& s, int position);
ActionResult WipePixels(Session& s);
ActionResult WipeFont(Session& s);

// The Change Text items; `ask` is the input box.
ActionResult ChangeHighScoreName(Session& s, int k, const Ask& ask);
ActionResult ChangeHighScore(Session& s, int k, const Ask& ask);
ActionResult ChangeMessage(Session& s, int k, const Ask& ask);

// Undo and redo show where the step was made first: its screen, pattern or
// font window. Nothing happens while a gesture's step is open.
ActionResult Undo(Session& s);
ActionResult Redo(Session& s);

// Everything a session shows, drawn again.
ActionResult ShowAll(const Session& s);

// Around a document that replaces the session's (a load, a recovery): the
// held gestures let go before, so a drag does not go on into the new game;
// after, the editors follow the new game from screen 1, spawns off, and
// everything is drawn again.
void LetGoGestures(Session& s);
ActionResult ShowNewDocument(Session& s);

}  // namespace actions
}  // namespace fuzelon
