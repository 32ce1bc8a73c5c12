// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/check_window.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/form1.h"
#include "level/level_editor.h"

using namespace fuzelon;

// Lists the warnings CheckGame finds in the form's game and leads from a row to its pattern in the
// main window. Refresh fills warnings_ and List together and in the same order, so one row number
// indexes both, and GoTo relies on that. A change to the document or a show of the window runs
// Refresh; activating a row runs GoTo. The window is a child of the form, found again by its
// object name, so ShowCheckWindow reuses the one it made.
CheckWindow::CheckWindow(TForm1& form) : QWidget(&form, Qt::Tool), form_(form) {
  setObjectName("CheckWindow");
  setWindowTitle("Check");
  auto* layout = new QVBoxLayout(this);
  Summary = new QLabel(this);
  Summary->setObjectName("CheckSummary");
  Summary->setWordWrap(true);
  List = new QListWidget(this);
  List->setObjectName("CheckList");
  List->setAccessibleName("Warnings");
  Summary->setBuddy(List);
  layout->addWidget(Summary);
  layout->addWidget(List, 1);
  resize(460, 260);
  connect(List, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { GoTo(List->row(item)); });
  // Whatever changes the game records a step or resets the document.
  form.Doc.Listen([this] {
    // A hidden window skips the check; showEvent catches up when it is shown again.
    if (isVisible()) Refresh();
  });
}

QStringList CheckWindow::Rows() const {
  QStringList rows;
  for (int i = 0; i < List->count(); ++i) rows << List->item(i)->text();
  return rows;
}

void CheckWindow::Refresh() {
  warnings_ = CheckGame(form_.Game);
  // Read before clear(), which leaves no current row to go back to.
  const int row = List->currentRow();
  List->clear();
  for (const Warning& w : warnings_) List->addItem(QString::fromStdString(w.text));
  if (warnings_.empty())
    Summary->setText("Nothing found: the game holds nothing it may not cope with.");
  else
    Summary->setText(QString("%1 warning%2; double-click one of a pattern to show it:")
                         .arg(warnings_.size())
                         .arg(warnings_.size() == 1 ? "" : "s"));
  // The place in the list stays where the list is still as long.
  if (row >= 0 && row < List->count()) List->setCurrentRow(row);
}

void CheckWindow::GoTo(int row) {
  if (row < 0 || row >= static_cast<int>(warnings_.size())) return;
  // A copy, so it stays valid should warnings_ be refilled while Show runs.
  const Warning w = warnings_[static_cast<size_t>(row)];
  // Nothing happens for a warning without a pattern, in the graphics edit mode or while a step is
  // open.
  if (!w.pattern || form_.Editor.Graphics.EditMode || form_.Doc.StepOpen()) return;
  const ItemKind kind = w.item == Warning::Item::Bomb         ? ItemKind::Bomb
                        : w.item == Warning::Item::Platform   ? ItemKind::Platform
                        : w.item == Warning::Item::SpawnPoint ? ItemKind::SpawnPoint
                                                              : ItemKind::None;
  // A warning about another kind of item passes None with index 0, whatever its own index.
  form_.Show(actions::SelectItem(form_.Editor, w.pattern, {kind, kind == ItemKind::None ? 0 : w.index}));
  // The arrows move the item at once; the list stays open beside.
  form_.activateWindow();
  form_.FastIMG1->setFocus();
}

void CheckWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Refresh();
}

CheckWindow* CheckWindowOf(TForm1& form) {
  return form.findChild<CheckWindow*>("CheckWindow", Qt::FindDirectChildrenOnly);
}

void ShowCheckWindow(TForm1& form) {
  CheckWindow* window = CheckWindowOf(form);
  if (!window) {
    window = new CheckWindow(form);
    // Placed only when made, 8 pixels below the main window, so a later call leaves it where the
    // user moved it.
    window->move(form.frameGeometry().bottomLeft() + QPoint(0, 8));
  }
  window->show();
  window->raise();
  // show() sends no show event to a window already visible, so the list is brought up to date
  // here.
  window->Refresh();
}
