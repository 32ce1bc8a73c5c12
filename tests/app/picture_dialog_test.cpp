// SPDX-License-Identifier: GPL-3.0-or-later
// The Import Picture dialog: its defaults, the result it draws, the options
// that redraw it, the room rule that holds OK back, and the crop drag.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTemporaryDir>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <functional>
#include <random>

#include "app/picture_dialog.h"
#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "resources/builtin_image.h"
#include "tests/model/picture_samples.h"

using namespace fuzelon;

namespace {

SourcePicture PictureOf(const QImage& image) {
  SourcePicture picture;
  picture.image = image.convertToFormat(QImage::Format_RGB32);
  picture.width = image.width();
  picture.height = image.height();
  return picture;
}

// Smooth colours with texture: too detailed for screen 4 at all its detail.
SourcePicture Photo(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(255 * x / w, 255 * y / h, (x * y / 7) % 256));
  return PictureOf(image);
}

// Red on the left half, blue on the right.
SourcePicture Halves(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixel(x, y, x < w / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
  return PictureOf(image);
}

// The screen at twice its size, as the editor shows it.
Bitmap32 Shown(std::span<const uint8_t, ScreenSize> screen) {
  Bitmap32 dib(ScreenWidth, ScreenHeight), view(2 * ScreenWidth, 2 * ScreenHeight);
  RenderScreenMemory(screen, dib);
  BilinearCopy(dib, view);
  return view;
}

class PictureDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { StartUp(game_, BuiltInImage()); }
  GameImage game_;
};

TEST_F(PictureDialogTest, StartsOnTheDefaultsWithEveryControlNamed) {
  PictureDialog dialog(Photo(320, 240), game_, 2);
  EXPECT_EQ(dialog.windowTitle(), "Import Picture");
  EXPECT_TRUE(dialog.FillButton->isChecked());
  EXPECT_EQ(dialog.DiffusionButton->isChecked(), !dialog.Result().SwitchedToOrdered());  // the dithering used
  EXPECT_TRUE(dialog.KeepOthersBox->isChecked());
  EXPECT_EQ(dialog.KeepOthersBox->text(), "Keep the other screens");
  for (QSlider* s : {dialog.BrightnessSlider, dialog.ContrastSlider, dialog.SaturationSlider})
    EXPECT_EQ(s->value(), (s->minimum() + s->maximum()) / 2) << s->objectName().toStdString();

  const ConversionOptions options = dialog.Options(), defaults;
  EXPECT_EQ(options.framing, defaults.framing);
  EXPECT_EQ(options.cropX, defaults.cropX);
  EXPECT_EQ(options.cropY, defaults.cropY);
  EXPECT_EQ(options.brightness, defaults.brightness);
  EXPECT_EQ(options.contrast, defaults.contrast);
  EXPECT_EQ(options.saturation, defaults.saturation);
  EXPECT_EQ(options.dithering, defaults.dithering);
  EXPECT_EQ(options.strength, defaults.strength);
  EXPECT_EQ(options.cells, defaults.cells);
  EXPECT_EQ(options.detail, defaults.detail);
  EXPECT_EQ(dialog.DetailSlider->value(), DetailSteps);  // all the detail, lowered to fit
  EXPECT_TRUE(dialog.KeepOthers());

  const Conversion& result = dialog.Result();
  EXPECT_TRUE(result.fit.KeepsOtherScreens());
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  EXPECT_EQ(dialog.FitLabel->text().toStdString(), result.fit.Text(true));

  for (QWidget* w : std::initializer_list<QWidget*>{
           dialog.SourceView, dialog.ResultView, dialog.FillButton, dialog.FitButton, dialog.StretchButton,
           dialog.BrightnessSlider, dialog.ContrastSlider, dialog.SaturationSlider, dialog.NoDitherButton,
           dialog.OrderedButton, dialog.DiffusionButton, dialog.StrengthSlider, dialog.CellsBox, dialog.KeepOthersBox,
           dialog.FitLabel, dialog.NoteLabel, dialog.DetailSlider, dialog.DetailLabel})
    EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
}

