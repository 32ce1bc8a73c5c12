// SPDX-License-Identifier: GPL-3.0-or-later
// View > All Patterns: the twelve patterns over one screen, the sheet that
// File > Export All Patterns writes, in a window of its own beside the main
// window. It follows the game through the document, and a click on a
// pattern shows that pattern in the main window.
#pragma once

#include <QWidget>

#include "actions/commands.h"
#include "level/pattern_sheet.h"

class QComboBox;
class QLabel;
class TFastIMG;
class TForm1;

class AllPatternsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit AllPatternsWindow(TForm1& form);
  QComboBox* ScreenList;  // "Screen 1".."Screen 5": the background under all twelve
  TFastIMG* Sheet;        // the sheet, at one pixel a pixel
  QLabel* Hint;
  int Screen() const;
  // Draws the sheet again from the game as it is now.
  void Redraw();
  int Redraws() const { return redraws_; }
  // A press on the sheet at (x, y), in its pixels: that pattern in the main window.
  void SheetClicked(int x, int y);
  // The pattern the keys are on (framed): the arrows move it, Enter or Space shows it.
  int Current() const { return current_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TForm1& form_;
  void SetCurrent(int pattern);
  bool Key(int key);
  void ShowPattern(int pattern);
  fuzelon::PatternSheet sheet_;
  int redraws_ = 0;
  int current_ = 1;
};

// The window, made on first use beside the main window (its list on the
// main window's screen), shown and raised.
void ShowAllPatterns(TForm1& form);
// Null until first shown.
AllPatternsWindow* AllPatternsOf(TForm1& form);
// The screen a command's export is drawn over: the All Patterns window's
// for Export All Patterns while the window is open, else the main window's.
int ExportScreenOf(TForm1& form, fuzelon::CommandId id);
