// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of the selected pattern's enemies: which picture each of
// Image1..Image7 shows, and the click that steps an enemy to the next kind.
#pragma once

#include <string>

#include "image/game_image.h"
#include "level/level_editor.h"
#include "resources/editor_pictures.h"

namespace fuzelon {

// An enemy's kind, as the editor tells it from the first byte of its entry.
enum class EnemyKind { Snail, Sphere, Saucer, Blank };
// The picture of a kind, from the editor's resources.
const EnemyBitmap& EnemyPicture(EnemyKind kind);

// The model step of ShowEnemyKinds: remembers the shown pattern's enemy
// count and list address for the picture clicks. The view then shows
// EnemyPicture(KindOfEntry(game, pattern, k)) in Image k, k = 1..7.
void ShowEnemyKinds(LevelEditor& editor, int pattern);
// The kind of entry k (1..7) of the pattern's EnemyTable slot, by its first
// byte alone; entries past the enemy count hold 0xFF and show blank.
EnemyKind KindOfEntry(const GameImage& game, int pattern, int k);
// The kind the two bytes of an entry name: a kind only when both are that
// kind's (05 D0, EE CF, C8 CF), else Blank. The levels text and Check judge
// entries so; the pictures go by the first byte.
EnemyKind KindOfBytes(uint8_t first, uint8_t second);
EnemyKind NamedKindOfEntry(const GameImage& game, int pattern, int k);
// "snail", "sphere", "saucer", or "none" for a blank entry.
const char* KindName(EnemyKind kind);
// An entry as the levels text names it: its kind by both bytes, else the
// two bytes ("bytes 05 12").
std::string EntryKindText(const GameImage& game, int pattern, int k);

// Image k clicked: snail -> sphere -> saucer -> snail, written into
// EnemyTable and into WorkImage at the remembered list address. Returns
// whether the pictures are shown again (false when the click is on a
// picture past the enemy count, which changes and redraws nothing).
bool ClickEnemyPicture(GameImage& game, LevelEditor& editor, int pattern, int k);

}  // namespace fuzelon
