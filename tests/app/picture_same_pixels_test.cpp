// SPDX-License-Identifier: GPL-3.0-or-later
// One framing for every conversion: a large photo accepted in the real
// Import Picture dialog with its defaults gives the same screen as the
// scripted dialogs of the window tests and as fuzelon-tool's import.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/dialogs.h"
#include "app/form1.h"
#include "app/picture_dialog.h"
#include "app/picture_file.h"
#include "display/background_store.h"
#include "image/file_io.h"
#include "resources/builtin_image.h"
#include "scripted_dialogs.h"

using namespace fuzelon;

namespace {

constexpr int Screen = 1;

// 3,000 x 2,000: smooth gradients, fine stripes and circles, and noise, as
// a photo has. Over ConversionPixels, so it is reduced before framing.
QImage LargePhoto() {
  const int w = 3000, h = 2000;
  QImage image(w, h, QImage::Format_RGB32);
  uint32_t seed = 12345;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int noise = static_cast<int>(seed >> 27) - 16;
      const double ring = std::hypot(x - 1900.0, y - 800.0);
      const int stripes = (x / 3 + y / 5) % 2 ? 30 : -30;
      const int r = 255 * x / w + noise + (x > 1500 && y > 1200 ? stripes : 0);
      const int g = 255 * y / h + noise + (static_cast<int>(ring) % 40 < 20 ? 25 : -25);
      const int b = 128 + static_cast<int>(100 * std::sin(x / 170.0) * std::cos(y / 130.0)) + noise;
      row[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
    }
  }
  return image;
}

class PictureSamePixelsTest : public ::testing::Test {
 protected:
  // The built tool beside this test program, or "".
  static QString Tool() {
    return QStandardPaths::findExecutable("fuzelon-tool", {QCoreApplication::applicationDirPath()});
  }
  // One run of it in the test's folder, which must succeed.
  static void RunTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(folder_->path());
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  }
  // The picture file and the dialog's result, made once for both tests.
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    ASSERT_TRUE(folder_->isValid());
    path_ = new std::string(folder_->filePath("photo.bmp").toStdString());
    ASSERT_TRUE(LargePhoto().save(QString::fromStdString(*path_), "BMP"));
    picture_ = new SourcePicture;
    ASSERT_TRUE(ReadPictureFile(*path_, *picture_).Ok());
    // Decoded at the size the conversion needs, framed on the file's size.
    ASSERT_EQ(picture_->image.size(), DecodedSize(3000, 2000));
    ASSERT_LT(picture_->image.width(), 3000);
    ASSERT_EQ(picture_->width, 3000);
    ASSERT_EQ(picture_->height, 2000);
    game_ = new GameImage;
    StartUp(*game_, BuiltInImage());

    // The window's own dialogs: the real dialog, run modal, OK pressed on
    // its defaults as soon as it shows.
    bool pressed = false;
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<PictureDialog*>(w); dialog && dialog->isVisible()) {
          pressed = dialog->OkButton->isEnabled();
          if (pressed) dialog->OkButton->click();
          if (dialog->isVisible()) dialog->reject();
        }
    });
    SystemDialogs dialogs(nullptr);
    const std::optional<ScreenMemory> accepted = dialogs.ConvertPicture("Import Picture", *picture_, *game_, Screen);
    ASSERT_TRUE(pressed);
    ASSERT_TRUE(accepted);
    dialogScreen_ = new ScreenMemory(*accepted);
  }
  static void TearDownTestSuite() {
    delete dialogScreen_;
    delete game_;
    delete picture_;
    delete path_;
    delete folder_;
  }
  void SetUp() override { ASSERT_TRUE(dialogScreen_) << "the dialog gave no result"; }

  static QTemporaryDir* folder_;
  static std::string* path_;
  static SourcePicture* picture_;
  static GameImage* game_;
  static ScreenMemory* dialogScreen_;
};

QTemporaryDir* PictureSamePixelsTest::folder_ = nullptr;
std::string* PictureSamePixelsTest::path_ = nullptr;
SourcePicture* PictureSamePixelsTest::picture_ = nullptr;
GameImage* PictureSamePixelsTest::game_ = nullptr;
ScreenMemory* PictureSamePixelsTest::dialogScreen_ = nullptr;

TEST_F(PictureSamePixelsTest, TheDialogTheScriptAndTheToolsFunctionAgree) {
  // What fuzelon-tool's import-screen converts, by its defaults.
  const Conversion tool = ConvertSource(*picture_, {}, *game_, Screen, true);
  ASSERT_TRUE(tool.fit.KeepsOtherScreens());
  EXPECT_TRUE(tool.screen == *dialogScreen_);

  ScriptedDialogs scripted;
  scripted.pictures = {ScriptedDialogs::PictureAnswer{}};
  const std::optional<ScreenMemory> script = scripted.ConvertPicture("Import Picture", *picture_, *game_, Screen);
  ASSERT_TRUE(script);
  EXPECT_TRUE(*script == *dialogScreen_);

  // Framing the dialog's reduced copy again gives the same pixels as
  // framing the whole picture: the reduction is done once, whoever asks.
  const SourcePicture reduced = ConversionPicture(*picture_);
  EXPECT_LE(static_cast<long long>(reduced.image.width()) * reduced.image.height(), ConversionPixels);
  EXPECT_EQ(ConversionPicture(reduced).image.constBits(), reduced.image.constBits());
  auto whole = std::make_unique<PicturePixels>(), again = std::make_unique<PicturePixels>();
  FrameForConversion(*picture_, {}, *whole);
  FrameForConversion(reduced, {}, *again);
  EXPECT_TRUE(*whole == *again);
}

