#include "app/image_control.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

TFastIMG::TFastIMG(QWidget* parent, const QString& name, int x, int y, int width, int height) : QWidget(parent) {
  setObjectName(name);
  setGeometry(x, y, width, height);
  designSize_ = QSize(width, height);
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
  if (size() == view.size())
    painter.drawImage(0, 0, view);
  else
    painter.drawImage(rect(), view);
}

QPoint TFastIMG::InBitmap(QPointF at) const {
  if (size() == designSize_ || width() <= 0 || height() <= 0) return at.toPoint();
  return QPointF(at.x() * designSize_.width() / width(), at.y() * designSize_.height() / height()).toPoint();
}

void TFastIMG::mousePressEvent(QMouseEvent* event) {
  pressedInside_ = true;
  const QPoint p = InBitmap(event->position());
  emit MouseDown(event->button(), p.x(), p.y());
}

void TFastIMG::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = InBitmap(event->position());
  emit MouseMove(p.x(), p.y());
}

void TFastIMG::mouseReleaseEvent(QMouseEvent* event) {
  emit MouseUp(event->button(), InBitmap(event->position()).x(), InBitmap(event->position()).y());
  if (pressedInside_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
  if (event->buttons() == Qt::NoButton) pressedInside_ = false;
}
