// SPDX-License-Identifier: GPL-3.0-or-later
// What the status bar tells while editing a level: the place of the item a
// drag holds, why a key changed nothing, and spawn points stacked on one
// place named together, with Tab going round them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/actions.h"
#include "resources/builtin_image.h"
#include "tests/model/session_fixture.h"

namespace fuzelon {
namespace {

constexpr double W = 512, H = 384;  // the view at twice the screen

using test::SessionOn;

std::string Said(const ActionResult& r) { return std::string(r.Text()); }

TEST(LevelFeedback, TheStatusBarFollowsTheDraggedItemsPlace) {
  auto s = SessionOn(BuiltInImage());
  // Pattern 1's bomb 7 at column 4, row 3, one cell right.
  (void)actions::PressView(*s, MouseButton::Left, 2 * 24 * 4.3, 2 * 22 * 3.3, W, H);
  EXPECT_EQ(Said(actions::MoveView(*s, 2 * 24 * 5.3, 2 * 22 * 3.3, W, H)), "Bomb 7: column 5, row 3");
  EXPECT_EQ(Said(actions::MoveView(*s, 2 * 24 * 8.3, 2 * 22 * 8.3, W, H)), "Bomb 7: column 8, row 8");
  // Past the grid it stays, and the drag's end says why.
  EXPECT_EQ(Said(actions::MoveView(*s, 2 * 24 * 9.5, 2 * 22 * 8.3, W, H)),
            "Bomb 7: column 8, row 8; the bomb grid ends there");
  (void)actions::ReleaseView(*s);
  // After the drag the pointer names what lies under it again.
  EXPECT_EQ(Said(actions::MoveView(*s, 2 * 24 * 8.3, 2 * 22 * 8.3, W, H)), "Bomb: 7");

  // Platform 3 (column 5, row 9, length 7) by its body, one grid step right.
  const auto px = [](double gx) { return 2 * gx * 8 / 0.66; };
  const auto py = [](double gy) { return 2 * (11 * gy + 5); };
  (void)actions::PressView(*s, MouseButton::Left, px(8.5), py(9.2), W, H);
  EXPECT_EQ(Said(actions::MoveView(*s, px(9.6), py(9.2), W, H)), "Platform 3: column 6, row 9, length 7");
  (void)actions::ReleaseView(*s);

  // A spawn point of pattern 2.
  (void)actions::ChoosePattern(*s, 2);
  (void)actions::SwitchSpawnDisplay(*s);
  const int a = SpawnListAddresses[2];
  const double x = Peek(s->Doc.Game.WorkImage, a) + 3, y = Peek(s->Doc.Game.WorkImage, a + 1) + 3;
  (void)actions::MoveView(*s, 2 * x, 2 * y, W, H);
  (void)actions::PressView(*s, MouseButton::Left, 2 * x, 2 * y, W, H);
  EXPECT_EQ(Said(actions::MoveView(*s, 2 * 100.5, 2 * 60.5, W, H)), "Spawn point 1: x 100, y 60");
  EXPECT_EQ(Said(actions::MoveView(*s, 2 * 100.5, 2 * 170.5, W, H)),
            "Spawn point 1: x 100, y 60; it would leave the play area");
  EXPECT_EQ(actions::ReleaseView(*s).note, "Spawn point 1 cannot move: it would leave the play area");
}

TEST(LevelFeedback, AKeyThatChangesNothingSaysWhyAndRecordsNoStep) {
  struct Case {
    int pattern;
    LevelItem item;
    int address;  // a byte set first (0 for none)
    uint8_t value;
    ViewKey key;
    const char* said;
  };
  const Case cases[] = {
      {1, {ItemKind::Bomb, 5}, 0, 0, ViewKey::Right, "Bomb 5 cannot move: the bomb grid ends there"},
      {1, {ItemKind::Bomb, 1}, 0, 0, ViewKey::Turn, "Bomb 1 cannot turn: only platforms turn"},
      {1, {ItemKind::Bomb, 1}, 0, 0, ViewKey::FirstTile, "Bomb 1 has no end tiles: only platforms have them"},
      {1, {ItemKind::Bomb, 1}, 0, 0, ViewKey::CtrlRight, "Bomb 1 has no length: only platforms are lengthened"},
      // Row 14 with length 5: turned it would reach past line 191.
      {1, {ItemKind::Platform, 1}, PlatformListAddresses[1], 0x0E, ViewKey::Turn,
       "Platform 1 cannot turn: it would leave the area"},
      {1, {ItemKind::Platform, 1}, 0, 0, ViewKey::Left, "Platform 1 cannot move: it would leave the area"},
      {1, {ItemKind::Platform, 1}, PlatformListAddresses[1] + 1, 0x82, ViewKey::CtrlLeft,
       "Platform 1 cannot shrink: 2 is the shortest"},
      {1, {ItemKind::Platform, 1}, PlatformListAddresses[1] + 1, 0x8F, ViewKey::CtrlRight,
       "Platform 1 cannot grow: 15 is the longest"},
      {1, {ItemKind::Platform, 2}, 0, 0, ViewKey::CtrlRight, "Platform 2 cannot grow: it would leave the area"},
      {1, {ItemKind::Platform, 1}, 0, 0, ViewKey::CtrlUp,
       "Platform 1 is horizontal: Ctrl+Left and Ctrl+Right resize it"},
      {2, {ItemKind::SpawnPoint, 1}, SpawnListAddresses[2], 194, ViewKey::ShiftRight,
       "Spawn point 1 cannot move: it would leave the play area"},
      {2, {ItemKind::SpawnPoint, 1}, SpawnListAddresses[2], 194, ViewKey::Turn, "Spawn point 1 cannot turn: only platforms turn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    Snapshot image = BuiltInImage();
    if (c.address) Poke(image, c.address, c.value);
    auto s = SessionOn(image);
    (void)actions::SelectItem(*s, c.pattern, c.item);
    const ActionResult key = actions::PressKey(*s, c.key);
    EXPECT_EQ(key.note, c.said);
    EXPECT_FALSE(s->Doc.CanUndo());
    EXPECT_TRUE(s->Doc.SaveBytes() == image);
  }
  // A key that works says nothing more than the item's new place.
  auto s = SessionOn(BuiltInImage());
  (void)actions::SelectItem(*s, 1, {ItemKind::Bomb, 1});
  const ActionResult moved = actions::PressKey(*s, ViewKey::Right);
  EXPECT_EQ(moved.note, "");
  EXPECT_EQ(Said(moved), "Bomb 1: column 1, row 2");
}

// A drag that stops short of the pointer, and a right press that cannot
// turn, say why in the keys' words: the drag's text while it is held, the
// whole sentence at its end.
TEST(LevelFeedback, ARefusedDragEndOrTurnSaysWhyAsTheKeysDo) {
  const auto px = [](double gx) { return 2 * gx * 8 / 0.66; };
  const auto py = [](double gy) { return 2 * (11 * gy + 5); };
  const int platform1 = PlatformListAddresses[1];  // column 0, row 13, horizontal, length 5
  struct Point {
    double x, y;  // in the 512 x 384 view
  };
  struct Case {
    const char* what;
    uint8_t position, shape;  // platform 1's bytes
    MouseButton button;
    Point press;
    std::vector<Point> moves;
    const char* held;  // the status text after the last move; "" for none asked
    const char* said;  // at the release
  };
  const std::vector<Case> cases = {
      {"move past the left edge", 0x0D, 0x85, MouseButton::Left, {px(2.3), py(13.2)}, {{px(1.0), py(13.2)}},
       "Platform 1: column 0, row 13, length 5; it would leave the area",
       "Platform 1 cannot move: it would leave the area"},
      {"move below the last row", 0x0D, 0x85, MouseButton::Left, {px(2.3), py(13.2)}, {{px(2.3), py(16.5)}},
       "Platform 1: column 0, row 13, length 5; it would leave the area",
       "Platform 1 cannot move: it would leave the area"},
      {"lengthen past 15", 0x0D, 0x8F, MouseButton::Left, {px(15.2), py(13.2)}, {{px(16.4), py(13.2)}},
       "Platform 1: column 0, row 13, length 15; 15 is the longest", "Platform 1 cannot grow: 15 is the longest"},
      {"lengthen out of the area", 0x5D, 0x8A, MouseButton::Left, {px(15.0), py(13.2)},
       {{px(16.6), py(13.2)}, {px(17.4), py(13.2)}},
       "Platform 1: column 5, row 13, length 11; it would leave the area",
       "Platform 1 cannot grow: it would leave the area"},
      {"shorten below 2", 0x0D, 0x82, MouseButton::Left, {px(2.0), py(13.2)}, {{px(1.2), py(13.2)}},
       "Platform 1: column 0, row 13, length 2; 2 is the shortest", "Platform 1 cannot shrink: 2 is the shortest"},
      // Back inside after a refusal: the drag follows again and its end says nothing.
      {"move refused, then back", 0x0D, 0x85, MouseButton::Left, {px(2.3), py(13.2)},
       {{px(1.0), py(13.2)}, {px(3.4), py(13.2)}}, "Platform 1: column 1, row 13, length 5", ""},
      {"bomb past the grid", 0x0D, 0x85, MouseButton::Left, {2 * 24 * 4.3, 2 * 22 * 3.3},
       {{2 * 24 * 9.5, 2 * 22 * 3.3}}, "Bomb 7: column 4, row 3; the bomb grid ends there",
       "Bomb 7 cannot move: the bomb grid ends there"},
      {"bomb within the grid", 0x0D, 0x85, MouseButton::Left, {2 * 24 * 4.3, 2 * 22 * 3.3},
       {{2 * 24 * 5.3, 2 * 22 * 3.3}}, "Bomb 7: column 5, row 3", ""},
      // Row 14 with length 5: turned it would reach past line 191.
      {"turn off the screen", 0x0E, 0x85, MouseButton::Right, {px(2.3), py(14.2)}, {},
       "", "Platform 1 cannot turn: it would leave the area"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Snapshot image = BuiltInImage();
    Poke(image, platform1, c.position);
    Poke(image, platform1 + 1, c.shape);
    auto s = SessionOn(image);
    const ActionResult press = actions::PressView(*s, c.button, c.press.x, c.press.y, W, H);
    std::string held;
    for (const Point& m : c.moves) held = Said(actions::MoveView(*s, m.x, m.y, W, H));
    if (!c.moves.empty()) {
      EXPECT_EQ(held, c.held);
    }
    const ActionResult release = actions::ReleaseView(*s);
    EXPECT_EQ(c.button == MouseButton::Right ? press.note : release.note, c.said);
  }

  // The refused turn stays said while the pointer is over that platform,
  // and goes when it leaves it.
  Snapshot image = BuiltInImage();
  Poke(image, platform1, 0x0E);
  auto s = SessionOn(image);
  (void)actions::PressView(*s, MouseButton::Right, px(2.3), py(14.2), W, H);
  (void)actions::ReleaseView(*s);
  EXPECT_EQ(Said(actions::MoveView(*s, px(2.6), py(14.25), W, H)), "Platform 1 cannot turn: it would leave the area");
  EXPECT_TRUE(s->Doc.SaveBytes() == image) << "a refused turn changes nothing";
  EXPECT_FALSE(s->Doc.CanUndo());
  (void)actions::MoveView(*s, px(8), py(4), W, H);
  EXPECT_EQ(Said(actions::MoveView(*s, px(2.6), py(14.25), W, H)), "Platform: 1");
}

TEST(LevelFeedback, StackedSpawnPointsAreNamedTogetherAndTabGoesRoundThem) {
  // Pattern 1's four enemies share x 98, y 2; the third is moved away.
  Snapshot image = BuiltInImage();
  auto s = SessionOn(image);
  (void)actions::SwitchSpawnDisplay(*s);
  const double x = 2 * 101, y = 2 * 5;
  EXPECT_EQ(Said(actions::MoveView(*s, x, y, W, H)), "Spawn points 1, 2, 3, 4 at x 98, y 2");
  Poke(image, SpawnListAddresses[1] + 4, 150);
  s = SessionOn(image);
  (void)actions::SwitchSpawnDisplay(*s);
  EXPECT_EQ(Said(actions::MoveView(*s, x, y, W, H)), "Spawn points 1, 2, 4 at x 98, y 2");

  // Tab and Shift+Tab go round the stack under the pointer.
  const ViewKey keys[] = {ViewKey::Next, ViewKey::Next, ViewKey::Next, ViewKey::Next, ViewKey::Previous};
  const int selected[] = {1, 2, 4, 1, 4};
  for (size_t k = 0; k < std::size(keys); ++k) {
    (void)actions::PressKey(*s, keys[k]);
    EXPECT_EQ(s->Level.Selected, (LevelItem{ItemKind::SpawnPoint, selected[k]})) << k;
  }
  // A drag of the stack takes the one chosen: Tab to spawn point 1, then drag.
  (void)actions::PressKey(*s, ViewKey::Next);
  ASSERT_EQ(s->Level.Selected, (LevelItem{ItemKind::SpawnPoint, 1}));
  (void)actions::PressView(*s, MouseButton::Left, x, y, W, H);
  (void)actions::MoveView(*s, 2 * 60.5, 2 * 80.5, W, H);
  (void)actions::ReleaseView(*s);
  const Snapshot saved = s->Doc.SaveBytes();
  EXPECT_EQ(Peek(saved, SpawnListAddresses[1]), 60);
  EXPECT_EQ(Peek(saved, SpawnListAddresses[1] + 6), 98) << "the fourth stays";
  // With no member of it selected, the last one moves, as before.
  (void)actions::PressKey(*s, ViewKey::Clear);
  (void)actions::MoveView(*s, x, y, W, H);
  (void)actions::PressView(*s, MouseButton::Left, x, y, W, H);
  (void)actions::MoveView(*s, 2 * 30.5, 2 * 90.5, W, H);
  (void)actions::ReleaseView(*s);
  EXPECT_EQ(Peek(s->Doc.SaveBytes(), SpawnListAddresses[1] + 6), 30);
  EXPECT_EQ(Peek(s->Doc.SaveBytes(), SpawnListAddresses[1] + 2), 98);
}

}  // namespace
}  // namespace fuzelon
