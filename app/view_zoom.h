// SPDX-License-Identifier: GPL-3.0-or-later
// The main view at every zoom: FastIMG1 inside a scrolling area, drawn at
// the screen's device pixel ratio, with the focus frame around the area.
// Its mouse signals keep giving the designed 512 x 384 view's pixels and
// its frames are given in them, so the handlers work at every zoom.
#pragma once

#include <QPointF>
#include <optional>

#include "actions/commands.h"
#include "app/image_control.h"
#include "display/view_scale.h"
#include "level/selection.h"

class QScrollArea;
class TForm1;

class ZoomView : public TFastIMG {
  Q_OBJECT
 public:
  explicit ZoomView(QWidget* parent);

  // Shows `display` (the 256 x 192 picture) as `zoom` says, the window's
  // content scaled by `contentScale`, with `grid` over it (nx and ny 0 for
  // none). Bitmap becomes the picture at the zoom (what Export View
  // writes); the screen gets it drawn in whole device pixels.
  void ShowPicture(const fuzelon::Bitmap32& display, fuzelon::ViewZoom zoom, double contentScale,
                   const fuzelon::GridLines& grid);
  // The area it scrolls in (the main view's place in the window).
  QScrollArea* Area() const { return area_; }
  // Device pixels per Spectrum pixel on screen now (a fraction when smoothed).
  double DevicePixelsPerPixel() const;
  // Whether the screen shows Bitmap as it is, smoothed at the designed zoom.
  bool ShowsSmoothBitmap() const { return zoom_.Smoothed() && useBitmap_; }
  // Where Spectrum pixel (x, y)'s top-left corner lies on the control.
  QPointF ControlPoint(QPointF spectrum) const;

 signals:
  // Ctrl+wheel: `steps` notches in (positive) or out, at `at` on the control.
  void ZoomWheel(int steps, QPointF at);

 protected:
  void DrawPicture(QPainter& painter) override;
  QTransform BitmapToControl() const override;
  QPoint InBitmap(QPointF at) const override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;  // the wheel over the area beside the picture

 private:
  bool Scrolls() const;
  void MakeDevicePicture();
  const fuzelon::Bitmap32& Shown() const { return useBitmap_ ? Bitmap : device_; }

  QScrollArea* area_;
  const fuzelon::Bitmap32* display_ = nullptr;
  fuzelon::ViewZoom zoom_;
  double contentScale_ = 1.0;
  fuzelon::GridLines grid_;
  fuzelon::Bitmap32 device_;  // the picture in device pixels, when Bitmap is not that
  bool useBitmap_ = true;
  double ratio_ = 0;           // the device pixel ratio device_ was made for
  QSizeF picture_{512, 384};   // the picture's size on the control
  bool space_ = false;         // Space held: a left drag pans
  bool panning_ = false;
  Qt::MouseButton panButton_ = Qt::NoButton;
  int wheel_ = 0;  // a fine wheel's eighths of a degree, towards the next notch
  QPointF panFrom_;
  QPoint panScroll_;
};

// Builds the main view in `client` at its designed place, with its focus frame.
ZoomView* BuildMainView(TForm1& form, QWidget* client);
// The main view's scrolling area, where the designed view was.
QWidget* MainViewArea(TForm1& form);
// Shows the form's picture at the session's zoom (the designed 2 x in the
// graphics edit mode, whose panel covers its designed place).
void ShowMainView(TForm1& form);
// After the graphics edit mode's refresh drew the smoothed 2 x picture
// into the view's Bitmap: shown as it is, or again as Smooth View says.
void ShowGraphicsModeView(TForm1& form);
// View > Zoom In, Zoom Out, Actual Size and Smooth View, keeping the point
// under `anchor` (a point on the view's area; the area's centre if none) where it is.
void RunZoomCommand(TForm1& form, fuzelon::CommandId id, std::optional<QPointF> anchor = std::nullopt);
