// SPDX-License-Identifier: GPL-3.0-or-later
// Several items at once, through the actions: Shift+click, the rubber band
// and Ctrl+A choose them; an arrow or a drag of one of them moves them all
// as one step by the rules each item's own key follows, or none of them,
// saying which item stops them; a typed value goes to all of them or none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actions/actions.h"
#include "level/group_move.h"
#include "level/item_range.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

constexpr double W = 512, H = 384;  // the view at twice the screen

// Pattern 1 of the built-in game: bombs 1 (0,2), 2 (1,2), 5 (8,2), 7 (4,3),
// 24 (8,6); platforms 1 (column 0, row 13, length 5), 3 (column 5, row 9,
// length 7) and 4 (column 0, row 5, length 4), all horizontal.
constexpr LevelItem B1{ItemKind::Bomb, 1}, B2{ItemKind::Bomb, 2}, B5{ItemKind::Bomb, 5}, B7{ItemKind::Bomb, 7},
    B24{ItemKind::Bomb, 24};
constexpr LevelItem P1{ItemKind::Platform, 1}, P3{ItemKind::Platform, 3}, P4{ItemKind::Platform, 4};

struct Point {
  double x, y;  // screen pixels
};
Point BombGrip(int c, int r) { return {24 * (c + 0.3), 22 * (r + 0.3)}; }
Point PlatformGrip(double gx, double gy) { return {gx * 8 / 0.66, 11 * gy + 5}; }

class LevelGroup : public ::testing::Test {
 protected:
  void SetUp() override { (void)actions::Start(s, BuiltInImage()); }

  ActionResult Press(Point p, bool shift = false) {
    (void)actions::MoveView(s, 2 * p.x, 2 * p.y, W, H);  // a spawn marker is taken where the pointer hovers
    return actions::PressView(s, MouseButton::Left, 2 * p.x, 2 * p.y, W, H, shift);
  }
  ActionResult MoveTo(Point p) { return actions::MoveView(s, 2 * p.x, 2 * p.y, W, H); }
  ActionResult Drag(Point from, Point to, bool shift = false) {
    (void)Press(from, shift);
    (void)MoveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
    (void)MoveTo(to);
    return actions::ReleaseView(s);
  }
  // What the press shows; the release changes nothing more.
  ActionResult ShiftClick(Point p) {
    const ActionResult pressed = Press(p, true);
    (void)actions::ReleaseView(s);
    return pressed;
  }
  ItemSet Chosen() const { return SelectedItems(s.Doc.Game, s.Level, s.Pattern); }
  static ItemSet Set(std::initializer_list<LevelItem> items) {
    ItemSet set;
    for (const LevelItem& item : items) set.Add(item);
    return set;
  }
  uint8_t Bomb(int pattern, int n) const { return s.Doc.Game.BombTable[BombSlot(pattern) + n - 1]; }
  uint8_t PlatformPosition(int pattern, int n) const {
    return s.Doc.Game.PlatformTable[PlatformSlot(pattern) + 3 * (n - 1)];
  }
  Snapshot Saved() const { return s.Doc.SaveBytes(); }

  Session s;
};

