// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern clipboard: pastes and swaps checked on the levels text and on
// every byte of the snapshot a save would write.
#include "mods/pattern_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "actions/mod_actions.h"
#include "level/level_tables.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

// Gives each case a session of its own, so its undo history starts empty and an edit in one case
// cannot reach the next.
std::unique_ptr<Session> BuiltIn() {
  auto s = std::make_unique<Session>();
  actions::Start(*s, BuiltInImage());
  return s;
}

// The addresses of a pattern's four lists (a shared list is the partner's too).
std::set<int> ListBytes(const Snapshot& image, int p) {
  // The sizes follow the records: one byte a bomb, three a platform, two an enemy in each of the
  // last two lists. Only the counted platforms go in, so a paste that wrote past the last of them
  // would land outside the set and fail SameOutside.
  std::set<int> at;
  for (int i = 0; i < BombsPerPattern; ++i) at.insert(BombListAddresses[p] + i);
  for (int i = 0; i < 3 * SnapshotPlatformCount(image, p); ++i) at.insert(PlatformListAddresses[p] + i);
  for (int i = 0; i < 2 * EnemyCounts[p]; ++i) {
    at.insert(EnemyListAddresses[p] + i);
    at.insert(SpawnListAddresses[p] + i);
  }
  return at;
}

// The header and every memory byte but `written` alike.
::testing::AssertionResult SameOutside(const Snapshot& before, const Snapshot& after, const std::set<int>& written) {
  // ImageOffset(0x4000) is where the first memory byte lies in the snapshot, so all that comes
  // before it is header. The three-iterator std::equal needs `after` to be at least that long.
  if (!std::equal(before.begin(), before.begin() + ImageOffset(0x4000), after.begin()))
    return ::testing::AssertionFailure() << "the header changed";
  // The address is an int because the loop must reach 0x10000 to end; a 16-bit counter would wrap
  // to 0 and run forever.
  for (int a = 0x4000; a < 0x10000; ++a)
    if (!written.count(a) && Peek(after, a) != Peek(before, a))
      return ::testing::AssertionFailure() << "address " << a << " changed";
  return ::testing::AssertionSuccess();
}

bool SamePlatform(const PlatformEdit& a, const PlatformEdit& b) {
  return a.column == b.column && a.row == b.row && a.orientation == b.orientation && a.length == b.length &&
         a.firstTile == b.firstTile && a.lastTile == b.lastTile;
}

TEST(PatternClipTest, APasteTakesTheSourceUpToTheTargetsCountsAndChangesNothingElse) {
  struct Case {
    int source, target;
    const char* label;
    const char* shared;
  } const cases[] = {
      // 10 keeps no platforms: none of 1's fit.
      {1, 10, "Paste Pattern 1 into 10: 0 of 5 platforms", "bombs shared with pattern 1, spawn points shared with pattern 5"},
      {5, 2, "Paste Pattern 5 into 2: 5 of 7 enemies", ""},  // 5 has no platforms: 2 keeps its six
      {9, 4, "Paste Pattern 9 into 4: 4 of 8 platforms", ""},
      {3, 1, "Paste Pattern 3 into 1: 4 of 6 enemies", "bombs shared with pattern 10"},
      {4, 5, "Paste Pattern 4 into 5: 0 of 4 platforms", "spawn points shared with pattern 10"},
      {2, 3, "Paste Pattern 2 into 3: 5 of 6 platforms", ""},
  };
  // A label counts a part only where the source has more than the target holds: 2 into 3 names
  // platforms (5 of 6), but not enemies, as five fit among six.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto s = BuiltIn();
    const Snapshot before = s->Doc.SaveBytes();
    // Both are copied before the paste, since afterwards the target's own entries, needed for the
    // slots the source does not fill, could no longer be read from the session.
    const PatternEdit source = CopyPattern(before, c.source), target = CopyPattern(before, c.target);
    actions::ChoosePattern(*s, c.target);
    const ActionResult result = actions::PastePattern(*s, source, AllPatternParts);
    ASSERT_TRUE(result.report.Ok()) << result.report.reason;
    EXPECT_EQ(s->Doc.UndoLabel(), c.label);
    EXPECT_EQ(result.note, *c.shared ? std::string(c.label) + "; " + c.shared : std::string(c.label));

    const Snapshot after = s->Doc.SaveBytes();
    const PatternEdit pasted = CopyPattern(after, c.target);
    for (int i = 0; i < BombsPerPattern; ++i) {
      EXPECT_EQ((*pasted.bombs)[i].column, (*source.bombs)[i].column);
      EXPECT_EQ((*pasted.bombs)[i].row, (*source.bombs)[i].row);
    }
    ASSERT_EQ(pasted.platforms->size(), target.platforms->size());
    for (size_t i = 0; i < pasted.platforms->size(); ++i) {
      // The target keeps its length and the source fills it from the front. With 5 into 2 the
      // source has no platforms, so all six expected ones are the target's own.
      const PlatformEdit& expected = i < source.platforms->size() ? (*source.platforms)[i] : (*target.platforms)[i];
      EXPECT_TRUE(SamePlatform((*pasted.platforms)[i], expected)) << "platform " << i + 1;
    }
    ASSERT_EQ(pasted.enemies->size(), target.enemies->size());
    for (size_t k = 0; k < pasted.enemies->size(); ++k) {
      // The same rule for enemies: 2 into 3 takes five from the source and leaves the sixth as it
      // was.
      const EnemyEdit& expected = k < source.enemies->size() ? (*source.enemies)[k] : (*target.enemies)[k];
      EXPECT_EQ((*pasted.enemies)[k].kindAddress, expected.kindAddress) << "enemy " << k + 1;
      EXPECT_EQ((*pasted.enemies)[k].x, expected.x);
      EXPECT_EQ((*pasted.enemies)[k].y, expected.y);
    }
    // Checked for every pattern, not just the target, because the count is read from the
    // snapshot's bytes and a stray write could lengthen or shorten another list.
    for (int p = 1; p <= PatternCount; ++p) EXPECT_EQ(SnapshotPlatformCount(after, p), SnapshotPlatformCount(before, p));
    // Built from the bytes before the paste, so the permitted addresses cannot grow with a list
    // that the paste made longer by mistake.
    const std::set<int> written = ListBytes(before, c.target);
    EXPECT_TRUE(SameOutside(before, after, written));

    actions::Undo(*s);
    EXPECT_TRUE(s->Doc.SaveBytes() == before);
  }
}

