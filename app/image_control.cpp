// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/image_control.h"

#include <QImage>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

// Shows one bitmap and turns mouse input into signals that speak of the bitmap's designed pixels,
// whatever size the control has. The designed size is fixed here: BitmapToControl scales from it
// to the current size for drawing, and InBitmap scales presses, moves and releases back. Painting
// draws the picture first and the highlight over it. A press and its release share pressedInside_,
// which decides whether a click follows. Once TakeKeys has set a handler, it sees key presses
// before QWidget does.
TFastIMG::TFastIMG(QWidget* parent, const QString& name, int x, int y, int width, int height) : QWidget(parent) {
  setObjectName(name);
  setGeometry(x, y, width, height);
  designSize_ = QSize(width, height);
  setMouseTracking(true);  // moves without a button held feed the status texts
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TFastIMG::SetHighlight(const QRect& box) {
  if (box == highlight_) return;
  highlight_ = box;
  update();
}

void TFastIMG::TakeKeys(std::function<bool(int, Qt::KeyboardModifiers)> handler) {
  keys_ = std::move(handler);
  setFocusPolicy(Qt::StrongFocus);  // Tab reaches it as a click does
}

bool TFastIMG::event(QEvent* event) {
  // Taken here, before QWidget's focus handling would use Tab.
  if (keys_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // A control whose handler takes Tab is left with Ctrl+Tab or F6.
    const bool ctrlTab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                         (key->modifiers() & Qt::ControlModifier);
    if (ctrlTab || (key->key() == Qt::Key_F6 && !(key->modifiers() & ~Qt::ShiftModifier))) {
      // Qt reports Shift+Tab as Backtab, so either Shift or Backtab alone is enough to turn the
      // direction round.
      focusNextPrevChild(!(key->modifiers() & Qt::ShiftModifier) && key->key() != Qt::Key_Backtab);
      event->accept();
      return true;
    }
    if (keys_(key->key(), key->modifiers())) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void TFastIMG::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (Bitmap.Empty()) {
    // WA_OpaquePaintEvent tells Qt not to clear the background, so every pixel must be painted
    // here even when there is no picture.
    painter.fillRect(rect(), palette().window());
    return;
  }
  DrawPicture(painter);
  if (!highlight_.isEmpty()) {
    // Two rings, dark inside light, show on any picture.
    painter.setTransform(BitmapToControl(), true);
    painter.setBrush(Qt::NoBrush);
    // A pen of width 0 stays one screen pixel wide under any scale.
    painter.setPen(QPen(Qt::white, 0));
    // drawRect's outline reaches one pixel past the rectangle's right and bottom, hence the uneven
    // adjustments. For a box over pixels 0 to 7, the black ring lies on -1 and 8 and the white one
    // on -2 and 9.
    painter.drawRect(highlight_.adjusted(-2, -2, 1, 1));
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(highlight_.adjusted(-1, -1, 0, 0));
  }
}

void TFastIMG::DrawPicture(QPainter& painter) {
  // The bitmap's pixels are 0x00RRGGBB; RGB32 ignores the top byte.
  const QImage view(reinterpret_cast<const uchar*>(Bitmap.Data()), Bitmap.Width(), Bitmap.Height(),
                    Bitmap.Width() * 4, QImage::Format_RGB32);
  if (size() == view.size())
    painter.drawImage(0, 0, view);
  else
    painter.drawImage(rect(), view);
}

QTransform TFastIMG::BitmapToControl() const {
  if (size() == designSize_ || designSize_.isEmpty()) return {};
  return QTransform::fromScale(static_cast<double>(width()) / designSize_.width(),
                               static_cast<double>(height()) / designSize_.height());
}

QPoint TFastIMG::InBitmap(QPointF at) const {
  // A 640-pixel design shown 320 wide turns x = 100 into 200. Nothing is clamped: a drag that
  // leaves the control gives positions outside the bitmap.
  if (size() == designSize_ || width() <= 0 || height() <= 0) return at.toPoint();
  return QPointF(at.x() * designSize_.width() / width(), at.y() * designSize_.height() / height()).toPoint();
}

void TFastIMG::mousePressEvent(QMouseEvent* event) {
  const QPoint p = InBitmap(event->position());
  if (event->button() == Qt::RightButton && (event->modifiers() & Qt::ShiftModifier) &&
      isSignalConnected(QMetaMethod::fromSignal(&TFastIMG::ShiftRightClick))) {
    emit ShiftRightClick(p.x(), p.y());
    return;
  }
  pressedInside_ = true;
  emit MouseDown(event->button(), p.x(), p.y());
}

void TFastIMG::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = InBitmap(event->position());
  emit MouseMove(p.x(), p.y());
}

void TFastIMG::mouseReleaseEvent(QMouseEvent* event) {
  emit MouseUp(event->button(), InBitmap(event->position()).x(), InBitmap(event->position()).y());
  if (pressedInside_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
  // buttons() no longer holds the released one, so the flag lasts until the last button is up.
  if (event->buttons() == Qt::NoButton) pressedInside_ = false;
}
