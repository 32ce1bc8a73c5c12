// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's conventions: mnemonics, the shortcuts list, recent
// snapshots, Quit, where the file dialogs start, the status bar's word after
// a file was written, tooltips and Help > About.
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <map>
#include <memory>

#include "app/command_line.h"
#include "actions/commands.h"
#include "app/command_menu.h"
#include "display/background_store.h"
#include "display/screen_scratch.h"
#include "resources/builtin_image.h"
#include "app/view_zoom.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

class ConventionsTest : public WindowTest {
 protected:
  // A second window, as a new run of the editor sees the settings.
  void Restart() {
    form_.reset();
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs_ = dialogs.get();
    form_ = std::make_unique<TForm1>(std::move(dialogs));
  }
  std::vector<std::string> Recent() const { return form_->RecentSnapshots(); }
  std::string Local(const QString& name) const { return Path(name).toStdString(); }
  // Screen n of the built-in game as a .scr: it fits its own room.
  void WriteScreen(const QString& name, int n) {
    auto scratch = std::make_unique<ScreenScratch>();
    DecodeScreen(form_->Game, *scratch, n);
    WriteFile(name, std::vector<uint8_t>(scratch->Screen.begin(), scratch->Screen.end()));
  }
};

bool IsGameText(const QAction* a) {
  const QString name = a->objectName();
  return name.startsWith("hsn") || name.startsWith("hs") || name.startsWith("message");
}

// The letters marked with a single "&" ("&&" shows an ampersand).
QString Mnemonics(const QString& caption) {
  QString letters;
  for (int i = 0; i + 1 < caption.size(); ++i)
    if (caption[i] == '&') {
      if (caption[i + 1] != '&') letters += caption[i + 1].toLower();
      ++i;
    }
  return letters;
}

void ExpectMnemonics(const QString& where, const QList<QAction*>& actions) {
  std::map<QChar, QString> taken;
  for (QAction* a : actions) {
    if (a->isSeparator() || IsGameText(a)) continue;
    const QString letters = Mnemonics(a->text());
    EXPECT_EQ(letters.size(), 1) << where.toStdString() << ": \"" << a->text().toStdString() << "\"";
    if (letters.size() != 1) continue;
    EXPECT_TRUE(letters[0].isLetterOrNumber()) << a->text().toStdString();
    const auto [at, fresh] = taken.emplace(letters[0], a->text());
    EXPECT_TRUE(fresh) << where.toStdString() << ": \"" << a->text().toStdString() << "\" and \""
                       << at->second.toStdString() << "\" share a mnemonic";
    if (a->menu()) ExpectMnemonics(where + " > " + TForm1::ShownText(a->text()), a->menu()->actions());
  }
}

TEST_F(ConventionsTest, EveryMenuAndItemHasAMnemonicOfItsOwn) {
  // Recent Snapshots is filled when it opens: fill it with one snapshot.
  WriteFile("a&b.sna", Bytes(BuiltInImage()));
  ASSERT_TRUE(form_->OpenSnapshot(Path("a&b.sna")));
  emit form_->Recent1->aboutToShow();
  ASSERT_GE(form_->Recent1->actions().size(), 2);
  EXPECT_EQ(TForm1::ShownText(form_->Recent1->actions()[0]->text()), "1 a&b.sna");

  ExpectMnemonics("menu bar", form_->menuBar()->actions());
  ExpectMnemonics("thumbnail menu", form_->ThumbnailMenu(1)->actions());

  // The first items stay where they were; the game texts show as the game holds them.
  EXPECT_EQ(form_->File1->actions().value(0), form_->Action(CommandId::LoadSnapshot));
  EXPECT_EQ(form_->File1->actions().value(1), form_->Action(CommandId::SaveSnapshot));
  EXPECT_EQ(form_->File1->actions().value(2), form_->Action(CommandId::SaveSnapshotAs));
  ASSERT_TRUE(form_->Options1->actions().value(0) && form_->Options1->actions()[0]->menu());
  EXPECT_EQ(TForm1::ShownText(form_->Options1->actions()[0]->text()), "Change Text");
  for (int k = 1; k <= MessageCount; ++k) EXPECT_EQ(Mnemonics(form_->Action(CommandId::Message, k)->text()), "");
}

