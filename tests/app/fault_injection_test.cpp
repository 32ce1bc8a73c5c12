// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands driven through the window while the file system works
// against them: each failure says why, keeps every file on disk byte for
// byte, and a failed load or import leaves the editor as it was.
#include <QComboBox>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "resources/builtin_image.h"
#include "window_fixture.h"

using namespace fuzelon;
namespace fs = std::filesystem;

namespace {

// An open dialog that answers, after which the chosen file goes away.
struct VanishingDialogs : ScriptedDialogs {
  QString vanish;
  QString OpenFile(const QString& title, const QString& filter, const QString& folder) override {
    const QString name = ScriptedDialogs::OpenFile(title, filter, folder);
    if (!vanish.isEmpty()) QFile::remove(vanish);
    return name;
  }
};

// Every file and folder under the test folder, with the bytes of the files.
using Tree = std::map<std::string, std::vector<uint8_t>>;
Tree TreeOf(const QString& root) {
  Tree tree;
  for (const auto& entry : fs::recursive_directory_iterator(root.toStdString())) {
    const std::string name = fs::relative(entry.path(), root.toStdString()).string();
    tree[name] = entry.is_directory() ? std::vector<uint8_t>{'/'} : ReadWholeFile(entry.path().string()).bytes;
  }
  return tree;
}

// Everything a load or import could change.
struct EditorState {
  Snapshot file, work;  // the store and its pointer table with it
  ScreenMemory loaded;
  ScreenMemory shown;  // the screen memory the view was drawn from
  BombTableBytes bombs;
  PlatformTableBytes platforms;
  EnemyTableBytes enemies;
  int ink, paper, fontWindow, screenItem;
  std::string firstName;
  std::vector<uint32_t> view;
  bool operator==(const EditorState&) const = default;
};

EditorState StateOf(const TForm1& f) {
  const GameImage& g = f.Game;
  const Bitmap32& view = f.FastIMG1->Bitmap;
  return {g.FileImage,       g.WorkImage,           g.LoadedScreen,          f.Scratch.Screen,
          g.BombTable,          g.PlatformTable,         g.EnemyTable,      f.Editor.Graphics.SelectedInk,
          f.Editor.Graphics.SelectedPaper, f.Editor.Graphics.FontWindow, f.ComboBox1->currentIndex(), f.Editor.Captions.Names[1],
          std::vector<uint32_t>(view.Data(), view.Data() + view.Width() * view.Height())};
}

// The game with other level tables and screen memory, so that any part of
// a failed load that got through would show.
Snapshot OtherGame() {
  Snapshot image = BuiltInImage();
  for (int p = 1; p <= PatternCount; ++p) std::fill_n(At(image, BombListAddresses[p]), BombsPerPattern, 0x23);
  std::fill_n(At(image, ScreenAddress), ScreenSize, 0xA5);
  std::copy_n("LOADED  ", HighScoreNameLength, At(image, HighScoreName(1)));
  return image;
}

uintmax_t resizeTo = 0;
void ResizeWhileReading(const std::string& path) { fs::resize_file(path, resizeTo); }

class FaultInjectionTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form_.reset();
    auto dialogs = std::make_unique<VanishingDialogs>();
    vanishing_ = dialogs.get();
    dialogs_ = dialogs.get();
    form_ = std::make_unique<TForm1>(std::move(dialogs));
  }
  void TearDown() override {
    SetSizeTakenFunction(nullptr);
    // Read-only folders must not keep the temporary folder from going.
    for (const auto& entry : fs::recursive_directory_iterator(folder_.path().toStdString()))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    WindowTest::TearDown();
  }
  // A loaded game with an unsaved edit: what a failure must not lose.
  void LoadAndEdit() {
    WriteFile("game.sna", Bytes(OtherGame()));
    dialogs_->files = {Path("game.sna")};
    form_->LoadSnapshot1Click();
    dialogs_->inputs = {"EDITED"};
    form_->hsnClick(2);
    ASSERT_TRUE(dialogs_->Messages().isEmpty());
    dialogs_->shown.clear();
  }
  // The one message a failure shows: its title and the reason it gives.
  void ExpectError(const QString& title, const std::string& reason, const std::string& what) {
    ASSERT_EQ(dialogs_->Messages().size(), 1) << what;
    const auto& shown = dialogs_->shown.back();
    EXPECT_EQ(shown.kind, "message") << what;
    EXPECT_EQ(shown.title, title) << what;
    EXPECT_EQ(shown.icon, Dialogs::Icon::Error) << what;
    EXPECT_TRUE(shown.text.contains(QString::fromStdString(reason))) << what << ": " << shown.text.toStdString();
  }

  VanishingDialogs* vanishing_ = nullptr;
};

