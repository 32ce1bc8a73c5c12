// SPDX-License-Identifier: GPL-3.0-or-later
// View > Paint Background through the window: the switch, the tools beside
// the window, a stroke given to the main view's handlers and the question
// before it blanks a screen.
#include <QAction>
#include <QMouseEvent>
#include <QToolButton>

#include "actions/paint_actions.h"
#include "app/paint_window.h"
#include "app/view_zoom.h"
#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "resources/builtin_image.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

// A stroke in Spectrum pixels. The main view's handlers take the designed
// 512 x 384 view's pixels whatever the zoom, so a zoomed view gives them the
// same points and this stroke the same bytes.
const std::vector<QPoint> Stroke{{5, 5}, {120, 5}, {120, 90}, {20, 150}};

void PaintStroke(TForm1& f, const std::vector<QPoint>& points, Qt::MouseButton button = Qt::LeftButton) {
  auto view = [](QPoint p) { return QPoint(2 * p.x() + 1, 2 * p.y() + 1); };
  f.FastIMG1MouseDown(button, view(points.front()).x(), view(points.front()).y());
  for (size_t i = 1; i < points.size(); ++i) f.FastIMG1MouseMove(view(points[i]).x(), view(points[i]).y());
  f.FastIMG1MouseUp(button, view(points.back()).x(), view(points.back()).y());
}

// The same stroke through the model alone, answering the question yes.
Snapshot ModelBytes() {
  auto s = std::make_unique<Session>();
  (void)actions::Start(*s, BuiltInImage());
  (void)actions::SwitchPaintMode(*s);
  (void)actions::PressView(*s, MouseButton::Left, 2 * Stroke[0].x() + 1, 2 * Stroke[0].y() + 1, 512, 384);
  for (size_t i = 1; i < Stroke.size(); ++i)
    (void)actions::MoveView(*s, 2 * Stroke[i].x() + 1, 2 * Stroke[i].y() + 1, 512, 384);
  (void)actions::ReleaseView(*s, [](const std::string&) { return true; });
  return s->Doc.SaveBytes();
}

}  // namespace

TEST_F(WindowTest, PaintBackgroundSwitchesTheViewAndShowsItsTools) {
  TForm1& f = *form_;
  QAction* paint = f.Action(CommandId::PaintBackground);
  EXPECT_EQ(paint->shortcut(), QKeySequence("Ctrl+B"));
  paint->trigger();
  EXPECT_TRUE(f.Editor.Paint.On);
  EXPECT_TRUE(paint->isChecked());
  auto* tools = f.findChild<PaintWindow*>("PaintTools");
  ASSERT_TRUE(tools);
  EXPECT_TRUE(tools->isVisible());
  ASSERT_EQ(tools->ToolButtons.size(), std::size(DrawTools));
  // Every tool of the shared table, the attribute brush among them, chosen by its button.
  for (size_t i = 0; i < tools->ToolButtons.size(); ++i) {
    tools->ToolButtons[i]->click();
    EXPECT_EQ(f.Editor.Graphics.Tool, DrawTools[i].tool);
    EXPECT_TRUE(tools->ToolButtons[i]->isChecked());
    EXPECT_FALSE(tools->ToolButtons[i]->accessibleName().isEmpty());
  }
  // The picker beside the window is the graphics panel's: a press picks the ink.
  tools->ToolButtons[0]->click();
  ASSERT_NE(f.Editor.Graphics.SelectedInk, 3);
  emit tools->Picker->MouseDown(Qt::LeftButton, 5, 111);  // the fourth row from the bottom: magenta
  EXPECT_EQ(f.Editor.Graphics.SelectedInk, 3);
  // The pattern's overlay is hidden while painting: the view is the screen alone.
  Bitmap32 plain(ScreenWidth, ScreenHeight);
  auto scratch = std::make_unique<ScreenScratch>();
  DecodeScreen(f.Game, *scratch, 1);
  RenderScreen(scratch->Screen, plain);
  EXPECT_EQ(f.DisplayDib, plain);
  f.Action(CommandId::ShowOverlay)->trigger();
  EXPECT_TRUE(f.Action(CommandId::ShowOverlay)->isChecked());
  EXPECT_NE(f.DisplayDib, plain);
  paint->trigger();
  EXPECT_FALSE(f.Editor.Paint.On);
  EXPECT_FALSE(tools->isVisible());
}

