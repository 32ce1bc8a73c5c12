#include "app/status_bar.h"

#include <QPainter>

TStatusBar::TStatusBar(QWidget* parent, int x, int y, int width, int height) : QWidget(parent) {
  setObjectName("StatusBar1");
  setGeometry(x, y, width, height);
}

void TStatusBar::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
}

void TStatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().button());
  QFont font = painter.font();
  font.setBold(true);
  font.setPointSize(fontSize_);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const int inset = thumbnail_ ? 5 : 1;
  painter.drawText(QRect(inset, inset, width() - inset, height() - inset), Qt::AlignLeft | Qt::AlignTop, text_);
}