TEST_F(FaultInjectionTest, FailedSavesSayWhyAndKeepEveryFile) {
  LoadAndEdit();
  const std::vector<uint8_t> old{1, 2, 3, 4};
  fs::create_directory(Path("shelf").toStdString());
  WriteFile("shelf/old.sna", old);
  fs::permissions(Path("shelf").toStdString(), fs::perms::owner_read | fs::perms::owner_exec);
  WriteFile("locked.sna", old);
  fs::permissions(Path("locked.sna").toStdString(), fs::perms::owner_read | fs::perms::group_read);
  fs::create_directory(Path("folder.sna").toStdString());
  WriteFile("folder.sna/inside", old);
  WriteFile("full.sna", old);

  struct Case {
    const char* what;
    QString chosen;
    bool asksToOverwrite;
    std::string reason;
    WriteChunkFunction write;
    bool posixOnly = false;
  } cases[] = {
      {"a folder that cannot be written", "shelf/new", false, ReadOnlyFolderReason, nullptr, true},
      {"a file in it", "shelf/old", true, ReadOnlyFolderReason, nullptr, true},
      {"a read-only target", "locked", true, ReadOnlyFileReason, nullptr},
      {"a target that is a folder", "folder", true, std::strerror(EISDIR), nullptr},
      {"a folder that does not exist", "gone/new", false, std::strerror(ENOENT), nullptr},
      {"a write that fails part way", "full", true, std::strerror(ENOSPC),
       [](const void* data, size_t size, std::FILE* file) {
         const size_t written = std::fwrite(data, 1, size / 2, file);
         errno = ENOSPC;
         return written;
       }},
  };
  for (const Case& c : cases) {
#ifdef _WIN32
    if (c.posixOnly) {
      std::printf("[  SKIPPED ] case \"%s\": a folder's read-only attribute does not stop writes on Windows, and "
                  "wine keeps no access lists\n", c.what);
      continue;
    }
#endif
    const Tree before = TreeOf(folder_.path());
    const EditorState expected = StateOf(*form_);  // the restore point too: no file was written

    SetWriteChunkFunction(c.write);
    dialogs_->shown.clear();
    dialogs_->files = {Path(c.chosen)};
    dialogs_->confirms = {true};
    form_->SaveSnapshot1Click();
    SetWriteChunkFunction(nullptr);

    EXPECT_EQ(dialogs_->shown.size(), c.asksToOverwrite ? 3u : 2u) << c.what;
    ExpectError("Error Saving Snapshot", c.reason, c.what);
    EXPECT_TRUE(TreeOf(folder_.path()) == before) << c.what;
    EXPECT_TRUE(StateOf(*form_) == expected) << c.what;
  }

  // The refusals are the editor's own: a writable target still takes a save.
  dialogs_->shown.clear();
  dialogs_->files = {Path("full")};
  dialogs_->confirms = {true};
  form_->SaveSnapshot1Click();
  EXPECT_TRUE(dialogs_->Messages().isEmpty());
  EXPECT_EQ(ReadFile("full.sna"), Bytes(form_->Game.FileImage));
}

