// SPDX-License-Identifier: GPL-3.0-or-later
#include "mods/pattern_clip.h"

#include <algorithm>

#include "level/level_tables.h"

namespace fuzelon {

namespace {

std::string OfCount(size_t fitted, size_t given, const char* what) {
  return std::to_string(fitted) + " of " + std::to_string(given) + " " + what;
}

// Unlike the Join in mod_parts.cpp, this one skips an empty part, and its separator is fixed.
void Join(std::string& text, const std::string& part) {
  if (part.empty()) return;
  if (!text.empty()) text += ", ";
  text += part;
}

}  // namespace

// The tables are indexed by pattern number from 1, so slot 0 is not looked at. The lowest-numbered
// partner is returned if there are several; `pattern` must be a valid index, as it is not checked
// here.
int SharedPartner(const std::array<int, PatternCount + 1>& addresses, int pattern) {
  for (int p = 1; p <= PatternCount; ++p)
    if (p != pattern && addresses[p] == addresses[pattern]) return p;
  return 0;
}

PatternEdit CopyPattern(const Snapshot& image, int pattern) {
  PatternEdit e;
  e.pattern = pattern;
  // An invalid pattern gives an edit with none of its lists set, which PlanPaste takes as nothing
  // to paste.
  if (!ValidPattern(pattern)) return e;
  auto& bombs = e.bombs.emplace();
  for (int i = 0; i < BombsPerPattern; ++i) {
    // One byte holds both values, the high four bits first: A3 becomes 10 and 3.
    const uint8_t b = Peek(image, BombListAddresses[pattern] + i);
    bombs.push_back({b >> 4, b & 15});
  }
  auto& platforms = e.platforms.emplace();
  for (int i = 0; i < SnapshotPlatformCount(image, pattern); ++i) {
    const PlatformEntry p = DecodePlatform(At(image, PlatformListAddresses[pattern] + 3 * i));
    platforms.push_back({p.c, p.r, OrientationName(p.o), p.L, p.F, p.T, p.o});
  }
  auto& enemies = e.enemies.emplace();
  for (int k = 0; k < EnemyCounts[pattern]; ++k) {
    const int entry = EnemyListAddresses[pattern] + 2 * k, spawn = SpawnListAddresses[pattern] + 2 * k;
    // The kind is a two-byte address, low byte first, so 34 12 reads as 1234 hex. The kind's name
    // stays empty.
    enemies.push_back({"", Peek(image, entry) | Peek(image, entry + 1) << 8, Peek(image, spawn), Peek(image, spawn + 1)});
  }
  return e;
}

PastePlan PlanPaste(const PatternEdit& clip, int target, unsigned parts, const Snapshot& image) {
  PastePlan plan;
  plan.edit.pattern = target;
  if (!ValidPattern(target)) return plan;
  if ((parts & BombsPart) && clip.bombs) {
    // Bomb lists have the same length in each pattern, so they are taken whole and need no word in
    // `fit`.
    plan.edit.bombs = clip.bombs;
    if (const int partner = SharedPartner(BombListAddresses, target))
      Join(plan.shared, "bombs shared with pattern " + std::to_string(partner));
  }
  if ((parts & PlatformsPart) && clip.platforms) {
    // The target's own entries, with the clip's laid over them from the first.
    PatternEdit own = CopyPattern(image, target);
    // Dereferencing is sound because `target` passed ValidPattern above, and CopyPattern then
    // always sets this list.
    auto& list = plan.edit.platforms.emplace(std::move(*own.platforms));
    // With 8 platforms in the clip and 4 in the target, the first 4 are taken; with 3 and 5, the
    // target keeps its own fourth and fifth.
    std::copy_n(clip.platforms->begin(), std::min(list.size(), clip.platforms->size()), list.begin());
    if (clip.platforms->size() > list.size()) Join(plan.fit, OfCount(list.size(), clip.platforms->size(), "platforms"));
  }
  const bool kinds = (parts & EnemyKindsPart) && clip.enemies, spawns = (parts & SpawnPointsPart) && clip.enemies;
  if (kinds || spawns) {
    auto& list = plan.edit.enemies.emplace();
    for (int k = 0; k < EnemyCounts[target]; ++k) {
      const int entry = EnemyListAddresses[target] + 2 * k, spawn = SpawnListAddresses[target] + 2 * k;
      // Starts from the target's own bytes, so whichever of kind and spawn point is not ticked is
      // written back unchanged.
      EnemyEdit own{"", Peek(image, entry) | Peek(image, entry + 1) << 8, Peek(image, spawn), Peek(image, spawn + 1)};
      if (static_cast<size_t>(k) < clip.enemies->size()) {
        const EnemyEdit& from = (*clip.enemies)[static_cast<size_t>(k)];
        if (kinds) {
          own.kind = from.kind;
          own.kindAddress = from.kindAddress;
        }
        if (spawns) {
          own.x = from.x;
          own.y = from.y;
        }
      }
      list.push_back(own);
    }
    if (clip.enemies->size() > list.size()) Join(plan.fit, OfCount(list.size(), clip.enemies->size(), "enemies"));
    // Sharing matters only when spawn points are pasted; with kinds alone the shared bytes keep
    // their values.
    if (const int partner = SharedPartner(SpawnListAddresses, target); partner && spawns)
      Join(plan.shared, "spawn points shared with pattern " + std::to_string(partner));
  }
  return plan;
}

LevelsEdit PlanSwap(const Snapshot& image, int a, int b, unsigned parts, std::string* fit) {
  LevelsEdit edit;
  if (!ValidPattern(a) || !ValidPattern(b) || a == b) return edit;
  // A list the two share is the same bytes on both sides.
  if (BombListAddresses[a] == BombListAddresses[b]) parts &= ~BombsPart;
  if (SpawnListAddresses[a] == SpawnListAddresses[b]) parts &= ~SpawnPointsPart;
  // Both plans read the image as it was, so neither sees the other's result. If `a` has 4
  // platforms and `b` has 8, `a` gets the first 4 of `b`, while `b` gets the 4 of `a` and keeps
  // its own last 4.
  const PastePlan intoA = PlanPaste(CopyPattern(image, b), a, parts, image);
  const PastePlan intoB = PlanPaste(CopyPattern(image, a), b, parts, image);
  if (fit) *fit = intoA.fit.empty() ? intoB.fit : intoA.fit;
  edit.patterns = {intoA.edit, intoB.edit};
  return edit;
}

}  // namespace fuzelon
