// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the redraw path runs, next to yardsticks measured in the same run
// on the same machine: Qt's smooth scaler and a memcpy of the main view. Read
// the figures as ratios; absolute times move with the machine's load.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/all_patterns_window.h"
#include "app/form1.h"
#include "app/picture_dialog.h"
#include "app/picture_file.h"
#include "display/background_store.h"
#include "display/raster.h"
#include "display/screen_renderer.h"
#include "display/view_scale.h"
#include "level/level_tables.h"
#include "level/overlay.h"
#include "picture/conversion.h"
#include "resources/builtin_image.h"

using namespace fuzelon;

namespace {

GameImage& Game() {
  static GameImage* game = [] {
    auto* g = new GameImage;
    StartUp(*g, BuiltInImage());
    return g;
  }();
  return *game;
}

ScreenScratch& Scratch() {
  static auto* scratch = new ScreenScratch;
  return *scratch;
}

// The pattern with the most to draw: platforms, then enemies.
int BusiestPattern() {
  int best = 1, most = -1;
  for (int p = 1; p <= PatternCount; ++p) {
    const int weight = 100 * PlatformCount(Game().PlatformTable, p) + EnemyCounts[p];
    if (weight > most) most = weight, best = p;
  }
  return best;
}

Bitmap32 RenderedScreen(int screen) {
  Bitmap32 dib(ScreenWidth, ScreenHeight);
  DecodeScreen(Game(), Scratch(), screen);
  RenderScreen(Scratch().Screen, dib);
  return dib;
}

QImage AsQImage(const Bitmap32& bitmap) {
  return QImage(reinterpret_cast<const uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(), bitmap.Width() * 4,
                QImage::Format_RGB32)
      .copy();
}

// ---- Model steps ----

void DecodeScreenBench(benchmark::State& state) {
  int screen = 0;
  for (auto _ : state) {
    DecodeScreen(Game(), Scratch(), screen % ScreenCount + 1);
    ++screen;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(DecodeScreenBench)->Name("DecodeScreen");

void RenderScreenBench(benchmark::State& state) {
  Bitmap32 dib(ScreenWidth, ScreenHeight);
  DecodeScreen(Game(), Scratch(), 1);
  for (auto _ : state) {
    RenderScreen(Scratch().Screen, dib);
    benchmark::DoNotOptimize(dib.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(RenderScreenBench)->Name("RenderScreen");

// The drawing geometry's fill over a whole screen, every pixel in the
// region: a pixel of the rendered screen read for each point asked about,
// and each run painted over as it is given (arg 1: the points listed).
void FloodFillScreenBench(benchmark::State& state) {
  Bitmap32 dib(ScreenWidth, ScreenHeight);
  DecodeScreen(Game(), Scratch(), 1);
  RenderScreen(Scratch().Screen, dib);
  const RasterArea screen{0, 0, ScreenWidth, ScreenHeight};
  const auto same = [&](int x, int y) { return dib.Pixel(x, y) != 0xFFFFFFFFu; };
  for (auto _ : state) {
    size_t filled = 0;
    if (state.range(0)) {
      const auto points = FloodFillPoints(128, 96, screen, same);
      benchmark::DoNotOptimize(points.data());
      filled = points.size();
    } else {
      ForEachFillSpan(128, 96, screen, same, [&](int y, int from, int to) {
        std::fill(dib.Row(y) + from, dib.Row(y) + to + 1, dib.Pixel(from, y));
        filled += static_cast<size_t>(to - from + 1);
      });
      benchmark::ClobberMemory();
    }
    if (filled != static_cast<size_t>(ScreenWidth) * ScreenHeight) state.SkipWithError("not the whole screen");
  }
}
BENCHMARK(FloodFillScreenBench)->Name("FloodFillScreen")->ArgName("points")->Arg(0)->Arg(1);

void OverlayBench(benchmark::State& state) {
  const int pattern = BusiestPattern();
  Bitmap32 dib = RenderedScreen(1);
  for (auto _ : state) {
    DrawPlatforms(Game(), Scratch(), dib, pattern);
    DrawBombs(Game(), Scratch(), dib, pattern);
    DrawSpawnMarkers(Game(), Scratch(), dib, pattern);
    benchmark::DoNotOptimize(dib.Data());
    benchmark::ClobberMemory();
  }
  state.SetLabel("pattern " + std::to_string(pattern));
}
BENCHMARK(OverlayBench)->Name("Overlay");

void EncodeScreenBench(benchmark::State& state) {
  DecodeScreen(Game(), Scratch(), 1);
  const PackedPicture packed = PackScreen(Scratch().Screen);
  Stream stream;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EncodeScreen(packed, stream));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(EncodeScreenBench)->Name("EncodeScreen");

// Importing a screen's own picture again: encode, then place (nothing moves).
void ImportPictureBench(benchmark::State& state) {
  DecodeScreen(Game(), Scratch(), 3);
  const PackedPicture packed = PackScreen(Scratch().Screen);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ImportPicture(Game(), 3, packed));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ImportPictureBench)->Name("ImportPicture");

// A photo-like picture: gradients of several hues, soft discs, sensor noise.
const PicturePixels& PhotoPicture() {
  static const auto* picture = [] {
    auto* p = new PicturePixels;
    std::mt19937 rng(5);
    std::normal_distribution<double> noise(0, 6);
    auto channel = [&](double v) { return static_cast<uint32_t>(std::clamp(v + noise(rng), 0.0, 255.0)); };
    for (int y = 0; y < PictureHeight; ++y)
      for (int x = 0; x < PictureWidth; ++x) {
        double r = 40 + 180.0 * y / PictureHeight, g = 70 + 120 * std::sin(x / 40.0), b = 200 - 150.0 * y / PictureHeight;
        for (int k = 0; k < 6; ++k) {
          const double d = std::hypot(x - (30 + 33 * k), y - (50 + 19 * (k % 4))) / (12 + 3 * k);
          const double w = std::exp(-d * d);
          r += w * (k * 40 % 255 - r), g += w * (k * 90 % 255 - g), b += w * (k * 150 % 255 - b);
        }
        (*p)[y * PictureWidth + x] = channel(r) << 16 | channel(g) << 8 | channel(b);
      }
    return p;
  }();
  return *picture;
}

// One conversion as the import dialog makes it: colours, error diffusion,
// the packing and the fit.
void ConvertPictureBench(benchmark::State& state) {
  ScreenMemory screen;
  int blockSize = 0;
  for (auto _ : state) {
    ConvertPicture(PhotoPicture(), ConversionOptions{}, screen);
    blockSize = AnswerFit(Game(), 2, screen).blockSize;
    benchmark::DoNotOptimize(blockSize);
  }
  const Conversion ladder = ConvertForScreen(PhotoPicture(), ConversionOptions{}, Game(), 2, true);
  state.SetLabel(std::to_string(blockSize) + " bytes; screen 2's own room after " +
                 std::to_string(ladder.conversions) + " conversions: " + std::to_string(ladder.fit.blockSize) +
                 " bytes");
}
BENCHMARK(ConvertPictureBench)->Name("ConvertPicture")->Unit(benchmark::kMillisecond);

// ---- The Import Picture dialog ----

// 4,000 x 3,000 photos made here: "detailed" has fine texture and noise in
// every part, as a photo of foliage has; "smooth" soft gradients, as a sky.
const SourcePicture& LargePhoto(bool detailed) {
  static std::map<bool, SourcePicture> photos;
  auto found = photos.find(detailed);
  if (found != photos.end()) return found->second;
  const int w = 4000, h = 3000;
  QImage image(w, h, QImage::Format_RGB32);
  uint32_t seed = 99;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int noise = detailed ? static_cast<int>(seed >> 26) - 32 : static_cast<int>(seed >> 29) - 4;
      const double texture = detailed ? 60 * std::sin(x / 7.0 + 3 * std::sin(y / 11.0)) * std::cos(y / 5.0) : 0;
      const int r = static_cast<int>(120 + 100 * std::sin(x / 900.0) + texture) + noise;
      const int g = static_cast<int>(130 + 90 * std::cos(y / 700.0) - texture / 2) + noise;
      const int b = static_cast<int>(110 + 80 * std::sin((x + y) / 1300.0)) + noise;
      row[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
    }
  }
  SourcePicture picture;
  picture.image = image;
  picture.width = w;
  picture.height = h;
  return photos.emplace(detailed, std::move(picture)).first->second;
}

// One option change in the dialog, "keep the other screens" on, through
// its real path: the slider moved, then the result brought up to date
// (the ladder searched and the result drawn). Brightness changes redo the
// adjusted pixels and the pair scores; the dithering only what follows them.
void DialogOptionBench(benchmark::State& state) {
  const bool detailed = state.range(0) == 1;
  const bool dithering = state.range(1) == 1;
  PictureDialog dialog(LargePhoto(detailed), Game(), 2);
  dialog.Result();
  int turn = 0, conversions = 0;
  for (auto _ : state) {
    ++turn;
    if (dithering)
      (turn & 1 ? dialog.OrderedButton : dialog.DiffusionButton)->click();
    else
      dialog.BrightnessSlider->setValue(turn & 1 ? 10 : 0);
    conversions = dialog.Result().conversions;
    benchmark::DoNotOptimize(dialog.Result().screen.data());
  }
  state.SetLabel(std::string(detailed ? "detailed" : "smooth") + ", " + std::to_string(conversions) +
                 " conversions, detail " + std::to_string(dialog.Result().used.detail));
}
BENCHMARK(DialogOptionBench)
    ->Name("DialogOption")
    ->ArgNames({"detailed", "dithering"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// A drag of the crop: the picture framed again, then the same.
void DialogCropBench(benchmark::State& state) {
  const bool detailed = state.range(0) == 1;
  PictureDialog dialog(LargePhoto(detailed), Game(), 2);
  dialog.Result();
  const int middle = PictureDialog::SourceViewSize / 2;
  emit dialog.SourceView->MouseDown(Qt::LeftButton, middle, middle);
  int turn = 0;
  for (auto _ : state) {
    ++turn;
    emit dialog.SourceView->MouseMove(middle + (turn & 1 ? 20 : 0), middle);
    benchmark::DoNotOptimize(dialog.Result().screen.data());
  }
  emit dialog.SourceView->MouseUp(Qt::LeftButton, middle, middle);
}
BENCHMARK(DialogCropBench)->Name("DialogCrop")->ArgNames({"detailed"})->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// ---- Opening a large photo ----

// A 24-megapixel JPEG (6,000 x 4,000) as a camera writes one: quality
// 90, soft shapes with fine texture and a little sensor noise (about 8 MB).
const std::string& LargeJpeg() {
  static const std::string* path = [] {
    const int w = 6000, h = 4000;
    QImage photo(w, h, QImage::Format_RGB32);
    uint32_t seed = 7;
    std::vector<double> across(w);
    for (int x = 0; x < w; ++x) across[x] = std::sin(x / 5.0);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
      const double down = std::cos(y / 4.0), r0 = 120 + 90.0 * y / h;
      for (int x = 0; x < w; ++x) {
        seed = seed * 1664525u + 1013904223u;
        const int noise = static_cast<int>(seed >> 29) - 4;
        const int texture = static_cast<int>(14 * across[x] * down);
        const int r = static_cast<int>(r0) + texture + noise, g = 60 + 150 * x / w + texture + noise,
                  b = 90 + noise - texture;
        row[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
      }
    }
    auto* p = new std::string(QDir::temp().filePath("fuzelon-bench-24mp.jpg").toStdString());
    photo.save(QString::fromStdString(*p), "JPEG", 90);
    return p;
  }();
  return *path;
}

// What opening a picture costs before the dialog shows: the editor's read
// (checks, the decode at the size the conversion needs, sRGB)...
void OpenPictureBench(benchmark::State& state) {
  LargeJpeg();
  for (auto _ : state) {
    SourcePicture picture;
    const Report read = ReadPictureFile(LargeJpeg(), picture);
    if (!read.Ok()) state.SkipWithError("the picture did not read");
    benchmark::DoNotOptimize(picture.image.constBits());
  }
}
BENCHMARK(OpenPictureBench)->Name("OpenPicture")->Unit(benchmark::kMillisecond);

// ... beside the yardstick: Qt's own decode of the whole file.
void QtDecodeBench(benchmark::State& state) {
  LargeJpeg();
  for (auto _ : state) {
    QImageReader reader(QString::fromStdString(LargeJpeg()));
    const QImage image = reader.read();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(QtDecodeBench)->Name("QtDecode")->Unit(benchmark::kMillisecond);

// ---- Scaling, with the yardsticks ----

void BilinearCopyBench(benchmark::State& state) {
  const Bitmap32 source = RenderedScreen(1);
  Bitmap32 target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    BilinearCopy(source, target);
    benchmark::DoNotOptimize(target.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BilinearCopyBench)->Name("BilinearCopy")->Args({512, 384})->Args({100, 100});

void QtSmoothScaleBench(benchmark::State& state) {
  const QImage source = AsQImage(RenderedScreen(1));
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  for (auto _ : state) {
    QImage scaled = source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(scaled.constBits());
  }
}
BENCHMARK(QtSmoothScaleBench)
    ->Name("QtSmoothScale")
    ->Args({512, 384})
    ->Args({100, 100})
    ->Args({1024, 768})
    ->Args({2048, 1536});

// The zoomed view's enlargement alone: each pixel a square, rows copied.
void ScaleCrispBench(benchmark::State& state) {
  const Bitmap32 source = RenderedScreen(1);
  Bitmap32 target;
  const int factor = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ScaleCrisp(source, target, factor);
    benchmark::DoNotOptimize(target.Data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ScaleCrispBench)->Name("ScaleCrisp")->Arg(4)->Arg(8);

void MemcpyViewBench(benchmark::State& state) {
  std::vector<uint32_t> from(512 * 384, 0x123456), to(512 * 384);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(to.size() * sizeof(uint32_t)));
}
BENCHMARK(MemcpyViewBench)->Name("MemcpyView");

// ---- Through the window ----

// Counts the paints a control receives, to show that each event is shown.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QObject* watched) { watched->installEventFilter(this); }
  int64_t paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The redraws themselves; the window is not shown, so the repaint requests
// cost nothing here (the drags below measure showing).
void RefreshViewBench(benchmark::State& state) {
  TForm1 form;
  for (auto _ : state) {
    form.RefreshView();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(RefreshViewBench)->Name("RefreshView");

// View > All Patterns after one edit: the twelve patterns drawn again and
// shown. The edit (a bomb of another pattern moved) is set-up.
void AllPatternsRedrawBench(benchmark::State& state) {
  TForm1 form;
  form.Run(CommandId::AllPatterns);
  AllPatternsWindow* window = AllPatternsOf(form);
  uint8_t& bomb = form.Game.BombTable[BombSlot(7)];
  for (auto _ : state) {
    state.PauseTiming();
    bomb = static_cast<uint8_t>(bomb ^ 0x01);
    state.ResumeTiming();
    window->Redraw();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(AllPatternsRedrawBench)->Name("AllPatternsRedraw");

// The same redraw with the view zoomed in: the picture is built as at 2 x,
// then enlarged crisp instead of smoothed.
void ZoomedRefreshViewBench(benchmark::State& state) {
  TForm1 form;
  while (form.Editor.Zoom.zoom < state.range(0)) form.Run(CommandId::ZoomIn);
  for (auto _ : state) {
    form.RefreshView();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ZoomedRefreshViewBench)->Name("ZoomedRefreshView")->Arg(4)->Arg(8);

void GraphicsRefreshBench(benchmark::State& state) {
  TForm1 form;
  form.EnterEditMode();
  for (auto _ : state) {
    form.GraphicsRefresh();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(GraphicsRefreshBench)->Name("GraphicsRefresh");

void Send(QWidget* control, QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held) {
  const QPointF local(x, y);
  QMouseEvent event(type, local, control->mapToGlobal(local), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(control, &event);
}
void Move(QWidget* control, int x, int y, Qt::MouseButtons held = Qt::LeftButton) {
  Send(control, QEvent::MouseMove, x, y, Qt::NoButton, held);
}

// A shown window, settled, so that each event's repaint really paints.
std::unique_ptr<TForm1> ShownForm() {
  auto form = std::make_unique<TForm1>();
  form->show();
  QCoreApplication::processEvents();
  return form;
}

constexpr int DragEvents = 1000;

// x sweeping back and forth between two ends, one pixel per event.
int Sweep(int64_t event, int from, int to) {
  const int span = to - from;
  const int step = static_cast<int>(event % (2 * span));
  return step < span ? from + step : to - (step - span);
}

// The middle of a bomb's catch zone, in view pixels.
QPoint BombPoint(uint8_t bomb) {
  return {static_cast<int>(2 * 24 * ((bomb >> 4) + 0.3)), static_cast<int>(2 * 22 * ((bomb & 15) + 0.3))};
}

void BombDragBench(benchmark::State& state) {
  auto form = ShownForm();
  const int pattern = 1;
  const uint8_t bomb = form->Game.BombTable[BombSlot(pattern)];
  const int x = BombPoint(bomb).x(), y = BombPoint(bomb).y();
  Send(form->FastIMG1, QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
  PaintCounter counter(form->FastIMG1);
  int64_t event = 0;
  for (auto _ : state) {
    Move(form->FastIMG1, Sweep(event++, 20, 420), y);
    QCoreApplication::processEvents();
  }
  Send(form->FastIMG1, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
  if (form->Game.BombTable[BombSlot(pattern)] == bomb) state.SkipWithError("the bomb never moved");
  state.counters["paints_per_event"] = static_cast<double>(counter.paints) / static_cast<double>(event);
}
BENCHMARK(BombDragBench)->Name("BombDrag")->Iterations(DragEvents);

// A bomb drag of pattern 1 to another column: press and one move, the step
// left open. Returns where the release goes.
QPoint StartBombDrag(TForm1& form) {
  const QPoint from = BombPoint(form.Game.BombTable[BombSlot(1)]);
  const QPoint to(from.x() < 220 ? 420 : 20, from.y());
  Send(form.FastIMG1, QEvent::MouseButtonPress, from.x(), from.y(), Qt::LeftButton, Qt::LeftButton);
  Move(form.FastIMG1, to.x(), to.y());
  return to;
}

// What the release adds to a bomb drag in a shown window: the step closed
// (the diff of the state) and the Edit menu and modified marker updated.
// The press, the move and the undo that puts the bomb back are set-up.
void BombDragStepBench(benchmark::State& state) {
  auto form = ShownForm();
  const uint8_t bomb = form->Game.BombTable[BombSlot(1)];
  for (auto _ : state) {
    state.PauseTiming();
    form->Undo1Click();
    const QPoint to = StartBombDrag(*form);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    Send(form->FastIMG1, QEvent::MouseButtonRelease, to.x(), to.y(), Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
  }
  if (form->Doc.UndoCount() != 1 || form->Game.BombTable[BombSlot(1)] == bomb)
    state.SkipWithError("the release did not record the bomb's move");
  state.SetLabel(form->Doc.UndoLabel());
}
BENCHMARK(BombDragStepBench)->Name("BombDragStep");

// Undo of a bomb drag: the bytes put back and the main view with its overlay
// redrawn. Not shown, like RefreshView, its yardstick; the redo is set-up.
void UndoBombDragBench(benchmark::State& state) {
  TForm1 form;
  const QPoint to = StartBombDrag(form);
  Send(form.FastIMG1, QEvent::MouseButtonRelease, to.x(), to.y(), Qt::LeftButton, Qt::NoButton);
  const uint8_t moved = form.Game.BombTable[BombSlot(1)];
  if (!form.Doc.CanUndo()) state.SkipWithError("the drag recorded no step");
  bool undone = true;
  for (auto _ : state) {
    form.Undo1Click();
    benchmark::ClobberMemory();
    state.PauseTiming();
    undone &= form.Game.BombTable[BombSlot(1)] != moved;
    form.Redo1Click();
    state.ResumeTiming();
  }
  if (!undone || form.Game.BombTable[BombSlot(1)] != moved) state.SkipWithError("the undo did not put the bomb back");
}
BENCHMARK(UndoBombDragBench)->Name("UndoBombDrag");

void SpawnDragBench(benchmark::State& state) {
  auto form = ShownForm();
  const int pattern = 1;
  form->Button5Click();  // spawn display on
  const int address = SpawnListAddresses[pattern];
  const int x = 2 * (Peek(form->Game.WorkImage, address) + 2), y = 2 * (Peek(form->Game.WorkImage, address + 1) + 2);
  Move(form->FastIMG1, x, y, Qt::NoButton);  // the hover names the marker
  Send(form->FastIMG1, QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
  // Where markers share a spot, the last of them is the one that moves.
  const int dragged = form->Editor.Level.HoverSpawnAddress;
  const uint8_t before = Peek(form->Game.WorkImage, dragged);
  PaintCounter counter(form->FastIMG1);
  int64_t event = 0;
  for (auto _ : state) {
    Move(form->FastIMG1, Sweep(event++, 10, 380), y);
    QCoreApplication::processEvents();
  }
  Send(form->FastIMG1, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
  if (Peek(form->Game.WorkImage, dragged) == before) state.SkipWithError("the marker never moved");
  state.counters["paints_per_event"] = static_cast<double>(counter.paints) / static_cast<double>(event);
}
BENCHMARK(SpawnDragBench)->Name("SpawnDrag")->Iterations(DragEvents);

// A drag of pattern 1's 24 bombs selected together, held by bomb 1 and
// swept up and down a whole row per event, two rows each way: every event
// moves all 24 by their own rules (all or nothing), then the view is
// redrawn and repainted with the 24 frames.
void GroupDragBench(benchmark::State& state) {
  auto form = ShownForm();
  const int pattern = 1;
  fuzelon::LevelEditor& level = form->Editor.Level;
  for (int n = 1; n <= BombsPerPattern; ++n) level.Group.Add({fuzelon::ItemKind::Bomb, n});
  level.Selected = {fuzelon::ItemKind::Bomb, 1};
  form->Show(fuzelon::actions::ShowAll(form->Editor));
  const fuzelon::BombTableBytes before = form->Game.BombTable;
  const QPoint grip = BombPoint(form->Game.BombTable[BombSlot(pattern)]);
  Send(form->FastIMG1, QEvent::MouseButtonPress, grip.x(), grip.y(), Qt::LeftButton, Qt::LeftButton);
  if (!level.GroupDrag) state.SkipWithError("the press did not take the group");
  PaintCounter counter(form->FastIMG1);
  int64_t event = 0;
  bool moved = false;
  for (auto _ : state) {
    Move(form->FastIMG1, grip.x(), grip.y() + 2 * 22 * Sweep(event++, -2, 2));
    QCoreApplication::processEvents();
    moved |= form->Game.BombTable != before;
  }
  Send(form->FastIMG1, QEvent::MouseButtonRelease, grip.x(), grip.y(), Qt::LeftButton, Qt::NoButton);
  if (!moved) state.SkipWithError("the bombs never moved");
  state.counters["paints_per_event"] = static_cast<double>(counter.paints) / static_cast<double>(event);
}
BENCHMARK(GroupDragBench)->Name("GroupDrag")->Iterations(DragEvents);

// A drag across FastIMG14 in the graphics edit mode: a cell is toggled every
// four events, and every event rebuilds the thumbnails and the main view.
void PixelDragBench(benchmark::State& state) {
  auto form = ShownForm();
  Send(form->FastIMG1, QEvent::MouseButtonPress, 500, 100, Qt::LeftButton, Qt::LeftButton);  // side panel strip
  Send(form->FastIMG1, QEvent::MouseButtonRelease, 500, 100, Qt::LeftButton, Qt::NoButton);
  QCoreApplication::processEvents();
  if (!form->Editor.Graphics.EditMode) state.SkipWithError("the graphics edit mode did not open");
  TFastIMG* editor = form->EditorControl(fuzelon::PixelEditorId::FastIMG14);
  Send(editor, QEvent::MouseButtonPress, 2, 50, Qt::LeftButton, Qt::LeftButton);
  QCoreApplication::processEvents();
  PaintCounter counter(form->FastIMG1);
  int64_t event = 0;
  for (auto _ : state) {
    Move(editor, Sweep(event++, 2, 190), 50);
    QCoreApplication::processEvents();
  }
  Send(editor, QEvent::MouseButtonRelease, 2, 50, Qt::LeftButton, Qt::NoButton);
  state.counters["paints_per_event"] = static_cast<double>(counter.paints) / static_cast<double>(event);
}
BENCHMARK(PixelDragBench)->Name("PixelDrag")->Iterations(DragEvents);

// A line dragged on FastIMG14: every move puts the graphic back as it was
// at the press and draws the line again to the pointer, then the redraws.
void LineDragBench(benchmark::State& state) {
  auto form = ShownForm();
  Send(form->FastIMG1, QEvent::MouseButtonPress, 500, 100, Qt::LeftButton, Qt::LeftButton);  // side panel strip
  Send(form->FastIMG1, QEvent::MouseButtonRelease, 500, 100, Qt::LeftButton, Qt::NoButton);
  QCoreApplication::processEvents();
  if (!form->Editor.Graphics.EditMode) state.SkipWithError("the graphics edit mode did not open");
  form->Action(fuzelon::CommandId::LineTool)->trigger();
  TFastIMG* editor = form->EditorControl(fuzelon::PixelEditorId::FastIMG14);
  Send(editor, QEvent::MouseButtonPress, 2, 2, Qt::LeftButton, Qt::LeftButton);
  QCoreApplication::processEvents();
  int64_t event = 0;
  for (auto _ : state) {
    Move(editor, Sweep(event++, 2, 190), 120);
    QCoreApplication::processEvents();
  }
  Send(editor, QEvent::MouseButtonRelease, 2, 120, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(LineDragBench)->Name("LineDrag")->Iterations(DragEvents);

// ---- The targets, as ratios within this run ----

// Prints the usual table, then each target worked out from the medians of
// this run (CPU time for the ratios; wall time per event for the drags).
class TargetReporter : public benchmark::ConsoleReporter {
 public:
  TargetReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      std::string key = run.run_name.function_name;
      if (!run.run_name.args.empty()) key += "/" + run.run_name.args;
      const double toNs = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      const Times times{run.GetAdjustedCPUTime() * toNs, run.GetAdjustedRealTime() * toNs};
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians_[key] = times;
      } else {
        samples_[key].push_back(times);
      }
    }
  }

  void Finalize() override {
    std::ostream& out = GetOutputStream();
    out << "\nTargets (medians of this run):\n";
    Ratio(out, "BilinearCopy 512x384 / Qt smooth 512x384", "BilinearCopy/512/384", "QtSmoothScale/512/384", 0.25);
    Ratio(out, "BilinearCopy 100x100 / Qt smooth 100x100", "BilinearCopy/100/100", "QtSmoothScale/100/100", 0.5);
    Ratio(out, "RefreshView / Qt smooth 512x384", "RefreshView", "QtSmoothScale/512/384", 0.5);
    Ratio(out, "GraphicsRefresh / Qt smooth 512x384", "GraphicsRefresh", "QtSmoothScale/512/384", 1.5);
    Ratio(out, "RefreshView at 4 x / Qt smooth 1024x768", "ZoomedRefreshView/4", "QtSmoothScale/1024/768", 0.5);
    Ratio(out, "RefreshView at 8 x / Qt smooth 2048x1536", "ZoomedRefreshView/8", "QtSmoothScale/2048/1536", 0.5);
    Ratio(out, "ScaleCrisp 8 x / Qt smooth 2048x1536", "ScaleCrisp/8", "QtSmoothScale/2048/1536", 0);
    Ratio(out, "BilinearCopy 512x384 / memcpy of the view", "BilinearCopy/512/384", "MemcpyView", 0);
    Ratio(out, "ConvertPicture / Qt smooth 512x384", "ConvertPicture", "QtSmoothScale/512/384", 25);
    Ratio(out, "Dialog brightness, detailed / Qt smooth", "DialogOption/detailed:1/dithering:0", "QtSmoothScale/512/384", 50);
    Ratio(out, "Dialog brightness, smooth / Qt smooth", "DialogOption/detailed:0/dithering:0", "QtSmoothScale/512/384", 50);
    Ratio(out, "Dialog dithering, detailed / Qt smooth", "DialogOption/detailed:1/dithering:1", "QtSmoothScale/512/384", 50);
    Ratio(out, "Dialog crop drag, detailed / Qt smooth", "DialogCrop/detailed:1", "QtSmoothScale/512/384", 50);
    Ratio(out, "Dialog crop drag, smooth / Qt smooth", "DialogCrop/detailed:0", "QtSmoothScale/512/384", 50);
    Ratio(out, "OpenPicture 24 MP JPEG / Qt's decode of it", "OpenPicture", "QtDecode", 0.4);
    Ratio(out, "BombDragStep / Qt smooth 512x384", "BombDragStep", "QtSmoothScale/512/384", 0.25);
    Ratio(out, "UndoBombDrag / RefreshView", "UndoBombDrag", "RefreshView", 1.5);
    Ratio(out, "AllPatternsRedraw / RefreshView", "AllPatternsRedraw", "RefreshView", 12);
    // The geometry alone; a paint tool's fill adds its own pixel writes.
    Ratio(out, "FloodFillScreen, runs painted / RefreshView", "FloodFillScreen/points:0", "RefreshView", 1);
    Ratio(out, "FloodFillScreen, points listed / RefreshView", "FloodFillScreen/points:1", "RefreshView", 0);
    PerEvent(out, "BombDrag", 0.5);
    PerEvent(out, "SpawnDrag", 0.5);
    PerEvent(out, "GroupDrag", 0.5);
    PerEvent(out, "PixelDrag", 1.0);
    PerEvent(out, "LineDrag", 1.0);
    Ratio(out, "PaintStrokeEnd / RefreshView", "PaintStrokeEnd", "RefreshView", 2);
    Ratio(out, "PaintFill (whole screen) / RefreshView", "PaintFill", "RefreshView", 1);
    PerEvent(out, "PaintDrag", 0.5);
  }

 private:
  struct Times {
    double cpu = 0, real = 0;
  };

  std::optional<Times> Median(const std::string& key) const {
    if (auto m = medians_.find(key); m != medians_.end()) return m->second;
    auto s = samples_.find(key);
    if (s == samples_.end() || s->second.empty()) return std::nullopt;
    std::vector<Times> sorted = s->second;
    std::sort(sorted.begin(), sorted.end(), [](const Times& a, const Times& b) { return a.cpu < b.cpu; });
    return sorted[sorted.size() / 2];
  }

  // A limit of 0 is a figure to read, not a target.
  void Ratio(std::ostream& out, const char* what, const std::string& measured, const std::string& reference,
             double limit) const {
    const auto m = Median(measured), r = Median(reference);
    if (!m || !r) return;
    char line[200];
    const double ratio = m->cpu / r->cpu;
    if (limit > 0)
      std::snprintf(line, sizeof line, "  %-44s %6.2f  (at most %.2f: %s)\n", what, ratio, limit,
                    ratio <= limit ? "met" : "MISSED");
    else
      std::snprintf(line, sizeof line, "  %-44s %6.2f\n", what, ratio);
    out << line;
  }

  void PerEvent(std::ostream& out, const std::string& drag, double limitMs) const {
    const auto m = Median(drag);
    if (!m) return;
    char line[200];
    std::snprintf(line, sizeof line, "  %-44s %6.3f ms wall, %.3f ms CPU  (at most %.1f ms: %s)\n",
                  (drag + " per move event").c_str(), m->real / 1e6, m->cpu / 1e6, limitMs,
                  m->real / 1e6 <= limitMs ? "met" : "MISSED");
    out << line;
  }

  std::map<std::string, Times> medians_;
  std::map<std::string, std::vector<Times>> samples_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform says so for every window it shows.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    if (!text.contains("propagateSizeHints")) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TargetReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
