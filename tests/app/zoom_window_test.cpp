// SPDX-License-Identifier: GPL-3.0-or-later
// The main view zoomed, scrolled and focused, through the window: what the
// screen shows is grabbed from the control and held pixel by pixel to the
// game's picture. Run again with QT_SCALE_FACTOR=1.5 (FUZELON_TEST_RATIO
// says so) for a fractional desktop scale.
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "app/view_zoom.h"
#include "display/screen_renderer.h"
#include "level/selection.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

class ZoomTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form_->FitScreen(QRect(0, 0, 4000, 3000));  // room for the whole window at any desktop scale
    form_->show();
    form_->activateWindow();
    QApplication::processEvents();
    if (qEnvironmentVariableIsSet("FUZELON_TEST_RATIO")) {
      // The run at a fractional scale must really be at that scale.
      ASSERT_DOUBLE_EQ(View().devicePixelRatioF(), qEnvironmentVariable("FUZELON_TEST_RATIO").toDouble());
    }
  }
  ZoomView& View() const { return static_cast<ZoomView&>(*form_->FastIMG1); }
  QScrollBar* Bar(Qt::Orientation o) const {
    return o == Qt::Horizontal ? View().Area()->horizontalScrollBar() : View().Area()->verticalScrollBar();
  }
  // A key of the window's, as its shortcut map gives it to the one enabled action that has it.
  bool Key(int key, Qt::KeyboardModifiers modifiers) {
    const QKeySequence sequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
    for (QAction* action : form_->actions())
      if (action->isEnabled() && action->shortcuts().contains(sequence)) {
        action->trigger();
        return true;
      }
    return false;
  }
  void ZoomTo(int zoom) {
    while (form_->Editor.Zoom.zoom < zoom) form_->Run(CommandId::ZoomIn);
    while (form_->Editor.Zoom.zoom > zoom) form_->Run(CommandId::ZoomOut);
  }
  QImage Grab() const { return View().grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // The control's point in the middle of Spectrum pixel (x, y).
  QPointF At(double x, double y) const { return View().ControlPoint({x + 0.5, y + 0.5}); }
  void Mouse(QEvent::Type type, Qt::MouseButton button, QPointF at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, View().mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&View(), &event);
  }
  void Drag(Qt::MouseButton button, QPointF from, QPointF to) {
    Mouse(QEvent::MouseButtonPress, button, from, button);
    for (int k = 1; k <= 4; ++k) Mouse(QEvent::MouseMove, Qt::NoButton, from + (to - from) * k / 4.0, button);
    Mouse(QEvent::MouseButtonRelease, button, to, Qt::NoButton);
  }
  // A drag as the pointer makes it on the screen, from `from` on the
  // control by `by`: the control may move under it (a pan).
  void ScreenDrag(Qt::MouseButton button, QPointF from, QPointF by) {
    const QPointF start = View().mapToGlobal(from);
    const auto send = [&](QEvent::Type type, Qt::MouseButton b, QPointF global, Qt::MouseButtons held) {
      QMouseEvent event(type, View().mapFromGlobal(global), global, b, held, Qt::NoModifier);
      QApplication::sendEvent(&View(), &event);
    };
    send(QEvent::MouseButtonPress, button, start, button);
    for (int k = 1; k <= 4; ++k) send(QEvent::MouseMove, Qt::NoButton, start + by * k / 4.0, button);
    send(QEvent::MouseButtonRelease, button, start + by, Qt::NoButton);
  }
  void Wheel(QPointF at, QPoint delta, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(at, View().mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&View(), &event);
  }
  // How many Spectrum pixels of `shown` are not one square of `d` x `d`
  // device pixels in that pixel's colour of the game's picture.
  int UnevenPixels(const QImage& shown, int d) const {
    if (shown.width() < ScreenWidth * d || shown.height() < ScreenHeight * d) return ScreenWidth * ScreenHeight;
    int uneven = 0;
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) {
        const uint32_t colour = form_->DisplayDib.Pixel(x, y);
        bool even = true;
        for (int j = 0; j < d && even; ++j) {
          const auto* row = reinterpret_cast<const uint32_t*>(shown.constScanLine(y * d + j));
          for (int i = 0; i < d && even; ++i) even = (row[x * d + i] & 0xFFFFFF) == colour;
        }
        uneven += !even;
      }
    return uneven;
  }
  QImage BitmapImage() const {
    const Bitmap32& b = View().Bitmap;
    return QImage(reinterpret_cast<const uchar*>(b.Data()), b.Width(), b.Height(), b.Width() * 4, QImage::Format_RGB32)
        .copy();
  }
};

