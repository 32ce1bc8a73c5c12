// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/view_zoom.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "actions/zoom_actions.h"
#include "display/screen_renderer.h"
#include "app/form1.h"

using namespace fuzelon;

namespace {

// Shows the Spectrum picture in a scroll area at the chosen zoom and turns wheel, drag and key
// input into scrolling or zoom steps. ShowMainView hands the picture to ShowPicture, which scales
// it into Bitmap; MakeDevicePicture adds a copy at the device's own resolution where needed and
// sizes the control, and DrawPicture paints the result unscaled. Positions are converted through
// picture_, the size shown, so handlers keep working in designed pixels at every zoom.
// RunZoomCommand changes the editor's zoom first, then scrolls to keep the anchor in place.
constexpr int DesignWidth = 2 * ScreenWidth, DesignHeight = 2 * ScreenHeight;  // the handlers' pixels
constexpr int FrameWidth = 2;  // the focus frame, outside the view's area

// The frame that shows the view has the keyboard focus: a ring around the
// view's area, on the window, so the view's own pixels never change with focus.
class FocusFrame : public QWidget {
 public:
  FocusFrame(QWidget* window, QWidget* area, QWidget* view) : QWidget(window), area_(area), view_(view) {
    setObjectName("MainViewFocusFrame");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The ring is placed in window coordinates, so it must follow moves of the area and of its
    // parent; the view is watched for its focus. The ring does not watch itself, so placing it
    // cannot call Follow again.
    area->installEventFilter(this);
    area->parentWidget()->installEventFilter(this);
    view->installEventFilter(this);
    hide();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::FocusIn:
      case QEvent::FocusOut: Follow(); break;
      default: break;
    }
    return false;
  }
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette().highlight()); }

 private:
  void Follow() {
    const QRect inner(area_->mapTo(parentWidget(), QPoint(0, 0)), area_->size());
    const QRect outer = inner.adjusted(-FrameWidth, -FrameWidth, FrameWidth, FrameWidth);
    setGeometry(outer);
    // The mask is in the ring's own coordinates: an area at (4, 148) gives a ring at (2, 146) and
    // a hole starting at (2, 2). Without the hole the ring would cover the picture, as paintEvent
    // fills all of it.
    setMask(QRegion(rect()) - QRegion(inner.translated(-outer.topLeft())));
    const bool shown = view_->hasFocus();
    if (shown) raise();
    setVisible(shown);
  }
  QWidget* area_;
  QWidget* view_;
};

// The cast is unchecked: FastIMG1 must be the view that BuildMainView made.
ZoomView& MainView(TForm1& f) { return static_cast<ZoomView&>(*f.FastIMG1); }

}  // namespace

ZoomView::ZoomView(QWidget* parent) : TFastIMG(nullptr, "FastIMG1", 0, 0, DesignWidth, DesignHeight) {
  area_ = new QScrollArea(parent);
  area_->setObjectName("MainViewArea");
  area_->setAccessibleName("Main view");
  area_->setToolTip("The main view's area: it grows with the window and scrolls when the zoomed view is larger "
                    "(wheel, scroll bars, middle-drag or Space+drag); Ctrl+wheel zooms");
  area_->setGeometry(4, 148, DesignWidth, DesignHeight);
  area_->setFrameShape(QFrame::NoFrame);
  // Neither the area nor its scroll bars take the focus, so using them leaves the view's keys
  // working.
  area_->setFocusPolicy(Qt::NoFocus);
  area_->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
  area_->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
  // Top-left, so that at 2 x the picture lies where it was designed, under
  // the graphics edit mode's panel, whatever the window's size.
  area_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  area_->viewport()->setBackgroundRole(QPalette::Dark);
  // The area takes ownership here, which is why the base class was given no parent.
  area_->setWidget(this);
  area_->viewport()->installEventFilter(this);
  setAccessibleName("Main view picture");
}

void ZoomView::ShowPicture(const Bitmap32& display, ViewZoom zoom, double contentScale, const GridLines& grid) {
  // Only the address is kept, because a change of device scale draws from it again later; the
  // picture must outlive its use here.
  display_ = &display;
  zoom_ = zoom;
  contentScale_ = contentScale > 0 ? contentScale : 1.0;
  grid_ = grid;
  if (zoom.Smoothed()) {
    if (Bitmap.Width() != DesignWidth || Bitmap.Height() != DesignHeight) Bitmap.SetSize(DesignWidth, DesignHeight);
    BilinearCopy(display, Bitmap);
  } else {
    ScaleCrisp(display, Bitmap, zoom.zoom);
  }
  // The grid goes on after scaling, and once more on the device copy, which is made from the
  // picture without a grid.
  if (grid.nx || grid.ny) DrawGrid(Bitmap, grid);
  MakeDevicePicture();
  Repaint();
}

