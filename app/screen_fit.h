// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting a window to the screen's available area (device-independent
// pixels): how much of it the frame takes, and a place that shows all of it.
#pragma once

#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <memory>
#include <vector>

class QMainWindow;
class QObject;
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
// own children are scaled too. That size is the client's least: a window
// made larger gives the room to `grows` (wider and taller) and moves
// `bottom` down with the window's bottom edge, as wide as the window.
class ContentFitter {
 public:
  ContentFitter(QMainWindow& window, std::vector<QWidget*> panels, QWidget* grows = nullptr, QWidget* bottom = nullptr);
  ~ContentFitter();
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
    QRect fitted;  // the geometry at the scale now
  };
  void Collect();
  // Gives the room beyond the fitted size to the growing widgets.
  void Stretch();
  const Designed* Find(const QWidget* widget) const;
  QMainWindow& window_;
  std::vector<QWidget*> panels_;
  std::vector<Designed> designed_;
  double scale_ = 1.0;
  QWidget* grows_;
  QWidget* bottom_;
  QSize fittedClient_;
  std::unique_ptr<QObject> watcher_;  // the client's resizes
  QRect fitArea_;  // the available area last fitted to
  bool screenFollowed_ = false;
};
