// SPDX-License-Identifier: GPL-3.0-or-later
// File > Check...: what in the game the game itself may not cope with, in a
// window that stays open beside the main window and follows the game as it
// changes. A double-click (or Enter) on a level warning shows its pattern
// with the item selected, so one key fixes it; the list stays open.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "check/check.h"

class TForm1;

class CheckWindow : public QWidget {
  Q_OBJECT
 public:
  explicit CheckWindow(TForm1& form);
  QLabel* Summary;  // "3 warnings; double-click ..." or "Nothing found: ..."
  QListWidget* List;
  QStringList Rows() const;
  // Lists the game's warnings as they are now.
  void Refresh();
  // The warning of row `row` shown in the main window.
  void GoTo(int row);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TForm1& form_;
  std::vector<fuzelon::Warning> warnings_;
};

// The window, made on first use beside the main window, shown and raised.
void ShowCheckWindow(TForm1& form);
CheckWindow* CheckWindowOf(TForm1& form);  // null until first shown