// The built-in game's rooms are its blocks, so a stroke that adds detail
// asks before blanking the screen after it: No leaves everything as it was
// with the reason in the status bar, Yes keeps the stroke as one step.
TEST_F(WindowTest, AStrokeThatNeedsRoomAsksFirst) {
  TForm1& f = *form_;
  f.Action(CommandId::PaintBackground)->trigger();
  const Snapshot start = f.Doc.SaveBytes();
  const Bitmap32 thumbnail = f.Thumbnail[1]->Bitmap;
  dialogs_->yesNos = {false};
  PaintStroke(f, Stroke);
  ASSERT_FALSE(dialogs_->shown.empty());
  EXPECT_EQ(dialogs_->shown.back().kind, "yes/no");
  EXPECT_EQ(dialogs_->shown.back().text,
            "Screen 1 will not fit in its room after this stroke. Keeping it will blank screen 2. Keep the stroke?");
  EXPECT_EQ(f.StatusBar1->Text(),
            "Screen 1 will not fit in its room after this stroke; keeping it would blank screen 2, so it was undone");
  EXPECT_EQ(f.Doc.SaveBytes(), start);
  EXPECT_FALSE(f.Doc.CanUndo());

  dialogs_->yesNos = {true};
  PaintStroke(f, Stroke);
  EXPECT_EQ(f.Doc.SaveBytes(), ModelBytes());
  EXPECT_EQ(f.Action(CommandId::Undo)->text(), "&Undo Paint Screen 1");
  EXPECT_FALSE(f.Thumbnail[1]->Bitmap == thumbnail);
  // The hover text follows the new block.
  f.ThumbnailMouseMove(1);
  EXPECT_EQ(f.StatusBar1->Text().toStdString(), MemoryText(f.Game, 1));
  f.Undo1Click();
  EXPECT_EQ(f.Doc.SaveBytes(), start);
  EXPECT_TRUE(f.Thumbnail[1]->Bitmap == thumbnail);
}

// The same stroke as the pointer gives it on the zoomed view, at 1 x, 2 x
// and 4 x: the same bytes each time, those of the model's own stroke.
TEST_F(WindowTest, PaintingWritesTheSameBytesAtEveryZoom) {
  TForm1& f = *form_;
  f.FitScreen(QRect(0, 0, 4000, 3000));  // room for the whole view at 4 x
  f.show();
  QApplication::processEvents();
  auto& view = static_cast<ZoomView&>(*f.FastIMG1);
  f.Action(CommandId::PaintBackground)->trigger();
  const Snapshot start = f.Doc.SaveBytes(), expected = ModelBytes();
  const auto send = [&](QEvent::Type type, Qt::MouseButton button, QPoint p, Qt::MouseButtons held) {
    const QPointF at = view.ControlPoint({p.x() + 0.5, p.y() + 0.5});
    QMouseEvent event(type, at, view.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
  };
  for (int zoom : {1, 2, 4}) {
    SCOPED_TRACE(zoom);
    while (f.Editor.Zoom.zoom < zoom) f.Run(CommandId::ZoomIn);
    while (f.Editor.Zoom.zoom > zoom) f.Run(CommandId::ZoomOut);
    ASSERT_EQ(f.Editor.Zoom.zoom, zoom);
    dialogs_->yesNos = {true};
    send(QEvent::MouseButtonPress, Qt::LeftButton, Stroke.front(), Qt::LeftButton);
    for (size_t i = 1; i < Stroke.size(); ++i) send(QEvent::MouseMove, Qt::NoButton, Stroke[i], Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Stroke.back(), Qt::NoButton);
    EXPECT_EQ(f.Doc.SaveBytes(), expected);
    f.Undo1Click();
    ASSERT_EQ(f.Doc.SaveBytes(), start);
  }
}