TEST_F(ConventionsTest, TheShortcutsListHoldsEveryKeyOfTheWindow) {
  form_->Action(CommandId::KeyboardShortcuts)->trigger();
  ASSERT_EQ(dialogs_->shown.back().kind, "table");
  QStringList listed;
  for (const QStringList& row : dialogs_->tableRows) {
    ASSERT_EQ(row.size(), 3);
    EXPECT_FALSE(row[0].isEmpty() || row[1].isEmpty() || row[2].isEmpty()) << row.join("|").toStdString();
    listed << row[0];
  }
  const auto expectListed = [&](const QKeySequence& key, const QString& owner) {
    EXPECT_TRUE(listed.contains(key.toString(QKeySequence::NativeText)))
        << key.toString().toStdString() << " of " << owner.toStdString() << " is not listed";
  };
  int keys = 0;
  for (QAction* a : form_->findChildren<QAction*>())
    for (const QKeySequence& key : a->shortcuts()) {
      expectListed(key, a->objectName());
      ++keys;
    }
  for (QShortcut* s : form_->findChildren<QShortcut*>()) expectListed(s->key(), "a shortcut");
  EXPECT_GE(keys, 9);

  // And the tables say no more than the window does: each command's key is
  // held by the action of that name; a key is one key, written as Qt writes it back.
  for (const InputRow& row : InputRows)
    if (!row.words) {
      EXPECT_EQ(QKeySequence(row.input, QKeySequence::PortableText).toString(QKeySequence::PortableText), row.input);
    }
  for (const CommandRow& row : CommandTable)
    for (const char* key : row.keys) {
      if (!key) continue;
      EXPECT_EQ(QKeySequence(key, QKeySequence::PortableText).toString(QKeySequence::PortableText), key);
      QAction* action = form_->findChild<QAction*>(row.name);
      ASSERT_TRUE(action) << row.name;
      EXPECT_TRUE(action->shortcuts().contains(QKeySequence(key, QKeySequence::PortableText))) << row.name << " " << key;
    }
  // Keys that must work in every mode belong to the window, not only to a menu.
  for (const char* name : {"Quit1", "KeyboardShortcuts1", "MenuBarKey1"})
    EXPECT_TRUE(form_->actions().contains(form_->findChild<QAction*>(name))) << name;
}