// 1 x, 3 x and 8 x, and 2 x with Smooth View off: each Spectrum pixel is one
// square of whole device pixels, round(zoom x ratio) on a side, on the
// screen; the view's own picture (Export View's) is zoom x zoom squares.
TEST_F(ZoomTest, EverySpectrumPixelIsOneSquareOfWholeDevicePixels) {
  const double ratio = View().devicePixelRatioF();
  struct Case {
    int zoom;
    bool smooth;
  } cases[] = {{1, true}, {3, true}, {8, true}, {2, false}, {4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zoom << " x, Smooth View " << c.smooth << ", ratio " << ratio);
    if (form_->Editor.Zoom.smooth != c.smooth) form_->Run(CommandId::SmoothView);
    ZoomTo(c.zoom);
    const int d = DeviceScale(c.zoom, ratio);
    EXPECT_EQ(View().DevicePixelsPerPixel(), d);
    const QImage shown = Grab();
    EXPECT_EQ(shown.width(), static_cast<int>(std::ceil(ScreenWidth * d / ratio - 1e-6) * ratio + 0.5));
    EXPECT_EQ(UnevenPixels(shown, d), 0);
    EXPECT_EQ(UnevenPixels(BitmapImage(), c.zoom), 0);
  }
  // A step is as large as a device allows: no two zooms look alike.
  for (int zoom = MinZoom; zoom < MaxZoom; ++zoom) EXPECT_LT(DeviceScale(zoom, ratio), DeviceScale(zoom + 1, ratio));
}

// At 2 x Smooth View is checked and the view is today's bilinear picture,
// byte for byte; off, the same zoom is crisp; on again, the same bytes.
TEST_F(ZoomTest, SmoothViewAtActualSizeIsTheDesignedPicture) {
  QAction* smooth = form_->Action(CommandId::SmoothView);
  EXPECT_TRUE(smooth->isCheckable());
  EXPECT_TRUE(smooth->isChecked());
  Bitmap32 designed(512, 384);
  BilinearCopy(form_->DisplayDib, designed);
  EXPECT_EQ(View().Bitmap, designed);
  if (View().devicePixelRatioF() == 1.0) {
    EXPECT_EQ(Grab(), BitmapImage());
  }
  EXPECT_EQ(MainViewArea(*form_)->size(), QSize(512, 384));
  EXPECT_EQ(Bar(Qt::Horizontal)->maximum(), 0);

  smooth->trigger();
  EXPECT_FALSE(smooth->isChecked());
  EXPECT_EQ(form_->StatusBar1->Text(), "Smooth View off");
  EXPECT_NE(View().Bitmap, designed);
  EXPECT_EQ(UnevenPixels(BitmapImage(), 2), 0);
  smooth->trigger();
  EXPECT_TRUE(smooth->isChecked());
  EXPECT_EQ(View().Bitmap, designed);
}