// Columns 0..25 are the conversion's, the side panel the target screen's,
// both as the editor's renderer draws them at twice their size.
TEST_F(PictureDialogTest, DrawsTheResultWithTheTargetsSidePanel) {
  for (int screen : {1, 3, 5}) {
    SCOPED_TRACE(screen);
    PictureDialog dialog(Photo(300, 200), game_, screen);
    const Bitmap32 left = Shown(dialog.Result().screen);
    auto target = std::make_unique<ScreenScratch>();
    DecodeScreen(game_, *target, screen);
    const Bitmap32 right = Shown(target->Screen);

    const Bitmap32& view = dialog.ResultView->Bitmap;
    ASSERT_EQ(view.Width(), 2 * ScreenWidth);
    ASSERT_EQ(view.Height(), 2 * ScreenHeight);
    // Two pixels each side of the seam blend both.
    int wrong = 0;
    for (int y = 0; y < view.Height(); ++y) {
      for (int x = 0; x < 2 * 8 * PackedColumns - 2; ++x) wrong += view.Pixel(x, y) != left.Pixel(x, y);
      for (int x = 2 * 8 * PackedColumns + 2; x < view.Width(); ++x) wrong += view.Pixel(x, y) != right.Pixel(x, y);
    }
    EXPECT_EQ(wrong, 0);
  }
}

// Every option takes effect at once, in the result and in its drawing.
TEST_F(PictureDialogTest, EachOptionRedrawsTheResult) {
  struct Case {
    const char* what;
    std::function<void(PictureDialog&)> change;
    std::function<bool(const ConversionOptions&)> took;
  } cases[] = {
      {"Fit", [](PictureDialog& d) { d.FitButton->click(); },
       [](const ConversionOptions& o) { return o.framing == Framing::Fit; }},
      {"Stretch", [](PictureDialog& d) { d.StretchButton->click(); },
       [](const ConversionOptions& o) { return o.framing == Framing::Stretch; }},
      {"Brightness", [](PictureDialog& d) { d.BrightnessSlider->setValue(50); },
       [](const ConversionOptions& o) { return o.brightness == 0.5; }},
      {"Contrast", [](PictureDialog& d) { d.ContrastSlider->setValue(-40); },
       [](const ConversionOptions& o) { return o.contrast == -0.4; }},
      {"Saturation", [](PictureDialog& d) { d.SaturationSlider->setValue(-100); },
       [](const ConversionOptions& o) { return o.saturation == -1; }},
      {"No dithering", [](PictureDialog& d) { d.NoDitherButton->click(); },
       [](const ConversionOptions& o) { return o.dithering == Dithering::None; }},
      {"Ordered", [](PictureDialog& d) { d.OrderedButton->click(); },
       [](const ConversionOptions& o) { return o.dithering == Dithering::Ordered; }},
      {"Strength", [](PictureDialog& d) { d.StrengthSlider->setValue(30); },
       [](const ConversionOptions& o) { return o.strength == 0.3; }},
      {"Bright only", [](PictureDialog& d) { d.CellsBox->setCurrentIndex(d.CellsBox->findText("Bright only")); },
       [](const ConversionOptions& o) { return o.cells == CellBrightness::Bright; }},
      {"Normal only", [](PictureDialog& d) { d.CellsBox->setCurrentIndex(d.CellsBox->findText("Normal only")); },
       [](const ConversionOptions& o) { return o.cells == CellBrightness::Normal; }},
  };
  const SourcePicture photo = Photo(400, 240);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureDialog dialog(photo, game_, 1);
    dialog.KeepOthersBox->setChecked(false);  // all the detail, so every option shows
    const ScreenMemory before = dialog.Result().screen;
    const std::vector<uint32_t> drawn(dialog.ResultView->Bitmap.Data(),
                                      dialog.ResultView->Bitmap.Data() + 4 * ScreenWidth * ScreenHeight);
    c.change(dialog);
    EXPECT_TRUE(c.took(dialog.Options()));
    EXPECT_TRUE(c.took(dialog.Result().used));
    EXPECT_NE(dialog.Result().screen, before);
    EXPECT_FALSE(std::equal(drawn.begin(), drawn.end(), dialog.ResultView->Bitmap.Data()));
  }
  // Strength means nothing without dithering.
  PictureDialog dialog(photo, game_, 1);
  dialog.NoDitherButton->click();
  dialog.Result();
  EXPECT_FALSE(dialog.StrengthSlider->isEnabled());
}

