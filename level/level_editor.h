// SPDX-License-Identifier: GPL-3.0-or-later
// The main view as the level editing surface: the editing state and the
// press, move and release rules for bombs, platforms and (while the spawn
// display is on) spawn points. The actions (actions/actions.h) pass the
// pointer in view pixels with the view's client size, own the step around
// each gesture and hand the result to whoever shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "image/game_image.h"
#include "level/main_view.h"
#include "level/pointer.h"
#include "level/zones.h"

namespace fuzelon {

// A status bar text made without allocating, as every pointer move makes one.
using StatusText = std::array<char, 96>;

// A bomb, platform or spawn point of the pattern shown, numbered from 1.
enum class ItemKind : uint8_t { None, Bomb, Platform, SpawnPoint };
struct LevelItem {
  ItemKind kind = ItemKind::None;
  int number = 0;
  friend bool operator==(const LevelItem&, const LevelItem&) = default;
};
// A press that selects nothing when released: a drag, another button, or no press.
inline constexpr LevelItem NoPress{ItemKind::None, -1};

// Items of the pattern shown selected together, a bit each by number:
// bombs 1..24, platforms 1..8, spawn points 1..7. Fixed size, so a drag of
// the whole selection allocates nothing.
struct ItemSet {
  uint32_t bombs = 0;
  uint8_t platforms = 0;
  uint8_t spawnPoints = 0;

  bool Has(const LevelItem& item) const;
  void Add(const LevelItem& item);
  void Remove(const LevelItem& item);
  int Count() const;
  bool Empty() const { return Count() == 0; }
  // The first member in Tab's order (bombs, platforms, spawn points); none when empty.
  LevelItem First() const;
  // Every member, bombs first, each kind by number.
  template <typename F>
  void ForEach(F&& f) const {
    for (int n = 1; n <= 32; ++n)
      if (bombs >> (n - 1) & 1) f(LevelItem{ItemKind::Bomb, n});
    for (int n = 1; n <= 8; ++n)
      if (platforms >> (n - 1) & 1) f(LevelItem{ItemKind::Platform, n});
    for (int n = 1; n <= 8; ++n)
      if (spawnPoints >> (n - 1) & 1) f(LevelItem{ItemKind::SpawnPoint, n});
  }
  friend bool operator==(const ItemSet&, const ItemSet&) = default;
};

// One a session (actions/session.h); all off at start-up.
struct LevelEditor {
  bool BombDrag = false;
  int DragBombIndex = 0;  // index in BombTable, 0..287
  bool PlatformMove = false;
  int DragPlatformIndex = 0;  // index in PlatformTable of the grabbed entry's position byte
  bool PlatformResize = false;
  int ResizePlatformIndex = 0;
  double LastGridX = 0;  // platform grid point remembered between move steps
  double LastGridY = 0;

  bool SpawnMode = false;
  bool SpawnHover = false;
  int HoverSpawnAddress = 0;  // Spectrum address of the hovered spawn entry
  bool SpawnDrag = false;
  double LastSpawnX = 0;
  double LastSpawnY = 0;

  // Set by ShowEnemyKinds for the pattern it showed.
  int CurrentEnemyCount = 0;
  int CurrentEnemyListAddress = 0;

  // The keyboard's item (level/selection.h), and what a left press took
  // hold of: a release without movement selects it.
  LevelItem Selected;
  LevelItem Pressed = NoPress;
  double PressX = 0, PressY = 0;  // the press, in screen pixels

