#include "app/image_control.h"

#include <QImage>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

TFastIMG::TFastIMG(QWidget* parent, const QString& name, int x, int y, int width, int height) : QWidget(parent) {
  setObjectName(name);
  setGeometry(x, y, width, height);
  setMouseTracking(true);  // moves without a button held feed the status texts
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TFastIMG::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (Bitmap.Empty()) {
    painter.fillRect(rect(), palette().window());
    return;
  }
  // The bitmap's pixels are 0x00RRGGBB; RGB32 ignores the top byte.
  const QImage view(reinterpret_cast<const uchar*>(Bitmap.Data()), Bitmap.Width(), Bitmap.Height(),
                    Bitmap.Width() * 4, QImage::Format_RGB32);
  painter.drawImage(0, 0, view);
}

void TFastIMG::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::RightButton && (event->modifiers() & Qt::ShiftModifier) &&
      isSignalConnected(QMetaMethod::fromSignal(&TFastIMG::ShiftRightClick))) {
    emit ShiftRightClick(p.x(), p.y());
    return;
  }
  pressedInside_ = true;
  emit MouseDown(event->button(), p.x(), p.y());
}

void TFastIMG::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit MouseMove(p.x(), p.y());
}

void TFastIMG::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit MouseUp(event->button(), p.x(), p.y());
  if (pressedInside_ && event->button() == Qt::LeftButton && rect().contains(p)) emit Click();
  if (event->buttons() == Qt::NoButton) pressedInside_ = false;
}
