// SPDX-License-Identifier: GPL-3.0-or-later
#include "level/group_move.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "level/item_range.h"
#include "level/item_values.h"
#include "level/level_tables.h"
#include "level/selection.h"
#include "level/spawn_editor.h"

namespace fuzelon {

namespace {

constexpr int BombIndex = static_cast<int>(ItemKind::Bomb);
constexpr int PlatformIndex = static_cast<int>(ItemKind::Platform);
constexpr int SpawnIndex = static_cast<int>(ItemKind::SpawnPoint);

int Sign(int v) { return (v > 0) - (v < 0); }

// What the group's move changes, kept to put back when one item refuses.
struct Saved {
  BombTableBytes bombs;
  PlatformTableBytes platforms;
  std::array<uint8_t, 2 * MaxEnemies> spawns;
};

Saved Save(const GameImage& game, int pattern) {
  Saved s{game.BombTable, game.PlatformTable, {}};
  for (int k = 0; k < 2 * EnemyCounts[pattern]; ++k) s.spawns[k] = Peek(game.WorkImage, SpawnListAddresses[pattern] + k);
  return s;
}

void Restore(GameImage& game, int pattern, const Saved& s) {
  game.BombTable = s.bombs;
  game.PlatformTable = s.platforms;
  for (int k = 0; k < 2 * EnemyCounts[pattern]; ++k) Poke(game.WorkImage, SpawnListAddresses[pattern] + k, s.spawns[k]);
}

// A bomb `dx`, `dy` cells on, as a drag to the middle of that cell puts it.
const char* StepBomb(GameImage& game, int pattern, int number, int dx, int dy) {
  const int index = BombSlot(pattern) + number - 1;
  const uint8_t b = game.BombTable[index];
  const int c = (b >> 4) + dx, r = (b & 15) + dy;
  if (c < 0 || c > 8 || r < 0 || r > 8) return "cannot move: the bomb grid ends there";
  if (!DragBomb(game.BombTable, index, {c + 0.5, r + 0.5})) return "cannot move: the bomb grid ends there";
  return nullptr;
}

// A platform one grid point at a time, each step as its key takes it: held
// at its grid point and dragged to the next one.
const char* StepPlatform(GameImage& game, LevelEditor& editor, int pattern, int number, int dx, int dy) {
  uint8_t* e = &game.PlatformTable[PlatformSlot(pattern) + 3 * (number - 1)];
  const PlatformEntry start = DecodePlatform(e);
  if ((start.o != Horizontal && start.o != Vertical) || start.L < 2) return "cannot move: it has no body to hold";
  const auto step = [&](int sx, int sy) {
    const PlatformEntry p = DecodePlatform(e);
    editor.LastGridX = p.c;
    editor.LastGridY = p.r;
    const double gy = p.o == Vertical ? p.r + sy : p.r + sy + 0.5;
    MovePlatform(e, editor, Clamp17(p.c + sx), Clamp17(gy));
    const PlatformEntry q = DecodePlatform(e);
    return q.c == p.c + sx && q.r == p.r + sy;
  };
  for (int k = 0; k < std::abs(dx); ++k)
    if (!step(Sign(dx), 0)) return "cannot move: it would leave the area";
  for (int k = 0; k < std::abs(dy); ++k)
    if (!step(0, Sign(dy))) return "cannot move: it would leave the area";
  return nullptr;
}

// A spawn point `dx`, `dy` pixels on, as a drag step with the pointer in the
// middle of that pixel.
const char* StepSpawnPoint(GameImage& game, LevelEditor& editor, int pattern, int number, int dx, int dy) {
  const int a = SpawnListAddresses[pattern] + 2 * (number - 1);
  const int x = Peek(game.WorkImage, a), y = Peek(game.WorkImage, a + 1);
  editor.HoverSpawnAddress = a;
  editor.LastSpawnX = x + 0.5;
  editor.LastSpawnY = y + 0.5;
  (void)DragSpawnStep(game, editor, {x + dx + 0.5, y + dy + 0.5});
  if (Peek(game.WorkImage, a) != x + dx || Peek(game.WorkImage, a + 1) != y + dy)
    return "cannot move: it would leave the play area";
  return nullptr;
}

}  // namespace

bool GroupSteps::Any() const {
  for (int k = 1; k < 4; ++k)
    if (dx[k] || dy[k]) return true;
  return false;
}

GroupSteps KeySteps(int dx, int dy, bool far) {
  GroupSteps s;
  for (int k = 1; k < 4; ++k) {
    const int n = k == SpawnIndex && far ? 8 : 1;
    s.dx[k] = n * dx;
    s.dy[k] = n * dy;
  }
  return s;
}

GroupSteps DragSteps(double dvx, double dvy) {
  // Past twice the screen every step count is beyond every limit anyway.
  dvx = std::clamp(dvx, -512.0, 512.0);
  dvy = std::clamp(dvy, -512.0, 512.0);
  GroupSteps s;
  s.dx[BombIndex] = static_cast<int>(RoundEven(dvx / 24.0));
  s.dy[BombIndex] = static_cast<int>(RoundEven(dvy / 22.0));
  s.dx[PlatformIndex] = static_cast<int>(RoundEven(dvx / 8.0 * 0.66));
  s.dy[PlatformIndex] = static_cast<int>(RoundEven(dvy / 11.0));
  s.dx[SpawnIndex] = static_cast<int>(RoundEven(dvx));
  s.dy[SpawnIndex] = static_cast<int>(RoundEven(dvy));
  return s;
}

GroupMove MoveItems(GameImage& game, LevelEditor& editor, int pattern, const ItemSet& items, const GroupSteps& steps) {
  GroupMove result;
  if (!ValidPattern(pattern) || items.Empty() || !steps.Any()) return result;
  const Saved before = Save(game, pattern);
  const LevelEditor held = editor;
  const char* why = nullptr;
  LevelItem stopper;
  items.ForEach([&](const LevelItem& item) {
    if (why) return;
    const int k = static_cast<int>(item.kind);
    const int dx = steps.dx[k], dy = steps.dy[k];
    if (!dx && !dy) return;
    if (item.number > ItemCount(game, pattern, item.kind)) return;
    // One loaded out of range comes back by a key of its own, not by a step
    // that would take the others along.
    if (!ItemInRange(game, pattern, item))
      why = "lies outside its range: an arrow on it alone brings it back";
    else if (item.kind == ItemKind::Bomb)
      why = StepBomb(game, pattern, item.number, dx, dy);
    else if (item.kind == ItemKind::Platform)
      why = StepPlatform(game, editor, pattern, item.number, dx, dy);
    else
      why = StepSpawnPoint(game, editor, pattern, item.number, dx, dy);
    if (why) {
      stopper = item;
      return;
    }
    result.redraw |= item.kind == ItemKind::Bomb       ? ViewRedraw::Overlay
                     : item.kind == ItemKind::Platform ? ViewRedraw::Full
                                                       : ViewRedraw::SpawnOverlay;
  });
  // The drag and key state of the single items is theirs, not the group's.
  editor.LastGridX = held.LastGridX;
  editor.LastGridY = held.LastGridY;
  editor.HoverSpawnAddress = held.HoverSpawnAddress;
  editor.LastSpawnX = held.LastSpawnX;
  editor.LastSpawnY = held.LastSpawnY;
  if (why) {
    Restore(game, pattern, before);
    result.redraw = ViewRedraw::None;
    std::snprintf(result.refusal.data(), result.refusal.size(), "%s %s", ItemName(stopper).c_str(), why);
    return result;
  }
  result.moved = result.redraw.Any();
  return result;
}

GroupMove DragGroupStep(GameImage& game, LevelEditor& editor, int pattern, const ItemSet& items, const ViewPoint& v) {
  const GroupSteps want = DragSteps(v.vx - editor.PressX, v.vy - editor.PressY);
  GroupSteps delta;
  for (int k = 1; k < 4; ++k) {
    delta.dx[k] = want.dx[k] - editor.GroupDx[k];
    delta.dy[k] = want.dy[k] - editor.GroupDy[k];
  }
  GroupMove move = MoveItems(game, editor, pattern, items, delta);
  if (!move.refusal[0] || !delta.Any()) {
    if (move.moved) {
      editor.GroupDx = want.dx;
      editor.GroupDy = want.dy;
    }
    return move;
  }
  // Along an edge: the direction that is free still follows the pointer.
  for (const bool across : {true, false}) {
    GroupSteps one = delta;
    (across ? one.dy : one.dx).fill(0);
    if (!one.Any()) continue;
    const GroupMove partial = MoveItems(game, editor, pattern, items, one);
    if (!partial.moved) continue;
    for (int k = 1; k < 4; ++k) {
      editor.GroupDx[k] += one.dx[k];
      editor.GroupDy[k] += one.dy[k];
    }
    move.moved = true;
    move.redraw = partial.redraw;
    break;  // the refusal of the other direction stays to be shown
  }
  return move;
}

}  // namespace fuzelon
