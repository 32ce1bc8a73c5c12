// SPDX-License-Identifier: GPL-3.0-or-later
// Our image control: shows one 32-bit bitmap and raises press, move and
// release with the button and the position in the bitmap's pixels. The
// bitmap keeps the control's designed size; when the window is scaled down
// to fit a small screen, the control shows it scaled.
#pragma once

#include <QTransform>
#include <QWidget>

#include <functional>

#include "display/bitmap.h"

class QPainter;

class TFastIMG : public QWidget {
  Q_OBJECT
 public:
  explicit TFastIMG(QWidget* parent, const QString& name, int x, int y, int width, int height);

  // Sizes the bitmap to the control, as the editor does for every image control.
  void SizeBitmapToControl() { Bitmap.SetSize(designSize_.width(), designSize_.height()); }
  // Shows the bitmap's current content.
  void Repaint() { update(); }
  // A frame drawn over the bitmap on screen only, in bitmap pixels (an empty
  // rectangle for none).
  void SetHighlight(const QRect& box);
  QRect Highlight() const { return highlight_; }
  // Where a point of the bitmap's (designed) pixels lies on the control.
  QPoint FromBitmap(QPoint at) const { return BitmapToControl().map(at); }
  // Takes the keyboard focus on a click or Tab and offers every key to
  // `handler`, Tab and Shift+Tab included; a key it takes (true) goes no
  // further. Ctrl+Tab and F6 (with Shift, back) move the focus on.
  void TakeKeys(std::function<bool(int key, Qt::KeyboardModifiers modifiers)> handler);

  fuzelon::Bitmap32 Bitmap;

 signals:
  void MouseDown(Qt::MouseButton button, int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(Qt::MouseButton button, int x, int y);
  void Click();
  // Shift with the right button, when connected: sent instead of MouseDown,
  // so a plain right press keeps its own meaning.
  void ShiftRightClick(int x, int y);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // What a zoomed view changes: how the picture is drawn, where the
  // bitmap's (designed) pixels lie on the control, and the way back.
  virtual void DrawPicture(QPainter& painter);
  virtual QTransform BitmapToControl() const;
  virtual QPoint InBitmap(QPointF at) const;

 private:

  bool pressedInside_ = false;
  std::function<bool(int, Qt::KeyboardModifiers)> keys_;
  QRect highlight_;  // in bitmap pixels
  QSize designSize_;
};
