// SPDX-License-Identifier: GPL-3.0-or-later
// Enemy kinds, spawn points and Restore Level.
#include <gtest/gtest.h>

#include <memory>

#include "level/enemy_kinds.h"
#include "level/level_editor.h"
#include "level/restore_level.h"
#include "level/spawn_editor.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

// Drives the level editor's mouse and click functions against the built-in snapshot and checks the
// bytes they leave behind. SetUp loads the image before each test. MoveAt and PressAt then pass
// the same game, editor and pattern along, so hover and drag state carries over from one call to
// the next. Spawn points are set and read directly in WorkImage, while enemy kinds are checked in
// both EnemyTable and WorkImage. Tests that drag switch the spawn display on, move onto a marker,
// press, move again and release, in that order.
class SpawnTest : public ::testing::Test {
 protected:
  void SetUp() override { StartUp(*game, BuiltInImage()); }
  // The main view at its normal size: view pixels are twice Spectrum pixels.
  EditResult MoveAt(double vx, double vy) { return MoveMainView(*game, editor, pattern, 2 * vx, 2 * vy, 512, 384); }
  // Takes Spectrum pixels like MoveAt: 105, 55 goes out as 210, 110 in the 512 x 384 view.
  EditResult PressAt(double vx, double vy, MouseButton b = MouseButton::Left) {
    return PressMainView(*game, editor, pattern, b, 2 * vx, 2 * vy, 512, 384);
  }
  // Points count from 1 and take two bytes each, X then Y, so point 4 sits at offsets 6 and 7 of
  // the pattern's list.
  void SetSpawn(int p, int i, int X, int Y) {
    Poke(game->WorkImage, SpawnListAddresses[p] + 2 * (i - 1), static_cast<uint8_t>(X));
    Poke(game->WorkImage, SpawnListAddresses[p] + 2 * (i - 1) + 1, static_cast<uint8_t>(Y));
  }
  std::pair<int, int> Spawn(int p, int i) const {
    const int a = SpawnListAddresses[p] + 2 * (i - 1);
    return {Peek(game->WorkImage, a), Peek(game->WorkImage, a + 1)};
  }

  std::unique_ptr<GameImage> game = std::make_unique<GameImage>();
  LevelEditor editor;
  int pattern = 1;
};

TEST_F(SpawnTest, SwitchFlipsTheDisplayAndDropsAnyDrag) {
  // Both flags start true, otherwise the check after the switch would pass even if nothing cleared
  // them.
  editor.SpawnDrag = editor.SpawnHover = true;
  EXPECT_STREQ(SwitchSpawnDisplay(editor), "Spawn: ON");
  EXPECT_TRUE(editor.SpawnMode);
  EXPECT_FALSE(editor.SpawnDrag || editor.SpawnHover);
  EXPECT_STREQ(SwitchSpawnDisplay(editor), "Spawn: OFF");
  EXPECT_FALSE(editor.SpawnMode);
  // Set by hand because the switch above left it false, which would let the next check pass for
  // nothing.
  editor.SpawnMode = true;
  EXPECT_STREQ(SpawnDisplayOff(editor), "Spawn: OFF");
  EXPECT_FALSE(editor.SpawnMode);
}

TEST_F(SpawnTest, FourEnemiesOnOneSpotTheFourthIsDragged) {
  for (int i = 1; i <= 4; ++i) SetSpawn(1, i, 100, 50);
  game->BombTable[BombSlot(1)] = 0x42;  // a bomb right under the marker
  SwitchSpawnDisplay(editor);

  // All four are named, since they look like one; the fourth is the one taken.
  EditResult r = MoveAt(105, 55);
  EXPECT_EQ(r.Text(), "Spawn points 1, 2, 3, 4 at x 100, y 50");
  EXPECT_TRUE(r.HoverText);
  // Offset 6 is 2 * (4 - 1), the X byte of the fourth point.
  EXPECT_EQ(editor.HoverSpawnAddress, SpawnListAddresses[1] + 6);

  // A button without a rule of its own starts no drag.
  PressAt(105, 55, MouseButton::Other);
  EXPECT_FALSE(editor.SpawnDrag);

  r = PressAt(105, 55);
  EXPECT_TRUE(editor.SpawnDrag);
  // The marker wins over the bomb beneath it.
  EXPECT_FALSE(editor.BombDrag);
  EXPECT_EQ(r.redraw, ViewRedraw::None);

  // The point goes to the pointer itself, fractions cut off: 150.7, 80.2 gives 150, 80. The 5
  // pixels between the marker's origin and the press are not kept.
  r = MoveAt(150.7, 80.2);
  EXPECT_EQ(r.redraw, ViewRedraw::SpawnOverlay);
  EXPECT_EQ(r.Text(), "");  // no pointer text during the drag
  EXPECT_FALSE(r.HoverText);
  EXPECT_EQ(Spawn(1, 4), std::make_pair(150, 80));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Spawn(1, i), std::make_pair(100, 50));
  ReleaseMainView(editor);
  EXPECT_FALSE(editor.SpawnDrag);
  MoveAt(10, 10);
  EXPECT_EQ(Spawn(1, 4), std::make_pair(150, 80));
}

