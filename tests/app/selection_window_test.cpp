// SPDX-License-Identifier: GPL-3.0-or-later
// Several items at once through the window, with real mouse and key events
// on the main view: Shift+click, the rubber band and Ctrl+A with a frame for
// every item and the band drawn over the view; a drag or an arrow moving
// them all as one step that Undo takes back; a move one item refuses, with
// the status text; and the Properties panel for several items.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <cmath>

#include "app/properties_panel.h"
#include "level/level_tables.h"
#include "level_grips.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

using level_grips::At;
using level_grips::BombGrip;
using level_grips::PlatformGrip;

class SelectionWindowTest : public WindowTest {
 protected:
  // Where a screen pixel lies on the control as it is shown.
  QPointF OnView(At p) const {
    return form_->FastIMG1->FromBitmap(QPoint(static_cast<int>(std::lround(2 * p.x)), static_cast<int>(std::lround(2 * p.y))));
  }
  void Mouse(QEvent::Type type, At p, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF at = OnView(p);
    QMouseEvent event(type, at, form_->FastIMG1->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, modifiers);
    QApplication::sendEvent(form_->FastIMG1, &event);
  }
  void Click(At p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Mouse(QEvent::MouseMove, p, Qt::NoButton, modifiers);
    Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, modifiers);
    Mouse(QEvent::MouseButtonRelease, p, Qt::NoButton, modifiers);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(form_->FastIMG1, &press);
  }
  // A screen box as the view's frames are given: in the designed 2 x view's pixels, at every zoom.
  QRect Frame(int x, int y, int w, int h) const { return QRect(2 * x, 2 * y, 2 * w, 2 * h); }
  std::vector<QRect> Frames() const {
    const auto shown = form_->FastIMG1->Highlights();
    return {shown.begin(), shown.end()};
  }
  uint8_t Bomb(int n) const { return form_->Game.BombTable[BombSlot(form_->Editor.Pattern) + n - 1]; }
  Snapshot Saved() const { return form_->Doc.SaveBytes(); }
  QString Status() const { return form_->StatusBar1->Text(); }
  PropertiesPanel* Panel() const { return form_->findChild<PropertiesPanel*>("PropertiesPanel"); }
  void Type(QSpinBox* spin, int value) {
    spin->selectAll();
    for (QChar c : QString::number(value)) {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
      QApplication::sendEvent(spin, &key);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(spin, &enter);
  }
};

// Pattern 1: bomb 1 at column 0, row 2; bomb 2 at 1, 2; bomb 7 at 4, 3;
// platform 4 at column 0, row 5 (lines 60..65, six tiles).
TEST_F(SelectionWindowTest, ShiftClickFramesEveryItemAndTakesOneOutAgain) {
  const Snapshot before = Saved();
  Click(BombGrip(0, 2));
  Click(BombGrip(4, 3), Qt::ShiftModifier);
  EXPECT_EQ(Frames(), (std::vector<QRect>{Frame(0, 44, 16, 16), Frame(96, 66, 16, 16)}));
  EXPECT_EQ(Status(), "2 items selected");
  Click(PlatformGrip(1.5, 5.2), Qt::ShiftModifier);
  EXPECT_EQ(Frames().size(), 3u);
  EXPECT_EQ(Frames().back(), Frame(0, 60, 48, 6));
  Click(BombGrip(0, 2), Qt::ShiftModifier);
  EXPECT_EQ(Frames(), (std::vector<QRect>{Frame(96, 66, 16, 16), Frame(0, 60, 48, 6)}));
  // A plain click takes one item alone again, as before.
  Click(BombGrip(0, 2));
  EXPECT_EQ(Frames(), (std::vector<QRect>{Frame(0, 44, 16, 16)}));
  EXPECT_EQ(Status(), "Bomb 1: column 0, row 2");
  EXPECT_TRUE(Saved() == before);
  EXPECT_FALSE(form_->Doc.CanUndo());
}

