// Our image control: shows one 32-bit bitmap one to one and raises press,
// move and release with the button and the position in control pixels.
#pragma once

#include <QWidget>

#include "display/bitmap.h"

class TFastIMG : public QWidget {
  Q_OBJECT
 public:
  explicit TFastIMG(QWidget* parent, const QString& name, int x, int y, int width, int height);

  // Sizes the bitmap to the control, as the editor does for every image control.
  void SizeBitmapToControl() { Bitmap.SetSize(width(), height()); }
  // Shows the bitmap's current content.
  void Repaint() { update(); }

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
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressedInside_ = false;
};