TEST_F(SpawnTest, HoverZoneAndNoBombOrPlatformTexts) {
  pattern = 2;
  SetSpawn(2, 3, 60, 40);
  game->BombTable[BombSlot(2)] = 0x22;  // bomb 1 at pixels 48..63, lines 44..59
  SwitchSpawnDisplay(editor);
  // For a point at 60, 40 the zone runs from 60 up to but not including 70, and from 40 up to but
  // not including 55. The points at 59.9, 45 and 55, 50 lie on the bomb, yet give no text while
  // spawns are shown.
  const struct {
    double vx, vy;
    const char* text;
  } points[] = {{60, 40, "NME: 3"}, {69.9, 54.9, "NME: 3"}, {70, 45, ""}, {65, 55, ""}, {59.9, 45, ""}, {55, 50, ""}};
  for (const auto& p : points) {
    const EditResult r = MoveAt(p.vx, p.vy);
    EXPECT_EQ(r.Text(), p.text) << p.vx << "," << p.vy;
    EXPECT_EQ(editor.SpawnHover, *p.text != 0);
  }
  // A press off every marker starts no drag and grabs no bomb.
  PressAt(55, 50);
  EXPECT_FALSE(editor.SpawnDrag || editor.BombDrag);
}

TEST_F(SpawnTest, DragKeepsEachCoordinateWithinItsBounds) {
  SetSpawn(1, 1, 100, 50);
  // Parked away from 100, 50 so that these points don't compete for the press at 101, 51.
  SetSpawn(1, 2, 30, 30), SetSpawn(1, 3, 30, 30), SetSpawn(1, 4, 30, 30);
  SwitchSpawnDisplay(editor);
  MoveAt(101, 51);
  PressAt(101, 51);
  ASSERT_TRUE(editor.SpawnDrag);
  // The rows run in order within one drag, so a refused coordinate keeps the value of an earlier
  // row. X follows only a pointer strictly between 2 and 195, Y only one strictly between 0 and
  // 167; 2.5 is therefore accepted and stored as 2, while 2 is refused.
  const struct {
    double vx, vy;
    int X, Y;
  } steps[] = {
      {101, 90.5, 100, 90},                        // vx unchanged since the press: X stays, though the pointer is off X
      {300, 300, 100, 90},                         // both beyond: both stay
      {-40, 120.2, 100, 120},                      // X stays, Y follows
      {194.9, 166.9, 194, 166},                    // the last values inside
      {195, 167, 194, 166},     {2, 0, 194, 166},  // bounds are strict
      {2.5, 0.5, 2, 0},         {1e9, -1e9, 2, 0},
  };
  for (const auto& s : steps) {
    MoveAt(s.vx, s.vy);
    EXPECT_EQ(Spawn(1, 1), std::make_pair(s.X, s.Y)) << s.vx << "," << s.vy;
  }
}

TEST_F(SpawnTest, PatternsFiveAndTenShareTheirSpawnPoints) {
  for (int dragged : {5, 10}) {
    SCOPED_TRACE(dragged);
    // The first round moved the shared point, so the second needs a fresh image and editor.
    SetUp();
    editor = LevelEditor{};
    // X runs from 20 to 140 in steps of 20, so the zones don't overlap and 62, 102 can only mean
    // point 3.
    for (int i = 1; i <= 7; ++i) SetSpawn(5, i, 20 * i, 100);
    pattern = dragged;
    SwitchSpawnDisplay(editor);
    MoveAt(62, 102);
    ASSERT_EQ(MoveAt(62, 102).Text(), "NME: 3");
    PressAt(62, 102);
    MoveAt(120.5, 30.5);
    ReleaseMainView(editor);
    // Looks through the other pattern of the pair, whose list must show the moved point.
    pattern = dragged == 5 ? 10 : 5;
    EXPECT_EQ(MoveAt(121, 31).Text(), "NME: 3");
    EXPECT_EQ(Spawn(pattern, 3), std::make_pair(120, 30));
  }
}

TEST_F(SpawnTest, KindClicksCycleSnailSphereSaucer) {
  ShowEnemyKinds(editor, 1);
  // Starts as a snail, the same bytes as the last row, so three clicks close the cycle.
  game->EnemyTable[EnemySlot(1) + 2] = 0x05, game->EnemyTable[EnemySlot(1) + 3] = 0xD0;
  const struct {
    uint8_t first, second;
    EnemyKind kind;
  } cycle[] = {{0xEE, 0xCF, EnemyKind::Sphere}, {0xC8, 0xCF, EnemyKind::Saucer}, {0x05, 0xD0, EnemyKind::Snail}};
  for (const auto& step : cycle) {
    EXPECT_TRUE(ClickEnemyPicture(*game, editor, 1, 2));
    EXPECT_EQ(game->EnemyTable[EnemySlot(1) + 2], step.first);
    EXPECT_EQ(game->EnemyTable[EnemySlot(1) + 3], step.second);
    // The kind list of pattern 1 starts at FA7D, which puts entry 2 at FA7F and FA80.
    EXPECT_EQ(Peek(game->WorkImage, 0xFA7F), step.first);
    EXPECT_EQ(Peek(game->WorkImage, 0xFA80), step.second);
    EXPECT_EQ(KindOfEntry(*game, 1, 2), step.kind);
  }
  // An unknown kind stays as loaded, also in WorkImage.
  game->EnemyTable[EnemySlot(1)] = 0x12;
  // Differs from the table's 0x12 on purpose: a click that copied the unchanged entry across would
  // overwrite 0x34.
  Poke(game->WorkImage, 0xFA7D, 0x34);
  EXPECT_TRUE(ClickEnemyPicture(*game, editor, 1, 1));
  EXPECT_EQ(game->EnemyTable[EnemySlot(1)], 0x12);
  EXPECT_EQ(Peek(game->WorkImage, 0xFA7D), 0x34);
}

