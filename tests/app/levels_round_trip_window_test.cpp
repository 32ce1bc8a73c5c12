// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export Levels then Import Levels through the window, over random
// games whose level bytes lie anywhere (out of the editor's ranges too):
// imported into another game of the same shape and saved, the file is the
// game that was exported, byte for byte, and Check warns of what it warned
// of after loading that game.
#include <random>

#include "app/check_window.h"
#include "image/memory_map.h"
#include "resources/builtin_image.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

// The bytes the levels text holds, each given a new value by `next`: the
// bombs, the platform entries up to the first end marker (a position byte
// FF, which is kept), the enemy kinds and the spawn points.
template <typename Next>
void ChangeLevelValues(Snapshot& image, Next&& next) {
  for (int p = 1; p <= PatternCount; ++p) {
    for (int i = 0; i < 24; ++i) Poke(image, BombListAddresses[p] + i, next(false));
    for (int e = 0; e < PlatformListLengths[p]; e += 3) {
      const int a = PlatformListAddresses[p] + e;
      if (Peek(image, a) == 0xFF) break;
      Poke(image, a, next(true));
      Poke(image, a + 1, next(false));
      Poke(image, a + 2, next(false));
    }
    for (int i = 0; i < 2 * EnemyCounts[p]; ++i) {
      Poke(image, EnemyListAddresses[p] + i, next(false));
      Poke(image, SpawnListAddresses[p] + i, next(false));
    }
  }
}

class LevelsRoundTripTest : public WindowTest {};

TEST_F(LevelsRoundTripTest, ExportedLevelsImportedIntoAnotherGameSaveTheExportedGame) {
  std::mt19937 rng(3705);
  std::uniform_int_distribution<int> byte(0, 255), position(0, 254);
  auto any = [&](bool isPosition) { return static_cast<uint8_t>(isPosition ? position(rng) : byte(rng)); };
  form_->Check1Click();
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    // Every level byte random, so also out of range and some list ended early.
    Snapshot exported = BuiltInImage();
    for (int a = LevelDataStart; a <= LevelDataEnd; ++a) Poke(exported, a, static_cast<uint8_t>(byte(rng)));
    Snapshot other = exported;
    ChangeLevelValues(other, any);
    ASSERT_FALSE(other == exported);
    const QString n = QString::number(round);
    WriteFile("exported" + n + ".sna", Bytes(exported));
    WriteFile("other" + n + ".sna", Bytes(other));

    ASSERT_TRUE(form_->OpenSnapshot(Path("exported" + n + ".sna")));
    dialogs_->files = {Path("levels" + n + ".json")};
    form_->Run(CommandId::ExportLevels);
    ASSERT_FALSE(ReadFile("levels" + n + ".json").empty());

    const QStringList warnedAtLoad = CheckWindowOf(*form_)->Rows();
    ASSERT_FALSE(warnedAtLoad.isEmpty()) << "random bytes the game may not cope with";
    ASSERT_TRUE(form_->OpenSnapshot(Path("other" + n + ".sna")));
    ASSERT_TRUE(form_->Doc.SaveBytes() == other);
    dialogs_->shown.clear();
    dialogs_->files = {Path("levels" + n + ".json")};
    form_->Run(CommandId::ImportLevels);
    EXPECT_TRUE(dialogs_->Messages().isEmpty()) << dialogs_->Messages().join("\n").toStdString();
    EXPECT_EQ(form_->Doc.UndoCount(), 1u) << "one step";
    // The game's own bytes, out of range too: Check, open beside, warns of
    // them after the import as it did after the load.
    EXPECT_EQ(CheckWindowOf(*form_)->Rows(), warnedAtLoad);
    dialogs_->files = {Path("saved" + n + ".sna")};
    form_->SaveSnapshotAs1Click();
    EXPECT_EQ(ReadFile("saved" + n + ".sna"), Bytes(exported));
  }
}

}  // namespace
