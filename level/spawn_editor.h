// SPDX-License-Identifier: GPL-3.0-or-later
// The spawn display: Button5's switch, and the main view's mouse rules while
// it is on, which move spawn points (held only in WorkImage) instead of
// bombs and platforms. Patterns 5 and 10 share one spawn list.
#pragma once

#include "image/game_image.h"
#include "level/level_editor.h"
#include "level/pointer.h"

namespace fuzelon {

// Button5Click: flips SpawnMode and returns Button5's new caption. The
// window then runs RefreshView, with DrawSpawnMarkers before ShowView while
// SpawnMode is on.
const char* SwitchSpawnDisplay(LevelEditor& editor);
// Choosing a screen or pattern, the restores, loading, importing and leaving
// the graphics edit mode: the spawn display goes off; returns the caption.
const char* SpawnDisplayOff(LevelEditor& editor);

// A move with the spawn display on and no drag: names the last marker under
// the pointer ("NME: i") and remembers its entry.
void HoverSpawnMarkers(const GameImage& game, LevelEditor& editor, int pattern, const ViewPoint& v, EditResult& result);
// The address of the last marker under the view point, as a hover would
// choose it; 0 for none.
int SpawnMarkerAt(const GameImage& game, int pattern, const ViewPoint& v);
// The spawn points (numbers from 1) on the same place as the marker the
// pointer hovers, in list order; empty when it hovers none.
struct SpawnStack {
  int numbers[8] = {};
  int count = 0;
};
SpawnStack HoveredStack(const GameImage& game, const LevelEditor& editor, int pattern);
// A press on a stack takes its selected member, which Tab chose, instead of
// the last one.
void TakeSelectedOfStack(const GameImage& game, LevelEditor& editor, int pattern);
// A press in the play area with the spawn display on, any button.
void PressSpawn(LevelEditor& editor, const ViewPoint& v);
// A move while a marker is dragged: each coordinate follows the pointer
// within its bounds, so the marker stays inside the play area.
ViewRedraw DragSpawnStep(GameImage& game, LevelEditor& editor, const ViewPoint& v);

}  // namespace fuzelon
