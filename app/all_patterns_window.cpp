// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/all_patterns_window.h"

#include <QComboBox>
#include <algorithm>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/form1.h"
#include "app/image_control.h"
#include "display/screen_renderer.h"

using namespace fuzelon;

// Draws the pattern sheet for a chosen screen in a tool window and turns clicks and keys on it
// into a pattern choice in the main window. Redraw makes the picture when the list changes, when
// the document reports a change and when the window is shown. SetCurrent only moves the frame,
// while ShowPattern also passes the choice to the form. ShowAllPatterns makes the window once and
// later finds it by its object name.
AllPatternsWindow::AllPatternsWindow(TForm1& form) : QWidget(&form, Qt::Tool), form_(form) {
  setObjectName("AllPatternsWindow");
  setWindowTitle("All Patterns");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* label = new QLabel("&Screen:", this);
  ScreenList = new QComboBox(this);
  ScreenList->setObjectName("AllPatternsScreen");
  ScreenList->setAccessibleName("Screen under all twelve patterns");
  for (int s = 1; s <= ScreenCount; ++s) ScreenList->addItem(QString("Screen %1").arg(s));
  // List indexes start at 0 and screens at 1. This runs before the list's signal is connected, so
  // it draws nothing; the first picture comes from showEvent.
  ScreenList->setCurrentIndex(form.CurrentScreen() - 1);
  label->setBuddy(ScreenList);
  Hint = new QLabel("Click a pattern, or press Enter on the framed one, to show it in the main window.", this);
  top->addWidget(label);
  top->addWidget(ScreenList);
  top->addWidget(Hint, 1);
  layout->addLayout(top);

  Sheet = new TFastIMG(nullptr, "AllPatternsSheet", 0, 0, PatternSheetWidth, PatternSheetHeight);
  Sheet->setFixedSize(PatternSheetWidth, PatternSheetHeight);
  Sheet->SizeBitmapToControl();
  Sheet->setAccessibleName("All twelve patterns");
  Sheet->setAccessibleDescription("Patterns 1 to 12 in four columns and three rows; a click shows one");
  auto* scroll = new QScrollArea(this);
  // The scroll area takes ownership of the sheet here, which was made with a null first argument.
  scroll->setWidget(Sheet);
  scroll->setAlignment(Qt::AlignCenter);
  layout->addWidget(scroll, 1);
  // As large as the sheet where the screen has room; it scrolls where not.
  resize(PatternSheetWidth + 40, PatternSheetHeight + 70);

  connect(ScreenList, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
  connect(Sheet, &TFastIMG::MouseDown, this, [this](Qt::MouseButton button, int x, int y) {
    if (button == Qt::LeftButton) SheetClicked(x, y);
  });
  // With a modifier held the handler answers false without calling Key, so such a combination
  // never moves the frame.
  Sheet->TakeKeys([this](int key, Qt::KeyboardModifiers modifiers) { return modifiers == Qt::NoModifier && Key(key); });
  SetCurrent(form.CurrentPattern());
  // Every change of the game is a step, an undo, a redo or a load: the
  // document says so, whoever made it.
  form.Doc.Listen([this] {
    // A hidden window skips the drawing, and showEvent makes up for it.
    if (isVisible()) Redraw();
  });
}

int AllPatternsWindow::Screen() const { return ScreenList->currentIndex() + 1; }

void AllPatternsWindow::Redraw() {
  Sheet->Bitmap = sheet_.Draw(form_.Game, Screen());
  Sheet->Repaint();
  ++redraws_;
}

void AllPatternsWindow::SheetClicked(int x, int y) {
  // Patterns count from 1, so a 0 here means the press chose none and is ignored.
  if (const int pattern = PatternAtSheet(x, y)) ShowPattern(pattern);
}

void AllPatternsWindow::ShowPattern(int pattern) {
  // The frame moves first, so it marks the chosen pattern even when edit mode or an open step
  // keeps the main window from following.
  SetCurrent(pattern);
  // The pattern list is the normal mode's; the graphics edit mode covers it.
  if (form_.Editor.Graphics.EditMode || form_.Doc.StepOpen()) return;
  form_.Show(actions::ChoosePattern(form_.Editor, pattern));
}

void AllPatternsWindow::SetCurrent(int pattern) {
  // The clamp comes before the place is looked up, so the frame is always asked for a pattern in
  // 1..PatternCount.
  current_ = std::clamp(pattern, 1, PatternCount);
  const PatternPlace at = PatternPicturePlace(current_);
  // Round the picture, in the gap, so the frame hides none of it.
  Sheet->SetHighlight(QRect(at.x - 2, at.y - 2, ScreenWidth + 4, ScreenHeight + 4));
  Sheet->setAccessibleDescription(QString("Patterns 1 to 12 in four columns and three rows; pattern %1 is chosen: "
                                          "Enter shows it, the arrows choose another")
                                      .arg(current_));
}

bool AllPatternsWindow::Key(int key) {
  // Patterns run row by row. With four columns, pattern 7 gives column 6 % 4 = 2 and row 6 / 4 =
  // 1; Down then asks for row 2, which is pattern 2 * 4 + 2 + 1 = 11.
  const int column = (current_ - 1) % PatternSheetColumns, row = (current_ - 1) / PatternSheetColumns;
  // A move off the sheet leaves the frame where it is, without wrapping, but still returns true:
  // an arrow at the edge counts as handled.
  auto to = [&](int c, int r) {
    if (c >= 0 && c < PatternSheetColumns && r >= 0 && r < PatternSheetRows) SetCurrent(r * PatternSheetColumns + c + 1);
    return true;
  };
  switch (key) {
    case Qt::Key_Left: return to(column - 1, row);
    case Qt::Key_Right: return to(column + 1, row);
    case Qt::Key_Up: return to(column, row - 1);
    case Qt::Key_Down: return to(column, row + 1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: ShowPattern(current_); return true;
    default: return false;
  }
}

void AllPatternsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Redraw();  // what changed while it was closed
}

// The name must match the one set in the constructor; otherwise each ShowAllPatterns would make
// another window.
AllPatternsWindow* AllPatternsOf(TForm1& form) {
  return form.findChild<AllPatternsWindow*>("AllPatternsWindow", Qt::FindDirectChildrenOnly);
}

void ShowAllPatterns(TForm1& form) {
  AllPatternsWindow* window = AllPatternsOf(form);
  if (!window) {
    // The form is the parent and deletes the window with itself. Placing is done only on this
    // first use, so a window the user has moved or resized keeps its place when shown again.
    window = new AllPatternsWindow(form);
    // Beside the main window where the screen has room, else moved and cut
    // to stay on it (the sheet then scrolls).
    const QRect room = form.screen()->availableGeometry();
    // The size is cut to the room before the moves, so pulling the right or bottom edge in cannot
    // push the opposite edge out. With a room of 0..1919 across, a window 1000 wide starting at
    // 1508 would end at 2507; moving its right edge to 1919 starts it at 920.
    QRect place(form.frameGeometry().topRight() + QPoint(8, 0), window->size().boundedTo(room.size()));
    if (place.right() > room.right()) place.moveRight(room.right());
    if (place.bottom() > room.bottom()) place.moveBottom(room.bottom());
    window->resize(place.size());
    window->move(place.topLeft());
  }
  window->show();
  window->raise();
}

int ExportScreenOf(TForm1& form, CommandId id) {
  const AllPatternsWindow* window = AllPatternsOf(form);
  // A closed window may still exist as a child of the form, so finding it is not enough: it must
  // also be visible.
  if (id == CommandId::ExportAllPatterns && window && window->isVisible()) return window->Screen();
  return form.CurrentScreen();
}
