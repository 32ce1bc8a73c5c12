// SPDX-License-Identifier: GPL-3.0-or-later
// View > All Patterns and File > Export All Patterns: the sheet is the main
// view's own twelve renders, it follows the game, a click shows a pattern,
// and the export is byte for byte what fuzelon-tool's render writes.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>

#include "app/all_patterns_window.h"
#include "app/image_control.h"
#include "display/screen_renderer.h"
#include "level/level_tables.h"
#include "level/pattern_sheet.h"
#include "tests/model/sheet_cut.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

class AllPatternsTest : public WindowTest {
 protected:
  AllPatternsWindow* Open() {
    form_->Action(CommandId::AllPatterns)->trigger();
    return AllPatternsOf(*form_);
  }
  void Key(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(form_->FastIMG1, &press);
  }
  static void Press(QWidget* control, int x, int y) {
    const QPointF at(x, y);
    QMouseEvent press(QEvent::MouseButtonPress, at, control->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, control->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(control, &release);
  }
};

TEST_F(AllPatternsTest, TheSheetIsTheMainViewsTwelveRendersTiledOverTheWindowsOwnScreen) {
  Choose(form_->ComboBox1, 2);  // screen 3 in the main window
  AllPatternsWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "All Patterns");
  EXPECT_EQ(window->Screen(), 3);  // it starts on the main window's screen
  const Bitmap32 sheet = window->Sheet->Bitmap;
  ASSERT_EQ(sheet.Width(), PatternSheetWidth);
  ASSERT_EQ(sheet.Height(), PatternSheetHeight);
  // Each picture is what the main view renders for that pattern.
  for (int p = 1; p <= PatternCount; ++p) {
    Choose(form_->ComboBox2, p - 1);
    ASSERT_EQ(form_->CurrentPattern(), p);
    EXPECT_TRUE(test::CutPattern(sheet, p) == form_->DisplayDib) << "pattern " << p;
  }
  // The spawn display adds markers to the main view, never to the sheet.
  Choose(form_->ComboBox2, 1);
  form_->Button5Click();
  EXPECT_FALSE(test::CutPattern(window->Sheet->Bitmap, 2) == form_->DisplayDib);
  EXPECT_TRUE(window->Sheet->Bitmap == sheet);

  // Its own list chooses the screen under all twelve; the main view stays.
  Choose(window->ScreenList, 4);
  EXPECT_EQ(window->Screen(), 5);
  EXPECT_EQ(form_->CurrentScreen(), 3);
  PatternSheet expected;
  EXPECT_TRUE(window->Sheet->Bitmap == expected.Draw(form_->Game, 5));
  EXPECT_FALSE(window->Sheet->Bitmap == sheet);
}

