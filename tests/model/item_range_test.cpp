// SPDX-License-Identifier: GPL-3.0-or-later
// Items loaded where no move of the editor puts them: one arrow key brings
// each kind back into range as one step, and a spawn marker lying over the
// side-panel strip takes the press instead of the graphics edit mode.
#include "level/item_range.h"

#include <gtest/gtest.h>

#include <memory>

#include "actions/actions.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

std::unique_ptr<Session> SessionOn(const Snapshot& image) {
  auto s = std::make_unique<Session>();
  (void)actions::Start(*s, BuiltInImage());
  AcceptSnapshot(s->Doc.Game, image);
  s->Doc.Reset("loaded.sna");
  return s;
}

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

}  // namespace
}  // namespace fuzelon
