// SPDX-License-Identifier: GPL-3.0-or-later
// The levels as text, read back: the patterns a levels file lists (the
// JSON `fuzelon-tool levels --json` prints, read at the file's edge), checked
// against the game's rules and counts and written into a snapshot's bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "image/game_image.h"

namespace fuzelon {

struct BombEdit {
  int column = 0, row = 0;
};
struct PlatformEdit {
  int column = 0, row = 0;
  std::string orientation;  // "horizontal", "vertical", or "other" with its code
  int length = 0, firstTile = 0, lastTile = 0;
  // The shape byte's high nibble as the levels text also gives it; when
  // given, it decides the byte and the name must agree with it.
  std::optional<int> orientationCode;
};
struct EnemyEdit {
  std::string kind;                // "snail", "sphere", "saucer", or empty for kindAddress
  std::optional<int> kindAddress;  // used when it is of the kind named, or when no kind is named
  int x = 0, y = 0;                // the spawn point
};
// One pattern: only the lists given change.
struct PatternEdit {
  int pattern = 0;
  std::optional<std::vector<BombEdit>> bombs;
  std::optional<std::vector<PlatformEdit>> platforms;
  std::optional<std::vector<EnemyEdit>> enemies;
};
struct LevelsEdit {
  std::vector<PatternEdit> patterns;
};

// Writes the listed lists into `image`; "" when done, else the refusal
// ("pattern 3, bomb 5: column 16 is outside 0..15"), and then `image` is as it
// was. Every value a byte can hold is taken, also those the editor's own
// moves never make (Check warns about them), so what LevelsJsonText writes
// always comes back.
std::string WriteLevels(const LevelsEdit& edit, Snapshot& image);

// The levels of the game being edited as JSON: each pattern's bombs,
// platforms, enemy kinds and spawn points (pattern 10 showing pattern 1's
// bombs and pattern 5's spawns). What `levels --json` prints and Export
// Levels writes; WriteLevels takes it back. With `only` a pattern, that
// pattern alone (what Copy Pattern puts on the clipboard).
std::string LevelsJsonText(const GameImage& game, int only = 0);

// The platforms a snapshot's list holds (before its end marker).
int SnapshotPlatformCount(const Snapshot& image, int pattern);

}  // namespace fuzelon
