// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting a window to the screen's available area (device-independent
// pixels): how much of it the frame takes, and a place that shows all of it.
#pragma once

#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <vector>

class QMainWindow;
class QWidget;

// The frame around a window's content: measured once the window is shown
// with one, else an estimate of a usual title bar and border (none where
// windows are not drawn, as in the tests, until one is shown).
QMargins FrameMargins(const QWidget* window);
// Where a window of `frameSize` (frame included) goes: at `wanted` when it
// fits there, else moved the least so that all of it is on the screen.
QPoint PlaceOnScreen(QPoint wanted, QSize frameSize, const QRect& available);

// A main window's client area kept at its designed size when it fits the
// screen's available area, else all of it scaled down alike; the window
// opens at its designed place when all of it is on the screen there, else
// it is moved onto the screen. `panels` are the client's children whose
// own children are scaled too.
class ContentFitter {
 public:
  ContentFitter(QMainWindow& window, std::vector<QWidget*> panels) : window_(window), panels_(std::move(panels)) {}
  void Fit(const QRect& available);
  // From the window's show event: the frame may be known now, and a move to
  // another screen fits the window again.
  void Shown();
  double Scale() const { return scale_; }

 private:
  struct Designed {
    QWidget* widget;
    QRect geometry;
    QFont font;
  };
  QMainWindow& window_;
  std::vector<QWidget*> panels_;
  std::vector<Designed> designed_;
  double scale_ = 1.0;
  QRect fitArea_;  // the available area last fitted to
  bool screenFollowed_ = false;
};
