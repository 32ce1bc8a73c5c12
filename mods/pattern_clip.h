// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern clipboard: one pattern's bombs, platforms, enemy kinds and
// spawn points copied, then pasted into another pattern or swapped with it.
// The game's records do not grow, so platforms and enemies go in list order
// up to the target's own count; a pattern's other entries stay its own.
#pragma once

#include <string>

#include "image/game_image.h"
#include "mods/levels_edit.h"

namespace fuzelon {

// The parts of a pattern, as the paste and swap dialogs tick them.
enum PatternPart : unsigned {
  BombsPart = 1,
  PlatformsPart = 2,
  EnemyKindsPart = 4,
  SpawnPointsPart = 8,
  AllPatternParts = 15,
};

// A pattern's four lists in a snapshot's bytes (what a save writes), as the
// levels text gives them, kinds by address.
PatternEdit CopyPattern(const Snapshot& image, int pattern);

// What a paste writes into `target`: the parts of `clip` that fit, the
// target's own entries where it has more, and a word on what did not fit
// ("4 of 8 platforms") and on lists another pattern shares.
struct PastePlan {
  PatternEdit edit;
  std::string fit;     // "" when everything fitted
  std::string shared;  // "bombs shared with pattern 1"
};
PastePlan PlanPaste(const PatternEdit& clip, int target, unsigned parts, const Snapshot& image);

// The two patterns' parts exchanged, as two pastes from the bytes before;
// a list the two share has nothing to exchange and is left out.
LevelsEdit PlanSwap(const Snapshot& image, int a, int b, unsigned parts, std::string* fit);

// The other pattern whose list of this kind lies at the same address, or 0.
int SharedPartner(const std::array<int, PatternCount + 1>& addresses, int pattern);

}  // namespace fuzelon
