// SPDX-License-Identifier: GPL-3.0-or-later
// View > Paint Background: a pencil move event through the shown window,
// the model's work at a stroke's end (encoding and placing the screen, the
// step recorded) and a flood fill of a whole screen.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <memory>

#include "actions/graphics_actions.h"
#include "actions/paint_actions.h"
#include "app/form1.h"
#include "display/background_store.h"
#include "resources/builtin_image.h"

using namespace fuzelon;

namespace {

void Send(QWidget* control, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held) {
  const QPointF local(x, y);
  QMouseEvent event(type, local, control->mapToGlobal(local), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(control, &event);
}

// Counts the paints the main view receives: each event must be shown.
class Paints : public QObject {
 public:
  explicit Paints(QObject* watched) { watched->installEventFilter(this); }
  int64_t count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

constexpr int PaintEvents = 1000;

// A pencil drag sweeping along a line of the view, one view pixel per event:
// each event sets the pixels from the last point and redraws and shows the view.
void PaintDragBench(benchmark::State& state) {
  auto form = std::make_unique<TForm1>();
  form->show();
  QCoreApplication::processEvents();
  form->Run(CommandId::PaintBackground);
  TFastIMG* view = form->FastIMG1;
  const int y = 101;
  Send(view, QEvent::MouseButtonPress, 10, y, Qt::LeftButton, Qt::LeftButton);
  QCoreApplication::processEvents();
  Paints paints(view);
  int64_t event = 0;
  for (auto _ : state) {
    const int step = static_cast<int>(event++ % 800);
    const int x = step < 400 ? 10 + step : 410 - (step - 400);
    Send(view, QEvent::MouseMove, x, y + (step & 1), Qt::NoButton, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  const bool painted = form->Editor.Paint.Work.Screen != form->Editor.Paint.Base;
  // The stroke is set back before its release, so no question stops the run.
  form->Editor.Paint.Work.Screen = form->Editor.Paint.Base;
  Send(view, QEvent::MouseButtonRelease, 10, y, Qt::LeftButton, Qt::NoButton);
  if (!painted) state.SkipWithError("the stroke painted nothing");
  state.counters["paints_per_event"] = static_cast<double>(paints.count) / static_cast<double>(event);
}
BENCHMARK(PaintDragBench)->Name("PaintDrag")->Iterations(PaintEvents);

// The built-in game with screen 3 made blank: the free room it leaves lets
// a stroke on screen 1 grow its block with every other block moved.
std::unique_ptr<Session> RoomySession() {
  auto s = std::make_unique<Session>();
  (void)actions::Start(*s, BuiltInImage());
  const std::vector<uint8_t> blank(ScreenSize, 0);
  (void)actions::ImportScreen(*s, 3, blank, "blank", nullptr);
  (void)actions::SwitchPaintMode(*s);
  return s;
}

// What a stroke's release costs the model: the painted screen packed,
// encoded and placed in the store (here by moving the other blocks), and
// the step recorded. The stroke itself and the undo after it are set-up.
void PaintStrokeEndBench(benchmark::State& state) {
  auto s = RoomySession();
  const Snapshot start = s->Doc.SaveBytes();
  const int block2 = BlockAddress(s->Doc.Game, 2);
  bool moved = true;
  for (auto _ : state) {
    state.PauseTiming();
    (void)actions::PressView(*s, MouseButton::Left, 21, 21, 512, 384);
    (void)actions::MoveView(*s, 401, 351, 512, 384);
    state.ResumeTiming();
    benchmark::DoNotOptimize(actions::ReleaseView(*s, nullptr));
    state.PauseTiming();
    moved &= BlockAddress(s->Doc.Game, 2) != block2;
    (void)actions::Undo(*s);
    state.ResumeTiming();
  }
  if (!moved || s->Doc.SaveBytes() != start) state.SkipWithError("the stroke was not placed in the free room");
}
BENCHMARK(PaintStrokeEndBench)->Name("PaintStrokeEnd");

// A fill pressed on a screen of one colour: all 208 x 192 pixels of the
// painting area. The press decodes the screen and fills it; its release and
// the undo are set-up.
void PaintFillBench(benchmark::State& state) {
  auto s = RoomySession();
  (void)actions::ChooseScreen(*s, 3);
  (void)actions::ChooseDrawTool(*s, DrawTool::Fill);
  int64_t filled = 0;
  for (auto _ : state) {
    (void)actions::PressView(*s, MouseButton::Left, 100, 100, 512, 384);
    state.PauseTiming();
    for (int n = 0; n < ScreenBitmapSize; ++n) filled += n % 32 < 26 && s->Paint.Work.Screen[n] == 0xFF;
    (void)actions::ReleaseView(*s, nullptr);
    (void)actions::Undo(*s);
    state.ResumeTiming();
  }
  // 26 of the 32 bytes of each of the 192 lines.
  if (filled != static_cast<int64_t>(state.iterations()) * 26 * 192) state.SkipWithError("the fill missed pixels");
}
BENCHMARK(PaintFillBench)->Name("PaintFill");

}  // namespace
