// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting a window to the screen's available area (device-independent
// pixels): how much of it the frame takes, and a place that shows all of it.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

// The frame around a window's content: measured once the window is shown
// with one, else an estimate of a usual title bar and border (none where
// windows are not drawn, as in the tests, until one is shown).
QMargins FrameMargins(const QWidget* window);
// Where a window of `frameSize` (frame included) goes: at `wanted` when it
// fits there, else moved the least so that all of it is on the screen.
QPoint PlaceOnScreen(QPoint wanted, QSize frameSize, const QRect& available);