TEST_F(SpawnTest, PicturesPastTheEnemyCountDoNothing) {
  for (int p = 1; p <= PatternCount; ++p) {
    ShowEnemyKinds(editor, p);
    for (int k = 1; k <= 7; ++k) {
      // A kind the click can change, set even past the count, so an unchanged table there shows
      // the click was refused.
      game->EnemyTable[EnemySlot(p) + 2 * (k - 1)] = 0x05;
      const auto tables = game->EnemyTable;
      const auto image = game->WorkImage;
      const bool shown = ClickEnemyPicture(*game, editor, p, k);
      const bool enemy = k <= EnemyCounts[p];
      EXPECT_EQ(shown, enemy) << p << " " << k;
      EXPECT_EQ(game->EnemyTable != tables, enemy) << p << " " << k;
      const int a = EnemyListAddresses[p] + 2 * (k - 1);
      // Past the count, the address lies beyond the pattern's own list, and the byte there must
      // survive.
      EXPECT_EQ(Peek(game->WorkImage, a), enemy ? 0xEE : Peek(image, a)) << p << " " << k;
    }
  }
  EXPECT_FALSE(ClickEnemyPicture(*game, editor, 1, 0));
  EXPECT_FALSE(ClickEnemyPicture(*game, editor, 1, 8));
  // Before any ShowEnemyKinds there is no list address to write to.
  LevelEditor fresh;
  game->EnemyTable[EnemySlot(3)] = 0x05;
  const auto image = game->WorkImage;
  // Still true, and the table still changes; only the write to WorkImage is left out.
  EXPECT_TRUE(ClickEnemyPicture(*game, fresh, 3, 1));
  EXPECT_EQ(game->EnemyTable[EnemySlot(3)], 0xEE);
  EXPECT_TRUE(image == game->WorkImage);
}

TEST_F(SpawnTest, RestoreLevelBringsBackDefaultsAndTheFilesSpawns) {
  // 1 and 10 share their bombs, so each must restore the other's too; 4 stands for a pattern
  // without that link.
  for (int p : {1, 10, 4}) {
    SCOPED_TRACE(p);
    SetUp();
    // Values found only in FileImage, so the restored spawns can have come from nowhere else.
    for (int i = 0; i < 2 * EnemyCounts[p]; ++i)
      Poke(game->FileImage, SpawnListAddresses[p] + i, static_cast<uint8_t>(0x30 + i));
    game->BombTable.fill(0x11);
    game->PlatformTable.fill(0x22);
    game->EnemyTable.fill(0x33);
    // LevelDataEnd is the last byte itself, hence the + 1.
    std::fill_n(At(game->WorkImage, LevelDataStart), LevelDataEnd - LevelDataStart + 1, 0x44);
    const auto before = *game;

    RestoreLevel(*game, p);
    for (int i = 0; i < 288; ++i) {
      // 24 bomb bytes to a pattern: i = 216 to 239 gives pattern 10. The platform and enemy loops
      // below divide by 25 and 14 and expect only p itself restored.
      const int q = i / 24 + 1;
      const bool restored = q == p || (p == 1 && q == 10) || (p == 10 && q == 1);
      EXPECT_EQ(game->BombTable[i], restored ? game->DefaultBombTable[i] : 0x11) << i;
    }
    for (int i = 0; i < 300; ++i)
      EXPECT_EQ(game->PlatformTable[i], i / 25 + 1 == p ? game->DefaultPlatformTable[i] : 0x22) << i;
    for (int i = 0; i < 168; ++i)
      EXPECT_EQ(game->EnemyTable[i], i / 14 + 1 == p ? game->DefaultEnemyTable[i] : 0x33) << i;
    // Only the pattern's spawn bytes change in WorkImage: its kind list stays.
    for (int a = LevelDataStart; a <= LevelDataEnd; ++a) {
      // Negative for addresses before the spawn list, which the check below counts as untouched.
      const int i = a - SpawnListAddresses[p];
      EXPECT_EQ(Peek(game->WorkImage, a), i >= 0 && i < 2 * EnemyCounts[p] ? 0x30 + i : 0x44) << std::hex << a;
    }
    EXPECT_TRUE(game->FileImage == before.FileImage);
  }
}

}  // namespace
}  // namespace fuzelon