TEST_F(ConventionsTest, RecentSnapshotsAreKeptReopenedAndDropped) {
  for (const char* name : {"a.sna", "b.sna", "d.sna", "e.sna", "f.sna", "g.sna", "h.sna", "i.sna"})
    WriteFile(name, Bytes(BuiltInImage()));
  ASSERT_TRUE(form_->OpenSnapshot(Path("a.sna")));
  ASSERT_TRUE(form_->OpenSnapshot(Path("b.sna")));
  dialogs_->files = {Path("c.sna")};
  form_->SaveSnapshotAs1Click();
  EXPECT_EQ(Recent(), (std::vector<std::string>{Local("c.sna"), Local("b.sna"), Local("a.sna")}));
  ASSERT_TRUE(form_->OpenSnapshot(Path("a.sna")));  // opened again: first, once
  EXPECT_EQ(Recent(), (std::vector<std::string>{Local("a.sna"), Local("c.sna"), Local("b.sna")}));

  // A new run sees them; the menu reopens one.
  Restart();
  EXPECT_EQ(Recent().size(), 3u);
  emit form_->Recent1->aboutToShow();
  form_->Recent1->actions()[2]->trigger();
  EXPECT_EQ(form_->Doc.File(), Local("b.sna"));

  // Unsaved work is asked about first; Cancel keeps it.
  form_->ImageClick(1);
  form_->OpenRecent(Local("c.sna"));
  EXPECT_EQ(dialogs_->shown.back().kind, "save?");
  EXPECT_EQ(form_->Doc.File(), Local("b.sna"));
  EXPECT_TRUE(form_->Doc.Modified());

  // A file that has gone is dropped with a word, and nothing else changes.
  ASSERT_TRUE(QFile::remove(Path("c.sna")));
  const size_t asked = dialogs_->shown.size();
  form_->OpenRecent(Local("c.sna"));
  EXPECT_EQ(form_->StatusBar1->Text(), "c.sna is gone: taken off Recent Snapshots");
  EXPECT_EQ(dialogs_->shown.size(), asked);
  EXPECT_EQ(Recent(), (std::vector<std::string>{Local("b.sna"), Local("a.sna")}));
  EXPECT_TRUE(form_->Doc.Modified());

  // Eight at most, newest first; Clear Recent empties the list.
  for (const char* name : {"d.sna", "e.sna", "f.sna", "g.sna", "h.sna", "i.sna", "d.sna"})
    ASSERT_TRUE(form_->OpenSnapshot(Path(name)));
  EXPECT_EQ(Recent(), (std::vector<std::string>{Local("d.sna"), Local("i.sna"), Local("h.sna"), Local("g.sna"),
                                                Local("f.sna"), Local("e.sna"), Local("b.sna"), Local("a.sna")}));
  emit form_->Recent1->aboutToShow();
  QAction* clear = form_->Recent1->findChild<QAction*>("ClearRecent1");
  ASSERT_TRUE(clear);
  clear->trigger();
  EXPECT_TRUE(Recent().empty());
}

TEST_F(ConventionsTest, QuitAsksAboutUnsavedWorkAsClosingDoes) {
  EXPECT_EQ(form_->Action(CommandId::Quit)->shortcut(), QKeySequence("Ctrl+Q"));
  form_->show();
  form_->ImageClick(1);
  dialogs_->saveAnswers = {Dialogs::Answer::Cancel};
  form_->Action(CommandId::Quit)->trigger();
  EXPECT_EQ(dialogs_->shown.back().kind, "save?");
  EXPECT_TRUE(form_->isVisible());
  dialogs_->saveAnswers = {Dialogs::Answer::Discard};
  form_->Action(CommandId::Quit)->trigger();
  EXPECT_FALSE(form_->isVisible());
}

// F10 opens the menu bar at the first menu that is enabled.
TEST_F(ConventionsTest, TheMenuBarKeyOpensTheFirstMenuThatWorks) {
  form_->show();
  QAction* key = form_->findChild<QAction*>("MenuBarKey1");
  ASSERT_TRUE(key);
  key->trigger();
  EXPECT_EQ(form_->menuBar()->activeAction(), form_->File1->menuAction());
  form_->File1->hide();
  form_->EnterEditMode();  // File is disabled there
  key->trigger();
  EXPECT_EQ(form_->menuBar()->activeAction(), form_->Edit1->menuAction());
  form_->Edit1->hide();
}

