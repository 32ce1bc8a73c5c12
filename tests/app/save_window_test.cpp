// SPDX-License-Identifier: GPL-3.0-or-later
// Save to the document's own file, Save As with its name filled in, and
// Revert, through the window.
#include <QAction>
#include <QFile>
#include <filesystem>

#include "formats/snapshot_formats.h"
#include "image/file_kind.h"
#include "image/snapshot_file.h"
#include "resources/builtin_image.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

class SaveTest : public WindowTest {
 protected:
  QString Filter(const char* extension) const {
    return QString::fromStdString(FilterEntry(TypeOfName(std::string("x") + extension)->filterName));
  }
  // The built-in game saved as `name` in the format of `extension`'s filter.
  void SaveAsNamed(const QString& name, const char* extension) {
    dialogs_->files = {Path(name)};
    dialogs_->filters = {Filter(extension)};
    form_->SaveSnapshotAs1Click();
    ASSERT_TRUE(dialogs_->Messages().isEmpty()) << dialogs_->Messages().join("|").toStdString();
  }
};

// Save writes the document's file again in its own format, keeps its mode
// and asks nothing; the built-in game has no file, so Save asks for a name.
TEST_F(SaveTest, SaveWritesTheDocumentsFileInItsFormatAskingNothing) {
  dialogs_->files = {QString()};
  form_->Action(CommandId::SaveSnapshot)->trigger();
  ASSERT_EQ(dialogs_->shown.size(), 1u);
  EXPECT_EQ(dialogs_->shown[0].kind, "save");
  EXPECT_EQ(dialogs_->shown[0].title, "Save Fuzelon Snapshot");

  // The format of a file the editor wrote, by its bytes: an .szx begins
  // with its signature, an .sna is the image's size, a .z80 is neither.
  const auto format = [&](const QString& name) -> std::string {
    const std::vector<uint8_t> bytes = ReadFile(name);
    if (bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "ZXST")) return ".szx";
    return bytes.size() == SnapshotSize ? ".sna" : ".z80";
  };
  struct Case {
    const char* name;
    const char* extension;
  } cases[] = {{"game.v1.z80", ".z80"}, {"game.v1.sna", ".sna"}, {"game.v1.szx", ".szx"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveAsNamed(c.name, c.extension);
    namespace fs = std::filesystem;
    const fs::path file = Path(c.name).toStdString();
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    form_->ImageClick(1);
    ASSERT_TRUE(form_->isWindowModified());
    dialogs_->shown.clear();
    form_->Action(CommandId::SaveSnapshot)->trigger();
    EXPECT_TRUE(dialogs_->shown.empty()) << "asked " << dialogs_->shown[0].kind.toStdString();
    EXPECT_FALSE(form_->isWindowModified());
    EXPECT_EQ(form_->Doc.File(), file.string());
    std::vector<uint8_t> image;
    ASSERT_TRUE(ReadAnySnapshotFile(file.string(), image).Ok());
    EXPECT_EQ(image, Bytes(form_->Doc.SaveBytes()));
    EXPECT_EQ(format(c.name), c.extension);
#ifndef _WIN32  // Windows keeps no such bits
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    EXPECT_EQ(form_->StatusBar1->Text(), QString("Saved ") + c.name);
  }
}

// Save As starts with the document's name in its folder, and a file saved as
// another name becomes the document.
TEST_F(SaveTest, SaveAsFillsInTheDocumentsNameAndFolder) {
  dialogs_->files = {QString()};
  form_->SaveSnapshotAs1Click();
  ASSERT_EQ(dialogs_->folders.size(), 1);
  EXPECT_FALSE(dialogs_->folders[0].endsWith(".sna")) << "the built-in game has no name to fill in";

  ASSERT_TRUE(QDir(folder_.path()).mkpath("my.games"));
  SaveAsNamed("my.games/first.v2.z80", ".z80");
  dialogs_->files = {Path("second")};
  form_->SaveSnapshotAs1Click();
  // Either separator names the same file to a dialog.
  EXPECT_EQ(QDir::fromNativeSeparators(dialogs_->folders.back()),
            QDir::fromNativeSeparators(Path("my.games/first.v2.z80")));
  // The document's format is the filter shown first.
  EXPECT_EQ(form_->Doc.File(), Path("second.z80").toStdString());
  EXPECT_TRUE(QFile::exists(Path("second.z80")));
  dialogs_->files = {QString()};
  form_->SaveSnapshotAs1Click();
  EXPECT_EQ(QDir::fromNativeSeparators(dialogs_->folders.back()), QDir::fromNativeSeparators(Path("second.z80")));
}

// Revert loads the document's file again, after the unsaved-work question;
// Cancel keeps the work, and the built-in game reverts to itself.
TEST_F(SaveTest, RevertLoadsTheFileAgainAfterAsking) {
  SaveAsNamed("kept.sna", ".sna");
  const std::vector<uint8_t> saved = ReadFile("kept.sna");
  form_->ImageClick(2);
  const Snapshot edited = form_->Doc.SaveBytes();
  ASSERT_NE(Bytes(edited), saved);

  dialogs_->shown.clear();
  dialogs_->saveAnswers = {Dialogs::Answer::Cancel};
  form_->Action(CommandId::Revert)->trigger();
  ASSERT_EQ(dialogs_->shown.size(), 1u);
  EXPECT_EQ(dialogs_->shown[0].kind, "save?");
  EXPECT_EQ(dialogs_->shown[0].text, "Save changes to kept.sna before loading its file again?");
  EXPECT_EQ(form_->Doc.SaveBytes(), edited);

  dialogs_->saveAnswers = {Dialogs::Answer::Discard};
  form_->Action(CommandId::Revert)->trigger();
  EXPECT_EQ(Bytes(form_->Doc.SaveBytes()), saved);
  EXPECT_FALSE(form_->isWindowModified());
  EXPECT_EQ(form_->Doc.UndoCount(), 0u);
  EXPECT_EQ(form_->Doc.File(), Path("kept.sna").toStdString());
  EXPECT_EQ(ReadFile("kept.sna"), saved);

  // With nothing to lose it asks nothing and picks up what another program wrote.
  std::vector<uint8_t> changed = saved;
  changed[HeaderSize + 100] ^= 0xff;
  WriteFile("kept.sna", changed);
  dialogs_->shown.clear();
  form_->Action(CommandId::Revert)->trigger();
  EXPECT_TRUE(dialogs_->shown.empty());
  EXPECT_EQ(Bytes(form_->Doc.Game.FileImage), changed);
}

TEST_F(SaveTest, RevertOfTheBuiltInGameStartsItAgain) {
  form_->ImageClick(3);
  ASSERT_NE(form_->Game.WorkImage, BuiltInImage());
  dialogs_->saveAnswers = {Dialogs::Answer::Discard};
  form_->Action(CommandId::Revert)->trigger();
  EXPECT_EQ(form_->Game.WorkImage, BuiltInImage());
  EXPECT_FALSE(form_->isWindowModified());
  EXPECT_TRUE(form_->Doc.File().empty());
}

}  // namespace