TEST_F(FaultInjectionTest, FailedLoadsSayWhyAndChangeNothing) {
  LoadAndEdit();
  const std::vector<uint8_t> game = Bytes(OtherGame());
  std::vector<uint8_t> tooLong = game;
  tooLong.push_back(0);
  fs::create_directory(Path("folder.sna").toStdString());

  struct Case {
    const char* what;
    QString file;
    std::vector<uint8_t> bytes;  // written before the dialog; none: not written
    bool vanishes;
    uintmax_t resizedTo;  // while reading; 0: not resized
    std::string reason;
  } cases[] = {
      {"a file that vanishes after the dialog", "vanishing.sna", game, true, 0, std::strerror(ENOENT)},
      {"a snapshot that grows while read", "growing.sna", game, false, SnapshotSize + 1, FileChangedReason},
      {"a snapshot that shrinks while read", "shrinking.sna", game, false, 100, FileChangedReason},
      {"a file that shrinks to a snapshot's size while read", "settling.sna", tooLong, false, SnapshotSize,
       FileChangedReason},
      {"a folder", "folder.sna", {}, false, 0, std::strerror(EISDIR)},
  };
  for (const Case& c : cases) {
    if (!c.bytes.empty()) WriteFile(c.file, c.bytes);
    vanishing_->vanish = c.vanishes ? Path(c.file) : QString();
    const Tree before = TreeOf(folder_.path());
    const EditorState expected = StateOf(*form_);
    resizeTo = c.resizedTo;
    SetSizeTakenFunction(c.resizedTo ? ResizeWhileReading : nullptr);

    dialogs_->shown.clear();
    dialogs_->saveAnswers = {Dialogs::Answer::Discard};  // the edit is unsaved
    dialogs_->files = {Path(c.file)};
    form_->LoadSnapshot1Click();
    SetSizeTakenFunction(nullptr);

    ExpectError("Error Loading Snapshot", c.reason, c.what);
    EXPECT_TRUE(StateOf(*form_) == expected) << c.what;
    if (!c.vanishes && !c.resizedTo) {
      EXPECT_TRUE(TreeOf(folder_.path()) == before) << c.what;
    }
  }
  vanishing_->vanish.clear();

  // Restore Level still goes back to the snapshot loaded before the failures.
  form_->Button2Click();
  EXPECT_EQ(form_->Game.BombTable[BombSlot(1)], Peek(form_->Game.FileImage, BombListAddresses[1]));
  EXPECT_EQ(NameCaption(form_->Game.WorkImage, 2).substr(0, 6), "EDITED");
}

TEST_F(FaultInjectionTest, FailedImportsSayWhyAndChangeNothing) {
  LoadAndEdit();
  const std::vector<uint8_t> picture(ScreenSize, 0x0F);
  struct Case {
    const char* what;
    bool vanishes;
    uintmax_t resizedTo;
    std::string reason;
  } cases[] = {
      {"a screen file that vanishes after the dialog", true, 0, std::strerror(ENOENT)},
      {"a screen file that grows while read", false, ScreenSize + 10, FileChangedReason},
      {"a screen file that shrinks while read", false, 10, FileChangedReason},
  };
  for (const Case& c : cases) {
    WriteFile("picture.scr", picture);
    vanishing_->vanish = c.vanishes ? Path("picture.scr") : QString();
    resizeTo = c.resizedTo;
    SetSizeTakenFunction(c.resizedTo ? ResizeWhileReading : nullptr);
    const EditorState expected = StateOf(*form_);

    dialogs_->shown.clear();
    dialogs_->files = {Path("picture.scr")};
    form_->ThumbnailClick(2);
    SetSizeTakenFunction(nullptr);

    ExpectError("Error Loading Screen", c.reason, c.what);
    EXPECT_TRUE(StateOf(*form_) == expected) << c.what;
  }

  // The same picture, left alone, imports.
  vanishing_->vanish.clear();
  WriteFile("picture.scr", picture);
  const std::vector<uint8_t> store(ScreenStore(form_->Game).begin(), ScreenStore(form_->Game).end());
  dialogs_->shown.clear();
  dialogs_->files = {Path("picture.scr")};
  form_->ThumbnailClick(2);
  EXPECT_TRUE(dialogs_->Messages().isEmpty());
  EXPECT_FALSE(std::ranges::equal(ScreenStore(form_->Game), store));
}

}  // namespace
