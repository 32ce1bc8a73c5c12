// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screen_fit.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>

QMargins FrameMargins(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect inner = window->geometry();
  if (window->isVisible() && frame != inner)
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
  const QString platform = QGuiApplication::platformName();
  if (platform == "offscreen" || platform == "minimal") return {};
  return {4, 30, 4, 4};
}

QPoint PlaceOnScreen(QPoint wanted, QSize frameSize, const QRect& available) {
  const int x = std::clamp(wanted.x(), available.left(), std::max(available.left(), available.right() + 1 - frameSize.width()));
  const int y = std::clamp(wanted.y(), available.top(), std::max(available.top(), available.bottom() + 1 - frameSize.height()));
  return {x, y};
}
