// SPDX-License-Identifier: GPL-3.0-or-later
// The document's file changed by another program: a save over it asks, a
// second editor on the same file does not wipe the first's save, and while
// the editor runs a bar offers to reload, never a box of its own accord.
// And text from a file (a mod's title, a value in a levels file) shortened
// wherever the window shows it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <functional>

#include "app/file_watch.h"
#include "level/level_tables.h"
#include "mods/levels_edit.h"
#include "mods/mod_file.h"
#include "resources/builtin_image.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

const QString Question =
    "game.sna was changed by another program since it was opened. Overwrite it, Save As, or Cancel?";

class FileChangesTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Open(*form_);
  }
  void Open(TForm1& form) {
    WriteFileIfMissing();
    ASSERT_TRUE(form.OpenSnapshot(Path("game.sna")));
  }
  void WriteFileIfMissing() {
    if (!QFileInfo::exists(Path("game.sna"))) WriteFile("game.sna", Bytes(BuiltInImage()));
  }
  // Another program's save: other bytes, and a later time.
  std::vector<uint8_t> ChangeBehind() {
    Snapshot other = BuiltInImage();
    Poke(other, FontAddress + 8, static_cast<uint8_t>(++changes_));
    WriteFile("game.sna", Bytes(other));
    const std::filesystem::path file = Path("game.sna").toStdString();
    // A time of its own for each change: where the clock is read in whole
    // seconds (libstdc++ on Windows), "3 s after the write" could repeat.
    std::filesystem::last_write_time(
        file, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(3 + changes_));
    return Bytes(other);
  }
  int changes_ = 0;
  int Chosen() const {
    int count = 0;
    for (const auto& s : dialogs_->shown) count += s.kind == "choose";
    return count;
  }
};