// The built tool, beside this test program: import-screen with its
// defaults, then export-screen, gives the dialog's columns 0..25.
TEST_F(PictureSamePixelsTest, TheBuiltToolImportsTheDialogsScreen) {
  const QString tool = Tool();
  if (tool.isEmpty()) GTEST_SKIP() << "fuzelon-tool is not built beside the tests";
  auto run = [&](const QStringList& arguments) { RunTool(tool, arguments); };
  run({"builtin", "-o", "game.sna"});
  run({"import-screen", "game.sna", QString::number(Screen), QString::fromStdString(*path_), "-o", "out.sna"});
  run({"export-screen", "out.sna", QString::number(Screen), "out.scr"});
  const ReadResult exported = ReadWholeFile(folder_->filePath("out.scr").toStdString());
  ASSERT_TRUE(exported.ok) << exported.error;
  ASSERT_EQ(exported.bytes.size(), static_cast<size_t>(ScreenSize));
  EXPECT_TRUE(PackScreen(std::span<const uint8_t, ScreenSize>(exported.bytes.data(), ScreenSize)) ==
              PackScreen(*dialogScreen_));
}

// The options set in the real dialog and the same options given to the
// built tool give the same screen: convert-picture against the dialog with
// all its detail, import-screen against the dialog keeping the other screens.
TEST_F(PictureSamePixelsTest, TheToolsOptionsGiveWhatTheDialogShows) {
  const QString tool = Tool();
  if (tool.isEmpty()) GTEST_SKIP() << "fuzelon-tool is not built beside the tests";
  auto run = [&](const QStringList& arguments) { RunTool(tool, arguments); };
  auto columns = [](std::span<const uint8_t, ScreenSize> screen) {
    return PackScreen(screen);  // columns 0..25, what the game keeps
  };
  auto scr = [&](const QString& name) {
    const ReadResult r = ReadWholeFile(folder_->filePath(name).toStdString());
    EXPECT_EQ(r.bytes.size(), static_cast<size_t>(ScreenSize)) << name.toStdString();
    ScreenMemory screen{};
    std::copy_n(r.bytes.begin(), std::min(r.bytes.size(), screen.size()), screen.begin());
    return screen;
  };
  struct Case {
    const char* what;
    std::function<void(PictureDialog&)> set;
    QStringList arguments;
  } cases[] = {
      {"adjusted", [](PictureDialog& d) {
         d.BrightnessSlider->setValue(30), d.ContrastSlider->setValue(-20), d.SaturationSlider->setValue(55);
       }, {"--brightness", "30", "--contrast", "-20", "--saturation", "55"}},
      {"normal cells, ordered", [](PictureDialog& d) {
         d.CellsBox->setCurrentIndex(d.CellsBox->findText("Normal only"));
         d.OrderedButton->click();
         d.StrengthSlider->setValue(40);
       }, {"--cells", "normal", "--dither", "ordered", "--strength", "0.4"}},
      {"bright cells, no dithering, stretched", [](PictureDialog& d) {
         d.CellsBox->setCurrentIndex(d.CellsBox->findText("Bright only"));
         d.NoDitherButton->click();
         d.StretchButton->click();
       }, {"--cells", "bright", "--dither", "none", "--fit", "stretch"}},
      {"the crop at the left end", [](PictureDialog& d) {
         const int middle = PictureDialog::SourceViewSize / 2;
         emit d.SourceView->MouseDown(Qt::LeftButton, middle, middle);
         emit d.SourceView->MouseMove(0, middle);
         emit d.SourceView->MouseUp(Qt::LeftButton, 0, middle);
       }, {"--crop", "0,0.5"}},
      {"a step between rungs", [](PictureDialog& d) { d.DetailSlider->setValue(150); }, {"--detail", "150"}},
      {"the coarsest step, ordered", [](PictureDialog& d) {
         d.DetailSlider->setValue(1);
         d.OrderedButton->click();
       }, {"--detail", "1", "--dither", "ordered"}},
  };
  run({"builtin", "-o", "options.sna", "--force"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureDialog dialog(*picture_, *game_, Screen);
    c.set(dialog);
    dialog.KeepOthersBox->setChecked(false);
    const ScreenMemory all = dialog.Result().screen;
    dialog.KeepOthersBox->setChecked(true);
    const ScreenMemory kept = dialog.Result().screen;
    ASSERT_TRUE(dialog.Result().fit.KeepsOtherScreens());

    run(QStringList{"convert-picture", QString::fromStdString(*path_), "-o", "options.scr", "--force"} + c.arguments);
    EXPECT_TRUE(columns(scr("options.scr")) == columns(all));
    run(QStringList{"import-screen", "options.sna", QString::number(Screen), QString::fromStdString(*path_), "-o",
                    "options-out.sna", "--force"} +
        c.arguments);
    run({"export-screen", "options-out.sna", QString::number(Screen), "options-out.scr", "--force"});
    EXPECT_TRUE(columns(scr("options-out.scr")) == columns(kept));
  }
}

// Every step of the Detail slider, with the other screens kept and without,
// gives the bytes the tool's import converts for --detail of that step; the
// dialog keeps its stages from one step to the next, the tool starts afresh.
TEST_F(PictureSamePixelsTest, EveryDetailStepGivesTheToolsBytes) {
  PictureDialog dialog(*picture_, *game_, Screen);
  ASSERT_EQ(dialog.DetailSlider->minimum(), 1);
  ASSERT_EQ(dialog.DetailSlider->maximum(), DetailSteps);
  for (bool keep : {false, true}) {
    dialog.KeepOthersBox->setChecked(keep);
    int lowered = 0;
    for (int step = DetailSteps; step >= 1; --step) {
      dialog.DetailSlider->setValue(step);
      ConversionOptions options;
      options.detail = DetailOfStep(step);
      const Conversion tool = ConvertSource(*picture_, options, *game_, Screen, keep);
      ASSERT_TRUE(PackScreen(dialog.Result().screen) == PackScreen(tool.screen)) << "step " << step << ", keep " << keep;
      ASSERT_EQ(dialog.Result().used.detail, tool.used.detail) << "step " << step;
      EXPECT_EQ(dialog.DetailLabel->text().toStdString(),
                std::to_string(StepOfDetail(tool.used.detail)) + " of " + std::to_string(DetailSteps));
      if (!keep) {
        EXPECT_EQ(tool.used.detail, options.detail);  // the step as given
      } else {
        EXPECT_TRUE(tool.fit.KeepsOtherScreens()) << "step " << step;
        lowered += tool.used.detail != options.detail;
      }
    }
    if (keep) {
      EXPECT_GT(lowered, 0);  // the top steps do not fit screen 1's room
    }
  }
}

}  // namespace