// Snapshot dialogs start in the document's folder, the others in the folder
// last used for their kind of file, in this run or the last.
TEST_F(ConventionsTest, FileDialogsStartWhereThatKindOfFileWasLast) {
  ASSERT_TRUE(QDir(folder_.path()).mkpath("games") && QDir(folder_.path()).mkpath("pictures"));
  WriteFile("games/a.sna", Bytes(BuiltInImage()));
  WriteScreen("pictures/two.scr", 2);
  ASSERT_TRUE(form_->OpenSnapshot(Path("games/a.sna")));

  dialogs_->files = {Path("pictures/two.scr")};
  form_->ThumbnailClick(2);
  EXPECT_EQ(QDir::toNativeSeparators(dialogs_->folders.back()), Path("games"));  // nothing used for screens yet
  EXPECT_EQ(form_->StatusBar1->Text(), "Imported two.scr into screen 2");

  dialogs_->files = {QString()};
  form_->SaveSnapshotAs1Click();
  EXPECT_EQ(QDir::toNativeSeparators(dialogs_->folders.back()), Path("games/a.sna"));  // its name filled in
  dialogs_->files = {QString()};
  form_->ExportView1Click();
  EXPECT_EQ(QDir::toNativeSeparators(dialogs_->folders.back()), Path("pictures"));
  dialogs_->files = {QString()};
  form_->ExportLevels1Click();
  EXPECT_EQ(QDir::toNativeSeparators(dialogs_->folders.back()), Path("games"));

  // The next run, on the built-in game: the last snapshot folder.
  Restart();
  dialogs_->files = {QString()};
  form_->LoadSnapshot1Click();
  EXPECT_EQ(QDir::toNativeSeparators(dialogs_->folders.back()), Path("games"));
  dialogs_->files = {QString()};
  form_->ImportPicture1Click();
  EXPECT_EQ(QDir::toNativeSeparators(dialogs_->folders.back()), Path("pictures"));
}

TEST_F(ConventionsTest, TheStatusBarSaysWhatWasWritten) {
  dialogs_->files = {Path("game")};
  form_->SaveSnapshotAs1Click();
  EXPECT_EQ(form_->StatusBar1->Text(), "Saved game.sna");
  dialogs_->files = {Path("view.png")};
  form_->ExportView1Click();
  EXPECT_EQ(form_->StatusBar1->Text(), "Exported view.png");

  // File > Screen works on the screen shown.
  Choose(form_->ComboBox1, 2);
  dialogs_->files = {Path("three")};
  form_->Action(CommandId::ExportScreen)->trigger();
  EXPECT_EQ(form_->StatusBar1->Text(), "Exported three.scr");
  auto scratch = std::make_unique<ScreenScratch>();
  DecodeScreenApart(form_->Game, *scratch, 3);
  EXPECT_EQ(ReadFile("three.scr"), std::vector<uint8_t>(scratch->DecodeBuffer.begin(), scratch->DecodeBuffer.end()));
  dialogs_->files = {Path("three.scr")};
  form_->Action(CommandId::ImportScreen)->trigger();
  EXPECT_EQ(form_->StatusBar1->Text(), "Imported three.scr into screen 3");

  // A failed write says nothing of success, nor keeps the words of the command before.
  dialogs_->files = {Path("missing/view.png")};
  form_->ExportView1Click();
  EXPECT_EQ(dialogs_->Messages().size(), 1);
  EXPECT_EQ(form_->StatusBar1->Text(), "");
}

TEST_F(ConventionsTest, AThumbnailsHoverTextGoesWhenThePointerLeavesIt) {
  form_->ThumbnailMouseMove(2);
  EXPECT_TRUE(form_->StatusBar1->Text().startsWith("Screen 2"));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(form_->Thumbnail[2], &leave);
  EXPECT_EQ(form_->StatusBar1->Text(), "");
  // Other words stay.
  dialogs_->files = {Path("view.png")};
  form_->ExportView1Click();
  QCoreApplication::sendEvent(form_->Thumbnail[2], &leave);
  EXPECT_EQ(form_->StatusBar1->Text(), "Exported view.png");
}

TEST_F(ConventionsTest, EveryControlTellsWhatItDoes) {
  const auto expectTips = [&](const char* mode) {
    int seen = 0;
    for (QWidget* w : form_->centralWidget()->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(form_.get()) || w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
      // The controls themselves, not the parts Qt builds inside them.
      if (w->parentWidget() != form_->centralWidget() && w->parentWidget() != form_->Panel1) continue;
      if (w == form_->Panel1) continue;
      ++seen;
      EXPECT_FALSE(w->toolTip().isEmpty()) << mode << ": " << w->objectName().toStdString();
    }
    return seen;
  };
  EXPECT_GE(expectTips("normal mode"), 17);
  const QString normalView = form_->FastIMG1->toolTip();
  form_->EnterEditMode();
  EXPECT_GE(expectTips("graphics edit mode"), 25);
  EXPECT_NE(form_->FastIMG1->toolTip(), normalView);
  EXPECT_TRUE(form_->FastIMG1->toolTip().contains("leave the graphics edit mode"));
  EXPECT_TRUE(form_->FastIMG15->toolTip().contains("(I)") && form_->FastIMG15->toolTip().contains("(P)"));
}