TEST_F(SelectionWindowTest, TheRubberBandIsDrawnWhileDraggedAndSelectsWhatItTouches) {
  TForm1& f = *form_;
  const At from{20, 40}, to{60, 60};
  Mouse(QEvent::MouseMove, from, Qt::NoButton);
  Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
  Mouse(QEvent::MouseMove, to, Qt::LeftButton);
  EXPECT_EQ(f.FastIMG1->Band(), Frame(20, 40, 41, 21));
  EXPECT_EQ(Status(), "2 items in the band");
  EXPECT_TRUE(Frames().empty());
  // Drawn over the picture, not into it: the control shows it, the bitmap not.
  const QImage shown = f.FastIMG1->grab().toImage().scaled(f.FastIMG1->Bitmap.Width(), f.FastIMG1->Bitmap.Height());
  const QRect band = f.FastIMG1->Band();
  int differs = 0;
  for (int y = band.top(); y <= band.bottom(); ++y) {
    const QRgb drawn = shown.pixel(band.left(), y) & 0xFFFFFF;
    EXPECT_TRUE(drawn == 0 || drawn == 0xFFFFFF) << std::hex << drawn;
    differs += drawn != f.FastIMG1->Bitmap.Row(y)[band.left()];
  }
  EXPECT_GT(differs, band.height() / 4);
  Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
  EXPECT_TRUE(f.FastIMG1->Band().isEmpty());
  EXPECT_EQ(Frames(), (std::vector<QRect>{Frame(24, 44, 16, 16), Frame(0, 60, 48, 6)}));
  EXPECT_EQ(Status(), "2 items selected");
  EXPECT_FALSE(f.Doc.CanUndo());
}

TEST_F(SelectionWindowTest, CtrlASelectsEveryBombAndPlatformAndEscapeClears) {
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Frames().size(), 24u + 5u);
  EXPECT_EQ(Status(), "29 items selected");
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Frames().empty());
  // With Spawn: ON the spawn points come too (pattern 2: 24 bombs, 6 platforms, 5 enemies).
  Choose(form_->ComboBox2, 1);
  form_->Button5Click();
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Frames().size(), 24u + 6u + 5u);
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Frames().empty());
}

TEST_F(SelectionWindowTest, ADragOrAnArrowMovesTheSelectionAsOneStepThatUndoTakesBack) {
  TForm1& f = *form_;
  const Snapshot before = Saved();
  Click(BombGrip(0, 2));
  Click(BombGrip(4, 3), Qt::ShiftModifier);
  // Bomb 1 taken and dragged two cells right: bomb 7 goes along.
  const At grip = BombGrip(0, 2), right{grip.x + 48, grip.y};
  Mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton);
  Mouse(QEvent::MouseMove, {grip.x + 24, grip.y}, Qt::LeftButton);
  EXPECT_EQ(Status(), "Bomb 1: column 1, row 2");
  Mouse(QEvent::MouseMove, right, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, right, Qt::NoButton);
  EXPECT_EQ(Bomb(1), 0x22);
  EXPECT_EQ(Bomb(7), 0x63);
  EXPECT_EQ(f.Doc.UndoCount(), 1u);
  EXPECT_EQ(f.Action(CommandId::Undo)->text(), "&Undo Move 2 Items");
  EXPECT_EQ(Frames(), (std::vector<QRect>{Frame(48, 44, 16, 16), Frame(144, 66, 16, 16)}));
  // The arrow: one more step, one more history step.
  Key(Qt::Key_Down);
  EXPECT_EQ(Bomb(1), 0x23);
  EXPECT_EQ(Bomb(7), 0x64);
  EXPECT_EQ(f.Doc.UndoCount(), 2u);
  f.Undo1Click();
  f.Undo1Click();
  EXPECT_TRUE(Saved() == before);
  EXPECT_EQ(Frames(), (std::vector<QRect>{Frame(0, 44, 16, 16), Frame(96, 66, 16, 16)}));
}

// Zoomed in, the same gestures at the same places of the game do the same.
TEST_F(SelectionWindowTest, AtFourTimesTheGesturesSelectAndMoveAlike) {
  TForm1& f = *form_;
  while (f.Editor.Zoom.zoom < 4) f.Run(CommandId::ZoomIn);
  ASSERT_EQ(f.Editor.Zoom.zoom, 4);
  const At from{20, 40}, to{60, 60};
  Mouse(QEvent::MouseMove, from, Qt::NoButton);
  Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
  Mouse(QEvent::MouseMove, to, Qt::LeftButton);
  EXPECT_EQ(f.FastIMG1->Band(), Frame(20, 40, 41, 21));
  Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
  EXPECT_EQ(Frames(), (std::vector<QRect>{Frame(24, 44, 16, 16), Frame(0, 60, 48, 6)}));
  Click(BombGrip(4, 3), Qt::ShiftModifier);
  EXPECT_EQ(Status(), "3 items selected");
  const At grip = BombGrip(4, 3);
  Mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton);
  Mouse(QEvent::MouseMove, {grip.x + 24, grip.y}, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, {grip.x + 24, grip.y}, Qt::NoButton);
  EXPECT_EQ(Bomb(2), 0x22);
  EXPECT_EQ(Bomb(7), 0x53);
  EXPECT_EQ(f.Doc.UndoLabel(), "Move 3 Items");
}