void ZoomView::MakeDevicePicture() {
  if (!display_) return;
  const double r = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
  ratio_ = r;
  QSize device;
  if (zoom_.Smoothed()) {
    // Smoothing has no pixels to keep square: it fills the area as fitted
    // to the screen, at the device's own resolution.
    QSize fitted = area_->minimumSize();
    if (fitted.isEmpty())
      fitted = QSize(static_cast<int>(std::lround(DesignWidth * contentScale_)),
                     static_cast<int>(std::lround(DesignHeight * contentScale_)));
    device = QSize(static_cast<int>(std::lround(fitted.width() * r)), static_cast<int>(std::lround(fitted.height() * r)));
    // When the sizes agree, Bitmap already has the pixels needed and no second copy is made.
    useBitmap_ = device == QSize(Bitmap.Width(), Bitmap.Height());
    if (!useBitmap_) {
      if (device_.Width() != device.width() || device_.Height() != device.height())
        device_.SetSize(device.width(), device.height());
      BilinearCopy(*display_, device_);
    }
  } else {
    const int d = DeviceScale(zoom_.zoom, r * contentScale_);
    useBitmap_ = d == zoom_.zoom;
    if (!useBitmap_) ScaleCrisp(*display_, device_, d);
    device = QSize(ScreenWidth * d, ScreenHeight * d);
  }
  if (!useBitmap_ && (grid_.nx || grid_.ny)) DrawGrid(device_, grid_);
  // The size in widget units may be a fraction: 1000 device pixels at a ratio of 1.5 are 666.67,
  // so the control becomes 667 wide. The small amount taken off before rounding up keeps a tiny
  // floating-point excess from adding a pixel.
  picture_ = QSizeF(device) / r;
  const QSize size(static_cast<int>(std::ceil(picture_.width() - 1e-6)),
                   static_cast<int>(std::ceil(picture_.height() - 1e-6)));
  if (size != this->size()) {
    const QSize old = this->size();
    resize(size);
    // A hidden area learns the new size only when shown: its scroll range now.
    if (!isVisible()) {
      // The scroll area updates its ranges from this event, and RunZoomCommand sets scroll values
      // that a stale range would cut off.
      QResizeEvent resized(size, old);
      QCoreApplication::sendEvent(this, &resized);
    }
  }
}

double ZoomView::DevicePixelsPerPixel() const { return Shown().Width() / static_cast<double>(ScreenWidth); }

QPointF ZoomView::ControlPoint(QPointF spectrum) const {
  return {spectrum.x() * picture_.width() / ScreenWidth, spectrum.y() * picture_.height() / ScreenHeight};
}

void ZoomView::DrawPicture(QPainter& painter) {
  if (!display_) return TFastIMG::DrawPicture(painter);
  if (devicePixelRatioF() != ratio_) MakeDevicePicture();  // moved to a screen of another scale
  const Bitmap32& shown = Shown();
  // The image wraps the pixels without copying them, so it is made after any rebuild above and
  // used only within this call.
  QImage image(reinterpret_cast<const uchar*>(shown.Data()), shown.Width(), shown.Height(), shown.Width() * 4,
               QImage::Format_RGB32);
  // One picture pixel on one device pixel: never scaled again on the way.
  image.setDevicePixelRatio(ratio_);
  painter.drawImage(QPointF(0, 0), image);
  // The part of the last view pixel the picture does not reach.
  const QBrush around = palette().dark();
  if (picture_.width() < width()) painter.fillRect(QRectF(picture_.width(), 0, width(), height()), around);
  if (picture_.height() < height()) painter.fillRect(QRectF(0, picture_.height(), width(), height()), around);
}

QTransform ZoomView::BitmapToControl() const {
  return QTransform::fromScale(picture_.width() / DesignWidth, picture_.height() / DesignHeight);
}

QPoint ZoomView::InBitmap(QPointF at) const {
  return {static_cast<int>(std::floor(at.x() * DesignWidth / picture_.width())),
          static_cast<int>(std::floor(at.y() * DesignHeight / picture_.height()))};
}