TEST_F(ConventionsTest, AboutGivesTheVersionItsLicenceTheLibrariesLicencesAndTheSettingsPlace) {
  form_->Action(CommandId::About)->trigger();
  ASSERT_EQ(dialogs_->shown.back().kind, "about");
  const QString text = dialogs_->shown.back().text;
  for (const QString& part : {EditorVersion(), QString("Qt %1").arg(qVersion()), QString("LGPL"),
                              QString("libspectrum"), QString("GPL 2"), QString("GPL-3.0-or-later"),
                              TForm1::SettingsPlace().toHtmlEscaped()})
    EXPECT_TRUE(text.contains(part)) << part.toStdString();
#ifdef _WIN32
  EXPECT_EQ(TForm1::SettingsPlace(), "the registry at HKEY_CURRENT_USER\\Software\\" + organisation_ + "\\fuzelon-editor");
#else
  EXPECT_TRUE(TForm1::SettingsPlace().startsWith(settings_.path()));
#endif
}

}  // namespace

namespace {

// 1920 x 1080 at 200 %: the whole window is scaled down alike and put on the
// screen, and the views still take the pointer in their own pixels.
TEST_F(ConventionsTest, ASmallScreenShowsAllOfTheWindow) {
  form_->FitScreen(QRect(0, 0, 1920, 1080));
  EXPECT_EQ(form_->ContentScale(), 1.0);
  EXPECT_EQ(form_->pos(), QPoint(246, 104));
  EXPECT_EQ(MainViewArea(*form_)->geometry(), QRect(4, 148, 512, 384));
  EXPECT_EQ(form_->FastIMG1->size(), QSize(512, 384));
  EXPECT_EQ(form_->StatusBar1->geometry(), QRect(0, 532, 519, 24));

  const QRect screen(0, 0, 960, 540);
  form_->FitScreen(screen);
  form_->show();
  const double scale = form_->ContentScale();
  EXPECT_LT(scale, 1.0);
  EXPECT_TRUE(screen.contains(form_->frameGeometry()));
  const auto expectOnScreen = [&](const char* mode) {
    int seen = 0;
    for (QWidget* w : form_->centralWidget()->findChildren<QWidget*>()) {
      if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
      ++seen;
      EXPECT_TRUE(screen.contains(w->mapToGlobal(w->rect().center()))) << mode << ": " << w->objectName().toStdString();
    }
    return seen;
  };
  EXPECT_GE(expectOnScreen("normal mode"), 17);
  EXPECT_TRUE(screen.contains(form_->StatusBar1->mapToGlobal(form_->StatusBar1->rect().bottomRight())));
  EXPECT_EQ(form_->FastIMG1->Bitmap.Width(), 512);  // drawn at full size, shown smaller

  // A press at design column 430, on the side-panel strip, lands there.
  const QPointF strip(430 * scale, 20 * scale);
  QMouseEvent press(QEvent::MouseButtonPress, strip, form_->FastIMG1->mapToGlobal(strip), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form_->FastIMG1, &press);
  ASSERT_TRUE(form_->Editor.Graphics.EditMode);
  EXPECT_GE(expectOnScreen("graphics edit mode"), 25);

  // A window that fits keeps its place, one that does not is moved onto the screen.
  form_->FitScreen(QRect(1000, 0, 1920, 1080));
  EXPECT_EQ(form_->ContentScale(), 1.0);
  EXPECT_EQ(form_->pos(), QPoint(1000, 104));
}

}  // namespace