TEST_F(SelectionWindowTest, AMoveOneItemRefusesMovesNothingAndSaysWhichAndWhy) {
  TForm1& f = *form_;
  Click(BombGrip(0, 2));
  Click(BombGrip(4, 3), Qt::ShiftModifier);
  const Snapshot before = Saved();
  Key(Qt::Key_Left);
  EXPECT_EQ(Status(), "Bomb 1 cannot move: the bomb grid ends there");
  EXPECT_TRUE(Saved() == before);
  EXPECT_FALSE(f.Doc.CanUndo());
  // A drag past the edge too: nothing moves, and the step is empty.
  const At grip = BombGrip(4, 3);
  Mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton);
  Mouse(QEvent::MouseMove, {grip.x - 30, grip.y}, Qt::LeftButton);
  EXPECT_EQ(Status(), "Bomb 1 cannot move: the bomb grid ends there");
  Mouse(QEvent::MouseButtonRelease, {grip.x - 30, grip.y}, Qt::NoButton);
  EXPECT_TRUE(Saved() == before);
  EXPECT_FALSE(f.Doc.CanUndo());
}

TEST_F(SelectionWindowTest, PropertiesShowWhatSeveralItemsShareAndTakeAValueForAll) {
  TForm1& f = *form_;
  f.Run(CommandId::Properties);
  ASSERT_TRUE(Panel());
  Click(BombGrip(0, 2));
  Click(BombGrip(1, 2), Qt::ShiftModifier);
  EXPECT_EQ(Panel()->Title->text(), "2 items selected (2 bombs)");
  QSpinBox* column = Panel()->ValueOf(ItemField::Column);
  QSpinBox* row = Panel()->ValueOf(ItemField::Row);
  ASSERT_TRUE(column && row);
  EXPECT_EQ(column->text(), "mixed");
  EXPECT_EQ(row->value(), 2);
  Type(row, 5);
  EXPECT_EQ(Bomb(1), 0x05);
  EXPECT_EQ(Bomb(2), 0x15);
  EXPECT_EQ(f.Doc.UndoLabel(), "Move 2 Items");
  EXPECT_EQ(row->value(), 5);
  // Refused as a whole, the reason beside the field.
  const Snapshot before = Saved();
  Type(column, 9);
  EXPECT_EQ(Panel()->ReasonOf(ItemField::Column)->text(), "Bomb 1: column 9 is outside 0..8");
  EXPECT_TRUE(Saved() == before);
  EXPECT_EQ(f.Doc.UndoCount(), 1u);
  // A bomb and a platform share their column and row only.
  Click(PlatformGrip(1.5, 5.2), Qt::ShiftModifier);
  EXPECT_EQ(Panel()->Title->text(), "3 items selected (2 bombs, 1 platform)");
  int shownFields = 0;
  for (const PropertiesPanel::Field& field : Panel()->Fields) shownFields += field.value->isVisibleTo(Panel());
  EXPECT_EQ(shownFields, 2);
  EXPECT_FALSE(Panel()->ValueOf(ItemField::Length));
  f.Undo1Click();
  Key(Qt::Key_Escape);
  EXPECT_EQ(Panel()->Title->text(), "No item selected");
  // Spawn points share no field with bombs: the panel says so.
  f.Button5Click();
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Panel()->Title->text(), "33 items selected (24 bombs, 5 platforms, 4 spawn points)");
  shownFields = 0;
  for (const PropertiesPanel::Field& field : Panel()->Fields) shownFields += field.value->isVisibleTo(Panel());
  EXPECT_EQ(shownFields, 0);
  EXPECT_TRUE(Panel()->Kind->isVisibleTo(Panel()));
  EXPECT_TRUE(Panel()->Kind->text().startsWith("They share no field")) << Panel()->Kind->text().toStdString();
}

}  // namespace