TEST_F(AllPatternsTest, AnEditUndoAndLoadRedrawTheSheetAndAClickShowsThatPattern) {
  AllPatternsWindow* window = Open();
  ASSERT_NE(window, nullptr);
  const Bitmap32 before = window->Sheet->Bitmap;
  const int redraws = window->Redraws();

  // Pattern 4's first bomb moved with a key in the main view.
  Choose(form_->ComboBox2, 3);
  EXPECT_EQ(window->Redraws(), redraws) << "choosing a pattern changes nothing the sheet shows";
  Key(Qt::Key_Tab);
  ASSERT_EQ(form_->Editor.Level.Selected, (LevelItem{ItemKind::Bomb, 1}));
  const uint8_t was = form_->Game.BombTable[BombSlot(4)];
  Key((was >> 4) < 8 ? Qt::Key_Right : Qt::Key_Left);
  ASSERT_NE(form_->Game.BombTable[BombSlot(4)], was);
  EXPECT_EQ(window->Redraws(), redraws + 1);
  for (int p = 1; p <= PatternCount; ++p)
    EXPECT_EQ(test::CutPattern(window->Sheet->Bitmap, p) == test::CutPattern(before, p), p != 4) << "pattern " << p;
  form_->Run(CommandId::Undo);
  EXPECT_TRUE(window->Sheet->Bitmap == before);

  // Closed, it draws nothing; shown again, it shows the game as it is.
  window->close();
  const int closed = window->Redraws();
  Key(Qt::Key_Down);
  EXPECT_EQ(window->Redraws(), closed);
  form_->Action(CommandId::AllPatterns)->trigger();
  PatternSheet expected;
  EXPECT_TRUE(window->Sheet->Bitmap == expected.Draw(form_->Game, window->Screen()));

  // A click on pattern 10's picture, then on its label, shows it in the main window.
  const PatternPlace ten = PatternPicturePlace(10);
  Press(window->Sheet, ten.x + 100, ten.y + 100);
  EXPECT_EQ(form_->CurrentPattern(), 10);
  EXPECT_EQ(form_->ComboBox2->currentIndex(), 9);
  const PatternPlace seven = PatternPicturePlace(7);
  Press(window->Sheet, seven.x + 5, seven.y - PatternLabelGap - 2);
  EXPECT_EQ(form_->CurrentPattern(), 7);
  Press(window->Sheet, 2, 2);  // the margin: no pattern
  EXPECT_EQ(form_->CurrentPattern(), 7);

  // The keys: the arrows move the frame over the grid (not past its edges),
  // Enter shows the framed pattern.
  EXPECT_EQ(window->Current(), 7);
  auto key = [&](int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(window->Sheet, &press);
  };
  for (int k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right}) key(k);
  EXPECT_EQ(window->Current(), 12);
  const PatternPlace twelve = PatternPicturePlace(12);
  EXPECT_TRUE(window->Sheet->Highlight().contains(QRect(twelve.x, twelve.y, ScreenWidth, ScreenHeight)));
  EXPECT_EQ(form_->CurrentPattern(), 7) << "moving the frame shows nothing yet";
  key(Qt::Key_Return);
  EXPECT_EQ(form_->CurrentPattern(), 12);

  // In the graphics edit mode the pattern list is covered: a click changes nothing.
  form_->EnterEditMode();
  Press(window->Sheet, ten.x + 100, ten.y + 100);
  EXPECT_EQ(form_->CurrentPattern(), 12);
}

// The built tool beside the tests writes the bytes the window's export writes.
TEST_F(AllPatternsTest, ExportAllPatternsWritesTheToolsBytesOverTheWindowsScreen) {
  // An edit, saved, so that both draw the same changed game.
  Key(Qt::Key_Tab);
  Key(Qt::Key_Down);
  dialogs_->files = {Path("edited.sna")};
  form_->SaveSnapshotAs1Click();
  ASSERT_FALSE(ReadFile("edited.sna").empty());

  auto exported = [&](const QString& name) {
    dialogs_->files = {Path(name)};
    form_->Run(CommandId::ExportAllPatterns);
    EXPECT_EQ(form_->StatusBar1->Text(), "Exported " + name + ".png");
    return ReadFile(name + ".png");
  };
  // Closed: over the main window's screen.
  Choose(form_->ComboBox1, 1);
  const std::vector<uint8_t> overTwo = exported("two");
  // Open: over the window's own.
  AllPatternsWindow* window = Open();
  Choose(window->ScreenList, 3);
  const std::vector<uint8_t> overFour = exported("four");
  ASSERT_FALSE(overTwo.empty());
  EXPECT_NE(overTwo, overFour);

  const QString tool = QStandardPaths::findExecutable("fuzelon-tool", {QCoreApplication::applicationDirPath()});
  if (tool.isEmpty()) GTEST_SKIP() << "fuzelon-tool is not built beside the tests";
  for (const char* screen : {"2", "4"}) {
    QProcess process;
    process.setWorkingDirectory(folder_.path());
    process.start(tool, {"render", "edited.sna", "--screen", screen, "--pattern", "all", "-o",
                         QString("tool%1.png").arg(screen)});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  }
  EXPECT_EQ(ReadFile("tool2.png"), overTwo);
  EXPECT_EQ(ReadFile("tool4.png"), overFour);
}

}  // namespace
