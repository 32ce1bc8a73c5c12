// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <QWidget>
#include <algorithm>
#include <functional>

// Fits a main window to a screen: the frame's share is measured or estimated, the designed content
// is scaled by one factor, and the window is moved to where it shows. The first Fit records
// geometries and fonts before changing them, and later fits scale from that record, so rounding
// does not add up. Resizes of the central widget pass through ResizeWatcher to Stretch, which
// gives out the room beyond the fitted size. Shown repeats the last fit, since the frame can be
// measured only on a visible window, and then follows screen changes.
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
  // right() is the last pixel inside, hence the + 1: on 0 to 1919 a frame 600 wide starts at 1320
  // at most. For a frame wider than the screen, the inner max keeps the upper bound from falling
  // below the lower one, which std::clamp forbids; the left edge then wins.
  const int x = std::clamp(wanted.x(), available.left(), std::max(available.left(), available.right() + 1 - frameSize.width()));
  const int y = std::clamp(wanted.y(), available.top(), std::max(available.top(), available.bottom() + 1 - frameSize.height()));
  return {x, y};
}

namespace {

constexpr int DesignWidth = 519, DesignHeight = 556;  // the client area
const QPoint DesignPlace(246, 104);

// At 0.5 a widget from 10 to 30 becomes 5 to 15 and its neighbour from 31 starts at 16: no gap, no
// overlap.
QRect Scaled(const QRect& r, double s) {
  const auto at = [s](int v) { return static_cast<int>(std::lround(v * s)); };
  // Edges, not sizes, are rounded, so neighbours stay neighbours.
  return QRect(QPoint(at(r.left()), at(r.top())), QPoint(at(r.right() + 1) - 1, at(r.bottom() + 1) - 1));
}

}  // namespace

namespace {
class ResizeWatcher : public QObject {
 public:
  explicit ResizeWatcher(std::function<void()> resized) : resized_(std::move(resized)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) resized_();
    return false;
  }

 private:
  std::function<void()> resized_;
};
}  // namespace

ContentFitter::ContentFitter(QMainWindow& window, std::vector<QWidget*> panels, QWidget* grows, QWidget* bottom)
    : window_(window), panels_(std::move(panels)), grows_(grows), bottom_(bottom) {
  watcher_ = std::make_unique<ResizeWatcher>([this] { Stretch(); });
  if (QWidget* client = window_.centralWidget()) client->installEventFilter(watcher_.get());
}

ContentFitter::~ContentFitter() {
  if (QWidget* client = window_.centralWidget()) client->removeEventFilter(watcher_.get());
}

// Runs once, while everything still has its designed place. Panels go in first and are skipped
// among the children, so none is recorded, and later scaled, twice.
void ContentFitter::Collect() {
  QWidget* client = window_.centralWidget();
  std::vector<QWidget*> controls = panels_, parents{client};
  parents.insert(parents.end(), panels_.begin(), panels_.end());
  for (QWidget* parent : parents)
    for (QObject* child : parent->children())
      if (auto* w = qobject_cast<QWidget*>(child);
          w && std::find(panels_.begin(), panels_.end(), w) == panels_.end() && !w->isWindow())
        controls.push_back(w);
  for (QWidget* w : controls) designed_.push_back({w, w->geometry(), w->font(), w->geometry()});
  fittedClient_ = client->minimumSize();
  if (grows_)
    if (const Designed* d = Find(grows_)) grows_->setMinimumSize(d->fitted.size());
}

const ContentFitter::Designed* ContentFitter::Find(const QWidget* widget) const {
  for (const Designed& d : designed_)
    if (d.widget == widget) return &d;
  return nullptr;
}

void ContentFitter::Stretch() {
  QWidget* client = window_.centralWidget();
  // fittedClient_ is empty until Collect has run, so earlier resizes move nothing.
  if (!client || fittedClient_.isEmpty()) return;
  const QSize room = (client->size() - fittedClient_).expandedTo(QSize(0, 0));
  // Starts from the fitted geometry, not the present one, so repeated calls do not add up.
  if (const Designed* d = grows_ ? Find(grows_) : nullptr)
    grows_->setGeometry(d->fitted.adjusted(0, 0, room.width(), room.height()));
  if (const Designed* d = bottom_ ? Find(bottom_) : nullptr)
    bottom_->setGeometry(d->fitted.translated(0, room.height()).adjusted(0, 0, room.width(), 0));
}

void ContentFitter::Fit(const QRect& available) {
  fitArea_ = available;
  QWidget* client = window_.centralWidget();
  const bool first = designed_.empty();
  if (first) Collect();
  const QMargins frame = FrameMargins(&window_);
  // What the window holds besides the client area: the menu bar and the spacing about it.
  window_.ensurePolished();  // the menu bar's height is its style's
  if (window_.layout()) window_.layout()->activate();
  const QSize chrome = window_.sizeHint() - client->minimumSize();
  // The tighter direction decides: with 1024 by 600 available, margins of 4, 30, 4, 4 and chrome
  // of 0 by 22, the width allows 1016 / 519 = 1.96 and the height 544 / 556 = 0.98, so the scale
  // is 0.98.
  const double room =
      std::min(static_cast<double>(available.width() - frame.left() - frame.right() - chrome.width()) / DesignWidth,
               static_cast<double>(available.height() - frame.top() - frame.bottom() - chrome.height()) /
                   DesignHeight);
  const double s = std::clamp(room, 0.25, 1.0);
  // scale_ starts at 1, so a first fit at full size leaves the children untouched and only sizes
  // the window.
  if (s != scale_) {
    scale_ = s;
    for (Designed& d : designed_) {
      d.fitted = s == 1.0 ? d.geometry : Scaled(d.geometry, s);
      d.widget->setGeometry(d.fitted);
      QFont font = d.font;
      if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * s))));
      else
        font.setPointSizeF(font.pointSizeF() * s);
      d.widget->setFont(s == 1.0 ? d.font : font);
    }
    fittedClient_ = Scaled(QRect(0, 0, DesignWidth, DesignHeight), s).size();
    client->setMinimumSize(fittedClient_);
    if (grows_)
      if (const Designed* d = Find(grows_)) grows_->setMinimumSize(d->fitted.size());
    if (window_.layout()) window_.layout()->activate();
    window_.resize(window_.minimumSizeHint());  // the fitted size, as designed
    if (window_.layout()) window_.layout()->activate();
    // The loop put the growing widgets back to their fitted size, and a client whose size did not
    // change sends no resize event to stretch them again.
    Stretch();
  } else if (first) {
    window_.resize(window_.minimumSizeHint());  // opens at the designed size
    if (window_.layout()) window_.layout()->activate();
  }
  QSize content = client->minimumSize();
  if (window_.isVisible()) content = content.expandedTo(client->size());  // made larger by the user
  const QSize whole = content + chrome + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  window_.move(PlaceOnScreen(DesignPlace, whole, available));
}

void ContentFitter::Shown() {
  if (!fitArea_.isNull()) Fit(fitArea_);
  // The native window may not exist before the first show; the flag keeps later shows from
  // connecting again.
  if (!screenFollowed_ && window_.windowHandle()) {
    screenFollowed_ = true;
    QObject::connect(window_.windowHandle(), &QWindow::screenChanged, &window_, [this](QScreen* now) {
      if (now) Fit(now->availableGeometry());
    });
  }
}
