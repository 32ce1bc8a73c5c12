// SPDX-License-Identifier: GPL-3.0-or-later
// File > Changes...: a window listing, part by part in words, how the game
// differs from the snapshot it was loaded from (the built-in game for the
// built-in), each part with a Revert button that puts it back as one step.
// It follows the document while open.
#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QVBoxLayout;
class TForm1;

class ChangesDialog : public QDialog {
 public:
  explicit ChangesDialog(TForm1& form);
  // Lists the parts again from the document.
  void Refresh();

 private:
  TForm1& form_;
  QLabel* heading_;
  QVBoxLayout* layout_;
  QPointer<QWidget> rows_;  // the list, made anew by Refresh
};