// Kept to its own room the detail is lowered until it fits; with all its
// detail the photo does not fit screen 4, and OK stays disabled.
TEST_F(PictureDialogTest, OkWaitsForAResultThatFits) {
  PictureDialog dialog(Photo(400, 300), game_, 4);
  EXPECT_TRUE(dialog.Result().fit.KeepsOtherScreens());
  EXPECT_GT(dialog.Result().used.detail, 0);
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  EXPECT_EQ(dialog.FitLabel->text().toStdString(), dialog.Result().fit.Text(true));
  EXPECT_TRUE(dialog.FitLabel->text().endsWith("room of screen 4: 2,022 bytes")) << dialog.FitLabel->text().toStdString();

  dialog.KeepOthersBox->setChecked(false);
  EXPECT_FALSE(dialog.Result().fit.Fits(false));
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  EXPECT_TRUE(dialog.FitLabel->text().startsWith("Too detailed: ")) << dialog.FitLabel->text().toStdString();
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  // The coarsest step, chosen on the slider, fits as it is.
  dialog.DetailSlider->setValue(1);
  EXPECT_TRUE(dialog.Result().fit.KeepsOtherScreens());
  EXPECT_EQ(dialog.Result().used.detail, LowestDetail);
  EXPECT_EQ(dialog.DetailLabel->text(), QString("1 of %1").arg(DetailSteps));
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  dialog.DetailSlider->setValue(DetailSteps);

  dialog.KeepOthersBox->setChecked(true);
  dialog.Result();
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Lowered to keep the other screens, the detail dithers in ordered patterns
// whatever was chosen: the radio shows the dithering used, the note says
// why, and the choice itself stays (the tool's options), so the radio comes
// back to it when the detail is not lowered. Choosing Ordered is a choice.
TEST_F(PictureDialogTest, TheDitheringShownIsTheOneUsed) {
  const SourcePicture photo = Photo(400, 300);
  PictureDialog dialog(photo, game_, 4);
  auto shown = [&] {
    dialog.Result();
    for (QRadioButton* b : {dialog.NoDitherButton, dialog.OrderedButton, dialog.DiffusionButton})
      if (b->isChecked()) return b->objectName().toStdString();
    return std::string("none");
  };
  auto same = [&](Dithering chosen) {
    EXPECT_EQ(dialog.Options().dithering, chosen);
    const Conversion tool = ConvertSource(photo, dialog.Options(), game_, 4, dialog.KeepOthers());
    EXPECT_TRUE(tool.screen == dialog.Result().screen);
    EXPECT_EQ(tool.DitheringShown(), dialog.Result().DitheringShown());
  };
  ASSERT_GT(dialog.Result().used.detail, 0);
  EXPECT_EQ(shown(), "OrderedButton");
  EXPECT_FALSE(dialog.NoteLabel->isHidden());
  EXPECT_EQ(dialog.NoteLabel->text(), OrderedNote);
  same(Dithering::Diffusion);

  dialog.KeepOthersBox->setChecked(false);  // all the detail, as chosen
  EXPECT_EQ(shown(), "DiffusionButton");
  EXPECT_TRUE(dialog.NoteLabel->isHidden());
  same(Dithering::Diffusion);
  dialog.KeepOthersBox->setChecked(true);
  EXPECT_EQ(shown(), "OrderedButton");
  EXPECT_FALSE(dialog.NoteLabel->isHidden());

  // Clicked while it shows, Ordered becomes the choice; no note then.
  dialog.OrderedButton->click();
  EXPECT_EQ(shown(), "OrderedButton");
  EXPECT_TRUE(dialog.NoteLabel->isHidden());
  same(Dithering::Ordered);
  dialog.DiffusionButton->click();
  EXPECT_EQ(shown(), "OrderedButton");
  EXPECT_FALSE(dialog.NoteLabel->isHidden());
  same(Dithering::Diffusion);
  dialog.NoDitherButton->click();
  EXPECT_EQ(shown(), "NoDitherButton");
  EXPECT_TRUE(dialog.NoteLabel->isHidden());
  same(Dithering::None);

  // The arrow keys choose among the three as clicks do.
  dialog.show();
  dialog.activateWindow();
  QCoreApplication::processEvents();
  dialog.NoDitherButton->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(dialog.NoDitherButton->hasFocus());
  QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QCoreApplication::sendEvent(dialog.NoDitherButton, &right);
  EXPECT_EQ(shown(), "OrderedButton");
  same(Dithering::Ordered);
}

// The note's line is kept free while there is no note, so OK and Cancel stay
// where they are as the note comes and goes, also on a small screen.
TEST_F(PictureDialogTest, OkAndCancelStayPutAsTheNoteComesAndGoes) {
  for (const QRect screen : {QRect(0, 0, 1920, 1080), QRect(0, 0, 960, 540)}) {
    SCOPED_TRACE(screen.width());
    PictureDialog dialog(Photo(400, 300), game_, 4);
    dialog.show();
    dialog.FitScreen(screen);
    auto place = [&] {
      dialog.Result();
      QCoreApplication::processEvents();
      return std::vector<QRect>{QRect(dialog.OkButton->mapTo(&dialog, QPoint()), dialog.OkButton->size()),
                                QRect(dialog.CancelButton->mapTo(&dialog, QPoint()), dialog.CancelButton->size()),
                                dialog.rect()};
    };
    ASSERT_FALSE(dialog.Result().Note().empty());
    const std::vector<QRect> withNote = place();
    dialog.KeepOthersBox->setChecked(false);  // too detailed: no note
    ASSERT_TRUE(dialog.Result().Note().empty());
    EXPECT_EQ(place(), withNote);
    dialog.KeepOthersBox->setChecked(true);
    dialog.NoDitherButton->click();  // fits with the detail lowered: no note either
    ASSERT_TRUE(dialog.Result().Note().empty());
    ASSERT_GT(dialog.Result().used.detail, 0);
    EXPECT_EQ(place(), withNote);
    dialog.DiffusionButton->click();
    ASSERT_FALSE(dialog.Result().Note().empty());
    EXPECT_EQ(place(), withNote);
  }
}

// Filling the screen from a wide picture, the crop follows a drag across
// the source view from one end to the other; other framings have no crop.
TEST_F(PictureDialogTest, DraggingTheSourceMovesTheCrop) {
  PictureDialog dialog(Halves(400, 100), game_, 1);
  const int middle = PictureDialog::SourceViewSize / 2;
  auto drag = [&](int dx, int dy) {
    emit dialog.SourceView->MouseDown(Qt::LeftButton, middle, middle);
    emit dialog.SourceView->MouseMove(middle + dx / 2, middle + dy / 2);
    emit dialog.SourceView->MouseMove(middle + dx, middle + dy);
    emit dialog.SourceView->MouseUp(Qt::LeftButton, middle + dx, middle + dy);
  };
  auto shownColour = [&](int x) {
    auto image = std::make_unique<Snapshot>();
    std::copy(dialog.Result().screen.begin(), dialog.Result().screen.end(), At(*image, ScreenAddress));
    Bitmap32 dib(ScreenWidth, ScreenHeight);
    RenderScreen(*image, dib);
    return dib.Pixel(x, 96);
  };
  const QRect picture = dialog.PictureRect();
  EXPECT_EQ(picture.width(), PictureDialog::SourceViewSize);
  EXPECT_EQ(shownColour(20), 0xFF0000u);  // the middle: red on the left of the screen,
  EXPECT_EQ(shownColour(190), 0x0000FFu);  // blue on the right

  drag(-PictureDialog::SourceViewSize, 50);
  EXPECT_EQ(dialog.Options().cropX, 0);
  EXPECT_EQ(dialog.Options().cropY, 0.5);  // nothing to spare up and down
  EXPECT_EQ(shownColour(190), 0xFF0000u);
  drag(PictureDialog::SourceViewSize / 4, 0);  // the same move as the pointer, over the spare width
  EXPECT_NEAR(dialog.Options().cropX, 96.0 / (picture.width() - picture.height() * 208.0 / 192), 0.01);
  drag(PictureDialog::SourceViewSize, 0);
  EXPECT_EQ(dialog.Options().cropX, 1);
  EXPECT_EQ(shownColour(20), 0x0000FFu);

  dialog.FitButton->click();
  drag(-PictureDialog::SourceViewSize, 0);
  EXPECT_EQ(dialog.Options().cropX, 1);
  // A pointer moving with no button held is no drag.
  dialog.FillButton->click();
  emit dialog.SourceView->MouseMove(0, middle);
  EXPECT_EQ(dialog.Options().cropX, 1);
}

// A picture that is already a Spectrum screen comes back as that screen on
// every path with every option at its default: the tool's convert-picture
// (framing, then the conversion with all its detail), the dialog and
// import-screen (detail lowered only to keep the other screens), each
// through the file, a PNG, as the window and the tool read it.
TEST_F(PictureDialogTest, AScreenPictureComesBackExactlyOnEveryPath) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  int kept = 0;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    // A share of patterned cells small enough that most seeds fit screen 1's room.
    const ScreenMemory screen = picture_samples::EveryKindOfCell(seed, 0.02 + 0.01 * (seed % 4));
    const Bitmap32 shown = [&] {
      Bitmap32 dib(ScreenWidth, ScreenHeight);
      RenderScreenMemory(screen, dib);
      return dib;
    }();
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < PictureHeight; ++y)
      for (int x = 0; x < PictureWidth; ++x) image.setPixel(x, y, shown.Pixel(x, y));
    const QString path = folder.filePath(QString("screen%1.png").arg(seed));
    ASSERT_TRUE(image.save(path, "PNG"));
    SourcePicture picture;
    ASSERT_TRUE(ReadPictureFile(path.toStdString(), picture).Ok());

    auto same = [&](const ScreenMemory& converted) {
      const Bitmap32 back = Shown(converted);
      const Bitmap32 source = Shown(screen);
      int wrong = 0;
      for (int y = 0; y < 2 * PictureHeight; ++y)
        for (int x = 0; x < 2 * PictureWidth - 1; ++x) wrong += back.Pixel(x, y) != source.Pixel(x, y);
      return wrong;
    };
    auto pixels = std::make_unique<PicturePixels>();
    FrameForConversion(picture, {}, *pixels);
    ScreenMemory converted;
    ConvertPicture(*pixels, {}, converted);
    EXPECT_EQ(same(converted), 0) << "convert-picture";

    const Conversion tool = ConvertSource(picture, {}, game_, 1, true);
    PictureDialog dialog(picture, game_, 1);
    EXPECT_TRUE(dialog.Result().screen == tool.screen);
    if (tool.used.detail == 0) {
      ++kept;
      EXPECT_EQ(same(tool.screen), 0) << "import-screen";
      EXPECT_EQ(same(dialog.Result().screen), 0) << "the dialog";
    }
  }
  EXPECT_GE(kept, 6);  // the paths above were tried
}

