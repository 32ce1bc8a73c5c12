// SPDX-License-Identifier: GPL-3.0-or-later
// Opening snapshot files as the window and the tool do it, whatever their
// format: the outcome of each path and the message it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "formats/snapshot_formats.h"
#include "image/file_io.h"
#include "image/snapshot_file.h"
#include "resources/builtin_image.h"
#include "tests/model/file_commands_fixture.h"

namespace fuzelon {
namespace {

// The refused files come first and the good one last, because the checks in between compare
// WorkImage with the built-in image, which a successful open replaces.
TEST_F(FileCommandsTest, OpeningASnapshotFileChecksItAndChangesNothingWhenRefused) {
  Snapshot changed = BuiltInImage();
  // One altered high score name sets the good file apart from the built-in image, so the final
  // comparisons can tell a real load from an open that did nothing.
  Poke(changed, HighScoreName(1), 'Q');
  std::vector<uint8_t> good(changed.begin(), changed.end());
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  // Exactly SnapshotSize bytes, so the size check passes and the refusal has to come from the
  // contents.
  std::vector<uint8_t> other(SnapshotSize, 0x41);
  const struct {
    std::string file;
    std::vector<uint8_t> bytes;
    Outcome outcome;
    std::string text;
  } cases[] = {
      {"short.sna", std::vector<uint8_t>(good.begin(), good.end() - 1), Outcome::InvalidSize, "Invalid Size"},
      {"long.sna", longer, Outcome::InvalidSize, "Invalid Size"},
      {"other.sna", other, Outcome::NotTheGame, "Not a Fuzelon Snapshot!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Report report = OpenAnySnapshotFile(*game, Write(c.file, c.bytes));
    EXPECT_EQ(report.outcome, c.outcome);
    const Message message = MessageFor(report);
    EXPECT_EQ(message.title, "Incorrect Fuzelon Snapshot");
    EXPECT_EQ(message.text, c.text);
    EXPECT_EQ(message.icon, MessageIcon::Error);
    // The one-line form puts the path in front, since the title and text checked above don't name
    // the file.
    EXPECT_EQ(MessageLine(report), Path(c.file) + ": " + c.text);
    EXPECT_EQ(game->WorkImage, BuiltInImage());
  }

  const Report missing = OpenAnySnapshotFile(*game, Path("missing.sna"));
  EXPECT_EQ(missing.outcome, Outcome::SnapshotUnreadable);
  // The wording of the reason isn't fixed here; the messages below are built from whatever the
  // report carries, so it must at least not be empty.
  EXPECT_FALSE(missing.reason.empty());
  EXPECT_EQ(MessageFor(missing).title, "Error Loading Snapshot");
  // Both forms carry the same parts, but the box breaks the line before the reason where the
  // single line has a space.
  EXPECT_EQ(MessageFor(missing).text, "Could not read \"" + Path("missing.sna") + "\".\n" + missing.reason);
  EXPECT_EQ(MessageLine(missing), "Could not read \"" + Path("missing.sna") + "\". " + missing.reason);
  EXPECT_EQ(game->WorkImage, BuiltInImage());

  EXPECT_TRUE(OpenAnySnapshotFile(*game, Write("good.sna", good)).Ok());
  EXPECT_EQ(game->FileImage, changed);
  EXPECT_EQ(game->WorkImage, changed);
}

// A name beyond ASCII: the save name keeps it, the save and the load reach
// the same file, and messages quote it as given.
TEST_F(FileCommandsTest, SnapshotsSaveAndLoadUnderNamesBeyondAscii) {
  std::string name;
  ASSERT_TRUE(ChooseSaveName(Path("Spielstand für Ω.neu.bak"), name).Ok());
  // The extension is appended even though the name already contains dots: ".neu.bak" becomes
  // ".neu.bak.sna", with nothing cut off.
  EXPECT_EQ(name, Path("Spielstand für Ω.neu.bak.sna"));
  Poke(game->WorkImage, HighScoreName(3), 'W');
  // The edit went into WorkImage but the file is written from FileImage, so PrepareSave has to run
  // between the two; the 'W' read back below shows that it carried the edit over.
  PrepareSave(*game);
  ASSERT_TRUE(WriteSnapshotFile(game->FileImage, name).Ok());
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_.Folder() / testing::Utf8Path("Spielstand für Ω.neu.bak.sna")));

  // A second game started from the built-in image, so that its contents after the open come from
  // the file and not from the edit made above.
  auto loaded = std::make_unique<GameImage>();
  StartUp(*loaded, BuiltInImage());
  ASSERT_TRUE(OpenAnySnapshotFile(*loaded, name).Ok());
  EXPECT_EQ(loaded->WorkImage, game->FileImage);
  EXPECT_EQ(Peek(loaded->WorkImage, HighScoreName(3)), 'W');

  const Report missing = OpenAnySnapshotFile(*loaded, Path("ünbekannt.sna"));
  EXPECT_EQ(missing.outcome, Outcome::SnapshotUnreadable);
  EXPECT_EQ(MessageLine(missing), "Could not read \"" + Path("ünbekannt.sna") + "\". " + missing.reason);
}

}  // namespace
}  // namespace fuzelon