bool ZoomView::Scrolls() const {
  return area_->horizontalScrollBar()->maximum() > 0 || area_->verticalScrollBar()->maximum() > 0;
}

void ZoomView::wheelEvent(QWheelEvent* event) {
  // Accepted at once, so the event does not go on to the viewport, whose filter would handle it a
  // second time.
  event->accept();
  if (event->modifiers() & Qt::ControlModifier) {
    // A fine wheel sends parts of a notch: a step per whole notch.
    wheel_ += event->angleDelta().y();
    // Three turns of 50 make 150: one step, with 30 kept for the next event. Division truncates
    // towards zero, so -150 likewise gives -1 and keeps -30.
    const int steps = wheel_ / 120;
    wheel_ -= steps * 120;
    if (steps) emit ZoomWheel(steps, event->position());
    return;
  }
  int dx = event->angleDelta().x(), dy = event->angleDelta().y();
  if ((event->modifiers() & Qt::ShiftModifier) && dx == 0) std::swap(dx, dy);
  QScrollBar* h = area_->horizontalScrollBar();
  QScrollBar* v = area_->verticalScrollBar();
  // A full notch of 120 scrolls three single steps. Multiplying first keeps parts of a notch: 40
  // with a single step of 20 still moves 20.
  h->setValue(h->value() - dx * 3 * h->singleStep() / 120);
  v->setValue(v->value() - dy * 3 * v->singleStep() / 120);
}

bool ZoomView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != area_->viewport() || event->type() != QEvent::Wheel) return TFastIMG::eventFilter(watched, event);
  // Beside a picture smaller than the area: the wheel does what it does over the picture.
  const auto* wheel = static_cast<QWheelEvent*>(event);
  QWheelEvent here(mapFrom(area_->viewport(), wheel->position()), wheel->globalPosition(), wheel->pixelDelta(),
                   wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted());
  // The position was mapped to the view first, because ZoomWheel reports it in the view's
  // coordinates. Returning true then stops the area from scrolling as well.
  wheelEvent(&here);
  return true;
}

void ZoomView::mousePressEvent(QMouseEvent* event) {
  // A view that fits keeps the middle press for its items, as designed.
  const bool pan = (event->button() == Qt::MiddleButton && Scrolls()) || (event->button() == Qt::LeftButton && space_);
  // Once a pan runs, presses of other buttons are swallowed and do not restart it.
  if (panning_ || pan) {
    if (!panning_) {
      panning_ = true;
      panButton_ = event->button();
      // Global, because scrolling moves the view under the pointer and would shift local
      // positions.
      panFrom_ = event->globalPosition();
      panScroll_ = {area_->horizontalScrollBar()->value(), area_->verticalScrollBar()->value()};
      setCursor(Qt::ClosedHandCursor);
    }
    event->accept();
    return;
  }
  TFastIMG::mousePressEvent(event);
}

void ZoomView::mouseMoveEvent(QMouseEvent* event) {
  if (!panning_) return TFastIMG::mouseMoveEvent(event);
  const QPointF moved = event->globalPosition() - panFrom_;
  // Counted from where the pan began, not from the last move, so dragging past the end and back
  // brings the same spot under the pointer again.
  area_->horizontalScrollBar()->setValue(panScroll_.x() - static_cast<int>(std::lround(moved.x())));
  area_->verticalScrollBar()->setValue(panScroll_.y() - static_cast<int>(std::lround(moved.y())));
  event->accept();
}

void ZoomView::mouseReleaseEvent(QMouseEvent* event) {
  if (!panning_) return TFastIMG::mouseReleaseEvent(event);
  // Only the button that began the pan ends it; letting go of Space in the middle does not.
  if (event->button() == panButton_) {
    panning_ = false;
    if (space_)
      setCursor(Qt::OpenHandCursor);
    else
      unsetCursor();
  }
  event->accept();
}

void ZoomView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && !(event->modifiers() & ~Qt::KeypadModifier)) {
    // Repeats are swallowed without effect, so holding Space does not set the cursor again and
    // again.
    if (!event->isAutoRepeat()) {
      space_ = true;
      if (!panning_) setCursor(Qt::OpenHandCursor);
    }
    event->accept();
    return;
  }
  TFastIMG::keyPressEvent(event);
}