TEST_F(LevelGroup, ShiftClickAddsAndTakesOutAndOpensNoStep) {
  (void)ShiftClick(BombGrip(0, 2));
  EXPECT_EQ(Chosen(), Set({B1}));
  const ActionResult two = ShiftClick(BombGrip(4, 3));
  EXPECT_EQ(Chosen(), Set({B1, B7}));
  EXPECT_EQ(s.Level.Selected, B7);  // the one added is the keys' own
  EXPECT_EQ(two.Text(), "2 items selected");
  EXPECT_TRUE(two.marks);
  (void)ShiftClick(PlatformGrip(2.3, 13.2));
  EXPECT_EQ(Chosen(), Set({B1, B7, P1}));
  // Taken out again: Selected passes to the first one left.
  (void)ShiftClick(PlatformGrip(2.3, 13.2));
  (void)ShiftClick(BombGrip(4, 3));
  EXPECT_EQ(Chosen(), Set({B1}));
  EXPECT_EQ(s.Level.Selected, B1);
  EXPECT_EQ(actions::PressKey(s, ViewKey::Right).Text(), "Bomb 1: column 1, row 2");  // one item: as before
  (void)actions::Undo(s);
  // A Shift+press on a platform's first end catches nothing: the length stays.
  (void)ShiftClick(PlatformGrip(0.4, 13.2));
  EXPECT_EQ(Chosen(), Set({B1, P1}));
  EXPECT_EQ(ItemValue(s.Doc.Game, 1, P1, ItemField::Length), 5);
  EXPECT_FALSE(s.Doc.CanUndo());
  // A plain click chooses one item alone again; Escape clears.
  (void)Press(BombGrip(8, 6));
  (void)actions::ReleaseView(s);
  EXPECT_EQ(Chosen(), Set({B24}));
  (void)actions::PressKey(s, ViewKey::Clear);
  EXPECT_TRUE(Chosen().Empty());
}

