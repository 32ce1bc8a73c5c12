// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics panel's controls beyond the pixel editors from the keyboard.
// In the focused colour picker the arrows move a frame over the sixteen
// swatches, I picks its colour as the ink and P as the paper, each as a click
// on that half of the swatch does. In the font's scroll bar Left and Right
// go back and on a character (Qt's horizontal scroll bar has them the other
// way round).
#pragma once

#include <QObject>

class QScrollBar;
class TFastIMG;
class TForm1;

class PanelKeys : public QObject {
 public:
  explicit PanelKeys(TForm1& form);
  // The swatch under the frame: its row (0 black at the bottom .. 7 white)
  // and whether it is in the bright column.
  int Row() const { return row_; }
  bool Bright() const { return bright_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Key(int key, Qt::KeyboardModifiers modifiers);
  void ShowFrame(bool shown);

  TForm1& form_;
  // The picker itself: focus events come also while the window is being
  // destroyed, when only its widgets may be reached.
  TFastIMG* picker_;
  QScrollBar* scroll_;
  int row_ = 0;
  bool bright_ = false, placed_ = false;
};