namespace {

// Scripted files and the real Import Picture dialog, whose OK is pressed on
// its defaults as soon as it shows.
struct RealPictureDialog : ScriptedDialogs {
  std::optional<ScreenMemory> ConvertPicture(const QString& title, const SourcePicture& picture, const GameImage& game,
                                             int screen) override {
    shown.push_back({"picture", title, {}});
    QTimer::singleShot(0, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<PictureDialog*>(w); dialog && dialog->isVisible()) dialog->OkButton->click();
    });
    SystemDialogs real(nullptr);
    return real.ConvertPicture(title, picture, game, screen);
  }
};

// The large photo imported through the window's thumbnail and dialog with
// the defaults, then saved, is byte for byte the snapshot fuzelon-tool's
// import-screen writes with its defaults.
TEST_F(PictureSamePixelsTest, TheWindowAndTheToolSaveTheSameSnapshot) {
  const QString tool = QStandardPaths::findExecutable("fuzelon-tool", {QCoreApplication::applicationDirPath()});
  if (tool.isEmpty()) GTEST_SKIP() << "fuzelon-tool is not built beside the tests";
  auto dialogs = std::make_unique<RealPictureDialog>();
  RealPictureDialog& script = *dialogs;
  TForm1 form(std::move(dialogs));
  script.files = {QString::fromStdString(*path_), folder_->filePath("window.sna")};
  form.ThumbnailClick(Screen);
  ASSERT_EQ(form.Doc.UndoLabel(), "Import Screen 1") << script.Messages().join("|").toStdString();
  form.SaveSnapshotAs1Click();
  ASSERT_TRUE(script.Messages().isEmpty()) << script.Messages().join("|").toStdString();

  QProcess process;
  process.setWorkingDirectory(folder_->path());
  process.start(tool, {"builtin", "-o", "base.sna"});
  ASSERT_TRUE(process.waitForFinished(60000));
  process.start(tool, {"import-screen", "base.sna", QString::number(Screen), QString::fromStdString(*path_), "-o",
                       "tool.sna"});
  ASSERT_TRUE(process.waitForFinished(60000));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const ReadResult window = ReadWholeFile(folder_->filePath("window.sna").toStdString());
  const ReadResult fromTool = ReadWholeFile(folder_->filePath("tool.sna").toStdString());
  ASSERT_TRUE(window.ok && fromTool.ok);
  EXPECT_EQ(window.bytes.size(), static_cast<size_t>(SnapshotSize));
  EXPECT_TRUE(window.bytes == fromTool.bytes);
}

}  // namespace