// Whatever the order of the changes, the dialog shows what the tool's
// function converts afresh for the options it shows: what it keeps from
// one change to the next never shows through.
TEST_F(PictureDialogTest, ShowsOnlyWhatTheToolGivesForTheSameOptions) {
  const SourcePicture photo = Photo(900, 500);
  PictureDialog dialog(photo, game_, 2);
  std::mt19937 rng(17);
  const std::function<void(PictureDialog&)> changes[] = {
      [](PictureDialog& d) { d.FillButton->click(); },
      [](PictureDialog& d) { d.FitButton->click(); },
      [](PictureDialog& d) { d.StretchButton->click(); },
      [&](PictureDialog& d) { d.BrightnessSlider->setValue(static_cast<int>(rng() % 201) - 100); },
      [&](PictureDialog& d) { d.ContrastSlider->setValue(static_cast<int>(rng() % 201) - 100); },
      [&](PictureDialog& d) { d.SaturationSlider->setValue(static_cast<int>(rng() % 201) - 100); },
      [](PictureDialog& d) { d.BrightnessSlider->setValue(0), d.ContrastSlider->setValue(0), d.SaturationSlider->setValue(0); },
      [](PictureDialog& d) { d.NoDitherButton->click(); },
      [](PictureDialog& d) { d.OrderedButton->click(); },
      [](PictureDialog& d) { d.DiffusionButton->click(); },
      [&](PictureDialog& d) { d.StrengthSlider->setValue(static_cast<int>(rng() % 101)); },
      [&](PictureDialog& d) { d.CellsBox->setCurrentIndex(static_cast<int>(rng() % 3)); },
      [](PictureDialog& d) { d.KeepOthersBox->toggle(); },
      [&](PictureDialog& d) { d.DetailSlider->setValue(1 + static_cast<int>(rng() % DetailSteps)); },
      [&](PictureDialog& d) {
        const int middle = PictureDialog::SourceViewSize / 2, dx = static_cast<int>(rng() % 201) - 100;
        emit d.SourceView->MouseDown(Qt::LeftButton, middle, middle);
        emit d.SourceView->MouseMove(middle + dx, middle);
        emit d.SourceView->MouseUp(Qt::LeftButton, middle + dx, middle);
      },
  };
  for (int step = 0; step < 60; ++step) {
    const size_t which = rng() % std::size(changes);
    changes[which](dialog);
    // Two changes between updates at times, as a quick hand makes them.
    if (rng() % 3 == 0) changes[rng() % std::size(changes)](dialog);
    const Conversion tool = ConvertSource(photo, dialog.Options(), game_, 2, dialog.KeepOthers());
    ASSERT_TRUE(dialog.Result().screen == tool.screen) << "step " << step << ", change " << which;
    ASSERT_EQ(dialog.Result().used.detail, tool.used.detail) << "step " << step;
  }
}

}  // namespace

