// SPDX-License-Identifier: GPL-3.0-or-later
// What the actions layer adds to the rules below it: when a command works,
// which bytes a row lets it write, and how a row's action takes its answers.
#include "actions/commands.h"

#include <gtest/gtest.h>

#include <memory>

#include "resources/builtin_image.h"

using namespace fuzelon;

namespace {

std::unique_ptr<Session> BuiltIn() {
  auto s = std::make_unique<Session>();
  (void)actions::Start(*s, BuiltInImage());
  return s;
}

}  // namespace

TEST(Actions, ACommandWorksInItsModesAndWhenItsConditionHolds) {
  struct Case {
    CommandId id;
    bool editMode, history, enabled;
  };
  const Case cases[] = {
      {CommandId::CopyPattern, false, false, true},   {CommandId::CopyPattern, true, false, false},
      {CommandId::RunInEmulator, true, false, true},  {CommandId::RunInEmulator, false, false, true},
      {CommandId::Undo, false, false, false},         {CommandId::Undo, true, true, true},
      {CommandId::Redo, false, true, false},          {CommandId::HighScore, true, false, false},
      {CommandId::KeyboardShortcuts, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Command(c.id).name);
    auto s = BuiltIn();
    if (c.history) (void)actions::ClickEnemy(*s, 1);  // a step to undo, none to redo
    s->Graphics.EditMode = c.editMode;
    EXPECT_EQ(CommandEnabled(Command(c.id), *s), c.enabled);
  }
  // While a gesture's step is open a key's command that writes waits, so its
  // change cannot fold into the gesture's step; undo and redo wait on their own.
  auto held = BuiltIn();
  (void)actions::ClickEnemy(*held, 1);
  held->Doc.BeginStep("Move Bomb 1", {});
  for (const CommandRow& row : CommandTable) {
    const bool waits = row.writes && row.id != CommandId::Undo && row.id != CommandId::Redo;
    if (waits) {
      EXPECT_FALSE(CommandEnabled(row, *held)) << row.name;
    }
  }
  EXPECT_TRUE(CommandEnabled(Command(CommandId::Grid), *held));
  EXPECT_STREQ(ModesText(NormalMode), "Normal mode");
  EXPECT_STREQ(ModesText(EveryMode), "Every mode");
}

TEST(Actions, ARowWritesExactlyItsRegions) {
  struct Case {
    RegionSet set;
    int address;
    bool writes;
  };
  const Case cases[] = {
      {Regions({RegionId::Font}), FontAddress, true},
      {Regions({RegionId::Font}), FontAddress + FontSize - 1, true},
      {Regions({RegionId::Font}), FontAddress + FontSize, false},
      {Regions({RegionId::PanelGraphics}), PlatformTiles, false},
      {LevelRegions, EnemyListAddresses[1], true},
      {LevelRegions, LevelDataEnd, true},
      {ScreenRegions, StoreStart, true},
      {ScreenRegions, ScreenPointerTable + 2 * ScreenCount, false},
      {AnyRegion, ScreenAddress, false},  // screen memory is no region's
      {0, FontAddress, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Writes(c.set, c.address), c.writes) << std::hex << c.address;
}

// A row's action with its answers, as the window, the tests and the fuzzer
// give them: answers that do not fit change nothing, as a cancel does.
TEST(Actions, ARowsActionTakesItsAnswersAndNothingElse) {
  auto s = BuiltIn();
  const Snapshot start = s->Doc.SaveBytes();
  for (int other : {0, s->Pattern, PatternCount + 1})
    EXPECT_FALSE(commands::SwapPatterns(*s, {.parts = 15, .pattern = other}).view.Any()) << other;
  (void)commands::ChangeMessage(*s, {.index = 2});  // no one to ask: cancelled
  (void)commands::PastePattern(*s, {.parts = 15});  // nothing to paste
  EXPECT_EQ(s->Doc.SaveBytes(), start);
  EXPECT_FALSE(s->Doc.CanUndo());

  (void)commands::SwapPatterns(*s, {.parts = 15, .pattern = 3});
  EXPECT_NE(s->Doc.SaveBytes(), start);
  EXPECT_EQ(s->Doc.UndoCount(), 1u);
  const Ask answer = [](const std::string&, const std::string&, const std::string&) {
    return std::optional<std::string>("GAME ON");
  };
  (void)commands::ChangeMessage(*s, {.index = 2, .ask = answer});
  EXPECT_EQ(s->Doc.UndoCount(), 2u);
  EXPECT_EQ(s->Doc.UndoLabel(), "Change Message 2");
  (void)commands::Undo(*s, {});
  (void)commands::Undo(*s, {});
  EXPECT_EQ(s->Doc.SaveBytes(), start);
}