TEST_F(FileChangesTest, ASaveOverAFileChangedBehindItAsks) {
  struct Case {
    const char* what;
    bool byClosing;  // Save in the question before closing, else Save Snapshot
    int answer;      // -1 closes the question
    bool overwritten;
  } cases[] = {
      {"save, overwrite", false, 0, true},   {"save, cancel", false, 2, false},
      {"save, closed", false, -1, false},    {"close, overwrite", true, 0, true},
      {"close, cancel", true, 2, false},     {"save, save as", false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(*form_);
    form_->ImageClick(1);
    const std::vector<uint8_t> mine = Bytes(form_->Doc.SaveBytes());
    const std::vector<uint8_t> theirs = ChangeBehind();
    dialogs_->shown.clear();
    dialogs_->choices = {c.answer};
    dialogs_->files = {Path("game.sna"), Path("copy.sna")};
    if (c.byClosing) {
      dialogs_->saveAnswers = {Dialogs::Answer::Save};
      EXPECT_EQ(form_->close(), c.overwritten);
    } else {
      form_->SaveSnapshotAs1Click();
    }
    ASSERT_EQ(Chosen(), 1);
    const auto asked = std::find_if(dialogs_->shown.begin(), dialogs_->shown.end(),
                                    [](const ScriptedDialogs::Shown& s) { return s.kind == "choose"; });
    EXPECT_EQ(asked->text, Question);
    EXPECT_EQ(dialogs_->buttonsShown, (QStringList{"&Overwrite", "Save &As...", "&Cancel"}));
    EXPECT_EQ(dialogs_->defaultShown, 2);
    // The generic question is not asked as well.
    for (const auto& s : dialogs_->shown) EXPECT_NE(s.kind, "confirm") << s.text.toStdString();
    EXPECT_EQ(ReadFile("game.sna"), c.overwritten ? mine : theirs);
    EXPECT_EQ(form_->Doc.Modified(), !c.overwritten && c.answer != 1);
    if (c.answer == 1) {
      EXPECT_EQ(ReadFile("copy.sna"), mine);
    }
    std::filesystem::remove(Path("copy.sna").toStdString());
    form_->show();
  }
}

TEST_F(FileChangesTest, ASecondEditorOnTheSameFileDoesNotWipeTheFirstsSave) {
  auto secondDialogs = std::make_unique<ScriptedDialogs>();
  ScriptedDialogs& second = *secondDialogs;
  TForm1 other(std::move(secondDialogs));
  Open(other);
  form_->ImageClick(1);
  dialogs_->files = {Path("game.sna")};
  dialogs_->confirms = {true};
  form_->SaveSnapshotAs1Click();
  const std::vector<uint8_t> first = ReadFile("game.sna");
  ASSERT_EQ(first, Bytes(form_->Doc.SaveBytes()));
  ASSERT_EQ(Chosen(), 0);  // its own file as it left it

  other.ImageClick(2);
  second.files = {Path("game.sna")};
  second.choices = {2};
  other.SaveSnapshotAs1Click();
  ASSERT_FALSE(second.shown.empty());
  EXPECT_EQ(second.shown.back().text, Question);
  EXPECT_EQ(ReadFile("game.sna"), first);

  // The first saves again over its own save: no question but the usual one.
  form_->ImageClick(3);
  dialogs_->files = {Path("game.sna")};
  dialogs_->confirms = {true};
  form_->SaveSnapshotAs1Click();
  EXPECT_EQ(Chosen(), 0);
  EXPECT_EQ(ReadFile("game.sna"), Bytes(form_->Doc.SaveBytes()));
}

TEST_F(FileChangesTest, AChangeWhileRunningShowsABarThatReloads) {
  FileWatch& watch = form_->Watch();
  EXPECT_TRUE(watch.Bar()->isHidden());
  const std::vector<uint8_t> theirs = ChangeBehind();
  ASSERT_TRUE(WaitFor([&] { return !watch.Bar()->isHidden(); }));
  EXPECT_EQ(watch.BarText()->text(), "game.sna was changed by another program.");
  EXPECT_FALSE(watch.ReloadButton()->isHidden());
  EXPECT_TRUE(dialogs_->shown.empty()) << "a box of its own accord";
  watch.ReloadButton()->click();
  EXPECT_EQ(Bytes(form_->Doc.SaveBytes()), theirs);
  EXPECT_FALSE(form_->Doc.Modified());
  EXPECT_TRUE(watch.Bar()->isHidden());

  // With unsaved work the bar offers no reload, and says a save will ask.
  form_->ImageClick(1);
  Snapshot third = BuiltInImage();
  Poke(third, FontAddress + 9, 0x66);
  WriteFile("game.sna", Bytes(third));
  ASSERT_TRUE(WaitFor([&] { return !watch.Bar()->isHidden(); }));
  EXPECT_TRUE(watch.ReloadButton()->isHidden());
  EXPECT_EQ(watch.BarText()->text(), "game.sna was changed by another program. Yours are kept; a save asks first.");
  EXPECT_TRUE(dialogs_->shown.empty());

  // Its own save is no change by another program.
  dialogs_->files = {Path("game.sna")};
  dialogs_->choices = {0};
  form_->SaveSnapshotAs1Click();
  EXPECT_TRUE(watch.Bar()->isHidden());
  form_->ImageClick(2);
  dialogs_->files = {Path("game.sna")};
  dialogs_->confirms = {true};
  form_->SaveSnapshotAs1Click();
  WaitFor([] { return false; }, 600);  // the watcher's word has come and gone
  EXPECT_TRUE(watch.Bar()->isHidden()) << watch.BarText()->text().toStdString();
  EXPECT_EQ(ReadFile("game.sna"), Bytes(form_->Doc.SaveBytes()));
  EXPECT_EQ(Chosen(), 1);
}

// A mod's title of a megabyte and a levels file's value of 3.5 MB, shown
// in a question, a message and Edit > Undo.
TEST_F(FileChangesTest, TextFromAFileIsShortenedWhereverItIsShown) {
  Mod mod;
  mod.title = std::string(1'000'000, 't') + "\nend";
  mod.author = "\u202e" + std::string(500, 'a');
  Snapshot edited = form_->Doc.SaveBytes();
  Poke(edited, FontAddress + 100, static_cast<uint8_t>(Peek(edited, FontAddress + 100) ^ 0x3C));
  mod.bytes = MakeMod(form_->Doc.SaveBytes(), edited).bytes;
  const std::string text = WriteModText(mod);
  WriteFile("long.fzmod", std::vector<uint8_t>(text.begin(), text.end()));
  dialogs_->confirms = {true};
  form_->DropFile(Path("long.fzmod"), QPoint(5, 5));
  ASSERT_EQ(dialogs_->shown.size(), 1u);
  const QString question = dialogs_->shown[0].text;
  EXPECT_LT(question.size(), 200) << question.left(300).toStdString();
  EXPECT_TRUE(question.startsWith("ttt")) << question.left(300).toStdString();
  EXPECT_TRUE(question.contains(QString::fromUtf8("t\u2026t"))) << question.left(300).toStdString();
  EXPECT_TRUE(question.contains(QString::fromUtf8(" by \\u202Eaaa"))) << question.left(300).toStdString();
  ASSERT_TRUE(form_->Doc.CanUndo());
  EXPECT_LT(form_->Action(CommandId::Undo)->text().size(), 80) << form_->Action(CommandId::Undo)->text().left(300).toStdString();
  EXPECT_LT(form_->Doc.UndoLabel().size(), 80u);

  std::string json = LevelsJsonText(form_->Game);
  const size_t at = json.find("\"horizontal\"");
  ASSERT_NE(at, std::string::npos);
  json.replace(at, 12, "\"" + std::string(3'500'000, 'h') + "\"");
  WriteFile("long.json", std::vector<uint8_t>(json.begin(), json.end()));
  dialogs_->files = {Path("long.json")};
  form_->ImportLevels1Click();
  ASSERT_EQ(dialogs_->Messages().size(), 1);
  const QString refusal = dialogs_->Messages()[0];
  EXPECT_LT(refusal.size(), 400) << refusal.left(300).toStdString();
  EXPECT_TRUE(refusal.contains("orientation \"hhh")) << refusal.toStdString();
}

}  // namespace
