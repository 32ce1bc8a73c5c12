// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/all_patterns_window.h"

#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/form1.h"
#include "app/image_control.h"
#include "display/screen_renderer.h"

using namespace fuzelon;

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
  ScreenList->setCurrentIndex(form.CurrentScreen() - 1);
  label->setBuddy(ScreenList);
  Hint = new QLabel("Click a pattern to show it in the main window.", this);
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
  scroll->setWidget(Sheet);
  scroll->setAlignment(Qt::AlignCenter);
  layout->addWidget(scroll, 1);
  // As large as the sheet where the screen has room; it scrolls where not.
  resize(PatternSheetWidth + 40, PatternSheetHeight + 70);

  connect(ScreenList, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
  connect(Sheet, &TFastIMG::MouseDown, this, [this](Qt::MouseButton button, int x, int y) {
    if (button == Qt::LeftButton) SheetClicked(x, y);
  });
  // Every change of the game is a step, an undo, a redo or a load: the
  // document says so, whoever made it.
  form.Doc.Listen([this] {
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
  const int pattern = PatternAtSheet(x, y);
  // The pattern list is the normal mode's; the graphics edit mode covers it.
  if (!pattern || form_.Editor.Graphics.EditMode || form_.Doc.StepOpen()) return;
  form_.Show(actions::ChoosePattern(form_.Editor, pattern));
}

void AllPatternsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Redraw();  // what changed while it was closed
}

AllPatternsWindow* AllPatternsOf(TForm1& form) {
  return form.findChild<AllPatternsWindow*>("AllPatternsWindow", Qt::FindDirectChildrenOnly);
}

void ShowAllPatterns(TForm1& form) {
  AllPatternsWindow* window = AllPatternsOf(form);
  if (!window) {
    window = new AllPatternsWindow(form);
    // Beside the main window where the screen has room, else moved and cut
    // to stay on it (the sheet then scrolls).
    const QRect room = form.screen()->availableGeometry();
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
  if (id == CommandId::ExportAllPatterns && window && window->isVisible()) return window->Screen();
  return form.CurrentScreen();
}
