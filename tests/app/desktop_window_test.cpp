// SPDX-License-Identifier: GPL-3.0-or-later
// Run in Emulator, exports, dropped files and the command line, driven
// through the window with stand-ins for the emulator.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QShortcut>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <csignal>
#include <memory>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "app/command_line.h"
#include "app/emulator.h"
#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "formats/snapshot_formats.h"
#include "resources/builtin_image.h"
#include "text/game_text.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

class DesktopTest : public WindowTest {
 protected:
  // A stand-in emulator under `name` (tests/app/standin): it records its
  // name, its arguments and a copy of the file its last argument names in
  // record/, then leaves a mark that it is done.
  QString StandIn(const QString& folder, const QString& name) {
    QDir().mkpath(folder);
#ifdef _WIN32
    const QString path = QDir(folder).filePath(name + ".exe");
#else
    const QString path = QDir(folder).filePath(name);
#endif
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(FUZELON_STANDIN, path)) << path.toStdString();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(Path("record"));
    return path;
  }
  // The name the stand-in last ran under.
  QString RecordedProgram() {
    QFile program(Path("record/program"));
    if (!program.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(program.readAll()).trimmed();
  }
  // The run folder as an emulator is given it, with the separator after it.
  QString RunFolderGiven() const { return QDir::toNativeSeparators(form_->RunFolder() + "/"); }
  // Runs the game in the stand-in and returns the arguments it got.
  QStringList RunAndRecord() {
    QFile::remove(Path("record/done"));
    form_->RunInEmulator1Click();
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(Path("record/done")) && waited.elapsed() < 10000) QThread::msleep(10);
    EXPECT_TRUE(QFileInfo::exists(Path("record/done"))) << "the stand-in emulator never ran";
    QFile args(Path("record/args"));
    if (!args.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  QStringList ExpectedFuseStart() const {
#ifdef _WIN32
    return {"--machine", "48"};  // Fuse for Windows brings its ROMs
#endif
    // Fuse is given the open ROM only where its own is missing.
    bool ownRom = QFileInfo::exists(QDir::home().filePath(".spectrum-roms/48.rom"));
    for (const char* folder : FuseRomFolders) ownRom |= QFileInfo::exists(QDir(folder).filePath("48.rom"));
    if (!ownRom && QFileInfo::exists(OpenRom48)) return {"--machine", "48", "--rom-48", OpenRom48};
    return {"--machine", "48"};
  }
  QPoint ThumbnailCentre(int screen) const {
    return form_->Thumbnail[screen]->mapTo(form_.get(), form_->Thumbnail[screen]->rect().center());
  }
  // A new name each time, so each call is an edit.
  void EditAName() {
    dialogs_->inputs = {QString(3, QChar('A' + edits_++ % 26))};
    form_->hsnClick(2);
    ASSERT_TRUE(form_->isWindowModified());
  }
  int edits_ = 0;
  const ScopedVariable record_{"FUZELON_STANDIN_RECORD", Path("record").toUtf8()};
};

TEST_F(DesktopTest, RunInEmulatorGivesFuseWhatASaveWritesAndSavesNothing) {
  StandIn(Path("bin"), "fuse");
  const ScopedVariable path("PATH", Path("bin").toUtf8());
  const ScopedVariable none("FUZELON_EMULATOR", "");
  const Snapshot restorePoint = form_->Game.FileImage;

  for (bool edited : {false, true}) {
    if (edited) EditAName();
    const std::vector<uint8_t> saveBytes = Bytes(form_->Doc.SaveBytes());
    const bool modified = form_->Doc.Modified();
    const QStringList args = RunAndRecord();
    ASSERT_FALSE(args.isEmpty());
    EXPECT_EQ(args.mid(0, args.size() - 1), ExpectedFuseStart());
    EXPECT_TRUE(args.back().startsWith(RunFolderGiven())) << args.back().toStdString();
    EXPECT_TRUE(args.back().endsWith(".sna"));
    EXPECT_EQ(ReadFile("record/got.sna"), saveBytes);
    // The user's document is untouched: no restore point moved, no file named.
    EXPECT_EQ(form_->Game.FileImage, restorePoint);
    EXPECT_EQ(form_->Doc.Modified(), modified);
    EXPECT_EQ(form_->Doc.File(), "");
    EXPECT_EQ(form_->isWindowModified(), edited);
  }
  EXPECT_TRUE(dialogs_->Messages().isEmpty()) << dialogs_->Messages().join("|").toStdString();
  EXPECT_EQ(QDir(form_->RunFolder()).entryList(QDir::Files).size(), 2);  // a new file each run

  // The snapshots go when the editor closes.
  const QString folder = form_->RunFolder();
  form_.reset();
  EXPECT_FALSE(QFileInfo::exists(folder));
}

// The built-in game's run starts its viewer on the screen and pattern
// shown, and says so; a user's snapshot runs byte for byte as Save writes it.
TEST_F(DesktopTest, RunInEmulatorStartsTheBuiltInViewerWhereTheEditorIsAndAUsersSnapshotAsSaved) {
  StandIn(Path("bin"), "fuse");
  const ScopedVariable path("PATH", Path("bin").toUtf8());
  const ScopedVariable none("FUZELON_EMULATOR", "");
  Choose(form_->ComboBox1, 2);
  form_->ComboBox1Change();
  Choose(form_->ComboBox2, 6);
  form_->ComboBox2Change();
  ASSERT_FALSE(RunAndRecord().isEmpty());
  const std::vector<uint8_t> got = ReadFile("record/got.sna"), save = Bytes(form_->Doc.SaveBytes());
  ASSERT_EQ(got.size(), save.size());
  std::vector<size_t> differ;
  for (size_t i = 0; i < got.size(); ++i)
    if (got[i] != save[i]) differ.push_back(i);
  EXPECT_EQ(differ, (std::vector<size_t>{ImageOffset(ViewerScreenByte), ImageOffset(ViewerPatternByte)}));
  EXPECT_EQ(got[ImageOffset(ViewerScreenByte)], 3);
  EXPECT_EQ(got[ImageOffset(ViewerPatternByte)], 7);
  EXPECT_EQ(form_->StatusBar1->Text(),
            "Started Fuse on screen 3, pattern 7 of the built-in game; keys: 1-5 screen, Q/A pattern, E enemies, T texts");

  WriteFile("mine.sna", Bytes(BuiltInImage()));
  ASSERT_TRUE(form_->OpenSnapshot(Path("mine.sna")));
  Choose(form_->ComboBox1, 3);
  form_->ComboBox1Change();
  EditAName();
  ASSERT_FALSE(RunAndRecord().isEmpty());
  EXPECT_EQ(form_->StatusBar1->Text(), "Started Fuse on the game as a save would write it");
  dialogs_->files = {Path("saved.sna")};
  form_->SaveSnapshotAs1Click();
  EXPECT_EQ(ReadFile("record/got.sna"), ReadFile("saved.sna"));
  EXPECT_EQ(form_->StatusBar1->Text(), "Saved saved.sna");
}

TEST_F(DesktopTest, RunInEmulatorTakesADocumentOfTheLongestName) {
  const QString name = QString(251, QChar('n')) + ".sna";
  WriteFile(name, Bytes(BuiltInImage()));
  ASSERT_TRUE(form_->OpenSnapshot(Path(name)));
  const ScopedVariable variable("FUZELON_EMULATOR", StandIn(Path("elsewhere"), "my-emulator").toUtf8());
  const QStringList args = RunAndRecord();
  ASSERT_EQ(args.size(), 1);
  EXPECT_TRUE(QFileInfo(args[0]).fileName().startsWith(QString(64, QChar('n')) + "-run")) << args[0].toStdString();
  EXPECT_EQ(ReadFile("record/got.sna"), Bytes(BuiltInImage()));
  EXPECT_TRUE(dialogs_->Messages().isEmpty()) << dialogs_->Messages().join("\n").toStdString();
}

TEST_F(DesktopTest, TheEmulatorIsTheVariableThenFuseThenFuseSdl) {
  const QString chosen = StandIn(Path("elsewhere"), "my-emulator");
  StandIn(Path("bin"), "fuse-sdl");
  const ScopedVariable path("PATH", Path("bin").toUtf8());
  {
    // The variable's program gets the snapshot's path and nothing else.
    const ScopedVariable variable("FUZELON_EMULATOR", chosen.toUtf8());
    const QStringList args = RunAndRecord();
    ASSERT_EQ(args.size(), 1);
    EXPECT_TRUE(args[0].startsWith(RunFolderGiven()));
    EXPECT_EQ(RecordedProgram(), "my-emulator");
  }
  const ScopedVariable unset("FUZELON_EMULATOR", "");
  QStringList args = RunAndRecord();
  ASSERT_FALSE(args.isEmpty());
  EXPECT_EQ(args.mid(0, args.size() - 1), ExpectedFuseStart());
  EXPECT_EQ(RecordedProgram(), "fuse-sdl");  // the only one on the PATH

  StandIn(Path("bin"), "fuse");
  args = RunAndRecord();
  EXPECT_EQ(args.mid(0, args.size() - 1), ExpectedFuseStart());
  EXPECT_EQ(RecordedProgram(), "fuse");
  EXPECT_TRUE(dialogs_->Messages().isEmpty());
}

// File > Choose Emulator... names the program when FUZELON_EMULATOR does not;
// the choice is kept in the settings, and About says which one runs and why.
TEST_F(DesktopTest, TheEmulatorChosenInTheMenuRunsAndIsRemembered) {
  StandIn(Path("bin"), "fuse");
  const QString mine = StandIn(Path("elsewhere"), "my-emulator");
  const ScopedVariable path("PATH", Path("bin").toUtf8());
  const ScopedVariable none("FUZELON_EMULATOR", "");
  QAction* choose = form_->findChild<QAction*>("ChooseEmulator1");
  ASSERT_NE(choose, nullptr);
  const auto about = [&] {
    form_->Action(CommandId::About)->trigger();
    return dialogs_->shown.back().text;
  };
  const QString before = about();
  EXPECT_TRUE(before.contains(QDir::toNativeSeparators(Path("bin/fuse")))) << before.toStdString();
  EXPECT_TRUE(before.contains("found on the PATH"));

  // Cancelled, and a file that is no program: nothing changes.
  WriteFile("record/not-a-program.txt", {1, 2, 3});
  dialogs_->files = {"", Path("record/not-a-program.txt")};
  choose->trigger();
  choose->trigger();
  ASSERT_EQ(dialogs_->Messages().size(), 1);
  EXPECT_TRUE(dialogs_->Messages()[0].contains("is not a program")) << dialogs_->Messages()[0].toStdString();
  EXPECT_EQ(dialogs_->shown.back().title, "Choose Emulator");
  EXPECT_EQ(RunAndRecord().mid(0, ExpectedFuseStart().size()), ExpectedFuseStart());  // still Fuse on the PATH
  EXPECT_EQ(RecordedProgram(), "fuse");

  dialogs_->files = {mine};
  choose->trigger();
  EXPECT_EQ(form_->StatusBar1->Text(), "Run in Emulator starts " + QFileInfo(mine).fileName());
  QStringList args = RunAndRecord();
  ASSERT_EQ(args.size(), 1);  // not Fuse: the snapshot alone
  EXPECT_TRUE(args[0].startsWith(RunFolderGiven()));
  EXPECT_EQ(RecordedProgram(), "my-emulator");
  EXPECT_TRUE(about().contains((QDir::toNativeSeparators(mine) + ", chosen with File > Choose Emulator...").toHtmlEscaped()));

  // Remembered by the next editor; the variable still comes first.
  form_ = std::make_unique<TForm1>(std::make_unique<ScriptedDialogs>());
  args = RunAndRecord();
  EXPECT_EQ(RecordedProgram(), "my-emulator");
  const QString fuse = StandIn(Path("other"), "fuse");
  const ScopedVariable variable("FUZELON_EMULATOR", fuse.toUtf8());
  args = RunAndRecord();
  EXPECT_EQ(args.size(), 1);
  EXPECT_EQ(RecordedProgram(), "fuse");
  // A chosen program that has gone is passed over.
  const ScopedVariable unset("FUZELON_EMULATOR", "");
  ASSERT_TRUE(QFile::remove(mine));
  EXPECT_EQ(RunAndRecord().mid(0, ExpectedFuseStart().size()), ExpectedFuseStart());
  EXPECT_EQ(RecordedProgram(), "fuse");
}

TEST_F(DesktopTest, WithoutAnEmulatorTheMessageSaysHowToGetOne) {
  QDir().mkpath(Path("empty"));
  const ScopedVariable path("PATH", Path("empty").toUtf8());
  const ScopedVariable unset("FUZELON_EMULATOR", "");
  form_->RunInEmulator1Click();
  ASSERT_EQ(dialogs_->Messages().size(), 1);
  // How to get Fuse here, and the other way to name an emulator.
#ifdef _WIN32
  EXPECT_TRUE(dialogs_->Messages()[0].contains("Install Fuse for Windows"));
  EXPECT_FALSE(dialogs_->Messages()[0].contains("apt"));
#else
  EXPECT_TRUE(dialogs_->Messages()[0].contains("apt install fuse-emulator-gtk opense-basic"));
  EXPECT_TRUE(dialogs_->Messages()[0].contains("FUZELON_EMULATOR"));
#endif
  EXPECT_TRUE(dialogs_->Messages()[0].contains("File > Choose Emulator..."));

  // A program that is not there is a failure to start, with the system's reason.
  const ScopedVariable missing("FUZELON_EMULATOR", Path("empty/nothing").toUtf8());
  form_->RunInEmulator1Click();
  ASSERT_EQ(dialogs_->Messages().size(), 2);
  EXPECT_TRUE(dialogs_->Messages()[1].startsWith("Could not start \"" + QDir::toNativeSeparators(Path("empty/nothing")) +
                                                  "\".\n"))
      << dialogs_->Messages()[1].toStdString();
}

TEST_F(DesktopTest, RunInEmulatorIsInTheFileMenuAndWorksInEveryMode) {
  QStringList captions;
  for (QAction* a : form_->File1->actions()) captions << TForm1::ShownText(a->text());
  EXPECT_EQ(captions, QStringList({"Load Snapshot", "Save Snapshot", "Save Snapshot As...", "Revert",
                                   "Recent Snapshots", "Run in Emulator", "Choose Emulator...",
                                   "Export View...", "Export All Patterns...", "Screen", "", "Export Mod...", "Apply Mod...",
                                   "Export POKE File...", "Export Levels...", "Import Levels...", "Export Font...",
                                   "Import Font...", "Export Graphics...", "Import Graphics...", "", "Check...", "Changes...", "",
                                   "Quit"}));
  EXPECT_EQ(form_->Action(CommandId::RunInEmulator)->shortcut(), QKeySequence("F5"));
  // The graphics edit mode disables the File menu, not the window's own shortcut.
  EXPECT_TRUE(form_->actions().contains(form_->Action(CommandId::RunInEmulator)));
  form_->EnterEditMode();
  EXPECT_FALSE(form_->File1->menuAction()->isEnabled());
  EXPECT_TRUE(form_->Action(CommandId::RunInEmulator)->isEnabled());
}

TEST_F(DesktopTest, ExportedScreensAreWhatTheGameShowsAndLeaveTheViewAlone) {
  auto expected = std::make_unique<ScreenScratch>(form_->Scratch);
  DecodeScreen(form_->Game, *expected, 4);
  const std::vector<uint8_t> screen(expected->Screen.begin(), expected->Screen.end());
  Bitmap32 pixels(ScreenWidth, ScreenHeight);
  RenderScreen(expected->Screen, pixels);
  const std::vector<uint32_t> view(form_->FastIMG1->Bitmap.Data(),
                                   form_->FastIMG1->Bitmap.Data() + 512 * 384);
  const ScreenMemory shownScreen = form_->Scratch.Screen;  // an overlay redraw renders it again

  const std::unique_ptr<QMenu> menu = form_->ThumbnailMenu(4);
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(TForm1::ShownText(menu->actions()[0]->text()), "Import Screen...");
  EXPECT_EQ(TForm1::ShownText(menu->actions()[1]->text()), "Export Screen...");

  dialogs_->files = {Path("four")};  // the filter shown first: .scr
  menu->actions()[1]->trigger();
  EXPECT_EQ(ReadFile("four.scr"), screen);
  dialogs_->files = {Path("four")};
  dialogs_->filters = {"PNG pictures (*.png)"};
  form_->ExportScreen(4);
  dialogs_->files = {Path("typed.png")};  // the extension typed wins over the filter
  form_->ExportScreen(4);
  for (const char* name : {"four.png", "typed.png"}) {
    const QImage png(Path(name));
    ASSERT_EQ(png.size(), QSize(ScreenWidth, ScreenHeight)) << name;
    for (int y = 0; y < ScreenHeight; y += 7)
      for (int x = 0; x < ScreenWidth; x += 5) ASSERT_EQ(png.pixel(x, y) & 0xFFFFFF, pixels.Row(y)[x]) << x << "," << y;
  }
  EXPECT_EQ(form_->CurrentScreen(), 1);
  EXPECT_EQ(std::vector<uint32_t>(form_->FastIMG1->Bitmap.Data(), form_->FastIMG1->Bitmap.Data() + 512 * 384), view);
  EXPECT_EQ(form_->Scratch.Screen, shownScreen);
  EXPECT_FALSE(form_->Doc.CanUndo());
  EXPECT_TRUE(dialogs_->Messages().isEmpty());
}

TEST_F(DesktopTest, ExportViewSavesTheViewAsShown) {
  Choose(form_->ComboBox2, 3);
  form_->Button5Click();  // spawn markers on: the overlay is part of the view
  dialogs_->files = {Path("view")};
  form_->ExportView1Click();
  EXPECT_EQ(dialogs_->shown.back().text, "PNG pictures (*.png)");
  const QImage png(Path("view.png"));
  const Bitmap32& shown = form_->FastIMG1->Bitmap;
  ASSERT_EQ(png.size(), QSize(shown.Width(), shown.Height()));
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x) ASSERT_EQ(png.pixel(x, y) & 0xFFFFFF, shown.Row(y)[x]) << x << "," << y;
}

