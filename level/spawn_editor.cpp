// SPDX-License-Identifier: GPL-3.0-or-later
#include "level/spawn_editor.h"

#include <cmath>
#include <cstdio>

#include "level/level_tables.h"

namespace fuzelon {

// Switches the spawn display, finds markers under the pointer and writes dragged positions into
// WorkImage, two bytes per enemy, X then Y. Hovering stores a marker's address in
// HoverSpawnAddress, a press starts the drag, and each step writes to that address. Where markers
// share a place the last one is held, unless TakeSelectedOfStack passes the hold to the selected
// one.
const char* SwitchSpawnDisplay(LevelEditor& editor) {
  editor.SpawnMode = !editor.SpawnMode;
  editor.SpawnDrag = false;
  editor.SpawnHover = false;
  return editor.SpawnMode ? "Spawn: ON" : "Spawn: OFF";
}

const char* SpawnDisplayOff(LevelEditor& editor) {
  editor.SpawnMode = false;
  return "Spawn: OFF";
}

namespace {

bool OnMarker(const GameImage& game, int a, const ViewPoint& v) {
  // The area that reacts is 10 x 15 pixels from the stored position, with the far edges outside: a
  // marker at x 98, y 2 answers from 98 to just under 108 and from 2 to just under 17.
  const double dx = v.vx - Peek(game.WorkImage, a), dy = v.vy - Peek(game.WorkImage, a + 1);
  return 0 <= dx && dx < 10 && 0 <= dy && dy < 15;
}

}  // namespace

int SpawnMarkerAt(const GameImage& game, int pattern, const ViewPoint& v) {
  if (!ValidPattern(pattern)) return 0;
  int hit = 0;
  for (int i = 1; i <= EnemyCounts[pattern]; ++i)
    if (const int a = SpawnListAddresses[pattern] + 2 * (i - 1); OnMarker(game, a, v)) hit = a;
  // The last hit wins, as in HoverSpawnMarkers; 0 means no marker.
  return hit;
}

SpawnStack HoveredStack(const GameImage& game, const LevelEditor& editor, int pattern) {
  SpawnStack stack;
  const int first = ValidPattern(pattern) ? SpawnListAddresses[pattern] : 0;
  const int offset = editor.HoverSpawnAddress - first;
  // Rejects an address that is not the start of an entry in this pattern's list, such as one kept
  // from another pattern.
  if (!editor.SpawnHover || !first || offset < 0 || offset % 2 || offset / 2 >= EnemyCounts[pattern]) return stack;
  const int a = editor.HoverSpawnAddress;
  for (int i = 1; i <= EnemyCounts[pattern]; ++i) {
    const int b = first + 2 * (i - 1);
    // The hovered entry matches itself, so a valid hover gives a count of at least 1 and only more
    // than 1 is a real stack.
    if (Peek(game.WorkImage, b) == Peek(game.WorkImage, a) && Peek(game.WorkImage, b + 1) == Peek(game.WorkImage, a + 1))
      stack.numbers[stack.count++] = i;
  }
  return stack;
}

void TakeSelectedOfStack(const GameImage& game, LevelEditor& editor, int pattern) {
  if (editor.Selected.kind != ItemKind::SpawnPoint) return;
  // When the selected point is not in the stack, the loop finds nothing and the hold stays with
  // the hovered one.
  const SpawnStack stack = HoveredStack(game, editor, pattern);
  for (int k = 0; k < stack.count; ++k)
    if (stack.numbers[k] == editor.Selected.number)
      editor.HoverSpawnAddress = SpawnListAddresses[pattern] + 2 * (editor.Selected.number - 1);
}

void HoverSpawnMarkers(const GameImage& game, LevelEditor& editor, int pattern, const ViewPoint& v,
                       EditResult& result) {
  if (!ValidPattern(pattern)) return;
  for (int i = 1; i <= EnemyCounts[pattern]; ++i) {
    const int a = SpawnListAddresses[pattern] + 2 * (i - 1);
    if (OnMarker(game, a, v)) {
      // Enemies sharing a spot: the last one is the one that moves.
      editor.SpawnHover = true;
      editor.HoverSpawnAddress = a;
      result.HoverText = true;
      std::snprintf(result.text.data(), result.text.size(), "NME: %d", i);
    }
  }
  // Markers on one place look like one: name them all.
  const SpawnStack stack = HoveredStack(game, editor, pattern);
  // A lone marker keeps the "NME" text written above.
  if (stack.count < 2) return;
  const int a = editor.HoverSpawnAddress;
  // n is the length so far, where the next piece is appended, as in "Spawn points 2, 5 at x 98, y
  // 2".
  int n = std::snprintf(result.text.data(), result.text.size(), "Spawn points %d", stack.numbers[0]);
  for (int k = 1; k < stack.count; ++k)
    n += std::snprintf(result.text.data() + n, result.text.size() - static_cast<size_t>(n), ", %d", stack.numbers[k]);
  std::snprintf(result.text.data() + n, result.text.size() - static_cast<size_t>(n), " at x %d, y %d",
                Peek(game.WorkImage, a), Peek(game.WorkImage, a + 1));
}

void PressSpawn(LevelEditor& editor, const ViewPoint& v) {
  // Recorded before any drag, so the first step writes an axis only once the pointer has moved
  // along it.
  editor.LastSpawnX = v.vx;
  editor.LastSpawnY = v.vy;
  if (editor.SpawnHover) editor.SpawnDrag = true;
}

ViewRedraw DragSpawnStep(GameImage& game, LevelEditor& editor, const ViewPoint& v) {
  const int a = editor.HoverSpawnAddress;
  // Only a hover sets the address; anything else is not a spawn entry.
  if (a >= LevelDataStart && a + 1 <= LevelDataEnd) {
    // X 2..194 and Y 0..166 keep the 16 x 16 marker, drawn from X - 2,
    // inside the play area and the screen.
    if (v.vx != editor.LastSpawnX && 2 < v.vx && v.vx < 195) {
      Poke(game.WorkImage, a, static_cast<uint8_t>(std::trunc(v.vx)));
      editor.LastSpawnX = v.vx;
    }
    // Each axis is tested by itself, so a marker held against one edge still slides along it.
    // Values are cut, so 0.5 gives 0 and 166.9 gives 166.
    if (v.vy != editor.LastSpawnY && 0 < v.vy && v.vy < 167) {
      Poke(game.WorkImage, a + 1, static_cast<uint8_t>(std::trunc(v.vy)));
      editor.LastSpawnY = v.vy;
    }
  }
  return ViewRedraw::SpawnOverlay;
}

}  // namespace fuzelon
