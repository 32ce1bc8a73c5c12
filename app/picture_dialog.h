// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion dialog of a picture import: the picture and the screen it
// becomes side by side, the screen drawn by the editor's own renderer with
// the target's side panel and redrawn as the options change.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QTimer>
#include <memory>

#include "app/image_control.h"
#include "app/picture_file.h"
#include "display/bitmap.h"
#include "display/screen_scratch.h"
#include "image/game_image.h"
#include "picture/conversion.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

class PictureDialog : public QDialog {
  Q_OBJECT
 public:
  // The game is copied: the dialog changes nothing of the caller's.
  PictureDialog(const fuzelon::SourcePicture& picture, const fuzelon::GameImage& game, int screen,
                QWidget* parent = nullptr);
  ~PictureDialog() override;

  static constexpr int SourceViewSize = 384;

  fuzelon::ConversionOptions Options() const;
  bool KeepOthers() const;
  // The conversion of the options shown, brought up to date first.
  const fuzelon::Conversion& Result();
  // The part of the source view the picture takes.
  QRect PictureRect() const { return shownRect_; }

  void accept() override;
  // Shrinks the two views alike until the whole dialog fits the screen's
  // available area (device-independent pixels), and moves it onto it.
  void FitScreen(const QRect& available);

  TFastIMG* SourceView;
  TFastIMG* ResultView;  // the screen at twice its size
  QRadioButton *FillButton, *FitButton, *StretchButton;
  QSlider *BrightnessSlider, *ContrastSlider, *SaturationSlider;
  QRadioButton *NoDitherButton, *OrderedButton, *DiffusionButton;
  QSlider* StrengthSlider;
  QComboBox* CellsBox;
  // The most detail, a step of the ladder (1 the coarsest); with "Keep the
  // other screens" the detail is lowered from it until the picture fits,
  // and DetailLabel shows the step used.
  QSlider* DetailSlider;
  QLabel* DetailLabel;
  QCheckBox* KeepOthersBox;
  QLabel* FitLabel;
  // What the ladder changed that the options do not show; hidden, its room
  // kept, when nothing.
  QLabel* NoteLabel;
  QPushButton *OkButton, *CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  // Asks for an update once the events waiting now are handled, so a
  // slider's run of moves costs one conversion.
  void Changed(bool reframe);
  void Update();
  void DrawSource();
  void DrawResult();
  void SourceMouseDown(Qt::MouseButton button, int x, int y);
  void SourceMouseMove(int x, int y);

  fuzelon::SourcePicture working_;  // ConversionPicture's copy, reduced once, so a drag stays quick
  QImage shown_;                    // the picture as the source view shows it
  QRect shownRect_;
  std::unique_ptr<fuzelon::GameImage> game_;
  int screen_;
  std::unique_ptr<fuzelon::ScreenScratch> scratch_;  // the target decoded, then the result drawn over it
  fuzelon::ScreenMemory target_{};  // the target screen decoded, with its side panel
  std::unique_ptr<fuzelon::PicturePixels> pixels_;
  fuzelon::ConversionCache cache_;  // what an option change leaves as it was
  fuzelon::Conversion conversion_;
  fuzelon::Bitmap32 dib_;
  // The dithering chosen; the radio shows the one used.
  fuzelon::Dithering dithering_ = fuzelon::Dithering::Diffusion;
  double cropX_ = 0.5, cropY_ = 0.5;
  bool reframe_ = true, pending_ = false;
  bool dragging_ = false;
  QPoint dragStart_;
  double dragCropX_ = 0.5, dragCropY_ = 0.5;
  QTimer timer_;
};