TEST_F(DesktopTest, ExportsAskBeforeReplacingAndKeepTheOldFileWhenTheWriteFails) {
  WriteFile("old.png", {1, 2, 3});
  dialogs_->files = {Path("old.png")};
  dialogs_->confirms = {false};
  form_->ExportView1Click();
  ASSERT_EQ(dialogs_->shown.back().kind, "confirm");
  EXPECT_EQ(dialogs_->shown.back().text, "\"" + Path("old.png") + "\" already exists. Overwrite?");
  EXPECT_EQ(ReadFile("old.png"), std::vector<uint8_t>({1, 2, 3}));

  SetWriteChunkFunction([](const void*, size_t, std::FILE*) -> size_t { return 0; });
  dialogs_->files = {Path("old.png")};
  dialogs_->confirms = {true};
  form_->ExportView1Click();
  ASSERT_EQ(dialogs_->Messages().size(), 1);
  EXPECT_TRUE(dialogs_->Messages()[0].startsWith("Could not write \"" + Path("old.png") + "\".\n"));
  EXPECT_EQ(ReadFile("old.png"), std::vector<uint8_t>({1, 2, 3}));
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList({"old.png"}));
}

TEST_F(DesktopTest, DroppedFilesLoadImportOrAreIgnoredWithAWord) {
  // A screen file on thumbnail 3 imports into screen 3, as one step.
  WriteFile("blank.scr", std::vector<uint8_t>(ScreenSize, 0));
  form_->DropFile(Path("blank.scr"), ThumbnailCentre(3));
  EXPECT_EQ(form_->Doc.UndoLabel(), "Import Screen 3");

  // Anywhere else it is ignored, with a word of where it goes.
  form_->DropFile(Path("blank.scr"), QPoint(5, 300));
  EXPECT_EQ(form_->StatusBar1->Text(), "Drop blank.scr on a thumbnail to import it");
  WriteFile("notes.txt", {'h', 'i'});
  form_->DropFile(Path("notes.txt"), ThumbnailCentre(2));
  EXPECT_EQ(form_->StatusBar1->Text(), "Ignored notes.txt: not a snapshot, screen, picture or mod");
  EXPECT_EQ(form_->Doc.UndoLabel(), "Import Screen 3");

  // A snapshot loads, after the unsaved-work question; Cancel keeps the work.
  Snapshot other = BuiltInImage();
  Poke(other, HighScoreName(1), 'Q');
  WriteFile("other.z80.sna", Bytes(other));
  dialogs_->saveAnswers = {Dialogs::Answer::Cancel};
  form_->DropFile(Path("other.z80.sna"), ThumbnailCentre(1));
  EXPECT_EQ(form_->Doc.File(), "");
  dialogs_->saveAnswers = {Dialogs::Answer::Discard};
  form_->DropFile(Path("other.z80.sna"), ThumbnailCentre(1));
  EXPECT_EQ(form_->Doc.File(), Path("other.z80.sna").toStdString());
  EXPECT_EQ(Bytes(form_->Doc.SaveBytes()), Bytes(other));

  // In the graphics edit mode, where Load Snapshot is disabled, it is not loaded.
  form_->EnterEditMode();
  form_->DropFile(Path("other.z80.sna"), QPoint(5, 300));
  EXPECT_EQ(form_->StatusBar1->Text(), "Leave the graphics edit mode to drop other.z80.sna");
}

