// SPDX-License-Identifier: GPL-3.0-or-later
// Our image control: shows one 32-bit bitmap and raises press, move and
// release with the button and the position in the bitmap's pixels. The
// bitmap keeps the control's designed size; when the window is scaled down
// to fit a small screen, the control shows it scaled.
#pragma once

#include <QTransform>
#include <QWidget>

#include <functional>
#include <span>
#include <vector>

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
  // Frames drawn over the bitmap on screen only, in bitmap pixels, and a
  // dashed rubber band (an empty rectangle for none).
  void SetHighlights(std::span<const QRect> boxes, const QRect& band = QRect());
  void SetHighlight(const QRect& box) { SetHighlights({&box, box.isEmpty() ? 0u : 1u}); }
  QRect Highlight() const { return highlights_.empty() ? QRect() : highlights_.front(); }
  std::span<const QRect> Highlights() const { return highlights_; }
  QRect Band() const { return band_; }
  // The keys held at the last press (Shift adds to the main view's selection).
  Qt::KeyboardModifiers PressModifiers() const { return pressModifiers_; }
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
  std::vector<QRect> highlights_;  // in bitmap pixels
  QRect band_;
  Qt::KeyboardModifiers pressModifiers_;
  QSize designSize_;
};
