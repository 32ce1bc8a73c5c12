// SPDX-License-Identifier: GPL-3.0-or-later
#include "level/level_editor.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "level/group_move.h"
#include "level/item_range.h"
#include "level/level_tables.h"
#include "level/pointer.h"
#include "level/selection.h"
#include "level/spawn_editor.h"

namespace fuzelon {

namespace {

void SetPointerText(EditResult& result, const char* label, int number) {
  result.HoverText = true;
  std::snprintf(result.text.data(), result.text.size(), "%s%d", label, number);
}

// What a left press took hold of, to select on a release without movement.
LevelItem PressedItem(const EditResult& press, MouseButton button) {
  if (button != MouseButton::Left) return NoPress;
  switch (press.action) {
    case LevelAction::MoveBomb: return {ItemKind::Bomb, press.item};
    case LevelAction::MovePlatform:
    case LevelAction::ResizePlatform: return {ItemKind::Platform, press.item};
    case LevelAction::MoveSpawnPoint: return {ItemKind::SpawnPoint, press.item};
    default: return {};
  }
}

// A drag index must name an entry of this pattern's slot; the window never
// switches pattern mid-drag, but a stale index must not reach another slot.
bool EntryOfSlot(const PlatformTableBytes& table, int pattern, int index) {
  const int slot = PlatformSlot(pattern);
  const int offset = index - slot;
  return offset >= 0 && offset < 3 * MaxPlatforms && offset % 3 == 0 && table[index] != ListEnd;
}

// The position byte of a moved platform; a step onto the list's end marker
// is not taken.
void SetPosition(uint8_t& position, int c, int r) {
  if (!EndsPlatformList(c, r)) position = static_cast<uint8_t>(16 * c + r);
}

}  // namespace

// A bomb stays on columns and rows 0..8; a pointer just left of or above
// the screen still gives 0, since trunc goes toward zero.
bool DragBomb(BombTableBytes& table, int index, const BombGridPoint& b) {
  if (!(-1 < b.bx && b.bx < 9 && -1 < b.by && b.by < 9)) return false;
  const int value = 16 * static_cast<int>(std::trunc(b.bx)) + static_cast<int>(std::trunc(b.by));
  WriteBomb(table, index, static_cast<uint8_t>(value));
  return true;
}

// Turn only when the turned platform would still end on the screen.
bool TurnPlatform(uint8_t* e) {
  const PlatformEntry p = DecodePlatform(e);
  if (p.o == Horizontal) {
    if (p.L + p.r >= 19) return false;
    e[1] = static_cast<uint8_t>((Vertical << 4) | p.L);
  } else {
    if (p.L + p.c >= 18) return false;
    e[1] = static_cast<uint8_t>((Horizontal << 4) | p.L);
  }
  return true;
}

void StepEndTile(uint8_t* e, bool first) {
  const PlatformEntry p = DecodePlatform(e);
  e[2] = first ? static_cast<uint8_t>((((p.F + 1) & 15) << 4) | p.T) : static_cast<uint8_t>((p.F << 4) | ((p.T + 1) & 15));
}

namespace {

// The press rules for one platform; true when the press acted on it.
bool PressPlatform(uint8_t* e, int index, LevelEditor& editor, MouseButton button, bool bombGrabbed, double gx,
                   double gy, EditResult& result, bool& refusedTurn) {
  ViewRedraw& redraw = result.redraw;
  const PlatformEntry p = DecodePlatform(e);
  const PlatformZone zone = PressZone(p, gx, gy, button);
  if (zone == PlatformZone::None) return false;
  if (button == MouseButton::Left) {
    if (bombGrabbed) return false;
    if (zone == PlatformZone::Body) {
      editor.PlatformMove = true;
      editor.DragPlatformIndex = index;
      result.action = LevelAction::MovePlatform;
      return true;
    }
    // Catching the first end shortens the platform at once; the drag then
    // grows it again from that fixed end.
    if (zone == PlatformZone::FirstEnd) e[1] = static_cast<uint8_t>((p.o << 4) | 2);
    editor.PlatformResize = true;
    editor.ResizePlatformIndex = index;
    result.action = LevelAction::ResizePlatform;
    redraw = ViewRedraw::Full;
    return true;
  }
  if (button != MouseButton::Right) return false;
  if (zone == PlatformZone::Body) {
    if (!TurnPlatform(e)) {
      refusedTurn = true;
      return false;
    }
    result.action = LevelAction::TurnPlatform;
  } else {
    StepEndTile(e, zone == PlatformZone::FirstEnd);
    result.action = LevelAction::ChangePlatformTile;
  }
  redraw = ViewRedraw::Full;
  return true;
}

}  // namespace

// One step of a platform move: the column follows the rounded pointer one
// unit per event; a horizontal platform's row jumps to the pointer's row, a
// vertical one's steps like its column.
StepRefusal MovePlatform(uint8_t* e, LevelEditor& editor, double gx, double gy) {
  constexpr StepRefusal Leaves{"move", "it would leave the area"};
  const PlatformEntry p = DecodePlatform(e);
  int c = p.c, r = p.r;
  bool refused = false;
  // One grid step of v toward the pointer where the rule allows it.
  auto step = [&refused](bool allowed, int& v, int by) {
    if (allowed)
      v += by;
    else
      refused = true;
  };
  if (p.o != Vertical) {
    const double R = RoundEven(gx);
    if (R > editor.LastGridX) step(p.L + c < 17 && c != 15, c, 1);
    if (R < editor.LastGridX) step(c > 0, c, -1);
    editor.LastGridX = R;
    if (0 < gy && gy < 16)
      SetPosition(e[0], c, static_cast<int>(std::trunc(gy)));
    else
      refused = true;
    return refused ? Leaves : StepRefusal{};
  }
  const double Rx = RoundEven(gx), Ry = RoundEven(gy);
  if (Rx > editor.LastGridX) step(c < 15, c, 1);
  if (Rx < editor.LastGridX) step(c > 0, c, -1);
  if (Ry > editor.LastGridY) step(VerticalMoveLimit(p.L) + r < 16, r, 1);
  if (Ry < editor.LastGridY) step(r > 0, r, -1);
  editor.LastGridX = Rx;
  editor.LastGridY = Ry;
  SetPosition(e[0], c, r);
  return refused ? Leaves : StepRefusal{};
}

// One step of a resize: the length code follows the pointer by at most one,
// between 2 and 15, the first end staying where it is.
StepRefusal ResizePlatform(uint8_t* e, double gx, double gy) {
  const PlatformEntry p = DecodePlatform(e);
  int L = p.L;
  // The pointer's grid point along the platform, and where its last end is.
  const bool vertical = p.o == Vertical;
  const double R = RoundEven(vertical ? gy : gx);
  const int t = static_cast<int>(std::trunc(vertical ? gy : gx));
  const int first = vertical ? p.r : p.c, last = vertical ? L + p.r - 1 : L + p.c;
  StepRefusal refusal;
  if (R > last) {
    if (t <= 16 && L < 15)
      ++L;
    else
      refusal = {"grow", L >= 15 ? "15 is the longest" : "it would leave the area"};
  } else if (R < last && first < t) {
    if (L > 2)
      --L;
    else
      refusal = {"shrink", "2 is the shortest"};
  }
  e[1] = static_cast<uint8_t>((p.o << 4) | L);
  return refusal;
}

namespace {

// The bomb, else the platform, a left press at v lands on.
LevelItem BombOrPlatformAt(const GameImage& game, int pattern, const ViewPoint& v) {
  const BombGridPoint b = ToBombGrid(v);
  LevelItem bomb;
  for (int i = 0; i < BombsPerPattern; ++i)
    if (InBombZone(game.BombTable[BombSlot(pattern) + i], b.bx, b.by)) bomb = {ItemKind::Bomb, i + 1};
  if (bomb.kind != ItemKind::None) return bomb;
  const PlatformGridPoint g = ToPlatformGrid(v);
  const int count = PlatformCount(game.PlatformTable, pattern);
  for (int i = 0; i < count; ++i)
    if (PressZone(DecodePlatform(&game.PlatformTable[PlatformSlot(pattern) + 3 * i]), g.gx, g.gy,
                  MouseButton::Left) != PlatformZone::None)
      return {ItemKind::Platform, i + 1};
  return {};
}

// What a left press at v would take hold of, changing nothing in the game.
LevelItem LeftPressItem(const GameImage& game, LevelEditor& editor, int pattern, const ViewPoint& v) {
  if (editor.SpawnMode) {
    TakeSelectedOfStack(game, editor, pattern);
    const int offset = editor.HoverSpawnAddress - SpawnListAddresses[pattern];
    if (!editor.SpawnHover || offset < 0 || offset % 2 || offset / 2 >= EnemyCounts[pattern]) return {};
    return {ItemKind::SpawnPoint, offset / 2 + 1};
  }
  return BombOrPlatformAt(game, pattern, v);
}

void StartBand(LevelEditor& editor, const ViewPoint& v, bool adds) {
  editor.Band = true;
  editor.BandAdds = adds;
  editor.BandX = v.vx;
  editor.BandY = v.vy;
}

bool Holding(const LevelEditor& editor) {
  return editor.BombDrag || editor.PlatformMove || editor.PlatformResize || editor.SpawnDrag;
}

}  // namespace

EditResult PressMainView(GameImage& game, LevelEditor& editor, int pattern, MouseButton button, double X, double Y,
                         double W, double H) {
  EditResult result;
  if (!ValidPattern(pattern) || button == MouseButton::Other) return result;
  const ViewPoint v = ToViewPoint(X, Y, W, H);
  if (!Usable(v)) return result;
  editor.PressX = v.vx;
  editor.PressY = v.vy;
  editor.RefusedTurn = 0;
  editor.Band = editor.GroupDrag = false;
  if (button == MouseButton::Left) {
    // A member of several selected takes them all along.
    const LevelItem at = LeftPressItem(game, editor, pattern, v);
    if (const ItemSet items = SelectedItems(game, editor, pattern); items.Count() > 1 && items.Has(at)) {
      editor.GroupDrag = true;
      editor.GroupGrip = at;
      editor.GroupDx = editor.GroupDy = {};
      editor.Pressed = at;  // a click without moving selects it alone
      result.action = LevelAction::MoveItems;
      result.item = items.Count();
      return result;
    }
  }
  if (editor.SpawnMode) {
    TakeSelectedOfStack(game, editor, pattern);
    PressSpawn(editor, v);
    if (editor.SpawnDrag) {
      result.action = LevelAction::MoveSpawnPoint;
      result.item = (editor.HoverSpawnAddress - SpawnListAddresses[pattern]) / 2 + 1;
    }
    editor.Pressed = PressedItem(result, button);
    if (button == MouseButton::Left && !Holding(editor)) StartBand(editor, v, false);
    return result;
  }
  const BombGridPoint b = ToBombGrid(v);
  const PlatformGridPoint g = ToPlatformGrid(v);
  // Rounded as every move's point is, so the first move compares like with
  // like: a straight drag keeps the platform's column.
  editor.LastGridX = RoundEven(g.gx);
  editor.LastGridY = RoundEven(g.gy);

  // Any button grabs a bomb; where bombs overlap, the last one wins.
  bool bombGrabbed = false;
  const int bombs = BombSlot(pattern);
  for (int i = 0; i < BombsPerPattern; ++i)
    if (InBombZone(game.BombTable[bombs + i], b.bx, b.by)) {
      editor.DragBombIndex = bombs + i;
      editor.BombDrag = true;
      bombGrabbed = true;
      result.action = LevelAction::MoveBomb;
      result.item = i + 1;
    }

  // Where platforms overlap, the first in the list wins.
  if (button == MouseButton::Middle) return result;
  const int slot = PlatformSlot(pattern);
  const int count = PlatformCount(game.PlatformTable, pattern);
  bool acted = false;
  for (int i = 0; i < count; ++i) {
    const int index = slot + 3 * i;
    bool refused = false;
    acted = PressPlatform(&game.PlatformTable[index], index, editor, button, bombGrabbed, g.gx, g.gy, result, refused);
    if (acted) {
      result.item = i + 1;  // the platform names the step, before a bomb the press also took
      break;
    }
    if (refused && !editor.RefusedTurn) editor.RefusedTurn = i + 1;
  }
  // A turn refused says why, as the turn key does, unless another platform took the press.
  if (acted) editor.RefusedTurn = 0;
  if (editor.RefusedTurn)
    std::snprintf(result.refusal.data(), result.refusal.size(), "Platform %d cannot turn: it would leave the area",
                  editor.RefusedTurn);
  editor.Pressed = PressedItem(result, button);
  // A left press on nothing draws a band; released unmoved, it is a click.
  if (button == MouseButton::Left && !Holding(editor)) StartBand(editor, v, false);
  return result;
}

EditResult ShiftPressMainView(const GameImage& game, LevelEditor& editor, int pattern, double X, double Y, double W,
                              double H) {
  EditResult result;
  const ViewPoint v = ToViewPoint(X, Y, W, H);
  if (!ValidPattern(pattern) || !Usable(v)) return result;
  editor.PressX = v.vx;
  editor.PressY = v.vy;
  editor.Pressed = NoPress;
  editor.Band = editor.GroupDrag = false;
  const LevelItem at = LeftPressItem(game, editor, pattern, v);
  if (at.kind != ItemKind::None)
    ToggleSelected(game, editor, pattern, at);
  else
    StartBand(editor, v, true);
  return result;
}

bool EndBand(const GameImage& game, LevelEditor& editor, int pattern) {
  if (!editor.Band) return false;
  // Moved as far as a press must to be a drag.
  const bool moved = std::abs(editor.BandX - editor.PressX) >= 1 || std::abs(editor.BandY - editor.PressY) >= 1;
  const PixelBox band = BandBox(editor);
  editor.Band = false;
  if (!moved) return false;  // a click, which selects what it pressed: nothing
  ItemSet items = ItemsTouching(game, editor, pattern, band);
  if (editor.BandAdds) SelectedItems(game, editor, pattern).ForEach([&](const LevelItem& item) { items.Add(item); });
  editor.Group = items;
  if (!items.Has(editor.Selected)) editor.Selected = items.First();
  return true;
}

PlatformEnd PlatformEndAt(const GameImage& game, const LevelEditor& editor, int pattern, double X, double Y, double W,
                          double H) {
  const ViewPoint v = ToViewPoint(X, Y, W, H);
  if (!ValidPattern(pattern) || editor.SpawnMode || !Usable(v)) return {};
  const PlatformGridPoint g = ToPlatformGrid(v);
  const int slot = PlatformSlot(pattern);
  const int count = PlatformCount(game.PlatformTable, pattern);
  // The first in the list wins, as for a press.
  for (int i = 0; i < count; ++i) {
    const int index = slot + 3 * i;
    const PlatformEntry p = DecodePlatform(&game.PlatformTable[index]);
    const PlatformZone zone = PressZone(p, g.gx, g.gy, MouseButton::Right);
    if (zone == PlatformZone::None) continue;
    if (zone == PlatformZone::Body) return {};
    const bool first = zone == PlatformZone::FirstEnd;
    return {index, i + 1, first, first ? p.F : p.T};
  }
  return {};
}

bool SetEndTile(GameImage& game, const PlatformEnd& end, int tile) {
  if (!end.Found() || end.index < 0 || end.index + 2 >= static_cast<int>(game.PlatformTable.size()) || tile < 0 ||
      tile > 15 || game.PlatformTable[end.index] == ListEnd)
    return false;
  uint8_t& tiles = game.PlatformTable[end.index + 2];
  const uint8_t was = tiles;
  tiles = static_cast<uint8_t>(end.first ? (tile << 4) | (tiles & 15) : (tiles & 0xF0) | tile);
  return tiles != was;
}

EditResult MoveMainView(GameImage& game, LevelEditor& editor, int pattern, double X, double Y, double W, double H) {
  EditResult result;
  editor.SpawnHover = false;
  const ViewPoint v = ToViewPoint(X, Y, W, H);
  if (!ValidPattern(pattern) || !Usable(v)) return result;
  // Moving a whole screen pixel away makes the press a drag, which selects nothing.
  if (std::abs(v.vx - editor.PressX) >= 1 || std::abs(v.vy - editor.PressY) >= 1) editor.Pressed = NoPress;

  if (editor.Band) {
    editor.BandX = v.vx;
    editor.BandY = v.vy;
    return result;
  }
  if (editor.GroupDrag) {
    const GroupMove move = DragGroupStep(game, editor, pattern, SelectedItems(game, editor, pattern), v);
    result.redraw = move.redraw;
    result.refusal = move.refusal;
    return result;
  }

  if (editor.SpawnDrag) {
    // Each coordinate stops at its bound on its own: past either, say why.
    const bool inside = v.vx > 2 && v.vx < 195 && v.vy > 0 && v.vy < 167;
    editor.RefusedVerb = "move";
    editor.RefusedWhy = inside ? nullptr : "it would leave the play area";
    result.redraw = DragSpawnStep(game, editor, v);
    return result;
  }
  if (editor.SpawnMode) {
    HoverSpawnMarkers(game, editor, pattern, v, result);
    return result;
  }

  const BombGridPoint b = ToBombGrid(v);
  PlatformGridPoint g = ToPlatformGrid(v);
  g.gx = Clamp17(g.gx);
  g.gy = Clamp17(g.gy);

  const int bombs = BombSlot(pattern);
  if (!editor.BombDrag)
    for (int i = 0; i < BombsPerPattern; ++i)
      if (InBombZone(game.BombTable[bombs + i], b.bx, b.by)) SetPointerText(result, "Bomb: ", i + 1);

  // A platform's name replaces a bomb's. While resizing, only the platform
  // being resized is named, so the text follows the platform under the hand.
  const int slot = PlatformSlot(pattern);
  int hovered = 0;
  if (!editor.PlatformMove) {
    if (editor.PlatformResize) {
      const int index = editor.ResizePlatformIndex;
      if (EntryOfSlot(game.PlatformTable, pattern, index) &&
          InTextBodyZone(DecodePlatform(&game.PlatformTable[index]), g.gx, g.gy))
        SetPointerText(result, "Platform: ", (index - slot) / 3 + 1);
    } else {
      const int count = PlatformCount(game.PlatformTable, pattern);
      for (int i = 0; i < count; ++i)
        if (InTextBodyZone(DecodePlatform(&game.PlatformTable[slot + 3 * i]), g.gx, g.gy)) {
          SetPointerText(result, "Platform: ", i + 1);
          hovered = i + 1;
          break;
        }
    }
  }
  // Over a platform a right press could not turn, its text says why.
  if (editor.RefusedTurn && hovered != editor.RefusedTurn) editor.RefusedTurn = 0;
  if (editor.RefusedTurn)
    std::snprintf(result.text.data(), result.text.size(), "Platform %d cannot turn: it would leave the area",
                  editor.RefusedTurn);

  if (editor.BombDrag) {
    const bool moved = DragBomb(game.BombTable, editor.DragBombIndex, b);
    if (moved) result.redraw |= ViewRedraw::Overlay;
    editor.RefusedVerb = "move";
    editor.RefusedWhy = moved ? nullptr : "the bomb grid ends there";
  }
  // A platform follows the pointer's moves, not its place: a refusal holds
  // until a step moves it again.
  auto follow = [&editor](uint8_t* e, auto&& rule) {
    const std::array<uint8_t, 2> was{e[0], e[1]};
    const StepRefusal refusal = rule(e);
    if (refusal.why) {
      editor.RefusedVerb = refusal.verb;
      editor.RefusedWhy = refusal.why;
    } else if (was[0] != e[0] || was[1] != e[1]) {
      editor.RefusedWhy = nullptr;
    }
  };
  if (editor.PlatformMove && EntryOfSlot(game.PlatformTable, pattern, editor.DragPlatformIndex)) {
    follow(&game.PlatformTable[editor.DragPlatformIndex],
           [&](uint8_t* e) { return MovePlatform(e, editor, g.gx, g.gy); });
    result.redraw |= ViewRedraw::Full;
  }
  if (editor.PlatformResize && EntryOfSlot(game.PlatformTable, pattern, editor.ResizePlatformIndex)) {
    follow(&game.PlatformTable[editor.ResizePlatformIndex], [&](uint8_t* e) { return ResizePlatform(e, g.gx, g.gy); });
    result.redraw |= ViewRedraw::Full;
  }
  return result;
}

std::string ActionLabel(LevelAction action, int item) {
  const std::string n = std::to_string(item);
  switch (action) {
    case LevelAction::None: break;
    case LevelAction::MoveBomb: return "Move Bomb " + n;
    case LevelAction::MovePlatform: return "Move Platform " + n;
    case LevelAction::ResizePlatform: return "Resize Platform " + n;
    case LevelAction::TurnPlatform: return "Turn Platform " + n;
    case LevelAction::ChangePlatformTile: return "Change Tile of Platform " + n;
    case LevelAction::MoveSpawnPoint: return "Move Spawn Point " + n;
    case LevelAction::MoveItems: return "Move " + n + " Items";
  }
  return "Edit Level";
}

bool SelectPressed(LevelEditor& editor) {
  if (editor.Pressed == NoPress) return false;
  SelectOnly(editor, editor.Pressed);
  editor.Pressed = NoPress;
  return true;
}

void ReleaseMainView(LevelEditor& editor) {
  editor.Pressed = NoPress;
  editor.RefusedWhy = nullptr;
  editor.SpawnDrag = false;
  editor.SpawnHover = false;
  editor.BombDrag = false;
  editor.PlatformMove = false;
  editor.PlatformResize = false;
  editor.Band = false;
  editor.GroupDrag = false;
}

LevelItem StrayItemAt(const GameImage& game, const LevelEditor& editor, int pattern, double X, double Y, double W,
                      double H) {
  if (editor.SpawnMode) return {};  // the markers have their own rule
  const LevelItem at = BombOrPlatformAt(game, pattern, ToViewPoint(X, Y, W, H));
  return at.kind != ItemKind::None && !ItemInRange(game, pattern, at) ? at : LevelItem{};
}

}  // namespace fuzelon