TEST(PatternClipTest, OnlyTheTickedPartsPaste) {
  auto s = BuiltIn();
  const Snapshot before = s->Doc.SaveBytes();
  actions::ChoosePattern(*s, 3);
  actions::PastePattern(*s, CopyPattern(before, 2), SpawnPointsPart);
  const Snapshot after = s->Doc.SaveBytes();
  // Pattern 3's six spawn points: the first five are pattern 2's, the sixth its own.
  for (int k = 0; k < 2 * EnemyCounts[3]; ++k) {
    // k counts bytes, two to a spawn point: bytes 0 to 9 come from pattern 2, bytes 10 and 11 stay
    // pattern 3's.
    const int expected = k < 2 * EnemyCounts[2] ? Peek(before, SpawnListAddresses[2] + k) : Peek(before, SpawnListAddresses[3] + k);
    EXPECT_EQ(Peek(after, SpawnListAddresses[3] + k), expected);
  }
  std::set<int> spawns;
  // The enemy list is left out on purpose: the clip carries enemy kinds too, and writing them with
  // only the spawn part ticked must fail here.
  for (int k = 0; k < 2 * EnemyCounts[3]; ++k) spawns.insert(SpawnListAddresses[3] + k);
  EXPECT_TRUE(SameOutside(before, after, spawns));
}

TEST(PatternClipTest, SwappingTwiceGivesTheBytesBackAndOnceExchangesWhatFits) {
  auto s = BuiltIn();
  const Snapshot before = s->Doc.SaveBytes();
  actions::ChoosePattern(*s, 4);
  actions::SwapPatterns(*s, 9, AllPatternParts);
  EXPECT_EQ(s->Doc.UndoLabel(), "Swap Patterns 4 and 9: 4 of 8 platforms");
  const Snapshot once = s->Doc.SaveBytes();
  const PatternEdit four = CopyPattern(once, 4), nine = CopyPattern(once, 9);
  const PatternEdit fourBefore = CopyPattern(before, 4), nineBefore = CopyPattern(before, 9);
  // Pattern 4 has room for four platforms and 9 for eight, so the first four change places and 9's
  // last four stay put.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(SamePlatform((*four.platforms)[i], (*nineBefore.platforms)[i]));
    EXPECT_TRUE(SamePlatform((*nine.platforms)[i], (*fourBefore.platforms)[i]));
  }
  for (size_t i = 4; i < 8; ++i) EXPECT_TRUE(SamePlatform((*nine.platforms)[i], (*nineBefore.platforms)[i]));
  EXPECT_EQ((*four.bombs)[0].column, (*nineBefore.bombs)[0].column);
  // Swapping again undoes the first swap because neither count has changed, so the same slots are
  // exchanged. This is a second edit, not an undo.
  actions::SwapPatterns(*s, 9, AllPatternParts);
  EXPECT_TRUE(s->Doc.SaveBytes() == before);

  // Patterns 1 and 10 share their bombs: there is nothing to exchange there.
  actions::ChoosePattern(*s, 10);
  actions::SwapPatterns(*s, 1, BombsPart);
  EXPECT_TRUE(s->Doc.SaveBytes() == before);
}

TEST(PatternClipTest, AClipThatBreaksARuleIsRefusedUnchanged) {
  auto s = BuiltIn();
  const Snapshot before = s->Doc.SaveBytes();
  PatternEdit clip = CopyPattern(before, 2);
  (*clip.enemies)[0].x = 256;
  // No pattern was chosen, so the target is the one a new session starts on, pattern 1 as the
  // second refusal's text shows. The clip's other parts are unaltered, yet none of them may be
  // written either.
  const ActionResult result = actions::PastePattern(*s, clip, AllPatternParts);
  EXPECT_EQ(result.report.outcome, Outcome::PasteRefused);
  EXPECT_NE(result.report.reason.find("spawn x 256 is outside 0..255"), std::string::npos) << result.report.reason;
  EXPECT_TRUE(s->Doc.SaveBytes() == before);
  EXPECT_FALSE(s->Doc.CanUndo());

  // A platform at column 15, row 15 would end the target's list there.
  clip = CopyPattern(before, 2);
  (*clip.platforms)[1].column = 15;
  (*clip.platforms)[1].row = 15;
  // The message counts platforms from 1, so index 1 in the clip is reported as platform 2. Only
  // the platforms are pasted, so no other part can cause the refusal.
  const ActionResult corner = actions::PastePattern(*s, clip, PlatformsPart);
  EXPECT_EQ(corner.report.outcome, Outcome::PasteRefused);
  EXPECT_NE(corner.report.reason.find("pattern 1, platform 2: column 15, row 15"), std::string::npos)
      << corner.report.reason;
  // The session is the one that refused the first clip, so this covers both refusals: the bytes
  // are still those of the start, and no undo step was left behind.
  EXPECT_TRUE(s->Doc.SaveBytes() == before);
  EXPECT_FALSE(s->Doc.CanUndo());
}

}  // namespace
}  // namespace fuzelon