void ZoomView::keyReleaseEvent(QKeyEvent* event) {
  // Modifiers are not looked at here: a key such as Shift pressed after Space must not leave
  // space_ set.
  if (event->key() == Qt::Key_Space) {
    if (!event->isAutoRepeat()) {
      space_ = false;
      if (!panning_) unsetCursor();
    }
    event->accept();
    return;
  }
  TFastIMG::keyReleaseEvent(event);
}

void ZoomView::focusOutEvent(QFocusEvent* event) {
  space_ = false;  // its release goes elsewhere now
  if (!panning_) unsetCursor();
  TFastIMG::focusOutEvent(event);
}

ZoomView* BuildMainView(TForm1& f, QWidget* client) {
  auto* view = new ZoomView(client);
  new FocusFrame(&f, view->Area(), view);  // owned by the window
  QObject::connect(view, &ZoomView::ZoomWheel, &f, [&f, view](int steps, QPointF at) {
    // Taken once, in viewport coordinates: the view moves with each step, while this point stays
    // put for all of them.
    const QPointF anchor = view->mapTo(view->Area()->viewport(), at);
    for (int k = 0; k < std::abs(steps); ++k)
      RunZoomCommand(f, steps > 0 ? CommandId::ZoomIn : CommandId::ZoomOut, anchor);
  });
  f.Action(CommandId::SmoothView)->setCheckable(true);
  f.Action(CommandId::SmoothView)->setChecked(f.Editor.Zoom.smooth);
  return view;
}

QWidget* MainViewArea(TForm1& f) { return MainView(f).Area(); }

void ShowMainView(TForm1& f) {
  ZoomView& view = MainView(f);
  ViewZoom zoom = f.Editor.Zoom;
  const bool editMode = f.Editor.Graphics.EditMode;
  // Changes the local copy only, so the user's own zoom returns when the edit mode ends.
  if (editMode) zoom.zoom = DesignZoom;
  view.ShowPicture(f.DisplayDib, zoom, f.ContentScale(), f.Editor.Grid ? ViewGrid(f.Editor.Level) : GridLines{});
  if (editMode) {
    view.Area()->horizontalScrollBar()->setValue(0);
    view.Area()->verticalScrollBar()->setValue(0);
  }
  f.Action(CommandId::SmoothView)->setChecked(f.Editor.Zoom.smooth);
}

void ShowGraphicsModeView(TForm1& f) {
  ZoomView& view = MainView(f);
  // Here a repaint is enough; otherwise the picture has to be scaled again from DisplayDib.
  if (f.Editor.Zoom.smooth && view.ShowsSmoothBitmap())
    view.Repaint();
  else
    ShowMainView(f);
}

void RunZoomCommand(TForm1& f, CommandId id, std::optional<QPointF> anchor) {
  if (!CommandEnabled(Command(id), f.Editor)) return;
  ZoomView& view = MainView(f);
  QWidget* viewport = view.Area()->viewport();
  const QPointF at = anchor ? *anchor : QPointF(viewport->width() / 2.0, viewport->height() / 2.0);
  // The Spectrum point under the anchor stays under it.
  const QPointF control = view.mapFrom(viewport, at);
  const QPointF unit = view.ControlPoint({1, 1});
  // Dividing by the control size of one Spectrum pixel undoes ControlPoint; without a positive
  // picture size the origin is used.
  const QPointF spot = unit.x() > 0 && unit.y() > 0 ? QPointF(control.x() / unit.x(), control.y() / unit.y()) : QPointF();
  ActionResult result;
  switch (id) {
    case CommandId::ZoomIn: result = actions::ZoomIn(f.Editor); break;
    case CommandId::ZoomOut: result = actions::ZoomOut(f.Editor); break;
    case CommandId::ActualSize: result = actions::ActualSize(f.Editor); break;
    case CommandId::SmoothView: result = actions::SwitchSmoothView(f.Editor); break;
    default: return;
  }
  f.Show(result);
  f.FollowCommands();
  // Must follow the update above, as ControlPoint now answers for the new zoom. Going from 2 to 3
  // control pixels per Spectrum pixel, with the anchor at 100 and the scroll at 50, the spot is
  // 150 / 2 = 75 and the new scroll 225 - 100 = 125.
  const QPointF now = view.ControlPoint(spot) - at;
  view.Area()->horizontalScrollBar()->setValue(static_cast<int>(std::lround(now.x())));
  view.Area()->verticalScrollBar()->setValue(static_cast<int>(std::lround(now.y())));
}
