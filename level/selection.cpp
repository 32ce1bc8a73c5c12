// SPDX-License-Identifier: GPL-3.0-or-later
#include "level/selection.h"

#include <algorithm>
#include <bit>
#include <array>
#include <cmath>
#include <cstdio>

#include "level/group_move.h"
#include "level/item_range.h"
#include "level/level_tables.h"
#include "level/pointer.h"
#include "level/spawn_editor.h"

namespace fuzelon {

namespace {

// Turns keys on the main view into selection changes or edits of level bytes, and works out what
// the highlight, rubber band and grid show. KeyMainView hands several selected items to MoveItems;
// a single one goes through the mouse's own drag routines with a made-up pointer, and its bytes
// before and after decide whether an action or a refusal is reported. Selected is the item edited
// and Group the set around it; SelectedItems reconciles the two with what exists now, so readers
// go through it. Item numbers start at 1, table indexes at 0.
struct KeyMove {
  int dx = 0, dy = 0;
  bool far = false;     // Shift
  bool resize = false;  // Ctrl
};

// The arrows and their modifiers, by key; Tab, R, T and Escape move nothing.
KeyMove MoveOf(ViewKey key) {
  switch (key) {
    case ViewKey::Left: return {-1, 0};
    case ViewKey::Right: return {1, 0};
    case ViewKey::Up: return {0, -1};
    case ViewKey::Down: return {0, 1};
    case ViewKey::ShiftLeft: return {-1, 0, true};
    case ViewKey::ShiftRight: return {1, 0, true};
    case ViewKey::ShiftUp: return {0, -1, true};
    case ViewKey::ShiftDown: return {0, 1, true};
    case ViewKey::CtrlLeft: return {-1, 0, false, true};
    case ViewKey::CtrlRight: return {1, 0, false, true};
    case ViewKey::CtrlUp: return {0, -1, false, true};
    case ViewKey::CtrlDown: return {0, 1, false, true};
    // A zero dx and dy is how callers recognise a key that is no arrow.
    default: return {};
  }
}

// Tab's order: the spawn points while they are shown, else the bombs and
// then the platforms; round and round.
LevelItem StepSelection(const GameImage& game, const LevelEditor& editor, int pattern, bool backwards) {
  // Over spawn points stacked on one place, Tab goes round that stack.
  if (const SpawnStack stack = HoveredStack(game, editor, pattern); editor.SpawnMode && stack.count > 1) {
    // Stays -1 when the selection is not part of this stack; Tab then enters at the first number
    // and Previous at the last.
    int at = -1;
    for (int k = 0; k < stack.count; ++k)
      if (editor.Selected == LevelItem{ItemKind::SpawnPoint, stack.numbers[k]}) at = k;
    // Going back adds count - 1 instead of subtracting 1, so the remainder cannot turn negative:
    // in a stack of 3, from 0 it gives (0 + 2) % 3 = 2.
    at = at < 0 ? (backwards ? stack.count - 1 : 0) : (at + (backwards ? stack.count - 1 : 1)) % stack.count;
    return {ItemKind::SpawnPoint, stack.numbers[at]};
  }
  // With the spawn display on both kinds are the same, so the second list adds nothing to the
  // total and n1 covers every position.
  const ItemKind first = editor.SpawnMode ? ItemKind::SpawnPoint : ItemKind::Bomb;
  const ItemKind second = editor.SpawnMode ? ItemKind::SpawnPoint : ItemKind::Platform;
  const int n1 = ItemCount(game, pattern, first);
  const int total = n1 + (second == first ? 0 : ItemCount(game, pattern, second));
  // Nothing to step through clears the selection, and keeps the remainder below from dividing by
  // zero.
  if (total == 0) return {};
  int at = -1;  // position of the selection in that order
  const LevelItem& s = editor.Selected;
  // ItemExists only accepts kinds that belong to the current display, so a kind other than first
  // must be second. With n1 bombs, platform 1 stands at position n1.
  if (ItemExists(game, editor, pattern, s)) at = s.kind == first ? s.number - 1 : n1 + s.number - 1;
  if (at < 0)
    at = backwards ? total - 1 : 0;
  else
    at = (at + (backwards ? total - 1 : 1)) % total;
  return at < n1 ? LevelItem{first, at + 1} : LevelItem{second, at - n1 + 1};
}

bool IsBar(const PlatformEntry& p) { return p.o == Horizontal || p.o == Vertical; }

// A platform the mouse can take by its body: a bar with a body to hold.
bool HasBody(const PlatformEntry& p) { return IsBar(p) && p.L >= 2; }

// Edits the three bytes at e in place. Action and redraw are filled in without knowing whether the
// bytes really changed; KeyMainView takes both back when they did not.
void KeyPlatform(uint8_t* e, LevelEditor& editor, ViewKey key, EditResult& result) {
  const PlatformEntry p = DecodePlatform(e);
  const KeyMove m = MoveOf(key);
  if (key == ViewKey::Turn) {
    if (HasBody(p) && TurnPlatform(e)) result.action = LevelAction::TurnPlatform;
  } else if (key == ViewKey::FirstTile || key == ViewKey::LastTile) {
    if (!IsBar(p)) return;
    StepEndTile(e, key == ViewKey::FirstTile);
    result.action = LevelAction::ChangePlatformTile;
  } else if (m.resize) {
    // The last end dragged one grid point out or in; the first stays.
    if (p.o == Horizontal && m.dx)
      ResizePlatform(e, Clamp17(p.c + p.L + m.dx), 0);
    else if (p.o == Vertical && m.dy)
      ResizePlatform(e, 0, Clamp17(p.r + p.L - 1 + m.dy));
    else
      return;
    result.action = LevelAction::ResizePlatform;
  } else if (m.dx || m.dy) {
    // Returning with the bytes untouched makes KeyMainView report a refusal.
    if (!HasBody(p)) return;
    // Held at its grid point and dragged to the next one. A horizontal
    // platform's row follows the pointer's row, which lies inside the cell.
    editor.LastGridX = p.c;
    editor.LastGridY = p.r;
    // For a platform in row 5 moved down, a vertical one gets 6 and a horizontal one 6.5, the
    // middle of the cell.
    const double gy = p.o == Vertical ? p.r + m.dy : p.r + m.dy + 0.5;
    MovePlatform(e, editor, Clamp17(p.c + m.dx), Clamp17(gy));
    result.action = LevelAction::MovePlatform;
  } else {
    return;
  }
  result.redraw = ViewRedraw::Full;
}

// Replays a one-step mouse drag on the spawn point at address. Ctrl with an arrow does nothing
// here, since a spawn point has no length.
void KeySpawnPoint(GameImage& game, LevelEditor& editor, int address, ViewKey key, EditResult& result) {
  const KeyMove m = MoveOf(key);
  if (m.resize || (!m.dx && !m.dy)) return;
  const int step = m.far ? 8 : 1;
  // The pointer held in the middle of the marker's first pixel and moved.
  const double x = Peek(game.WorkImage, address) + 0.5, y = Peek(game.WorkImage, address + 1) + 0.5;
  // DragSpawnStep writes to the hovered address and skips an axis whose pointer equals the last
  // one, so all three fields must be set first. From x 98 a step right goes from 98.5 to 99.5,
  // which is cut to 99, and y stays untouched. A Shift step that would pass the limit is dropped
  // whole: from x 190 it asks for 198.5 and nothing is written.
  editor.HoverSpawnAddress = address;
  editor.LastSpawnX = x;
  editor.LastSpawnY = y;
  result.redraw = DragSpawnStep(game, editor, {x + m.dx * step, y + m.dy * step});
  result.action = LevelAction::MoveSpawnPoint;
}

// The bytes a key may change: a bomb's, a platform's three, a spawn point's two.
std::array<uint8_t, 3> ItemBytesOf(const GameImage& game, int pattern, const LevelItem& item) {
  // The item must exist: a number of 0 would index before its list.
  const int i = item.number - 1;
  switch (item.kind) {
    case ItemKind::Bomb: return {game.BombTable[BombSlot(pattern) + i], 0, 0};
    case ItemKind::Platform: {
      const uint8_t* e = &game.PlatformTable[PlatformSlot(pattern) + 3 * i];
      return {e[0], e[1], e[2]};
    }
    case ItemKind::SpawnPoint: {
      // Spawn points live in WorkImage itself, not in an edit table as bombs and platforms do.
      const int a = SpawnListAddresses[pattern] + 2 * i;
      return {Peek(game.WorkImage, a), Peek(game.WorkImage, a + 1), 0};
    }
    case ItemKind::None: break;
  }
  return {};
}

// Compares all three bytes; the places a kind does not use are 0 on both sides and never count as
// a change.
bool ItemChanged(const std::array<uint8_t, 3>& before, const std::array<uint8_t, 3>& after) { return before != after; }

// Why a key that edits changed nothing, naming the item.
void SayWhyNot(const GameImage& game, int pattern, const LevelItem& item, ViewKey key, StatusText& out) {
  const KeyMove m = MoveOf(key);
  const bool tile = key == ViewKey::FirstTile || key == ViewKey::LastTile;
  // Leaves the text empty, so a key that was never meant to edit raises no refusal.
  if (key != ViewKey::Turn && !tile && !m.dx && !m.dy) return;  // not an edit key
  const char* kind = item.kind == ItemKind::Bomb ? "Bomb" : item.kind == ItemKind::Platform ? "Platform" : "Spawn point";
  const char* why = nullptr;
  // Keys that only make sense for platforms are answered first, so the bomb and spawn point
  // branches below deal with plain moves alone.
  if (item.kind != ItemKind::Platform && (key == ViewKey::Turn || tile || m.resize)) {
    why = key == ViewKey::Turn ? "cannot turn: only platforms turn"
          : tile               ? "has no end tiles: only platforms have them"
                               : "has no length: only platforms are lengthened";
  } else if (item.kind == ItemKind::Platform) {
    const PlatformEntry p = DecodePlatform(&game.PlatformTable[PlatformSlot(pattern) + 3 * (item.number - 1)]);
    if (key == ViewKey::Turn) {
      why = "cannot turn: it would leave the area";
    } else if (m.resize) {
      // Ctrl resizes only along the platform's own direction; an arrow across it gets a hint
      // naming the right keys.
      const bool along = p.o == Vertical ? m.dy != 0 : m.dx != 0;
      // Right and Down lengthen, Left and Up shorten. A horizontal platform of length 15 with
      // Ctrl+Right therefore reads "cannot grow: 15 is the longest".
      const bool longer = m.dx > 0 || m.dy > 0;
      why = !along ? (p.o == Vertical ? "is vertical: Ctrl+Up and Ctrl+Down resize it"
                                      : "is horizontal: Ctrl+Left and Ctrl+Right resize it")
            : longer ? (p.L >= 15 ? "cannot grow: 15 is the longest" : "cannot grow: it would leave the area")
                     : "cannot shrink: 2 is the shortest";
    } else {
      why = "cannot move: it would leave the area";
    }
  } else if (item.kind == ItemKind::Bomb) {
    why = "cannot move: the bomb grid ends there";
  } else {
    why = "cannot move: it would leave the play area";
  }
  // Every branch above has set why by now. The text is cut to the buffer if it is too long, and
  // stays terminated.
  std::snprintf(out.data(), out.size(), "%s %d %s", kind, item.number, why);
}

}  // namespace

// The pattern must be valid already, because EnemyCounts is indexed without a check; ItemExists
// and MemberExists test it first for that reason. A kind of None counts 0, so no number of it can
// exist.
int ItemCount(const GameImage& game, int pattern, ItemKind kind) {
  switch (kind) {
    case ItemKind::Bomb: return BombsPerPattern;
    case ItemKind::Platform: return PlatformCount(game.PlatformTable, pattern);
    case ItemKind::SpawnPoint: return EnemyCounts[pattern];
    case ItemKind::None: break;
  }
  return 0;
}

bool ItemExists(const GameImage& game, const LevelEditor& editor, int pattern, const LevelItem& item) {
  if (!ValidPattern(pattern) || item.kind == ItemKind::None) return false;
  // Spawn points exist only while their display is on, and bombs and platforms only while it is
  // off. MemberExists is looser and lets bombs and platforms through in both.
  if ((item.kind == ItemKind::SpawnPoint) != editor.SpawnMode) return false;
  return item.number >= 1 && item.number <= ItemCount(game, pattern, item.kind);
}

// The selection keys are dealt with first and return an empty result, as they change no level
// bytes. An edit key then tries the group, the way back into range and the normal step in that
// order, and the first that applies ends the key.
EditResult KeyMainView(GameImage& game, LevelEditor& editor, int pattern, ViewKey key) {
  EditResult result;
  if (!ValidPattern(pattern)) return result;
  if (key == ViewKey::Clear) {
    SelectOnly(editor, {});
    return result;
  }
  if (key == ViewKey::Next || key == ViewKey::Previous) {
    SelectOnly(editor, StepSelection(game, editor, pattern, key == ViewKey::Previous));
    return result;
  }
  if (key == ViewKey::SelectAll) {
    SelectAll(game, editor, pattern);
    return result;
  }
  // An arrow moves every selected item; the other keys edit Selected alone.
  if (const ItemSet items = SelectedItems(game, editor, pattern); items.Count() > 1) {
    // Ctrl with an arrow is left out, so with several items selected it falls through and resizes
    // Selected alone.
    if (const KeyMove m = MoveOf(key); (m.dx || m.dy) && !m.resize) {
      const GroupMove move = MoveItems(game, editor, pattern, items, KeySteps(m.dx, m.dy, m.far));
      result.redraw = move.redraw;
      result.refusal = move.refusal;
      if (move.moved) {
        result.action = LevelAction::MoveItems;
        // For a group step this holds how many items are selected, not an item number.
        result.item = items.Count();
      }
      // Returns even when nothing moved, so the group's refusal is passed on and Selected is not
      // moved by itself.
      return result;
    }
  }
  const LevelItem item = editor.Selected;
  if (!ItemExists(game, editor, pattern, item)) return result;
  // Taken before any edit, for the comparison at the end that tells a real change from a refused
  // one.
  const std::array<uint8_t, 3> before = ItemBytesOf(game, pattern, item);
  result.item = item.number;
  const int i = item.number - 1;
  // An item loaded where no move of the editor could put it: any arrow
  // brings it to the nearest place in range first, as one step.
  if (const KeyMove m = MoveOf(key); (m.dx || m.dy) && BringIntoRange(game, pattern, item)) {
    // Both tables are indexed by the numeric value of ItemKind, so their entries must follow the
    // order of that enum.
    constexpr LevelAction Moves[] = {LevelAction::None, LevelAction::MoveBomb, LevelAction::MovePlatform,
                                     LevelAction::MoveSpawnPoint};
    constexpr ViewRedraw Redraws[] = {ViewRedraw::None, ViewRedraw::Overlay, ViewRedraw::Full, ViewRedraw::SpawnOverlay};
    result.action = Moves[static_cast<int>(item.kind)];
    result.redraw = Redraws[static_cast<int>(item.kind)];
    // The key is used up by the correction; going on would move the item a further step in the
    // same action.
    return result;
  }
  switch (item.kind) {
    case ItemKind::Bomb: {
      const KeyMove m = MoveOf(key);
      // Leaving the switch with the bytes unchanged leads to SayWhyNot. Shift is not looked at, so
      // it moves a bomb one cell like a plain arrow.
      if (m.resize || (!m.dx && !m.dy)) break;
      const int index = BombSlot(pattern) + i;
      // The high four bits are the column and the low four the row. 0x35 is column 3, row 5, and
      // Right puts the pointer at (4.5, 5.5).
      const uint8_t bomb = game.BombTable[index];
      // The pointer in the middle of the neighbouring cell.
      if (DragBomb(game.BombTable, index, {(bomb >> 4) + m.dx + 0.5, (bomb & 15) + m.dy + 0.5})) {
        result.action = LevelAction::MoveBomb;
        result.redraw = ViewRedraw::Overlay;
      }
      break;
    }
    case ItemKind::Platform:
      KeyPlatform(&game.PlatformTable[PlatformSlot(pattern) + 3 * i], editor, key, result);
      break;
    case ItemKind::SpawnPoint:
      KeySpawnPoint(game, editor, SpawnListAddresses[pattern] + 2 * i, key, result);
      break;
    case ItemKind::None: break;
  }
  // The bytes have the last word: action and redraw set on the way are withdrawn and a reason is
  // given instead, so a refused key does not count as a step.
  if (!ItemChanged(before, ItemBytesOf(game, pattern, item))) {
    result.action = LevelAction::None;
    result.redraw = ViewRedraw::None;
    SayWhyNot(game, pattern, item, key, result.refusal);
  }
  return result;
}

StatusText SelectionText(const GameImage& game, const LevelEditor& editor, int pattern) {
  // The group is asked first because it may hold bombs and platforms while spawn points are shown,
  // which ItemExists would turn down.
  if (const int n = SelectedItems(game, editor, pattern).Count(); n > 1) {
    StatusText text{};
    std::snprintf(text.data(), text.size(), "%d items selected", n);
    return text;
  }
  if (!ItemExists(game, editor, pattern, editor.Selected)) return {};
  return ItemText(game, pattern, editor.Selected);
}

StatusText ItemText(const GameImage& game, int pattern, const LevelItem& s) {
  StatusText text{};
  // The order of the tests matters, since ItemCount indexes by pattern. The spawn display is not
  // asked, so a hidden spawn point can still be described.
  if (!ValidPattern(pattern) || s.number < 1 || s.number > ItemCount(game, pattern, s.kind)) return text;
  const int i = s.number - 1;
  switch (s.kind) {
    case ItemKind::Bomb: {
      const uint8_t bomb = game.BombTable[BombSlot(pattern) + i];
      std::snprintf(text.data(), text.size(), "Bomb %d: column %d, row %d", s.number, bomb >> 4, bomb & 15);
      break;
    }
    case ItemKind::Platform: {
      const PlatformEntry p = DecodePlatform(&game.PlatformTable[PlatformSlot(pattern) + 3 * i]);
      std::snprintf(text.data(), text.size(), "Platform %d: column %d, row %d, length %d", s.number, p.c, p.r, p.L);
      break;
    }
    case ItemKind::SpawnPoint: {
      const int a = SpawnListAddresses[pattern] + 2 * i;
      std::snprintf(text.data(), text.size(), "Spawn point %d: x %d, y %d", s.number, Peek(game.WorkImage, a),
                    Peek(game.WorkImage, a + 1));
      break;
    }
    case ItemKind::None: break;
  }
  return text;
}

// Turns the address or table index a drag keeps back into an item number. Each is checked against
// the pattern given, so one that belongs to another pattern yields none.
LevelItem DraggedItem(const GameImage& game, const LevelEditor& editor, int pattern) {
  if (!ValidPattern(pattern)) return {};
  if (editor.GroupDrag) return editor.GroupGrip;
  if (editor.SpawnDrag) {
    const int offset = editor.HoverSpawnAddress - SpawnListAddresses[pattern];
    // Entries are two bytes, so offset 2 is spawn point 2, while an odd offset is no start of an
    // entry.
    if (offset >= 0 && offset % 2 == 0 && offset / 2 < EnemyCounts[pattern]) return {ItemKind::SpawnPoint, offset / 2 + 1};
    return {};
  }
  if (editor.BombDrag) {
    const int i = editor.DragBombIndex - BombSlot(pattern);
    if (i >= 0 && i < BombsPerPattern) return {ItemKind::Bomb, i + 1};
  }
  if (editor.PlatformMove || editor.PlatformResize) {
    const int offset = (editor.PlatformMove ? editor.DragPlatformIndex : editor.ResizePlatformIndex) - PlatformSlot(pattern);
    // Platforms take three bytes each: offset 6 is platform 3.
    if (offset >= 0 && offset % 3 == 0 && offset / 3 < PlatformCount(game.PlatformTable, pattern))
      return {ItemKind::Platform, offset / 3 + 1};
  }
  return {};
}

namespace {

// Where an item of the pattern is drawn, whatever the spawn display shows.
PixelBox BoxOf(const GameImage& game, int pattern, const LevelItem& item) {
  // No check is made here; callers pass only items that ItemExists or MemberExists has accepted.
  const int i = item.number - 1;
  switch (item.kind) {
    case ItemKind::Bomb: {
      const uint8_t bomb = game.BombTable[BombSlot(pattern) + i];
      // Bomb byte 0x35 gives the corner (72, 110). The box is 16 x 16, smaller than its 24 x 22
      // cell.
      return {24 * (bomb >> 4), 22 * (bomb & 15), 16, 16};
    }
    case ItemKind::Platform: {
      // Where the overlay draws its tiles.
      const PlatformEntry p = DecodePlatform(&game.PlatformTable[PlatformSlot(pattern) + 3 * i]);
      const PlatformPlace place = PlacePlatform(p);
      // A tile is 8 pixels wide and 6 high, so four tiles make a box of 8 x 24 standing or 32 x 6
      // lying.
      if (place.vertical) return {8 * place.column, place.line, 8, 6 * place.tiles};
      return {8 * place.column, place.line, 8 * place.tiles, 6};
    }
    case ItemKind::SpawnPoint: {
      const int a = SpawnListAddresses[pattern] + 2 * i;
      // The marker is drawn from two pixels left of the stored X: x 98 gives a box from 96 to 111.
      return {Peek(game.WorkImage, a) - 2, Peek(game.WorkImage, a + 1), 16, 16};
    }
    case ItemKind::None: break;
  }
  return {};
}

}  // namespace

PixelBox ItemBox(const GameImage& game, const LevelEditor& editor, int pattern, const LevelItem& item) {
  if (!ItemExists(game, editor, pattern, item)) return {};
  return BoxOf(game, pattern, item);
}

GridLines ViewGrid(const LevelEditor& editor) {
  // The inverse of ToPlatformGrid: a column is 8 / 0.66, about 12.12 pixels, so the lines fall
  // where the pointer changes column. The 18 columns run from 0 to 17, the upper limit of Clamp17;
  // the last of the 17 rows is at 5 + 16 * 11 = 181.
  if (editor.Selected.kind == ItemKind::Platform) return {0, 8.0 / 0.66, 18, 5, 11, 17};
  return {0, 24, 9, 0, 22, 9};
}

void DrawGrid(Bitmap32& picture, const GridLines& grid) {
  const int w = picture.Width(), h = picture.Height();
  if (w <= 0 || h <= 0) return;
  // Grid lines are in Spectrum pixels and scaled here. In a picture 512 wide, sx is 2, bomb column
  // 1 lands at 48 and the play area ends at 416.
  const double sx = w / 256.0, sy = h / 192.0;
  const int right = std::min(w, static_cast<int>(208 * sx));  // the play area only
  // Dots of black and white, two on and two off, show on any background.
  const auto dot = [](int k) -> int { return k % 4 < 2 ? static_cast<int>(k % 4) : -1; };
  for (int i = 0; i < grid.nx; ++i) {
    const int x = static_cast<int>(std::lround((grid.x0 + i * grid.dx) * sx));
    // Skips a line that scaling or rounding puts outside the area, so SetPixel is only given
    // positions inside the picture.
    if (x < 0 || x >= right) continue;
    for (int y = 0; y < h; ++y)
      if (const int d = dot(y); d >= 0) picture.SetPixel(x, y, d ? 0xFFFFFFu : 0);
  }
  for (int j = 0; j < grid.ny; ++j) {
    const int y = static_cast<int>(std::lround((grid.y0 + j * grid.dy) * sy));
    if (y < 0 || y >= h) continue;
    for (int x = 0; x < right; ++x)
      if (const int d = dot(x); d >= 0) picture.SetPixel(x, y, d ? 0xFFFFFFu : 0);
  }
}

// ---- Several items at once ----

namespace {

// Number 1 is bit 0. A number out of range gives 0, which makes Has false and Add and Remove do
// nothing, and keeps the shift within the width of the type.
uint32_t BitOf(const LevelItem& item) {
  const int limit = item.kind == ItemKind::Bomb ? 32 : 8;
  return item.number >= 1 && item.number <= limit ? uint32_t{1} << (item.number - 1) : 0;
}

}  // namespace

bool ItemSet::Has(const LevelItem& item) const {
  switch (item.kind) {
    case ItemKind::Bomb: return (bombs & BitOf(item)) != 0;
    case ItemKind::Platform: return (platforms & BitOf(item)) != 0;
    case ItemKind::SpawnPoint: return (spawnPoints & BitOf(item)) != 0;
    case ItemKind::None: break;
  }
  return false;
}

void ItemSet::Add(const LevelItem& item) {
  switch (item.kind) {
    case ItemKind::Bomb: bombs |= BitOf(item); break;
    // The bits of a platform or spawn point fit in 8, so narrowing back to uint8_t loses nothing.
    case ItemKind::Platform: platforms = static_cast<uint8_t>(platforms | BitOf(item)); break;
    case ItemKind::SpawnPoint: spawnPoints = static_cast<uint8_t>(spawnPoints | BitOf(item)); break;
    case ItemKind::None: break;
  }
}

void ItemSet::Remove(const LevelItem& item) {
  switch (item.kind) {
    // For an item out of range the inverted mask is all ones, which leaves the set as it was.
    case ItemKind::Bomb: bombs &= ~BitOf(item); break;
    case ItemKind::Platform: platforms = static_cast<uint8_t>(platforms & ~BitOf(item)); break;
    case ItemKind::SpawnPoint: spawnPoints = static_cast<uint8_t>(spawnPoints & ~BitOf(item)); break;
    case ItemKind::None: break;
  }
}

int ItemSet::Count() const { return std::popcount(bombs) + std::popcount(platforms) + std::popcount(spawnPoints); }

LevelItem ItemSet::First() const {
  LevelItem first;
  ForEach([&](const LevelItem& item) {
    // ForEach runs to its end regardless, so only the first item visited may be stored. An empty
    // set leaves the kind None.
    if (first.kind == ItemKind::None) first = item;
  });
  return first;
}

bool MemberExists(const GameImage& game, const LevelEditor& editor, int pattern, const LevelItem& item) {
  if (!ValidPattern(pattern) || item.kind == ItemKind::None) return false;
  // Bombs and platforms stay members while spawn points are shown, so one group can mix all three
  // kinds.
  if (item.kind == ItemKind::SpawnPoint && !editor.SpawnMode) return false;
  return item.number >= 1 && item.number <= ItemCount(game, pattern, item.kind);
}

ItemSet SelectedItems(const GameImage& game, const LevelEditor& editor, int pattern) {
  ItemSet items;
  // A group without Selected is left over from before something set Selected alone, and is
  // ignored.
  if (editor.Group.Has(editor.Selected) && editor.Group.Count() > 1) {
    editor.Group.ForEach([&](const LevelItem& item) {
      // Drops members that are gone, such as spawn points whose display was switched off.
      if (MemberExists(game, editor, pattern, item)) items.Add(item);
    });
    // With one member or none left the group no longer counts, and the stricter ItemExists decides
    // on Selected alone.
    if (items.Count() > 1) return items;
    items = {};
  }
  if (ItemExists(game, editor, pattern, editor.Selected)) items.Add(editor.Selected);
  return items;
}

void SelectOnly(LevelEditor& editor, const LevelItem& item) {
  editor.Selected = item;
  editor.Group = {};
  // Adding an item of kind None sets no bit, so clearing leaves the group empty.
  editor.Group.Add(item);
}

void ToggleSelected(const GameImage& game, LevelEditor& editor, int pattern, const LevelItem& item) {
  if (!MemberExists(game, editor, pattern, item)) return;
  // Starts from the live selection rather than the raw Group, so members that no longer exist are
  // not written back.
  ItemSet items = SelectedItems(game, editor, pattern);
  if (items.Has(item)) {
    items.Remove(item);
    editor.Group = items;
    // With bombs 1 and 4 selected, taking out 4 while it is Selected makes 1 Selected. Taking out
    // the last item leaves none.
    if (editor.Selected == item) editor.Selected = items.First();
    return;
  }
  items.Add(item);
  editor.Group = items;
  editor.Selected = item;
}

void SelectAll(const GameImage& game, LevelEditor& editor, int pattern) {
  ItemSet items;
  for (const ItemKind kind : {ItemKind::Bomb, ItemKind::Platform, ItemKind::SpawnPoint})
    for (int n = 1; n <= ItemCount(game, pattern, kind); ++n)
      if (MemberExists(game, editor, pattern, {kind, n})) items.Add({kind, n});
  editor.Group = items;
  // Selected stays where it is when it belongs to the new set; otherwise SelectedItems would
  // disregard the group.
  if (!items.Has(editor.Selected)) editor.Selected = items.First();
}

ItemSet ItemsTouching(const GameImage& game, const LevelEditor& editor, int pattern, const PixelBox& band) {
  ItemSet items;
  if (!ValidPattern(pattern)) return items;
  for (const ItemKind kind : {ItemKind::Bomb, ItemKind::Platform, ItemKind::SpawnPoint})
    for (int n = 1; n <= ItemCount(game, pattern, kind); ++n) {
      if (!MemberExists(game, editor, pattern, {kind, n})) continue;
      const PixelBox b = BoxOf(game, pattern, {kind, n});
      // An empty box lying inside the band would pass the overlap test below.
      if (b.Empty()) continue;
      // The band's edges are pixels it covers.
      if (b.x < band.x + band.w && band.x < b.x + b.w && b.y < band.y + band.h && band.y < b.y + b.h)
        items.Add({kind, n});
    }
  return items;
}

PixelBox BandBox(const LevelEditor& editor) {
  if (!editor.Band) return {};
  // A pointer far past the view draws the band to its edge.
  const auto x = [](double v) { return std::clamp(v, -1.0, 256.0); };
  const auto y = [](double v) { return std::clamp(v, -1.0, 192.0); };
  const auto lo = [](double a, double b) { return static_cast<int>(std::floor(std::min(a, b))); };
  const auto hi = [](double a, double b) { return static_cast<int>(std::floor(std::max(a, b))) + 1; };
  // The press and the pointer may lie in any order; lo and hi sort each axis, so dragging up or
  // left gives the same box.
  const double px = x(editor.PressX), bx = x(editor.BandX), py = y(editor.PressY), by = y(editor.BandY);
  const int x0 = lo(px, bx), y0 = lo(py, by);
  // Both end pixels count: from 10.4 to 30.7 the box starts at 10 and is 31 - 10 = 21 wide. A
  // press without movement still covers one pixel.
  return {x0, y0, hi(px, bx) - x0, hi(py, by) - y0};
}

SelectionFrames ShownSelection(const GameImage& game, const LevelEditor& editor, int pattern) {
  SelectionFrames frames;
  SelectedItems(game, editor, pattern).ForEach([&](const LevelItem& item) {
    // BoxOf and not ItemBox, as ItemBox would give no frame to bombs and platforms selected while
    // spawn points are shown.
    const PixelBox b = BoxOf(game, pattern, item);
    // Frames past the size of the array are left out instead of written beyond it.
    if (!b.Empty() && frames.count < static_cast<int>(frames.boxes.size())) frames.boxes[frames.count++] = b;
  });
  frames.band = BandBox(editor);
  return frames;
}

}  // namespace fuzelon
