// SPDX-License-Identifier: GPL-3.0-or-later
#include "actions/actions.h"

#include <cstdio>
#include <cstring>

#include "actions/paint_actions.h"
#include "display/background_store.h"
#include "display/screen_file.h"
#include "level/enemy_kinds.h"
#include "level/pointer.h"
#include "level/restore_level.h"
#include "level/spawn_editor.h"

namespace fuzelon::actions {

namespace {

// The enemy pictures' model step runs with their redraw: the picture clicks
// rely on the count and list it remembers for the pattern shown.
ActionResult Finish(Session& s, ActionResult result) {
  // Reads result.view and s.Pattern as they stand, so a caller sets both before it passes its
  // result through here. The result itself comes back unchanged.
  if (result.view.Runs(RedrawStep::EnemyPictures)) ShowEnemyKinds(s.Level, s.Pattern);
  return result;
}

// The selection goes with the pattern or screen it was made on.
bool Unselect(Session& s) {
  // Read before the clearing below, or the answer would be lost. Callers put it in `marks`, so the
  // frame is redrawn only if something was selected.
  const bool had = s.Level.Selected.kind != ItemKind::None || !s.Level.Group.Empty();
  SelectOnly(s.Level, {});
  return had;
}

// The status bar names the selected item, or clears a name left from before.
ActionResult Selected(const Session& s, ActionResult result = {}) {
  // Set even with nothing selected, so that a frame just dropped is wiped from the view.
  result.marks = true;
  result.text = SelectionText(s.Doc.Game, s.Level, s.Pattern);
  // An empty text means no item is selected, which clears the status bar.
  result.status = result.text[0] ? ActionResult::Status::Selection : ActionResult::Status::Clear;
  return result;
}

// Takes the result built so far and sets only the caption in it, so flags a caller has already set
// survive.
ActionResult WithSpawnOff(Session& s, ActionResult result = {}) {
  result.spawnCaption = fuzelon::SpawnDisplayOff(s.Level);
  return result;
}

// Leaves Picker out: a repaint of the graphics does not need it, and ShowAll adds it for a full
// redraw.
GraphicsRedraw EveryGraphicsView() {
  GraphicsRedraw all;
  all.Editors.fill(true);
  all.FontPreview = true;
  all.TilePreview = true;
  all.GraphicsRefresh = true;
  return all;
}

std::string Numbered(std::string_view label, int n) { return std::string(label) + " " + std::to_string(n); }

// The three Change Text actions differ only in label and model function, so both are passed in.
// The step's place is empty: undoing a text moves to no screen or pattern. The menus are refreshed
// whatever the input box answered.
ActionResult ChangeText(Session& s, std::string_view label, int k,
                        void (*change)(GameImage&, TextCaptions&, int, const Ask&), const Ask& ask) {
  s.Doc.Change(Numbered(label, k), {}, [&] { change(s.Doc.Game, s.Captions, k, ask); });
  ActionResult result;
  result.texts = true;
  return result;
}

// Runs after the document has applied the undo or redo, so it only moves the session to the step's
// place and picks the redraws. A null step gives an empty result. For example, a step with place
// {0, 5, 0} undone while pattern 2 is shown sets Pattern to 5, switches the spawns off, drops the
// selection and redraws the view and the enemy pictures.
ActionResult ShowStep(Session& s, const Step* step) {
  if (!step) return {};
  ActionResult result;
  const StepPlace& place = step->place;
  // Screens and patterns count from 1, so 0 in a place means that the step belongs to none and the
  // one shown stays.
  if (place.screen && place.screen != s.Screen) {
    s.Screen = place.screen;
    result.selection = true;
  }
  if (place.pattern && place.pattern != s.Pattern) {
    s.Pattern = place.pattern;
    result.selection = true;
  }
  // Only a real move does this. A step undone on the screen and pattern already shown keeps the
  // selection and the spawn display.
  if (result.selection) {
    result = WithSpawnOff(s, result);
    result.marks = Unselect(s);
  }
  // The place holds a memory address, while ScrollFont takes a character position, and a character
  // is 8 bytes: FontAddress + 80 becomes position 10. The redraw it returns can be dropped, as the
  // edit mode branch below asks for every graphics view.
  if (place.fontWindow) {
    (void)fuzelon::ScrollFont(s.Graphics, (place.fontWindow - FontAddress) / 8);
    result.fontWindow = true;
  }
  // Undo and redo write the game without the Change Text functions, which are handed the captions,
  // so the captions are built again from the image.
  if (step->effects.texts) {
    RebuildTextMenus(s.Doc.Game.WorkImage, s.Captions);
    result.texts = true;
  }
  // The graphics panel covers the main view in this mode, so no full view redraw is asked for. The
  // enemy pictures still are, which makes Finish bring their remembered kinds up to date.
  if (s.Graphics.EditMode) {
    result.graphics = EveryGraphicsView();
    result.view = RedrawStep::EnemyPictures;
  } else {
    result.view = ViewRedraw::Full;
    if (step->effects.thumbnails) result.view |= RedrawStep::Thumbnails;
    // The enemy kinds are looked up by pattern, so a move to another place needs them even if the
    // step changed none.
    if (step->effects.enemyKinds || result.selection) result.view |= RedrawStep::EnemyPictures;
  }
  return Finish(s, result);
}

}  // namespace

// StartUp comes first because the graphics selection and the text menus are read from the image it
// sets up. ShowAll takes a const session and so cannot run the enemy pictures' model step; Finish
// does it here.
ActionResult Start(Session& s, const Snapshot& builtIn) {
  StartUp(s.Doc.Game, builtIn);
  s.Level = {};
  s.Graphics = {};
  s.Screen = s.Pattern = 1;
  ResetGraphicsSelection(s.Graphics, s.Doc.Game.WorkImage);
  RebuildTextMenus(s.Doc.Game.WorkImage, s.Captions);
  s.Doc.Reset("");
  return Finish(s, ShowAll(s));
}

// Only builds the flags and changes nothing. The caller must follow it with ShowEnemyKinds,
// directly or through Finish, because it asks for the enemy pictures.
ActionResult ShowAll(const Session& s) {
  ActionResult result;
  result.selection = result.fontWindow = result.texts = true;
  result.view = ViewRedraw::Full | RedrawStep::Thumbnails | RedrawStep::EnemyPictures;
  if (s.Graphics.EditMode) {
    result.graphics = EveryGraphicsView();
    result.graphics.Picker = true;
  }
  return result;
}

// Unlike ReleaseView and ReleasePixelEditor, this does not close the document's step. It fits only
// where the document itself is about to be replaced.
void LetGoGestures(Session& s) {
  ReleaseMainView(s.Level);
  PixelEditorMouseUp(s.Graphics);
}

// The pattern number is kept while the screen goes back to 1. The selection in the graphics and
// the text menus are taken from the new image before ShowAll asks for them to be drawn.
ActionResult ShowNewDocument(Session& s) {
  ResetGraphicsSelection(s.Graphics, s.Doc.Game.WorkImage);
  RebuildTextMenus(s.Doc.Game.WorkImage, s.Captions);
  s.Screen = 1;
  ActionResult result = ShowAll(s);
  result.spawnCaption = fuzelon::SpawnDisplayOff(s.Level);
  ShowEnemyKinds(s.Level, s.Pattern);
  return result;
}

// A number out of range changes nothing. Choosing the screen already shown still clears the
// selection and the spawns. The enemy pictures depend on the pattern alone, so neither their
// redraw nor Finish is needed.
ActionResult ChooseScreen(Session& s, int screen) {
  if (screen < 1 || screen > ScreenCount) return {};
  s.Screen = screen;
  ActionResult result = WithSpawnOff(s);
  result.marks = Unselect(s);
  result.selection = true;  // the lists show it, whoever chose it
  result.view = ViewRedraw::Full;
  return result;
}

// Pattern is set before Finish, which looks up the enemy kinds for it; the other way round the
// picture clicks would work on the previous pattern's list.
ActionResult ChoosePattern(Session& s, int pattern) {
  if (pattern < 1 || pattern > PatternCount) return {};
  s.Pattern = pattern;
  ActionResult result = WithSpawnOff(s);
  result.marks = Unselect(s);
  result.selection = true;
  result.view = ViewRedraw::Full | RedrawStep::EnemyPictures;
  return Finish(s, result);
}

// The order of the tests decides who takes the press: a spawn marker or stray item lying over the
// strip comes before the strip, then the edit mode, the paint mode and Shift, and what is left
// begins a gesture on the pattern.
ActionResult PressView(Session& s, MouseButton button, double x, double y, double w, double h, bool shift) {
  // Only left, right and middle have rules; the other buttons do nothing.
  if (button == MouseButton::Other) return {};
  // The side-panel strip switches the graphics edit mode, but for a spawn
  // marker loaded over it, which takes the press so that it can be brought back.
  const int marker = s.Level.SpawnMode && !s.Graphics.EditMode && IsSidePanelPress(x, w)
                         ? SpawnMarkerAt(s.Doc.Game, s.Pattern, ToViewPoint(x, y, w, h))
                         : 0;
  // SpawnMarkerAt answers with an address, and 0 means that no marker is there.
  const bool onMarker = marker != 0;
  if (onMarker) {
    // As the move there chose it, also when no move came first.
    s.Level.SpawnHover = true;
    s.Level.HoverSpawnAddress = marker;
  }
  // So does a bomb or platform loaded out of range over it.
  const bool onStray = !onMarker && !s.Graphics.EditMode && !s.Paint.On && IsSidePanelPress(x, w) &&
                       StrayItemAt(s.Doc.Game, s.Level, s.Pattern, x, y, w, h).kind != ItemKind::None;
  if (IsSidePanelPress(x, w) && !onMarker && !onStray)
    return s.Graphics.EditMode ? LeaveGraphicsMode(s) : EnterGraphicsMode(s);
  // What is left here lies outside the strip, under the graphics panel, so it must not reach the
  // pattern below.
  if (s.Graphics.EditMode) return {};
  if (s.Paint.On) return PressPaint(s, button, x, y, w, h);
  // Shift+click changes the selection only, so it opens no step.
  if (shift && button == MouseButton::Left) {
    (void)ShiftPressMainView(s.Doc.Game, s.Level, s.Pattern, x, y, w, h);
    return Selected(s);
  }
  // The gesture is one step, from this press to the release.
  s.Doc.BeginStep({}, {0, s.Pattern, 0});
  // The press can already change the game, a turned platform for one, so the step is opened before
  // it.
  const EditResult edit = PressMainView(s.Doc.Game, s.Level, s.Pattern, button, x, y, w, h);
  // Which action the press began is known only from its result, so the step opens without a label
  // and gets it here.
  s.Doc.Relabel(ActionLabel(edit.action, edit.item));
  ActionResult result;
  result.view = edit.redraw;
  result = Finish(s, result);
  result.note = edit.refusal.data();
  return result;
}

// The status text is settled in rising order: the hover text, then the held item, then a refusal,
// then the band's count. Each later one overwrites the earlier, so a new kind of text must be put
// at its proper rank.
ActionResult MoveView(Session& s, double x, double y, double w, double h) {
  if (s.Paint.On) return MovePaint(s, x, y, w, h);
  const EditResult edit = MoveMainView(s.Doc.Game, s.Level, s.Pattern, x, y, w, h);
  ActionResult result;
  result.view = edit.redraw;
  // The band's rectangle follows the pointer, so it is redrawn at each move.
  result.marks = s.Level.Band;
  result.status = edit.HoverText ? ActionResult::Status::Pointer : ActionResult::Status::Clear;
  result.text = edit.text;
  // While a drag holds an item, the status bar follows its place.
  if (const LevelItem held = DraggedItem(s.Doc.Game, s.Level, s.Pattern); held.kind != ItemKind::None) {
    result.status = ActionResult::Status::Selection;
    result.text = ItemText(s.Doc.Game, s.Pattern, held);
    // The item stopped short of the pointer: it stays, and the text says why.
    // A group's drag says instead which item stops it (below).
    if (const char* why = s.Level.GroupDrag ? nullptr : s.Level.RefusedWhy) {
      // The reason is appended at the end of the item's text. With 20 characters there, it may use
      // size - 20 bytes including the terminator, and a longer reason is cut.
      const size_t n = std::strlen(result.text.data());
      std::snprintf(result.text.data() + n, result.text.size() - n, "; %s", why);
    }
  }
  if (edit.refusal[0]) result.text = edit.refusal;
  // While a band is drawn, what it would select.
  if (s.Level.Band) {
    const int n = ItemsTouching(s.Doc.Game, s.Level, s.Pattern, BandBox(s.Level)).Count();
    result.status = ActionResult::Status::Selection;
    // One item reads "1 item in the band"; none reads "0 items in the band".
    std::snprintf(result.text.data(), result.text.size(), "%d item%s in the band", n, n == 1 ? "" : "s");
  }
  return Finish(s, result);
}

// All that the result needs is read from the level first, since ReleaseMainView then lets the
// gesture go. A paint stroke has its own release and is handed over before any of this.
ActionResult ReleaseView(Session& s, const Confirm& confirm) {
  if (s.Paint.Stroking) return ReleasePaint(s, confirm);
  // Kept from before EndBand, so that the rectangle is wiped below even if the band selected
  // nothing.
  const bool band = s.Level.Band;
  const bool banded = EndBand(s.Doc.Game, s.Level, s.Pattern);
  const bool click = SelectPressed(s.Level);
  // A drag that ends short of the pointer says why, as a key does.
  const LevelItem held = DraggedItem(s.Doc.Game, s.Level, s.Pattern);
  std::string refused;
  // A plain click dragged nothing, and a group's drag has no single item to name, so neither gives
  // a reason here.
  if (!click && held.kind != ItemKind::None && !s.Level.GroupDrag && s.Level.RefusedWhy)
    refused = ItemName(held) + " cannot " + s.Level.RefusedVerb + ": " + s.Level.RefusedWhy;
  ReleaseMainView(s.Level);
  // Also reached after a Shift+press, which opened no step.
  s.Doc.EndStep();
  // A click's press may have changed the item (a first end caught), so the
  // selection's box and text are those after it. A drag's redraws have
  // already moved the frame; a band's goes.
  ActionResult result = click || banded ? Selected(s) : ActionResult{};
  result.marks |= band;
  result.note = refused;
  return result;
}

// An open step means that a mouse gesture is under way, and a key must not mix its edit into it.
// Otherwise the key's step opens and closes within this call.
ActionResult PressKey(Session& s, ViewKey key) {
  if (s.Graphics.EditMode || s.Paint.On || s.Doc.StepOpen()) return {};
  s.Doc.BeginStep({}, {0, s.Pattern, 0});
  const EditResult edit = KeyMainView(s.Doc.Game, s.Level, s.Pattern, key);
  s.Doc.Relabel(ActionLabel(edit.action, edit.item));
  s.Doc.EndStep();
  ActionResult result;
  result.view = edit.redraw;
  // The text is taken after the edit, so it tells the item's new place. Passing the result in
  // keeps its redraw flags.
  result = Finish(s, Selected(s, result));
  result.note = edit.refusal.data();
  return result;
}

// ChoosePattern clears the selection and switches the spawn display off, so it has to run before
// the item is selected.
ActionResult SelectItem(Session& s, int pattern, const LevelItem& item) {
  if (s.Graphics.EditMode) return {};
  ActionResult result = ChoosePattern(s, pattern);
  if (item.kind == ItemKind::SpawnPoint) {
    // This call toggles. It turns the display on because ChoosePattern has just turned it off, and
    // its caption replaces the one for off.
    result.spawnCaption = fuzelon::SwitchSpawnDisplay(s.Level);
    result.view |= ViewRedraw::Full | RedrawStep::EnemyPictures;
  }
  SelectOnly(s.Level, item);
  return Finish(s, Selected(s, result));
}

// Whatever cannot take the value returns before a step is opened. Several selected items and a
// single one go separate ways, as the first share one step and one label.
ActionResult TypeItemValue(Session& s, ItemField field, int value) {
  if (s.Graphics.EditMode || s.Doc.StepOpen()) return {};
  if (const ItemSet items = SelectedItems(s.Doc.Game, s.Level, s.Pattern); items.Count() > 1) {
    if (!SharedField(items, field)) return {};
    s.Doc.BeginStep({}, {0, s.Pattern, 0});
    const ValueResult typed = SetItemsValue(s.Doc.Game, s.Pattern, items, field, value);
    // The four position fields count as a move: a Column typed for 5 items is labelled "Move 5
    // Items", any other field "Change 5 Items".
    const bool move = field == ItemField::Column || field == ItemField::Row || field == ItemField::X ||
                      field == ItemField::Y;
    s.Doc.Relabel((move ? "Move " : "Change ") + std::to_string(items.Count()) + " Items");
    s.Doc.EndStep();
    ActionResult result;
    if (typed.changed)
      items.ForEach([&](const LevelItem& item) {
        // Each item adds the redraw of its kind. Two bombs ask for Overlay alone; a bomb with a
        // platform asks for Overlay and Full.
        result.view |= item.kind == ItemKind::Bomb         ? ViewRedraw::Overlay
                       : item.kind == ItemKind::SpawnPoint ? ViewRedraw::SpawnOverlay
                                                           : ViewRedraw::Full;
      });
    result = Finish(s, Selected(s, result));
    result.note = typed.refusal;
    return result;
  }
  const LevelItem item = s.Level.Selected;
  if (!ItemExists(s.Doc.Game, s.Level, s.Pattern, item)) return {};
  // The row says whether this kind of item has the field, and names the action for the step's
  // label.
  const FieldRow* row = FindField(item.kind, field);
  if (!row) return {};
  s.Doc.BeginStep({}, {0, s.Pattern, 0});
  const ValueResult typed = SetItemValue(s.Doc.Game, s.Pattern, item, field, value);
  s.Doc.Relabel(ActionLabel(row->action, item.number));
  s.Doc.EndStep();
  ActionResult result;
  if (typed.changed)
    result.view = item.kind == ItemKind::Bomb         ? ViewRedraw::Overlay
                  : item.kind == ItemKind::SpawnPoint ? ViewRedraw::SpawnOverlay
                                                      : ViewRedraw::Full;
  // Run after a refusal too, so the text shows the value the item really has while the note tells
  // the reason.
  result = Finish(s, Selected(s, result));
  result.note = typed.refusal;
  return result;
}

// Opens no step: the grid is a setting of the session, not of the game.
ActionResult SwitchGrid(Session& s) {
  s.Grid = !s.Grid;
  ActionResult result;
  result.marks = true;
  return result;
}

// Refused during a stroke, whose release still has to reach ReleaseView.
ActionResult EnterGraphicsMode(Session& s) {
  if (s.Paint.Stroking) return {};
  s.Paint.On = false;  // the two modes share the view
  ActionResult result;
  result.graphics = fuzelon::EnterEditMode(s.Graphics);
  result.editMode = true;
  return result;
}

// The paint mode that entering switched off is not switched on again.
ActionResult LeaveGraphicsMode(Session& s) {
  fuzelon::LeaveEditMode(s.Graphics);
  ActionResult result = WithSpawnOff(s);
  result.editMode = true;
  result.view = RedrawStep::Thumbnails;
  return result;
}

// The model tells through `changed` whether the enemy took a new kind. If it did, Finish refreshes
// the list that the next click steps on from.
ActionResult ClickEnemy(Session& s, int k) {
  bool changed = false;
  s.Doc.Change(Numbered("Change Enemy", k), {0, s.Pattern, 0},
               [&] { changed = ClickEnemyPicture(s.Doc.Game, s.Level, s.Pattern, k); });
  ActionResult result;
  if (changed) result.view = RedrawStep::EnemyPictures;
  return Finish(s, result);
}

// The selection is dropped in both directions, so no spawn point stays selected once its marker is
// hidden.
ActionResult SwitchSpawnDisplay(Session& s) {
  ActionResult result;
  result.marks = Unselect(s);
  result.spawnCaption = fuzelon::SwitchSpawnDisplay(s.Level);
  result.view = ViewRedraw::Full | RedrawStep::EnemyPictures;
  return Finish(s, result);
}

ActionResult SpawnDisplayOff(Session& s) { return WithSpawnOff(s); }

ActionResult RestoreLevel(Session& s) {
  ActionResult result = WithSpawnOff(s);
  s.Doc.Change("Restore Level", {0, s.Pattern, 0}, [&] { fuzelon::RestoreLevel(s.Doc.Game, s.Pattern); });
  result.view = ViewRedraw::Full | RedrawStep::EnemyPictures;
  return Finish(s, result);
}

// The step has no place, as it concerns all the screens, so undoing it leaves the shown one where
// it is.
ActionResult RestoreScreens(Session& s) {
  ActionResult result = WithSpawnOff(s);
  s.Doc.Change("Restore Screens", {}, [&] { fuzelon::RestoreScreens(s.Doc.Game); });
  result.view = ViewRedraw::Full | RedrawStep::Thumbnails | RedrawStep::EnemyPictures;
  return Finish(s, result);
}

// An import as one step; `import` is given whether it may blank screens.
template <typename Import>
ActionResult Imported(Session& s, int screen, const Confirm& confirm, Import&& import) {
  ActionResult result = WithSpawnOff(s);
  bool declined = false;
  const MayTakeRoom ask = [&](int x, int z) {
    // Without a `confirm` function the answer is no, so such an import never blanks another
    // screen.
    declined = !(confirm && confirm(TakeRoomQuestion(screen, x, z)));
    return !declined;
  };
  s.Doc.Change(Numbered("Import Screen", screen), {screen, 0, 0}, [&] { result.report = import(ask); });
  // Overrides whatever the import reported, so that a no is told apart from a real failure.
  if (declined) result.report.outcome = Outcome::Cancelled;
  // A refused import changed nothing, so nothing is redrawn.
  if (result.report.Ok()) result.view = RedrawStep::Thumbnails;
  return result;
}

ActionResult ImportScreenFile(Session& s, int screen, const std::string& path, const Confirm& confirm) {
  return Imported(s, screen, confirm,
                  [&](const MayTakeRoom& ask) { return fuzelon::ImportScreenFile(s.Doc.Game, screen, path, ask); });
}

ActionResult ImportScreen(Session& s, int screen, std::span<const uint8_t> bytes, const std::string& name,
                          const Confirm& confirm) {
  return Imported(s, screen, confirm,
                  [&](const MayTakeRoom& ask) { return ImportScreenBytes(s.Doc.Game, screen, bytes, name, ask); });
}

ActionResult PressPixelEditor(Session& s, PixelEditorId id, MouseButton button, int x, int y) {
  if (button == MouseButton::Other) return {};
  // The font's position is stored only for an editor that follows it, so undo scrolls back to the
  // characters painted. Other editors store 0, which leaves the font alone.
  s.Doc.BeginStep(PressLabel(id, button, s.Graphics.Tool), {0, 0, FollowsFontWindow(id) ? s.Graphics.FontWindow : 0});
  ActionResult result;
  result.graphics = PixelEditorMouseDown(s.Graphics, s.Doc.Game.WorkImage, id, button, x, y);
  return result;
}

ActionResult MovePixelEditor(Session& s, PixelEditorId id, int x, int y) {
  ActionResult result;
  result.graphics = PixelEditorMouseMove(s.Graphics, s.Doc.Game.WorkImage, id, x, y);
  return result;
}

// The press and the moves have already returned their redraws, so only the stroke and its step are
// left to end.
ActionResult ReleasePixelEditor(Session& s) {
  PixelEditorMouseUp(s.Graphics);
  s.Doc.EndStep();
  return {};
}

// Changes only the picker's choice, never the game, so no step is opened.
ActionResult PickColour(Session& s, MouseButton button, int x, int y) {
  ActionResult result;
  if (button != MouseButton::Other) result.graphics = fuzelon::PickColour(s.Graphics, x, y);
  return result;
}

ActionResult ScrollFont(Session& s, int position) {
  ActionResult result;
  result.graphics = fuzelon::ScrollFont(s.Graphics, position);
  result.fontWindow = true;
  return result;
}

ActionResult WipePixels(Session& s) {
  ActionResult result;
  s.Doc.Change("Wipe Pixels", {}, [&] { result.graphics = fuzelon::WipePixels(s.Doc.Game.WorkImage); });
  return result;
}

ActionResult WipeFont(Session& s) {
  ActionResult result;
  // The window shown now goes into the step, so undo brings the user back to this part of the
  // font.
  s.Doc.Change("Wipe Font", {0, 0, s.Graphics.FontWindow},
               [&] { result.graphics = fuzelon::WipeFont(s.Graphics, s.Doc.Game.WorkImage); });
  return result;
}

ActionResult ChangeHighScoreName(Session& s, int k, const Ask& ask) {
  // The qualifier picks the model's function. Without it the name would mean this action, whose
  // parameters do not fit the pointer.
  return ChangeText(s, "Change High Score Name", k, fuzelon::ChangeHighScoreName, ask);
}

ActionResult ChangeHighScore(Session& s, int k, const Ask& ask) {
  return ChangeText(s, "Change High Score", k, fuzelon::ChangeHighScore, ask);
}

ActionResult ChangeMessage(Session& s, int k, const Ask& ask) {
  return ChangeText(s, "Change Message", k, fuzelon::ChangeMessage, ask);
}

// The document steps back first, and ShowStep then draws from the changed game. With nothing to
// undo it gets null and returns an empty result.
ActionResult Undo(Session& s) { return ShowStep(s, s.Doc.Undo()); }

ActionResult Redo(Session& s) { return ShowStep(s, s.Doc.Redo()); }

}  // namespace fuzelon::actions