// The keys of the View menu and Ctrl+wheel step the zoom from 1 x to 8 x;
// a step that cannot be taken is disabled; Ctrl+wheel keeps the point under
// the pointer; the plain wheel scrolls.
TEST_F(ZoomTest, ZoomKeysAndCtrlWheel) {
  struct Step {
    int key;
    Qt::KeyboardModifiers modifiers;
    int zoom;
  } steps[] = {
      {Qt::Key_Equal, Qt::ControlModifier, 3}, {Qt::Key_Plus, Qt::ControlModifier, 4},
      {Qt::Key_Minus, Qt::ControlModifier, 3}, {Qt::Key_0, Qt::ControlModifier, 2},
      {Qt::Key_Minus, Qt::ControlModifier, 1},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(Key(s.key, s.modifiers)) << s.key;
    EXPECT_EQ(form_->Editor.Zoom.zoom, s.zoom);
  }
  EXPECT_EQ(form_->StatusBar1->Text(), "Zoom 1 x");
  EXPECT_FALSE(form_->Action(CommandId::ZoomOut)->isEnabled());
  EXPECT_FALSE(Key(Qt::Key_Minus, Qt::ControlModifier));
  EXPECT_EQ(form_->Editor.Zoom.zoom, 1);

  // Ctrl+wheel beside the 1 x picture, over the rest of the area, zooms too.
  QWidget* viewport = View().Area()->viewport();
  const QPointF beside(400, 300);
  ASSERT_FALSE(View().geometry().contains(beside.toPoint()));
  QWheelEvent wheel(beside, viewport->mapToGlobal(beside), QPoint(), {0, 120}, Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
  EXPECT_EQ(form_->Editor.Zoom.zoom, 2);

  // Ctrl+wheel over the bomb at Spectrum (100, 60): it stays under the pointer.
  ZoomTo(2);
  const QPointF spot(100, 60);
  const QPointF pointer = View().mapTo(View().Area()->viewport(), View().ControlPoint(spot));
  for (int zoom : {3, 4, 5}) {
    Wheel(View().ControlPoint(spot), {0, 120}, Qt::ControlModifier);
    EXPECT_EQ(form_->Editor.Zoom.zoom, zoom);
    const QPointF now = View().mapTo(View().Area()->viewport(), View().ControlPoint(spot));
    EXPECT_NEAR(now.x(), pointer.x(), 1.0) << zoom;
    EXPECT_NEAR(now.y(), pointer.y(), 1.0) << zoom;
  }
  Wheel(View().ControlPoint(spot), {0, 60}, Qt::ControlModifier);  // half a notch of a fine wheel
  EXPECT_EQ(form_->Editor.Zoom.zoom, 5);
  Wheel(View().ControlPoint(spot), {0, 60}, Qt::ControlModifier);
  EXPECT_EQ(form_->Editor.Zoom.zoom, 6);
  Wheel(View().ControlPoint(spot), {0, 120 * 5}, Qt::ControlModifier);
  EXPECT_EQ(form_->Editor.Zoom.zoom, MaxZoom);
  EXPECT_FALSE(form_->Action(CommandId::ZoomIn)->isEnabled());
  Wheel(View().ControlPoint(spot), {0, -240}, Qt::ControlModifier);
  EXPECT_EQ(form_->Editor.Zoom.zoom, 6);

  // The plain wheel scrolls down, Shift+wheel across; the zoom stays.
  const int top = Bar(Qt::Vertical)->value(), left = Bar(Qt::Horizontal)->value();
  Wheel(At(10, 10), {0, -120}, Qt::NoModifier);
  EXPECT_GT(Bar(Qt::Vertical)->value(), top);
  Wheel(At(10, 10), {0, -120}, Qt::ShiftModifier);
  EXPECT_GT(Bar(Qt::Horizontal)->value(), left);
  EXPECT_EQ(form_->Editor.Zoom.zoom, 6);
}

// The same gestures at 4 x as at 2 x (the same Spectrum pixels pressed)
// give the same game, byte for byte: the handlers get the designed view's
// pixels at every zoom.
TEST_F(ZoomTest, MouseEditsAtFourTimesGiveTheBytesOfTheSameEditAtTwo) {
  const PixelBox bomb = ItemBox(form_->Game, form_->Editor.Level, 1, {ItemKind::Bomb, 5});
  const PixelBox platform = ItemBox(form_->Game, form_->Editor.Level, 1, {ItemKind::Platform, 2});
  ASSERT_FALSE(bomb.Empty());
  ASSERT_FALSE(platform.Empty());
  struct Gesture {
    Qt::MouseButton button;
    QPointF from, to;  // Spectrum pixels
  } gestures[] = {
      {Qt::LeftButton, {bomb.x + 7.0, bomb.y + 7.0}, {bomb.x + 55.0, bomb.y + 29.0}},
      {Qt::LeftButton, {platform.x + 20.0, platform.y + 2.0}, {platform.x - 4.0, platform.y + 24.0}},
      {Qt::RightButton, {platform.x + 20.0, platform.y + 2.0}, {platform.x + 20.0, platform.y + 2.0}},
  };
  const auto edit = [&](int zoom) {
    ZoomTo(zoom);
    for (const Gesture& g : gestures) Drag(g.button, At(g.from.x(), g.from.y()), At(g.to.x(), g.to.y()));
    return form_->Doc.SaveBytes();
  };
  const Snapshot before = form_->Doc.SaveBytes();
  const Snapshot atTwo = edit(2);
  EXPECT_NE(atTwo, before);
  const size_t steps = form_->Doc.UndoCount();
  while (form_->Doc.CanUndo()) form_->Undo1Click();
  ASSERT_EQ(form_->Doc.SaveBytes(), before);
  EXPECT_EQ(edit(4), atTwo);
  EXPECT_EQ(form_->Doc.UndoCount(), steps);
}

// The focus shows as a frame around the view's area, outside it: the
// view's pixels, on the screen and in Export View, are the same with the
// focus and without.
TEST_F(ZoomTest, TheFocusFrameLiesAroundTheViewAndChangesNoPixel) {
  auto* frame = form_->findChild<QWidget*>("MainViewFocusFrame");
  ASSERT_TRUE(frame);
  for (int zoom : {2, 3}) {
    SCOPED_TRACE(zoom);
    ZoomTo(zoom);
    form_->ComboBox1->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(frame->isVisible());
    const QImage without = Grab();
    const Bitmap32 exported = View().Bitmap;
    View().setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(View().hasFocus());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(Grab(), without);
    EXPECT_EQ(View().Bitmap, exported);
    // Around the area: it reaches past each edge, and covers none of it.
    const QRect area(MainViewArea(*form_)->mapTo(form_.get(), QPoint(0, 0)), MainViewArea(*form_)->size());
    EXPECT_TRUE(frame->geometry().contains(area.adjusted(-2, -2, 2, 2)));
    EXPECT_FALSE(frame->mask().translated(frame->pos()).intersects(area));
    EXPECT_TRUE(frame->mask().translated(frame->pos()).contains(area.topLeft() - QPoint(1, 1)));
  }
}

// Export View writes the view as shown, at the zoom shown: 3 x squares.
TEST_F(ZoomTest, ExportViewWritesTheViewAtTheZoomShown) {
  ZoomTo(3);
  dialogs_->files = {Path("three.png")};
  form_->ExportView1Click();
  const QImage written(Path("three.png"));
  ASSERT_EQ(written.size(), QSize(768, 576));
  EXPECT_EQ(UnevenPixels(written.convertToFormat(QImage::Format_RGB32), 3), 0);
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), BitmapImage());
}