namespace {

// 1920 x 1080 at 200 %: the views shrink alike until OK and Cancel are on
// the screen, and the crop drag still works in the picture's own pixels.
TEST_F(PictureDialogTest, FitsASmallScreen) {
  PictureDialog dialog(Photo(640, 300), game_, 2);
  const QRect screen(0, 0, 960, 540);
  dialog.FitScreen(QRect(0, 0, 1920, 1080));
  EXPECT_EQ(dialog.SourceView->size(), QSize(PictureDialog::SourceViewSize, PictureDialog::SourceViewSize));
  EXPECT_EQ(dialog.ResultView->size(), QSize(2 * ScreenWidth, 2 * ScreenHeight));

  dialog.show();  // fits the screen it is on; then the frame is known
  dialog.FitScreen(screen);
  EXPECT_TRUE(screen.contains(dialog.frameGeometry())) << dialog.frameGeometry().width() << " x "
                                                        << dialog.frameGeometry().height();
  for (QWidget* w : std::initializer_list<QWidget*>{dialog.OkButton, dialog.CancelButton, dialog.KeepOthersBox,
                                                    dialog.FitLabel, dialog.StrengthSlider})
    EXPECT_TRUE(screen.contains(w->mapToGlobal(w->rect().center()))) << w->objectName().toStdString();
  const double scale = static_cast<double>(dialog.ResultView->width()) / (2 * ScreenWidth);
  EXPECT_LT(scale, 1.0);
  EXPECT_NEAR(static_cast<double>(dialog.SourceView->width()) / PictureDialog::SourceViewSize, scale, 0.01);
  EXPECT_EQ(dialog.SourceView->Bitmap.Width(), PictureDialog::SourceViewSize);  // drawn at full size, shown smaller

  // A drag moves the crop by the pointer's move in the picture's own pixels.
  const QRect shown = dialog.PictureRect();
  const auto at = [&](int x) { return QPointF(x * scale, 192 * scale); };
  QMouseEvent press(QEvent::MouseButtonPress, at(200), dialog.SourceView->mapToGlobal(at(200)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent move(QEvent::MouseMove, at(152), dialog.SourceView->mapToGlobal(at(152)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(dialog.SourceView, &press);
  QCoreApplication::sendEvent(dialog.SourceView, &move);
  EXPECT_NEAR(dialog.Options().cropX, 0.5 - 48 / (shown.width() - shown.height() * 208.0 / 192), 0.01);
}

}  // namespace