TEST_F(DesktopTest, ADropEventReachesTheWindow) {
  WriteFile("blank.scr", std::vector<uint8_t>(ScreenSize, 0));
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(Path("blank.scr"))});
  QDragEnterEvent enter(ThumbnailCentre(5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form_.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(ThumbnailCentre(5)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form_.get(), &drop);
  EXPECT_EQ(form_->Doc.UndoLabel(), "Import Screen 5");

  // Two files at once, or none that is local, are not taken.
  QMimeData two;
  two.setUrls({QUrl::fromLocalFile(Path("a.sna")), QUrl::fromLocalFile(Path("b.sna"))});
  QDragEnterEvent enterTwo(ThumbnailCentre(5), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
  enterTwo.setAccepted(false);
  QCoreApplication::sendEvent(form_.get(), &enterTwo);
  EXPECT_FALSE(enterTwo.isAccepted());
}

// A .z80 or .szx loads like an .sna, is saved in the format typed or
// filtered, and a save straight to the document's file keeps its format.
TEST_F(DesktopTest, SnapshotsLoadAndSaveInEachFormat) {
  Snapshot changed = BuiltInImage();
  Poke(changed, HighScoreName(3), 'W');
  std::vector<uint8_t> z80;
  ASSERT_TRUE(EncodeSnapshot(changed, SnapshotFormat::Z80, z80).Ok());
  WriteFile("game.z80", z80);
  dialogs_->files = {Path("game.z80")};
  form_->LoadSnapshot1Click();
  ASSERT_TRUE(dialogs_->Messages().isEmpty()) << dialogs_->Messages().join("|").toStdString();
  EXPECT_EQ(Bytes(form_->Doc.SaveBytes()), Bytes(changed));
  EXPECT_EQ(ShownTitle(), "Fuzelon Editor - game.z80");

  struct Case {
    const char* typed;
    const char* filter;  // "" keeps the filter the dialog shows first
    const char* written;
    SnapshotFormat format;
  } cases[] = {
      {"copy", "", "copy.z80", SnapshotFormat::Z80},  // the document's own format is shown first
      {"level.new.szx", "", "level.new.szx", SnapshotFormat::Szx},
      {"level.new.sna", "Z80 Snapshots (*.z80)", "level.new.sna", SnapshotFormat::Sna},
      {"plain", "Spectrum Snapshots (*.sna)", "plain.sna", SnapshotFormat::Sna},
      {"other", "SZX Snapshots (*.szx)", "other.szx", SnapshotFormat::Szx},
  };
  for (const Case& c : cases) {
    EditAName();
    dialogs_->files = {Path(c.typed)};
    if (*c.filter) dialogs_->filters = {c.filter};
    form_->SaveSnapshotAs1Click();
    ASSERT_TRUE(dialogs_->Messages().isEmpty()) << c.typed;
    std::vector<uint8_t> image;
    ASSERT_TRUE(ReadAnySnapshotFile(Path(c.written).toStdString(), image).Ok()) << c.written;
    EXPECT_EQ(image, Bytes(form_->Doc.SaveBytes())) << c.written;
    EXPECT_EQ(FormatOfName(form_->Doc.File()), c.format) << c.written;
    const std::vector<uint8_t> file = ReadFile(c.written);
    EXPECT_EQ(file.size() == SnapshotSize, c.format == SnapshotFormat::Sna) << c.written;
    EXPECT_FALSE(form_->isWindowModified()) << c.written;
  }
  const QStringList saveDialogs = [&] {
    QStringList texts;
    for (const auto& shown : dialogs_->shown)
      if (shown.kind == "save") texts << shown.text;
    return texts;
  }();
  EXPECT_EQ(saveDialogs.front(), "Spectrum Snapshots (*.sna);;Z80 Snapshots (*.z80);;SZX Snapshots (*.szx)");

  // Save on the unsaved-work question writes the document's file in its format.
  EditAName();
  const std::vector<uint8_t> before = ReadFile("other.szx");
  dialogs_->saveAnswers = {Dialogs::Answer::Save};
  dialogs_->files = {""};
  form_->LoadSnapshot1Click();
  std::vector<uint8_t> image;
  ASSERT_TRUE(ReadAnySnapshotFile(Path("other.szx").toStdString(), image).Ok());
  EXPECT_EQ(image, Bytes(form_->Doc.SaveBytes()));
  EXPECT_NE(ReadFile("other.szx").size(), SnapshotSize);
  EXPECT_NE(ReadFile("other.szx"), before);
}

// What the command line's FILE opens through: a file that will not open
// shows its message over the game already there.
TEST_F(DesktopTest, AFileThatWillNotOpenLeavesTheGameAsItWas) {
  WriteFile("short.z80", {1, 2, 3});
  EXPECT_FALSE(form_->OpenSnapshot(Path("short.z80")));
  EXPECT_FALSE(form_->OpenSnapshot(Path("missing.sna")));
  EXPECT_EQ(dialogs_->Messages().size(), 2);
  EXPECT_EQ(Bytes(form_->Doc.SaveBytes()), Bytes(BuiltInImage()));
  EXPECT_EQ(form_->Doc.File(), "");
  EXPECT_EQ(ShownTitle(), "Fuzelon Editor");
}

TEST(CommandLineTest, FileHelpVersionAndMistakes) {
  struct Case {
    QStringList arguments;
    CommandLine::Action action;
    QString file;
    QString textStart;
  } cases[] = {
      {{}, CommandLine::Action::Edit, "", ""},
      {{"level.z80"}, CommandLine::Action::Edit, "level.z80", ""},
      {{"--", "--odd.sna"}, CommandLine::Action::Edit, "--odd.sna", ""},
      {{"--help"}, CommandLine::Action::Help, "", "Usage: fuzelon-editor [FILE]"},
      {{"level.sna", "-h"}, CommandLine::Action::Help, "", "Usage: fuzelon-editor [FILE]"},
      {{"--version"}, CommandLine::Action::Version, "", "fuzelon-editor " + EditorVersion()},
      {{"--verbose"}, CommandLine::Action::Wrong, "", "fuzelon-editor: unknown option --verbose"},
      {{"a.sna", "b.sna"}, CommandLine::Action::Wrong, "", "fuzelon-editor: one file at a time"},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    const std::string shown = c.arguments.join(' ').toStdString();
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_EQ(line.file, c.file) << shown;
    EXPECT_TRUE(c.textStart.isEmpty() ? line.text.isEmpty() : line.text.startsWith(c.textStart))
        << shown << ": " << line.text.toStdString();
  }
  EXPECT_FALSE(EditorVersion().isEmpty());
}

}  // namespace

namespace {

// A name opened relatively, then imports and exports from other folders:
// Save on the unsaved-work question writes the file that was opened, and
// no file of the same name in the folder last used.
TEST_F(DesktopTest, ASaveGoesToTheFileOpenedByARelativeName) {
  ASSERT_TRUE(QDir(folder_.path()).mkdir("other"));
  WriteFile("game.sna", Bytes(BuiltInImage()));
  const std::vector<uint8_t> unrelated(100, 7);
  WriteFile("other/game.sna", unrelated);
  WriteFile("other/flat.scr", std::vector<uint8_t>(ScreenSize, 0));
  ASSERT_TRUE(form_->OpenSnapshotPath("game.sna"));
  EXPECT_EQ(form_->Doc.File(), Path("game.sna").toStdString());

  dialogs_->files = {Path("other/flat.scr"), Path("other/view.png")};
  form_->ThumbnailClick(1);
  form_->ExportView1Click();
  ASSERT_TRUE(form_->Doc.Modified());
  EXPECT_EQ(QDir::currentPath(), QDir(folder_.path()).absolutePath()) << "the process's folder moved";
  EXPECT_EQ(QDir::toNativeSeparators(form_->DialogFolder()), Path("other"));

  dialogs_->saveAnswers = {Dialogs::Answer::Save};
  const std::vector<uint8_t> saved = Bytes(form_->Doc.SaveBytes());
  EXPECT_TRUE(form_->close());
  EXPECT_EQ(ReadFile("other/game.sna"), unrelated);
  EXPECT_EQ(ReadFile("game.sna"), saved);
}

// A name whose bytes are no UTF-8 opens from the command line and from a
// drop, and the document keeps its bytes.
TEST_F(DesktopTest, ANameThatIsNotUtf8Opens) {
  const std::vector<uint8_t> game = Bytes(BuiltInImage());
#ifdef _WIN32
  // Windows keeps names as UTF-16, so none is invalid UTF-8 there: a name
  // beyond every ANSI code page stands in, from the command line and a drop.
  const QString shown = Path(QString::fromUtf8("\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0 caf\xC3\xA9 \xE4\xB8\xAD.sna"));
  const std::string name = shown.toStdString();
  QFile file(shown);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(reinterpret_cast<const char*>(game.data()), static_cast<qint64>(game.size()));
  file.close();
  const QUrl url = QUrl::fromLocalFile(shown);
#else
  const std::string name = Path("caf").toStdString() + "\xE9-\xFF.sna";
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(game.data()), game.size());
  const QUrl url = QUrl::fromEncoded("file://" + QByteArray::fromStdString(name).toPercentEncoding("/"));
#endif
  ASSERT_TRUE(form_->OpenSnapshotPath(name));
  EXPECT_EQ(form_->Doc.File(), name);
  EXPECT_TRUE(dialogs_->Messages().isEmpty()) << dialogs_->Messages().join("|").toStdString();

  form_->Doc.Reset("");
  QMimeData mime;
  ASSERT_TRUE(url.isLocalFile()) << url.toString().toStdString();
  mime.setUrls({url});
  QDragEnterEvent enter(ThumbnailCentre(1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form_.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(ThumbnailCentre(1)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form_.get(), &drop);
  EXPECT_EQ(form_->Doc.File(), name);
  EXPECT_TRUE(dialogs_->Messages().isEmpty()) << dialogs_->Messages().join("|").toStdString();
}

TEST_F(DesktopTest, APercentSignInTheDocumentsNameStaysInTheRunSnapshotsName) {
  StandIn(Path("bin"), "fuse");
  const ScopedVariable path("PATH", Path("bin").toUtf8());
  const ScopedVariable none("FUZELON_EMULATOR", "");
  WriteFile("100%1 fun.sna", Bytes(BuiltInImage()));
  ASSERT_TRUE(form_->OpenSnapshot(Path("100%1 fun.sna")));
  const QStringList args = RunAndRecord();
  ASSERT_FALSE(args.isEmpty());
  EXPECT_EQ(QFileInfo(args.back()).fileName(), "100%1 fun-run1.sna");
}

}  // namespace

namespace {

// The run folders of editors that ended without cleaning up go at the next
// start; those of running editors, and anything else, stay.
TEST_F(DesktopTest, AStartRemovesTheRunFoldersOfEditorsNoLongerRunning) {
  QProcess ended, running;
  ended.start(FUZELON_STANDIN, {});
  ASSERT_TRUE(ended.waitForStarted(5000));
  const qint64 endedId = ended.processId();
  ASSERT_TRUE(ended.waitForFinished(10000));
  running.start(FUZELON_STANDIN, {"--sleep"});
  ASSERT_TRUE(running.waitForStarted(5000));
  QDir temp(Path("temp"));
  ASSERT_TRUE(temp.mkpath("."));
  const QString gone = QString("fuzelon-run-%1-abcDEF").arg(endedId);
  const QString stays = QString("fuzelon-run-%1-abcDEF").arg(running.processId());
  for (const QString& name : {gone, stays, QString("fuzelon-run-XXXXXX"), QString("other-%1").arg(endedId)})
    ASSERT_TRUE(temp.mkpath(name + "/inner"));
  EXPECT_EQ(SweepRunFolders(temp.path()), 1);
  EXPECT_FALSE(temp.exists(gone));
  EXPECT_TRUE(temp.exists(stays));
  running.kill();
  running.waitForFinished(5000);
  EXPECT_TRUE(temp.exists("fuzelon-run-XXXXXX"));
  EXPECT_TRUE(RunFolderTemplate().contains(QString("-%1-").arg(QCoreApplication::applicationPid())));
}

// SIGTERM and SIGINT end the editor through its event loop, so the window
// and the run snapshots' folder go as on a close.
TEST_F(DesktopTest, ASignalEndsTheEditorCleanly) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no SIGTERM or SIGINT to send: a GUI program there gets no console events either";
#else
  const QString editor = QDir(QCoreApplication::applicationDirPath()).filePath("fuzelon-editor");
  if (!QFileInfo::exists(editor)) GTEST_SKIP() << "fuzelon-editor is not built beside the tests";
  for (int signal : {SIGTERM, SIGINT}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(editor, {});
    ASSERT_TRUE(process.waitForStarted(5000));
    QThread::msleep(1500);  // the window is up and the loop runs
    ::kill(static_cast<pid_t>(process.processId()), signal);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "signal " << signal;
    EXPECT_EQ(process.exitCode(), 0);
  }
#endif
}

}  // namespace

namespace {

TEST_F(DesktopTest, AFolderForTheRunThatCannotBeMadeSaysSo) {
  WriteFile("not-a-folder", {1});
  // Where each system's temporary folder comes from.
  const ScopedVariable temp("TMPDIR", Path("not-a-folder").toUtf8());
  const ScopedVariable tmp("TMP", Path("not-a-folder").toUtf8());
  const ScopedVariable windowsTemp("TEMP", Path("not-a-folder").toUtf8());
  form_->RunInEmulator1Click();
  ASSERT_EQ(dialogs_->Messages().size(), 1);
  EXPECT_TRUE(dialogs_->Messages()[0].startsWith("Could not prepare the snapshot for the emulator: "))
      << dialogs_->Messages()[0].toStdString();
  EXPECT_EQ(dialogs_->shown.back().title, "Run in Emulator");
  EXPECT_TRUE(form_->RunFolder().isEmpty());
}

}  // namespace

namespace {

// In the graphics edit mode the keys of the disabled Load and Save say how
// to get them back; out of it they are the menu's own again.
TEST_F(DesktopTest, TheKeysOfDisabledCommandsSayHowToLeaveTheGraphicsMode) {
  QList<QShortcut*> keys = form_->findChildren<QShortcut*>();
  ASSERT_EQ(keys.size(), 4);
  std::sort(keys.begin(), keys.end(), [](QShortcut* a, QShortcut* b) { return a->key().toString() < b->key().toString(); });
  EXPECT_EQ(keys[0]->key(), QKeySequence("Ctrl+J"));
  EXPECT_EQ(keys[1]->key(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(keys[2]->key(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(keys[3]->key(), QKeySequence("Ctrl+Shift+S"));
  for (QShortcut* key : keys) EXPECT_FALSE(key->isEnabled());
  form_->EnterEditMode();
  for (QShortcut* key : keys) EXPECT_TRUE(key->isEnabled());
  emit keys[2]->activated();
  EXPECT_EQ(form_->StatusBar1->Text(), "Click the side-panel strip to leave the graphics edit mode, then save");
  emit keys[3]->activated();
  EXPECT_EQ(form_->StatusBar1->Text(), "Click the side-panel strip to leave the graphics edit mode, then save as");
  emit keys[1]->activated();
  EXPECT_EQ(form_->StatusBar1->Text(),
            "Click the side-panel strip to leave the graphics edit mode, then load a snapshot");
  EXPECT_TRUE(dialogs_->shown.empty());
  form_->LeaveEditMode();
  for (QShortcut* key : keys) EXPECT_FALSE(key->isEnabled());
}

}  // namespace
