// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screen_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>
#include <cmath>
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

namespace {

constexpr int DesignWidth = 519, DesignHeight = 556;  // the client area
const QPoint DesignPlace(246, 104);

QRect Scaled(const QRect& r, double s) {
  const auto at = [s](int v) { return static_cast<int>(std::lround(v * s)); };
  // Edges, not sizes, are rounded, so neighbours stay neighbours.
  return QRect(QPoint(at(r.left()), at(r.top())), QPoint(at(r.right() + 1) - 1, at(r.bottom() + 1) - 1));
}

}  // namespace

void ContentFitter::Fit(const QRect& available) {
  fitArea_ = available;
  QWidget* client = window_.centralWidget();
  if (designed_.empty()) {
    std::vector<QWidget*> controls = panels_, parents{client};
    parents.insert(parents.end(), panels_.begin(), panels_.end());
    for (QWidget* parent : parents)
      for (QObject* child : parent->children())
        if (auto* w = qobject_cast<QWidget*>(child);
            w && std::find(panels_.begin(), panels_.end(), w) == panels_.end() && !w->isWindow())
          controls.push_back(w);
    for (QWidget* w : controls) designed_.push_back({w, w->geometry(), w->font()});
  }
  const QMargins frame = FrameMargins(&window_);
  // What the window holds besides the client area: the menu bar and the spacing about it.
  window_.ensurePolished();  // the menu bar's height is its style's
  if (window_.layout()) window_.layout()->activate();
  const QSize chrome = window_.sizeHint() - client->size();
  const double room =
      std::min(static_cast<double>(available.width() - frame.left() - frame.right() - chrome.width()) / DesignWidth,
               static_cast<double>(available.height() - frame.top() - frame.bottom() - chrome.height()) /
                   DesignHeight);
  const double s = std::clamp(room, 0.25, 1.0);
  if (s != scale_) {
    scale_ = s;
    for (const Designed& d : designed_) {
      d.widget->setGeometry(s == 1.0 ? d.geometry : Scaled(d.geometry, s));
      QFont font = d.font;
      if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * s))));
      else
        font.setPointSizeF(font.pointSizeF() * s);
      d.widget->setFont(s == 1.0 ? d.font : font);
    }
    client->setFixedSize(Scaled(QRect(0, 0, DesignWidth, DesignHeight), s).size());
    if (window_.layout()) window_.layout()->activate();
  }
  const QSize whole = client->size() + chrome + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  window_.move(PlaceOnScreen(DesignPlace, whole, available));
}

void ContentFitter::Shown() {
  if (!fitArea_.isNull()) Fit(fitArea_);
  if (!screenFollowed_ && window_.windowHandle()) {
    screenFollowed_ = true;
    QObject::connect(window_.windowHandle(), &QWindow::screenChanged, &window_, [this](QScreen* now) {
      if (now) Fit(now->availableGeometry());
    });
  }
}