TEST_F(LevelGroup, TheRubberBandSelectsWhatItTouches) {
  struct Case {
    const char* what;
    int pattern;
    bool spawns;
    Point from, to;
    ItemSet chosen;
  };
  const Case cases[] = {
      // Bomb 2's picture is pixels 24..39 x 44..59; platform 4 lies on lines 60..65.
      {"a bomb and the platform below", 1, false, {20, 40}, {60, 60}, Set({B2, P4})},
      {"drawn the other way, short of the platform", 1, false, {60, 59}, {20, 40}, Set({B2})},
      {"nothing under it", 1, false, {180, 155}, {200, 170}, {}},
      // Pattern 2's spawn point 1 at (4, 8) is drawn from x 2; bomb 1 at (0, 0).
      {"Spawn: ON takes spawn points too", 2, true, {0.5, 1}, {3, 9}, Set({B1, {ItemKind::SpawnPoint, 1}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (void)actions::ChoosePattern(s, c.pattern);
    if (c.spawns) (void)actions::SwitchSpawnDisplay(s);
    (void)Press(c.from);
    const ActionResult shown = MoveTo(c.to);
    EXPECT_TRUE(shown.marks);  // the band is drawn as it goes
    EXPECT_FALSE(BandBox(s.Level).Empty());
    const ActionResult released = actions::ReleaseView(s);
    EXPECT_TRUE(released.marks);
    EXPECT_TRUE(BandBox(s.Level).Empty());
    EXPECT_EQ(Chosen(), c.chosen);
    EXPECT_FALSE(s.Doc.CanUndo());
  }
  // With Shift the band adds to what is selected; a click on nothing clears.
  (void)actions::ChoosePattern(s, 1);
  (void)Press(BombGrip(8, 6));
  (void)actions::ReleaseView(s);
  (void)Drag({20, 40}, {60, 60}, true);
  EXPECT_EQ(Chosen(), Set({B24, B2, P4}));
  EXPECT_EQ(s.Level.Selected, B24);
  (void)Press({185, 160});
  (void)actions::ReleaseView(s);
  EXPECT_TRUE(Chosen().Empty());
}

TEST_F(LevelGroup, CtrlASelectsEveryBombAndPlatformAndSpawnPointsWhileShown) {
  (void)actions::PressKey(s, ViewKey::SelectAll);
  EXPECT_EQ(Chosen().Count(), 24 + 5);
  EXPECT_EQ(SelectionText(s.Doc.Game, s.Level, s.Pattern).data(), std::string("29 items selected"));
  EXPECT_EQ(ShownSelection(s.Doc.Game, s.Level, s.Pattern).count, 29);
  (void)actions::ChoosePattern(s, 2);
  (void)actions::SwitchSpawnDisplay(s);
  (void)actions::PressKey(s, ViewKey::SelectAll);
  EXPECT_EQ(Chosen().Count(), 24 + 6 + 5);
  // Tab leaves the group for one item; the spawn display going off clears it.
  (void)actions::PressKey(s, ViewKey::Next);
  EXPECT_EQ(Chosen().Count(), 1);
  (void)actions::PressKey(s, ViewKey::SelectAll);
  (void)actions::SwitchSpawnDisplay(s);
  EXPECT_TRUE(Chosen().Empty());
}

TEST_F(LevelGroup, AnArrowMovesEveryItemAsItsOwnKeyWouldAsOneStep) {
  ItemSet spawns;
  for (int n = 1; n <= 5; ++n) spawns.Add({ItemKind::SpawnPoint, n});
  struct Case {
    const char* what;
    int pattern;
    bool spawns;
    ItemSet items;  // none: Ctrl+A
    ViewKey key;
  };
  const Case cases[] = {
      {"every item of pattern 1 up", 1, false, {}, ViewKey::Up},
      {"every item of pattern 1 down", 1, false, {}, ViewKey::Down},
      {"pattern 2's spawn points 8 pixels down", 2, true, spawns, ViewKey::ShiftDown},
      {"pattern 2's spawn points a pixel left", 2, true, spawns, ViewKey::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (void)actions::ChoosePattern(s, c.pattern);
    if (c.spawns) (void)actions::SwitchSpawnDisplay(s);
    const Snapshot before = Saved();
    (void)actions::PressKey(s, ViewKey::SelectAll);
    if (!c.items.Empty()) {
      s.Level.Group = c.items;
      s.Level.Selected = c.items.First();
    }
    const ItemSet all = Chosen();
    const ActionResult moved = actions::PressKey(s, c.key);
    EXPECT_EQ(moved.note, "");
    EXPECT_EQ(s.Doc.UndoLabel(), "Move " + std::to_string(all.Count()) + " Items");
    const Snapshot together = Saved();
    EXPECT_FALSE(together == before);
    EXPECT_EQ(Chosen(), all);  // the selection stays for the next key
    (void)actions::Undo(s);
    ASSERT_TRUE(Saved() == before);
    // Item by item, each by its own key, comes to the same bytes.
    const size_t base = s.Doc.UndoCount();
    all.ForEach([&](const LevelItem& item) {
      SelectOnly(s.Level, item);
      (void)actions::PressKey(s, c.key);
    });
    EXPECT_EQ(s.Doc.UndoCount(), base + static_cast<size_t>(all.Count()));
    EXPECT_TRUE(Saved() == together);
    while (s.Doc.UndoCount() > base) (void)actions::Undo(s);
    ASSERT_TRUE(Saved() == before);
    if (c.spawns) (void)actions::SwitchSpawnDisplay(s);
  }
}

TEST_F(LevelGroup, OneItemThatCannotMoveStopsTheWholeGroupAndIsNamed) {
  struct Case {
    const char* what;
    int pattern;
    bool spawns;
    ViewKey key;
    const char* said;
  };
  const Case cases[] = {
      {"bomb 5 at column 8", 1, false, ViewKey::Right, "Bomb 5 cannot move: the bomb grid ends there"},
      {"bomb 1 at column 0", 1, false, ViewKey::Left, "Bomb 1 cannot move: the bomb grid ends there"},
      {"pattern 2 down: a bomb on row 8", 2, false, ViewKey::Down, "Bomb 17 cannot move: the bomb grid ends there"},
      {"Spawn: ON, the first in the way a bomb", 2, true, ViewKey::ShiftRight,
       "Bomb 14 cannot move: the bomb grid ends there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (void)actions::ChoosePattern(s, c.pattern);
    if (c.spawns) (void)actions::SwitchSpawnDisplay(s);
    (void)actions::PressKey(s, ViewKey::SelectAll);
    const Snapshot before = Saved();
    const size_t steps = s.Doc.UndoCount();
    const ActionResult refused = actions::PressKey(s, c.key);
    EXPECT_EQ(refused.note, c.said);
    EXPECT_TRUE(Saved() == before);
    EXPECT_EQ(s.Doc.UndoCount(), steps);
    if (c.spawns) (void)actions::SwitchSpawnDisplay(s);
  }
  // A spawn point alone in the way: the group of spawn points stops at it.
  (void)actions::ChoosePattern(s, 2);
  (void)actions::SwitchSpawnDisplay(s);
  s.Level.Group = Set({{ItemKind::SpawnPoint, 3}, {ItemKind::SpawnPoint, 5}});
  s.Level.Selected = {ItemKind::SpawnPoint, 3};
  EXPECT_EQ(actions::PressKey(s, ViewKey::ShiftRight).note, "Spawn point 5 cannot move: it would leave the play area");
  // Platform 5 (column 13, length 4) at the right edge, with a bomb that could go.
  (void)actions::ChoosePattern(s, 1);
  s.Level.Group = Set({B1, {ItemKind::Platform, 5}});
  s.Level.Selected = B1;
  const Snapshot before = Saved();
  EXPECT_EQ(actions::PressKey(s, ViewKey::Right).note, "Platform 5 cannot move: it would leave the area");
  EXPECT_TRUE(Saved() == before);
}

TEST_F(LevelGroup, AnItemLoadedOutOfRangeStopsTheGroupUntilItsOwnKeyBringsItBack) {
  Snapshot image = BuiltInImage();
  Poke(image, 0xFA95 + 2, 0xC2);  // pattern 1's bomb 3 at column 12
  AcceptSnapshot(s.Doc.Game, image);
  s.Doc.Reset("loaded.sna");
  s.Level.Group = Set({B2, {ItemKind::Bomb, 3}});
  s.Level.Selected = B2;
  const Snapshot before = Saved();
  EXPECT_EQ(actions::PressKey(s, ViewKey::Down).note,
            "Bomb 3 lies outside its range: an arrow on it alone brings it back");
  EXPECT_TRUE(Saved() == before);
  SelectOnly(s.Level, {ItemKind::Bomb, 3});
  (void)actions::PressKey(s, ViewKey::Down);
  EXPECT_TRUE(ItemInRange(s.Doc.Game, 1, {ItemKind::Bomb, 3}));
}

TEST_F(LevelGroup, ADragOfOneSelectedItemMovesThemAllAsOneStep) {
  s.Level.Group = Set({B1, B7, P4});
  s.Level.Selected = B1;
  const Snapshot before = Saved();
  // Bomb 7 taken and moved one bomb cell right and one down: the bombs go
  // one cell each, the platform the same 24 x 22 pixels in its own grid (2 x 2).
  (void)Press(BombGrip(4, 3));
  const ActionResult step = MoveTo({BombGrip(4, 3).x + 24, BombGrip(4, 3).y + 22});
  EXPECT_EQ(step.Text(), "Bomb 7: column 5, row 4");
  (void)actions::ReleaseView(s);
  EXPECT_EQ(Bomb(1, 1), 0x13);
  EXPECT_EQ(Bomb(1, 7), 0x54);
  EXPECT_EQ(Bomb(10, 7), 0x54);  // pattern 10 shares the bombs
  EXPECT_EQ(PlatformPosition(1, 4), 0x27);
  EXPECT_EQ(s.Doc.UndoLabel(), "Move 3 Items");
  EXPECT_EQ(s.Doc.UndoCount(), 1u);
  EXPECT_EQ(Chosen(), Set({B1, B7, P4}));
  (void)actions::Undo(s);
  EXPECT_TRUE(Saved() == before);

  // Past the left edge bomb 1 stops them all, and the status bar says so;
  // along the edge the free direction still follows.
  (void)Press(BombGrip(4, 3));
  const ActionResult stopped = MoveTo({BombGrip(4, 3).x - 30, BombGrip(4, 3).y});
  EXPECT_EQ(stopped.Text(), "Bomb 1 cannot move: the bomb grid ends there");
  EXPECT_TRUE(Saved() == before);
  (void)MoveTo({BombGrip(4, 3).x - 30, BombGrip(4, 3).y + 22});
  (void)actions::ReleaseView(s);
  EXPECT_EQ(Bomb(1, 1), 0x03);
  EXPECT_EQ(Bomb(1, 7), 0x44);
  (void)actions::Undo(s);

  // A click on a member without moving selects it alone, changing nothing.
  (void)Press(BombGrip(4, 3));
  (void)actions::ReleaseView(s);
  EXPECT_EQ(Chosen(), Set({B7}));
  EXPECT_TRUE(Saved() == before);
  EXPECT_FALSE(s.Doc.CanUndo());
}

// A pointer however far past the view: the band ends at the view's edge,
// and a drag of the group is refused like any move past the limits.
TEST_F(LevelGroup, APointerFarPastTheViewKeepsTheBandAndTheGroupInBounds) {
  for (const double far : {1e300, -1e300, 1e9}) {
    SCOPED_TRACE(far);
    (void)Press({180, 120});  // between bombs, off every platform
    (void)actions::MoveView(s, far, far, W, H);
    const PixelBox band = BandBox(s.Level);
    EXPECT_GE(band.x, -1);
    EXPECT_LE(band.x + band.w, 257);
    EXPECT_LE(band.y + band.h, 193);
    (void)actions::ReleaseView(s);
    // Everything right of and below the press, or above and left of it.
    EXPECT_EQ(Chosen().Has(B24), far > 0);
    EXPECT_EQ(Chosen().Has(B1), far < 0);
  }
  s.Level.Group = Set({B1, B7});
  s.Level.Selected = B1;
  const Snapshot before = Saved();
  (void)Press(BombGrip(4, 3));
  EXPECT_EQ(actions::MoveView(s, 1e300, -1e300, W, H).Text(), "Bomb 1 cannot move: the bomb grid ends there");
  (void)actions::ReleaseView(s);
  EXPECT_TRUE(Saved() == before);
}

TEST_F(LevelGroup, ATypedValueGoesToEveryItemOrToNone) {
  struct Case {
    const char* what;
    ItemSet items;
    ItemField field;
    int value;
    const char* said;  // the step, or the refusal
  };
  const Case cases[] = {
      {"two bombs to row 5", Set({B1, B2}), ItemField::Row, 5, "Move 2 Items"},
      {"a bomb and a platform to column 3", Set({B1, P1}), ItemField::Column, 3, "Move 2 Items"},
      {"bombs to column 9", Set({B1, B2}), ItemField::Column, 9, "Bomb 1: column 9 is outside 0..8"},
      // Platform 1 could take column 11; platform 3, of length 7, cannot.
      {"platforms to column 11", Set({P1, P3}), ItemField::Column, 11,
       "Platform 3 cannot take column 11: it would leave the area"},
      {"two platforms' first tiles", Set({P1, P3}), ItemField::FirstTile, 7, "Change 2 Items"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.Level.Group = c.items;
    s.Level.Selected = c.items.First();
    const Snapshot before = Saved();
    const size_t steps = s.Doc.UndoCount();
    const ActionResult typed = actions::TypeItemValue(s, c.field, c.value);
    if (typed.note.empty()) {
      EXPECT_EQ(s.Doc.UndoLabel(), c.said);
      EXPECT_EQ(s.Doc.UndoCount(), steps + 1);
      EXPECT_EQ(SharedValue(s.Doc.Game, 1, c.items, c.field), c.value);
      (void)actions::Undo(s);
    } else {
      EXPECT_EQ(typed.note, c.said);
      EXPECT_EQ(s.Doc.UndoCount(), steps);
    }
    EXPECT_TRUE(Saved() == before);
  }
  // What they share: the column of two bombs on one row differs, the row not;
  // a bomb has no length.
  const ItemSet bombs = Set({B1, B2});
  EXPECT_EQ(SharedValue(s.Doc.Game, 1, bombs, ItemField::Row), 2);
  EXPECT_EQ(SharedValue(s.Doc.Game, 1, bombs, ItemField::Column), -1);
  EXPECT_FALSE(SharedField(Set({B1, P1}), ItemField::Length));
  s.Level.Group = Set({B1, P1});
  s.Level.Selected = B1;
  (void)actions::TypeItemValue(s, ItemField::Length, 3);
  EXPECT_FALSE(s.Doc.CanUndo());
}

}  // namespace
}  // namespace fuzelon