  // Several items at once (level/selection.h): the selection is Group when
  // it holds Selected and more, else Selected alone.
  ItemSet Group;
  // A rubber band from the press to (BandX, BandY), screen pixels; a Shift
  // band adds to the selection instead of replacing it.
  bool Band = false;
  bool BandAdds = false;
  double BandX = 0, BandY = 0;
  // A drag of the whole selection, held by GroupGrip: the grid steps each
  // kind has moved since the press (by ItemKind; spawn points in pixels).
  bool GroupDrag = false;
  LevelItem GroupGrip;
  std::array<int, 4> GroupDx{}, GroupDy{};
  // Why the held item stopped short of the pointer ("it would leave the
  // area") and what it could not do ("move", "grow", "shrink"), as the keys
  // say it; null while it follows. Said during the drag and at its release.
  const char* RefusedWhy = nullptr;
  const char* RefusedVerb = "move";
  // The platform a right press could not turn: over it, the pointer text
  // says why until the pointer leaves it.
  int RefusedTurn = 0;
};

// Why a drag step of a platform went nowhere; null why when it went.
struct StepRefusal {
  const char* verb = "move";
  const char* why = nullptr;
};

// What a press took hold of or changed, to name the step it begins.
enum class LevelAction {
  None, MoveBomb, MovePlatform, ResizePlatform, TurnPlatform, ChangePlatformTile, MoveSpawnPoint,
  MoveItems,  // several at once; the item is their count ("Move 5 Items")
};

struct EditResult {
  ViewRedraw redraw = ViewRedraw::None;  // what the window redraws after the event
  LevelAction action = LevelAction::None;
  int item = 0;  // the bomb, platform or enemy the action is on, from 1
  // A move names what lies under the pointer in Text() ("Bomb: 7"); a move
  // without HoverText clears the status text.
  bool HoverText = false;
  StatusText text{};
  // A key that changed nothing, or a move of several items that one of them
  // stops, says why ("Platform 3 cannot turn: it would leave the area");
  // empty otherwise.
  StatusText refusal{};
  std::string_view Text() const { return text.data(); }
};

// The bomb or platform a left press at (X, Y) lands on when it lies outside
// its range (as loaded from a file), else none; such an item over the
// side-panel strip takes the press there, so that it can be dragged back.
LevelItem StrayItemAt(const GameImage& game, const LevelEditor& editor, int pattern, double X, double Y, double W,
                      double H);
// A press on the main view once actions::PressView has ruled out a
// side-panel press (IsSidePanelPress in level/pointer.h), which switches the
// graphics edit mode instead.
EditResult PressMainView(GameImage& game, LevelEditor& editor, int pattern, MouseButton button, double X, double Y,
                         double W, double H);
// Shift with a left press: adds the item a press there would take to the
// selection or takes it out; on nothing, begins a band that adds.
EditResult ShiftPressMainView(const GameImage& game, LevelEditor& editor, int pattern, double X, double Y, double W,
                              double H);
// Before the release: a band that was drawn selects what it touches (added
// to the selection for a Shift band); true when it did.
bool EndBand(const GameImage& game, LevelEditor& editor, int pattern);
// FastIMG1MouseMove: every move sets the status text, the pointer text or
// none, which also ends a thumbnail's text there.
EditResult MoveMainView(GameImage& game, LevelEditor& editor, int pattern, double X, double Y, double W, double H);
// FastIMG1MouseUp, any button: every drag ends; nothing is redrawn.
void ReleaseMainView(LevelEditor& editor);
// Before that release: a left click that did not move selects what it
// pressed (nothing, when it pressed nothing); true when it was such a click.
bool SelectPressed(LevelEditor& editor);

// A platform end, as a right press would step its tile.
struct PlatformEnd {
  int index = -1;     // the entry's position byte in PlatformTable; -1 for none
  int platform = 0;   // from 1, in the pattern's list
  bool first = true;  // the first end (left or top), else the last
  int tile = 0;       // its tile now
  bool Found() const { return index >= 0; }
};
// The end a right press at X, Y of a W x H view would step (none while the
// spawn display is on, or off every end). Changes nothing.
PlatformEnd PlatformEndAt(const GameImage& game, const LevelEditor& editor, int pattern, double X, double Y, double W,
                          double H);
// Gives an end found there the tile 0..15; false when nothing changed.
bool SetEndTile(GameImage& game, const PlatformEnd& end, int tile);

// The name of a step that a press began: "Move Bomb 7", "Turn Platform 2".
std::string ActionLabel(LevelAction action, int item);

// The rules a drag step and a key share: each changes one entry in place.
bool DragBomb(BombTableBytes& table, int index, const BombGridPoint& b);  // false off the grid
StepRefusal MovePlatform(uint8_t* entry, LevelEditor& editor, double gx, double gy);
StepRefusal ResizePlatform(uint8_t* entry, double gx, double gy);
bool TurnPlatform(uint8_t* entry);  // false when it would not fit turned
void StepEndTile(uint8_t* entry, bool first);

}  // namespace fuzelon