// A larger window gives the room to the main view's area, which scrolls
// when the zoomed view is larger than it; the other controls keep their
// places and the status bar stays at the bottom. The middle button and
// Space with the left button pan there, and edit nothing.
TEST_F(ZoomTest, TheWindowGrowsTheViewAreaWhichScrollsAndPans) {
  EXPECT_EQ(form_->centralWidget()->minimumSize(), QSize(519, 556));
  const QRect combo = form_->ComboBox1->geometry(), thumb = form_->Thumbnail[5]->geometry(),
              panel = form_->Panel1->geometry();
  form_->resize(form_->size() + QSize(300, 200));
  QApplication::processEvents();
  EXPECT_EQ(MainViewArea(*form_)->geometry(), QRect(4, 148, 812, 584));
  EXPECT_EQ(form_->StatusBar1->geometry(), QRect(0, 732, 819, 24));
  EXPECT_EQ(form_->ComboBox1->geometry(), combo);
  EXPECT_EQ(form_->Thumbnail[5]->geometry(), thumb);
  EXPECT_EQ(form_->Panel1->geometry(), panel);
  EXPECT_EQ(Bar(Qt::Horizontal)->maximum(), 0);

  // A view that fits: a middle drag of a bomb moves it, as designed.
  const PixelBox bomb = ItemBox(form_->Game, form_->Editor.Level, 1, {ItemKind::Bomb, 5});
  Snapshot before = form_->Doc.SaveBytes();
  Drag(Qt::MiddleButton, At(bomb.x + 7, bomb.y + 7), At(bomb.x - 41, bomb.y + 29));
  EXPECT_NE(form_->Doc.SaveBytes(), before);
  form_->Undo1Click();

  ZoomTo(4);
  ASSERT_GT(Bar(Qt::Horizontal)->maximum(), 0);
  ASSERT_GT(Bar(Qt::Vertical)->maximum(), 0);
  Bar(Qt::Horizontal)->setValue(100);
  Bar(Qt::Vertical)->setValue(100);
  before = form_->Doc.SaveBytes();
  const size_t steps = form_->Doc.UndoCount();
  const QPointF from = At(bomb.x + 7, bomb.y + 7);
  ScreenDrag(Qt::MiddleButton, from, {-40, -30});
  EXPECT_EQ(Bar(Qt::Horizontal)->value(), 140);
  EXPECT_EQ(Bar(Qt::Vertical)->value(), 130);
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QApplication::sendEvent(&View(), &space);
  ScreenDrag(Qt::LeftButton, from, {20, 10});
  EXPECT_EQ(Bar(Qt::Horizontal)->value(), 120);
  EXPECT_EQ(Bar(Qt::Vertical)->value(), 120);
  EXPECT_EQ(form_->Doc.SaveBytes(), before);
  EXPECT_EQ(form_->Doc.UndoCount(), steps);
  QKeyEvent released(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
  QApplication::sendEvent(&View(), &released);
  Drag(Qt::LeftButton, from, from + View().ControlPoint({-48, 22}));  // Space up: the drag moves the bomb again
  EXPECT_NE(form_->Doc.SaveBytes(), before);
}

// The graphics edit mode shows the view as designed (2 x, at the area's
// corner, under its panel), and the zoom comes back on leaving it; the
// selection's frame and the grid follow the zoom.
TEST_F(ZoomTest, TheEditModeShowsTheDesignedViewAndMarksFollowTheZoom) {
  ZoomTo(4);
  Bar(Qt::Vertical)->setValue(50);
  form_->EnterEditMode();
  EXPECT_EQ(View().Bitmap.Width(), 512);
  EXPECT_EQ(Bar(Qt::Vertical)->value(), 0);
  EXPECT_FALSE(form_->Action(CommandId::ZoomIn)->isEnabled());
  form_->LeaveEditMode();
  EXPECT_EQ(View().Bitmap.Width(), 1024);

  // The frame is given in the designed view's pixels, and drawn at the zoom.
  form_->Show(actions::SelectItem(form_->Editor, 1, {ItemKind::Bomb, 5}));
  const PixelBox bomb = ItemBox(form_->Game, form_->Editor.Level, 1, {ItemKind::Bomb, 5});
  EXPECT_EQ(form_->FastIMG1->Highlight(), QRect(2 * bomb.x, 2 * bomb.y, 2 * bomb.w, 2 * bomb.h));
  const QImage shown = Grab();
  const double r = View().devicePixelRatioF();
  const QPoint corner((View().ControlPoint({bomb.x - 0.5, bomb.y - 0.5}) * r).toPoint());
  int black = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) black += (shown.pixel(corner + QPoint(dx, dy)) & 0xFFFFFF) == 0;
  EXPECT_GT(black, 0) << "no frame at the bomb's corner";

  form_->Run(CommandId::Grid);
  const GridLines grid = ViewGrid(form_->Editor.Level);
  ASSERT_GT(grid.nx, 1);
  const int x = static_cast<int>(std::lround((grid.x0 + grid.dx) * 4));
  int dots = 0;
  for (int y = 0; y < 40; ++y) dots += (View().Bitmap.Pixel(x, y) & 0xFFFFFF) == 0xFFFFFF || View().Bitmap.Pixel(x, y) == 0;
  EXPECT_GE(dots, 20) << "no grid line at 4 x";
}

}  // namespace
