// SPDX-License-Identifier: GPL-3.0-or-later
// The paint mode's tools beside the window: one button a drawing tool and
// the ink and paper picker, which the graphics panel holds in its own mode.
#pragma once

#include <QWidget>
#include <vector>

#include "actions/paint_actions.h"

class QToolButton;
class TFastIMG;
class TForm1;

class PaintWindow : public QWidget {
  Q_OBJECT
 public:
  explicit PaintWindow(TForm1& form);
  // The tool chosen and the picker's colours, as the session holds them.
  void Follow();
  std::vector<QToolButton*> ToolButtons;  // in the tool table's order
  TFastIMG* Picker;
  bool Opened = false;  // shown since the mode was switched on

 private:
  TForm1& form_;
};

// After every action: the View menu's two switches checked as the session
// says, and the tools shown while painting (made on first use).
void FollowPaintMode(TForm1& form);
