// SPDX-License-Identifier: GPL-3.0-or-later
// Items loaded where no move of the editor puts them: one arrow key brings
// each kind back into range as one step, and a spawn marker or a bomb lying
// over the side-panel strip takes the press instead of the graphics edit mode.
#include "level/item_range.h"
#include "level/item_values.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actions/actions.h"
#include "resources/builtin_image.h"
#include "tests/model/session_fixture.h"

namespace fuzelon {
namespace {

using test::SessionOn;

TEST(ItemRange, OneArrowBringsAnItemOfEveryKindIntoRangeAsOneStep) {
  struct Case {
    const char* what;
    int pattern;
    LevelItem item;
    int address;  // the byte loaded out of range, and the one beside it
    uint8_t loaded, loadedNext;
    ViewKey key;
    uint8_t fixed, fixedNext;
    const char* label;
  };
  const Case cases[] = {
      {"bomb column 12", 2, {ItemKind::Bomb, 3}, BombListAddresses[2] + 2, 0xC3, 0x00, ViewKey::Up, 0x83, 0, "Move Bomb 3"},
      {"bomb row 15", 2, {ItemKind::Bomb, 1}, BombListAddresses[2], 0x2F, 0x00, ViewKey::Right, 0x28, 0, "Move Bomb 1"},
      {"spawn x 250", 2, {ItemKind::SpawnPoint, 1}, SpawnListAddresses[2], 250, 40, ViewKey::Left, 194, 40, "Move Spawn Point 1"},
      {"spawn y 200", 3, {ItemKind::SpawnPoint, 2}, SpawnListAddresses[3] + 2, 60, 200, ViewKey::ShiftDown, 60, 166, "Move Spawn Point 2"},
      {"spawn x 0", 4, {ItemKind::SpawnPoint, 1}, SpawnListAddresses[4], 0, 10, ViewKey::Right, 2, 10, "Move Spawn Point 1"},
      // Horizontal, 8 columns wide from byte column 23: back to column 12, whose last byte column is 25.
      {"platform past the right edge", 1, {ItemKind::Platform, 1}, PlatformListAddresses[1], 0xFD, 0x85, ViewKey::Left, 0xCD, 0x85, "Move Platform 1"},
      // Vertical, 66 lines from line 170: up to row 11, ending on line 191.
      {"platform past the bottom", 2, {ItemKind::Platform, 1}, PlatformListAddresses[2], 0x5F, 0x07, ViewKey::Down, 0x5B, 0x07, "Move Platform 1"},
      {"platform of length 1", 3, {ItemKind::Platform, 1}, PlatformListAddresses[3], 0x22, 0x81, ViewKey::Down, 0x22, 0x82, "Move Platform 1"},
      {"platform of orientation 5", 3, {ItemKind::Platform, 2}, PlatformListAddresses[3] + 3, 0x22, 0x53, ViewKey::Left, 0x22, 0x83, "Move Platform 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Snapshot loaded = BuiltInImage();
    Poke(loaded, c.address, c.loaded);
    Poke(loaded, c.address + 1, c.loadedNext);
    auto s = SessionOn(loaded);
    (void)actions::ChoosePattern(*s, c.pattern);
    if (c.item.kind == ItemKind::SpawnPoint) (void)actions::SwitchSpawnDisplay(*s);
    (void)actions::SelectItem(*s, c.pattern, c.item);
    ASSERT_EQ(s->Level.Selected, c.item);
    EXPECT_FALSE(ItemInRange(s->Doc.Game, c.pattern, c.item));

    (void)actions::PressKey(*s, c.key);
    EXPECT_TRUE(ItemInRange(s->Doc.Game, c.pattern, c.item));
    const Snapshot saved = s->Doc.SaveBytes();
    EXPECT_EQ(Peek(saved, c.address), c.fixed);
    EXPECT_EQ(Peek(saved, c.address + 1), c.fixedNext);
    EXPECT_EQ(s->Doc.UndoLabel(), c.label);
    // Nothing else moved, and one undo gives the loaded bytes back.
    for (int a = LevelDataStart; a <= LevelDataEnd; ++a)
      if (a != c.address && a != c.address + 1) { ASSERT_EQ(Peek(saved, a), Peek(loaded, a)) << a; }
    (void)actions::Undo(*s);
    EXPECT_TRUE(s->Doc.SaveBytes() == loaded);
    EXPECT_FALSE(s->Doc.CanUndo());
  }
}

TEST(ItemRange, TheBuiltInGameIsInRangeAndAnArrowThenMovesAsBefore) {
  auto s = SessionOn(BuiltInImage());
  for (int p = 1; p <= PatternCount; ++p)
    for (ItemKind kind : {ItemKind::Bomb, ItemKind::Platform, ItemKind::SpawnPoint})
      for (int n = 1; n <= 24; ++n) EXPECT_TRUE(ItemInRange(s->Doc.Game, p, {kind, n})) << p << " " << n;
  // A bomb in range takes one grid step, not a jump.
  (void)actions::SelectItem(*s, 1, {ItemKind::Bomb, 2});
  const uint8_t before = Peek(s->Doc.SaveBytes(), BombListAddresses[1] + 1);
  (void)actions::PressKey(*s, ViewKey::Right);
  EXPECT_EQ(Peek(s->Doc.SaveBytes(), BombListAddresses[1] + 1), before + 0x10);
}

TEST(ItemRange, AMarkerOverTheSidePanelStripTakesThePressAndIsDraggedBack) {
  Snapshot loaded = BuiltInImage();
  const int a = SpawnListAddresses[2];  // spawn point 1 of pattern 2
  Poke(loaded, a, 250);
  Poke(loaded, a + 1, 40);
  auto s = SessionOn(loaded);
  (void)actions::ChoosePattern(*s, 2);
  (void)actions::SwitchSpawnDisplay(*s);
  const double w = 512, h = 384;

  // A click on it, with no move before: selected, and the graphics edit mode stays off.
  (void)actions::PressView(*s, MouseButton::Left, 2 * 253, 2 * 45, w, h);
  (void)actions::ReleaseView(*s);
  EXPECT_FALSE(s->Graphics.EditMode);
  EXPECT_EQ(s->Level.Selected, (LevelItem{ItemKind::SpawnPoint, 1}));

  // A drag of it into the play area.
  (void)actions::MoveView(*s, 2 * 253, 2 * 45, w, h);
  (void)actions::PressView(*s, MouseButton::Left, 2 * 253, 2 * 45, w, h);
  (void)actions::MoveView(*s, 2 * 150, 2 * 60, w, h);
  (void)actions::ReleaseView(*s);
  EXPECT_FALSE(s->Graphics.EditMode);
  EXPECT_EQ(Peek(s->Doc.SaveBytes(), a), 150);
  EXPECT_EQ(Peek(s->Doc.SaveBytes(), a + 1), 60);
  EXPECT_EQ(s->Doc.UndoLabel(), "Move Spawn Point 1");

  // Off every marker the strip still switches the graphics edit mode, and
  // with the spawn display off a marker there takes nothing.
  (void)actions::PressView(*s, MouseButton::Left, 2 * 240, 2 * 150, w, h);
  (void)actions::ReleaseView(*s);
  EXPECT_TRUE(s->Graphics.EditMode);
  (void)actions::LeaveGraphicsMode(*s);
  Poke(s->Doc.Game.WorkImage, a, 250);
  (void)actions::PressView(*s, MouseButton::Left, 2 * 253, 2 * 45, w, h);
  (void)actions::ReleaseView(*s);
  EXPECT_TRUE(s->Graphics.EditMode);
}

// A bomb loaded at column 9 or 10 lies over the strip: a press on it takes
// it and a drag brings it back, as one step; an in-range bomb's edge over the
// strip, and the strip beside a stray bomb, still switch the graphics edit mode.
TEST(ItemRange, ABombOverTheSidePanelStripTakesThePressAndIsDraggedBack) {
  const double w = 512, h = 384;
  struct Case {
    const char* what;
    uint8_t loaded;     // column << 4 | row
    double x, y;        // the press, in screen pixels
    bool takesIt;
    uint8_t afterDrag;  // the bomb dragged to column 4, row 3 (or untouched)
  };
  for (const Case& c : std::vector<Case>{{"column 9", 0x93, 24 * 9.5, 22 * 3.5, true, 0x43},
                                         {"column 10", 0xA6, 24 * 10.3, 22 * 6.5, true, 0x43},
                                         {"beside it", 0x93, 24 * 9.5, 22 * 7.5, false, 0x93},
                                         {"in range, its edge", 0x83, 212, 22 * 3.5, false, 0x83}}) {
    SCOPED_TRACE(c.what);
    Snapshot loaded = BuiltInImage();
    const int a = BombListAddresses[2] + 2;  // bomb 3 of pattern 2
    Poke(loaded, a, c.loaded);
    auto s = SessionOn(loaded);
    (void)actions::ChoosePattern(*s, 2);
    (void)actions::PressView(*s, MouseButton::Left, 2 * c.x, 2 * c.y, w, h);
    EXPECT_EQ(s->Graphics.EditMode, !c.takesIt);
    if (c.takesIt) {
      (void)actions::MoveView(*s, 2 * 24 * 4.5, 2 * 22 * 3.5, w, h);
      (void)actions::ReleaseView(*s);
      EXPECT_EQ(s->Doc.UndoLabel(), "Move Bomb 3");
      EXPECT_TRUE(ItemInRange(s->Doc.Game, 2, {ItemKind::Bomb, 3}));
    }
    EXPECT_EQ(Peek(s->Doc.SaveBytes(), a), c.afterDrag);
  }
}

TEST(ItemValues, ATypedValueIsOneStepThroughTheLimitsAndFixesAnItemLoadedOutOfRange) {
  struct Case {
    const char* what;
    int pattern;
    LevelItem item;
    int address;  // the item's first byte, and the one after
    int loaded, loadedNext;  // -1: as the built-in game has it
    ItemField field;
    int value;
    int fixed, fixedNext;  // -1: refused, nothing changes
    const char* said;      // the label of the step, or the refusal
  };
  const int b3 = BombListAddresses[2] + 2, p1 = PlatformListAddresses[1], s1 = SpawnListAddresses[2];
  const Case cases[] = {
      {"bomb column", 2, {ItemKind::Bomb, 3}, b3, 0x33, -1, ItemField::Column, 5, 0x53, -1, "Move Bomb 3"},
      {"bomb row", 2, {ItemKind::Bomb, 3}, b3, 0x33, -1, ItemField::Row, 8, 0x38, -1, "Move Bomb 3"},
      {"bomb column too far", 2, {ItemKind::Bomb, 3}, b3, 0x33, -1, ItemField::Column, 9, -1, -1,
       "Bomb 3: column 9 is outside 0..8"},
      // Loaded at column 12: a row typed brings the column back to 8 with it.
      {"bomb out of range", 2, {ItemKind::Bomb, 3}, b3, 0xC3, -1, ItemField::Row, 5, 0x85, -1, "Move Bomb 3"},
      {"platform column", 1, {ItemKind::Platform, 1}, p1, 0x0D, 0x85, ItemField::Column, 12, 0xCD, 0x85, "Move Platform 1"},
      {"platform column past the edge", 1, {ItemKind::Platform, 1}, p1, 0x0D, 0x85, ItemField::Column, 13, -1, -1,
       "Platform 1 cannot take column 13: it would leave the area"},
      {"platform row", 1, {ItemKind::Platform, 1}, p1, 0x0D, 0x85, ItemField::Row, 2, 0x02, 0x85, "Move Platform 1"},
      {"platform length", 1, {ItemKind::Platform, 1}, p1, 0x0D, 0x85, ItemField::Length, 9, 0x0D, 0x89, "Resize Platform 1"},
      {"platform length 1", 1, {ItemKind::Platform, 1}, p1, 0x0D, 0x85, ItemField::Length, 1, -1, -1,
       "Platform 1: length 1 is outside 2..15"},
      {"platform turned", 1, {ItemKind::Platform, 1}, p1, 0x02, 0x85, ItemField::Orientation, 0, 0x02, 0x05, "Turn Platform 1"},
      {"platform turned past the bottom", 1, {ItemKind::Platform, 1}, p1, 0x0D, 0x85, ItemField::Orientation, 0, -1, -1,
       "Platform 1 cannot take orientation 0: it would leave the area"},
      {"platform orientation 5", 1, {ItemKind::Platform, 1}, p1, 0x0D, 0x85, ItemField::Orientation, 5, -1, -1,
       "Platform 1: orientation 5 is neither horizontal (8) nor vertical (0)"},
      {"platform corner", 1, {ItemKind::Platform, 1}, p1, 0xF0, 0x82, ItemField::Row, 15, -1, -1,
       "its position byte FF"},
      // Loaded past the right edge with length 1: a typed row brings it back whole.
      {"platform out of range", 1, {ItemKind::Platform, 1}, p1, 0xFD, 0x51, ItemField::Row, 4, 0xF4, 0x82, "Move Platform 1"},
      {"first tile", 1, {ItemKind::Platform, 1}, p1 + 1, 0x85, 0x10, ItemField::FirstTile, 7, 0x85, 0x70,
       "Change Tile of Platform 1"},
      {"last tile", 1, {ItemKind::Platform, 1}, p1 + 1, 0x85, 0x10, ItemField::LastTile, 15, 0x85, 0x1F,
       "Change Tile of Platform 1"},
      {"last tile 16", 1, {ItemKind::Platform, 1}, p1 + 1, 0x85, 0x10, ItemField::LastTile, 16, -1, -1,
       "Platform 1: last tile 16 is outside 0..15"},
      {"spawn x", 2, {ItemKind::SpawnPoint, 1}, s1, 50, 40, ItemField::X, 120, 120, 40, "Move Spawn Point 1"},
      {"spawn y", 2, {ItemKind::SpawnPoint, 1}, s1, 50, 40, ItemField::Y, 166, 50, 166, "Move Spawn Point 1"},
      {"spawn y too low", 2, {ItemKind::SpawnPoint, 1}, s1, 50, 40, ItemField::Y, 167, -1, -1,
       "Spawn point 1: y 167 is outside 0..166"},
      {"spawn x 250, y typed", 2, {ItemKind::SpawnPoint, 1}, s1, 250, 40, ItemField::Y, 30, 194, 30, "Move Spawn Point 1"},
      {"spawn x 250, x typed", 2, {ItemKind::SpawnPoint, 1}, s1, 250, 40, ItemField::X, 100, 100, 40, "Move Spawn Point 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Snapshot loaded = BuiltInImage();
    if (c.loaded >= 0) Poke(loaded, c.address, static_cast<uint8_t>(c.loaded));
    if (c.loadedNext >= 0) Poke(loaded, c.address + 1, static_cast<uint8_t>(c.loadedNext));
    auto s = SessionOn(loaded);
    (void)actions::SelectItem(*s, c.pattern, c.item);
    const ActionResult typed = actions::TypeItemValue(*s, c.field, c.value);
    const Snapshot saved = s->Doc.SaveBytes();
    if (c.fixed < 0) {
      EXPECT_NE(typed.note.find(c.said), std::string::npos) << typed.note;
      EXPECT_TRUE(saved == loaded);
      EXPECT_FALSE(s->Doc.CanUndo());
      continue;
    }
    EXPECT_EQ(typed.note, "");
    EXPECT_EQ(s->Doc.UndoLabel(), c.said);
    EXPECT_EQ(Peek(saved, c.address), c.fixed);
    if (c.fixedNext >= 0) { EXPECT_EQ(Peek(saved, c.address + 1), c.fixedNext); }
    EXPECT_EQ(ItemValue(s->Doc.Game, c.pattern, c.item, c.field), c.value);
    EXPECT_TRUE(ItemInRange(s->Doc.Game, c.pattern, c.item));
    (void)actions::Undo(*s);
    EXPECT_TRUE(s->Doc.SaveBytes() == loaded);
  }
}

}  // namespace
}  // namespace fuzelon
