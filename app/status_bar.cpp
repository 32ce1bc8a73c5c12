// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/status_bar.h"

#include <QPainter>

// Draws its text in designed units and lets the painter scale them to the widget's present size.
TStatusBar::TStatusBar(QWidget* parent, int x, int y, int width, int height) : QWidget(parent) {
  setObjectName("StatusBar1");
  setGeometry(x, y, width, height);
  designSize_ = QSize(width, height);
}

void TStatusBar::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
}

void TStatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  // A bar designed 500 wide and now 250 draws at half size, font and inset included. An empty
  // designed size would mean dividing by zero.
  if (size() != designSize_ && !designSize_.isEmpty())
    painter.scale(static_cast<double>(width()) / designSize_.width(), static_cast<double>(height()) / designSize_.height());
  QFont font = painter.font();
  font.setBold(true);
  font.setPointSize(fontSize_);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const int inset = thumbnail_ ? 5 : 1;
  painter.drawText(QRect(inset, inset, designSize_.width() - inset, designSize_.height() - inset), Qt::AlignLeft | Qt::AlignTop, text_);
}
