// SPDX-License-Identifier: GPL-3.0-or-later
// Opening, importing and saving files as the window and the tool do it:
// the outcome of each path and the message it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "display/background_store.h"
#include "display/screen_file.h"
#include "image/file_io.h"
#include "image/snapshot_file.h"
#include "resources/builtin_image.h"
#include "tests/model/file_commands_fixture.h"

namespace fuzelon {
namespace {

TEST_F(FileCommandsTest, ASaveWritesThePreparedImageUnderTheNameTyped) {
  std::string name;
  EXPECT_TRUE(ChooseSaveName(Path("level.new.bak"), name).Ok());
  EXPECT_EQ(name, Path("level.new.bak.sna"));
  const Report bare = ChooseSaveName(Path(".sna"), name);
  EXPECT_EQ(bare.outcome, Outcome::UnusableSaveName);
  EXPECT_EQ(MessageFor(bare).text, "Could not overwrite your file.");
  EXPECT_EQ(MessageFor(bare).title, "Error Saving Snapshot");

  Poke(game->WorkImage, HighScoreName(2), 'Z');
  PrepareSave(*game);
  ASSERT_TRUE(WriteSnapshotFile(game->FileImage, Path("level.sna")).Ok());
  const ReadResult written = ReadWholeFile(Path("level.sna"));
  ASSERT_TRUE(written.ok);
  EXPECT_TRUE(std::equal(written.bytes.begin(), written.bytes.end(), game->FileImage.begin(),
                         game->FileImage.end()));
  EXPECT_EQ(Peek(game->FileImage, HighScoreName(2)), 'Z');

  const Report failed = WriteSnapshotFile(game->FileImage, Path("no-such-folder/level.sna"));
  EXPECT_EQ(failed.outcome, Outcome::SnapshotUnwritable);
  EXPECT_FALSE(failed.reason.empty());
  EXPECT_EQ(MessageFor(failed).text, "Could not write \"" + Path("no-such-folder/level.sna") + "\".\n" + failed.reason);
}

TEST_F(FileCommandsTest, ImportingAScreenFileReportsEveryOutcome) {
  const Report missing = ImportScreenFile(*game, 2, Path("missing.scr"));
  EXPECT_EQ(missing.outcome, Outcome::ScreenUnreadable);
  EXPECT_EQ(MessageFor(missing).title, "Error Loading Screen");

  // Noise packs to more than any room screen 4 has, and screen 4 takes room from nobody.
  std::vector<uint8_t> noise(ScreenSize);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
  const Snapshot before = game->WorkImage;
  const Report refused = ImportScreenFile(*game, 4, Write("noise.scr", noise));
  EXPECT_EQ(refused.outcome, Outcome::ScreenWillNotFit);
  EXPECT_EQ(MessageFor(refused).text, "Screen Will Not Fit!");
  EXPECT_EQ(MessageFor(refused).title, "Fuzelon Editor");
  EXPECT_EQ(game->WorkImage, before);

  // A short file: what it lacks is blank, also where an earlier import had drawn.
  ASSERT_TRUE(ImportScreenFile(*game, 2, Write("flat.scr", std::vector<uint8_t>(ScreenSize, 0xAA))).Ok());
  ASSERT_TRUE(ImportScreenFile(*game, 2, Write("short.scr", std::vector<uint8_t>(100, 0x55))).Ok());
  auto scratch = std::make_unique<ScreenScratch>();
  DecodeScreen(*game, *scratch, 2);
  const ScreenMemory& screen = scratch->Screen;
  for (int i = 0; i < ScreenSize; ++i) {
    if (i % 32 >= PackedColumns) continue;
    ASSERT_EQ(screen[i], i < 100 ? 0x55 : 0) << i;
  }

  // A store out of the game's order takes no import.
  PokeWord(game->WorkImage, ScreenPointerTable, StoreEnd);
  const Report broken = ImportScreenBytes(*game, 1, std::vector<uint8_t>(ScreenSize, 0), "flat.scr");
  EXPECT_EQ(broken.outcome, Outcome::BrokenLayout);
  EXPECT_EQ(MessageLine(broken),
            "flat.scr: The backgrounds of this snapshot are not stored in the game's order, so no screen can be "
            "imported into it.");
}

}  // namespace
}  // namespace fuzelon
