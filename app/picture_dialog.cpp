// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/picture_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/screen_fit.h"
#include "display/background_store.h"
#include "display/screen_renderer.h"

using namespace fuzelon;

namespace {

// Lets the user tune how a picture becomes a screen and shows the outcome at once. The option
// controls report to Changed, which marks the work and starts a timer; Update then reframes the
// picture if the framing or crop changed, converts it and refreshes the views, the labels and the
// OK button. Framing fills pixels_, which later conversions reuse, so a colour slider does not pay
// for scaling. A drag in the source view moves the crop fractions that framing reads. Result runs
// a waiting update first, so accept judges the options as they stand.
QSlider* MakeSlider(const QString& name, int lo, int hi, int value) {
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setObjectName(name);
  slider->setAccessibleName(name);
  slider->setRange(lo, hi);
  slider->setValue(value);
  slider->setPageStep(10);
  slider->setMinimumWidth(160);
  return slider;
}

// The accessible name starts as the button's text; the caller replaces it where the word alone,
// such as None, does not say what it is about.
QRadioButton* MakeRadio(const QString& text, const QString& name) {
  auto* button = new QRadioButton(text);
  button->setObjectName(name);
  button->setAccessibleName(text);
  return button;
}

}  // namespace

// The image in working_ may have fewer pixels than working_.width and working_.height say: the
// reduction leaves the file's size in those two fields, and frames are computed in that size.
PictureDialog::PictureDialog(const SourcePicture& picture, const GameImage& game, int screen, QWidget* parent)
    : QDialog(parent),
      working_(ConversionPicture(picture)),
      game_(std::make_unique<GameImage>(game)),
      screen_(screen),
      scratch_(std::make_unique<ScreenScratch>()),
      pixels_(std::make_unique<PicturePixels>()),
      dib_(ScreenWidth, ScreenHeight) {
  setWindowTitle("Import Picture");
  DecodeScreen(*game_, *scratch_, screen_);
  // Kept apart because DrawResult draws into scratch_->Screen and starts again from this untouched
  // copy.
  target_ = scratch_->Screen;

  // The picture at its own proportions, as large as the view allows.
  const double scale = std::min(static_cast<double>(SourceViewSize) / std::max(1, working_.width),
                                static_cast<double>(SourceViewSize) / std::max(1, working_.height));
  // An 800 by 600 picture gets the scale 0.48 and is shown 384 by 288, 48 pixels from the top. A
  // 4000 by 2 one would round to no height at all, so each side is at least 1.
  const int w = std::clamp(static_cast<int>(std::lround(working_.width * scale)), 1, SourceViewSize);
  const int h = std::clamp(static_cast<int>(std::lround(working_.height * scale)), 1, SourceViewSize);
  shownRect_ = QRect((SourceViewSize - w) / 2, (SourceViewSize - h) / 2, w, h);
  shown_ = working_.image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

  // The controls have to exist before Update, which reads them through Options.
  BuildControls();
  timer_.setSingleShot(true);
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &PictureDialog::Update);
  // Run directly, so the dialog has a conversion before it is shown; reframe_ starts true, which
  // makes this run fill pixels_.
  Update();
}

PictureDialog::~PictureDialog() = default;

// The size hint less the two views is what everything else needs; the views share the rest at one
// scale. With 588 pixels of height and 300 taken by the rest, the height allows (588 - 300) / 384
// = 0.75.
void PictureDialog::FitScreen(const QRect& available) {
  const QMargins frame = FrameMargins(this);
  const QSize room = available.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  const int viewsWidth = SourceViewSize + 2 * ScreenWidth, viewsHeight = SourceViewSize;
  double scale = 1.0;
  // Twice: the line under the options wraps to the width the views leave.
  for (int pass = 0; pass < 2; ++pass) {
    SourceView->setFixedSize(QSize(SourceViewSize, SourceViewSize) * scale);
    ResultView->setFixedSize(QSize(2 * ScreenWidth, 2 * ScreenHeight) * scale);
    // Without this the size hint would still be that of the views' former sizes.
    layout()->activate();
    const QSize whole = sizeHint();
    const QSize others(whole.width() - SourceView->width() - ResultView->width(), whole.height() - SourceView->height());
    // The views are not enlarged past their full size, nor shrunk below a quarter of it even where
    // the dialog then stays larger than the room.
    scale = std::clamp(std::min(static_cast<double>(room.width() - others.width()) / viewsWidth,
                                static_cast<double>(room.height() - others.height()) / viewsHeight),
                       0.25, 1.0);
  }
  // The last pass computed a scale it did not apply itself.
  SourceView->setFixedSize(QSize(SourceViewSize, SourceViewSize) * scale);
  ResultView->setFixedSize(QSize(2 * ScreenWidth, 2 * ScreenHeight) * scale);
  layout()->activate();
  // The dialog needs its final size before it is placed, since the place is worked out from
  // size().
  adjustSize();
  const QSize whole = size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  move(PlaceOnScreen(pos(), whole, available));
}

void PictureDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Measured at each showing, as the dialog may come up on another screen than before.
  if (QScreen* shown = screen()) FitScreen(shown->availableGeometry());
}

void PictureDialog::BuildControls() {
  SourceView = new TFastIMG(this, "SourceView", 0, 0, SourceViewSize, SourceViewSize);
  SourceView->setFixedSize(SourceViewSize, SourceViewSize);
  SourceView->setAccessibleName("Picture");
  // DrawSource treats this bitmap as SourceViewSize square, so it is sized while the control has
  // its full size, before FitScreen can shrink it.
  SourceView->SizeBitmapToControl();
  connect(SourceView, &TFastIMG::MouseDown, this, &PictureDialog::SourceMouseDown);
  connect(SourceView, &TFastIMG::MouseMove, this, &PictureDialog::SourceMouseMove);
  // Whichever button is released, the drag ends.
  connect(SourceView, &TFastIMG::MouseUp, this, [this] { dragging_ = false; });
  ResultView = new TFastIMG(this, "ResultView", 0, 0, 2 * ScreenWidth, 2 * ScreenHeight);
  ResultView->setFixedSize(2 * ScreenWidth, 2 * ScreenHeight);
  ResultView->setAccessibleName("Result");
  ResultView->SizeBitmapToControl();

  auto* views = new QHBoxLayout;
  views->addWidget(SourceView, 0, Qt::AlignTop);
  views->addWidget(ResultView, 0, Qt::AlignTop);

  FillButton = MakeRadio("Fill", "FillButton");
  FitButton = MakeRadio("Fit", "FitButton");
  StretchButton = MakeRadio("Stretch", "StretchButton");
  FillButton->setToolTip("Fill the screen; drag the picture to choose the part shown");
  FitButton->setToolTip("Show the whole picture, on black");
  StretchButton->setToolTip("Show the whole picture, stretched to the screen");
  FillButton->setChecked(true);
  // Radio buttons with the same parent exclude one another unless grouped; two groups keep framing
  // and dithering independent.
  auto* framing = new QButtonGroup(this);
  for (QRadioButton* b : {FillButton, FitButton, StretchButton}) framing->addButton(b);
  NoDitherButton = MakeRadio("None", "NoDitherButton");
  NoDitherButton->setAccessibleName("No dithering");
  OrderedButton = MakeRadio("Ordered", "OrderedButton");
  OrderedButton->setAccessibleName("Ordered dithering");
  DiffusionButton = MakeRadio("Error diffusion", "DiffusionButton");
  DiffusionButton->setChecked(true);
  auto* dithering = new QButtonGroup(this);
  // The ids are the enum's values: the click handler casts them back, and Update finds the radio
  // to check by them.
  dithering->addButton(NoDitherButton, static_cast<int>(Dithering::None));
  dithering->addButton(OrderedButton, static_cast<int>(Dithering::Ordered));
  dithering->addButton(DiffusionButton, static_cast<int>(Dithering::Diffusion));
  // Clicks only (the arrow keys click too): Update sets the radio to the
  // dithering used, which is no choice of the user's.
  connect(dithering, &QButtonGroup::idClicked, this, [this](int id) {
    dithering_ = static_cast<Dithering>(id);
    Changed(false);
  });

  BrightnessSlider = MakeSlider("Brightness", -100, 100, 0);
  ContrastSlider = MakeSlider("Contrast", -100, 100, 0);
  SaturationSlider = MakeSlider("Saturation", -100, 100, 0);
  StrengthSlider = MakeSlider("Dithering strength", 0, 100, 100);
  CellsBox = new QComboBox;
  CellsBox->setObjectName("CellsBox");
  CellsBox->setAccessibleName("Colours of each cell");
  // The data carries the enum's value, so Options does not depend on the order or wording of the
  // items.
  CellsBox->addItem("Normal or bright", static_cast<int>(CellBrightness::Both));
  CellsBox->addItem("Normal only", static_cast<int>(CellBrightness::Normal));
  CellsBox->addItem("Bright only", static_cast<int>(CellBrightness::Bright));
  DetailSlider = MakeSlider("Detail", 1, DetailSteps, DetailSteps);
  DetailSlider->setPageStep(StepsPerRung);
  DetailSlider->setToolTip(
      "The most detail, from one colour to each cell to all of it; while the other screens are kept, lowered from "
      "here until the picture fits");
  DetailLabel = new QLabel;
  DetailLabel->setObjectName("DetailLabel");
  DetailLabel->setAccessibleName("Detail used");
  // Room for the widest text, so the columns do not shift as the step used changes.
  DetailLabel->setMinimumWidth(DetailLabel->fontMetrics().horizontalAdvance("000 of 000"));
  KeepOthersBox = new QCheckBox("Keep the other screens");
  KeepOthersBox->setObjectName("KeepOthersBox");
  KeepOthersBox->setAccessibleName(KeepOthersBox->text());
  KeepOthersBox->setToolTip(
      "Lower the detail until the picture fits without blanking another screen (the other screens' blocks may move "
      "together to make room)");
  KeepOthersBox->setChecked(true);
  FitLabel = new QLabel;
  FitLabel->setObjectName("FitLabel");
  FitLabel->setAccessibleName("Room");
  FitLabel->setWordWrap(true);
  // A real note from the start, so that the room kept for the hidden label is that of a text and
  // not of an empty line.
  NoteLabel = new QLabel(QString::fromUtf8(OrderedNote));
  NoteLabel->setObjectName("NoteLabel");
  NoteLabel->setAccessibleName("Note");
  NoteLabel->setWordWrap(true);
  // The note's line stays free without it, so OK and Cancel never move.
  QSizePolicy keepRoom = NoteLabel->sizePolicy();
  keepRoom.setRetainSizeWhenHidden(true);
  NoteLabel->setSizePolicy(keepRoom);

  auto row = [](std::initializer_list<QWidget*> widgets) {
    auto* line = new QHBoxLayout;
    for (QWidget* w : widgets) line->addWidget(w);
    line->addStretch();
    return line;
  };
  auto label = [](const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text);
    // The letter after & in the text becomes the shortcut that moves the focus to the buddy.
    l->setBuddy(buddy);
    return l;
  };
  auto* options = new QGridLayout;
  options->addWidget(label("Framing:", FillButton), 0, 0);
  options->addLayout(row({FillButton, FitButton, StretchButton}), 0, 1);
  options->addWidget(label("&Brightness:", BrightnessSlider), 1, 0);
  options->addWidget(BrightnessSlider, 1, 1);
  options->addWidget(label("C&ontrast:", ContrastSlider), 2, 0);
  options->addWidget(ContrastSlider, 2, 1);
  options->addWidget(label("S&aturation:", SaturationSlider), 3, 0);
  options->addWidget(SaturationSlider, 3, 1);
  options->addWidget(label("Dithering:", DiffusionButton), 0, 2);
  options->addLayout(row({NoDitherButton, OrderedButton, DiffusionButton}), 0, 3);
  options->addWidget(label("S&trength:", StrengthSlider), 1, 2);
  options->addWidget(StrengthSlider, 1, 3);
  options->addWidget(label("C&ells:", CellsBox), 2, 2);
  options->addLayout(row({CellsBox}), 2, 3);
  options->addWidget(KeepOthersBox, 3, 3);
  options->addWidget(label("&Detail:", DetailSlider), 4, 0);
  options->addWidget(DetailSlider, 4, 1);
  options->addWidget(DetailLabel, 4, 2);
  options->setColumnStretch(1, 1);
  options->setColumnStretch(3, 1);
  options->setColumnMinimumWidth(2, 70);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  OkButton = buttons->button(QDialogButtonBox::Ok);
  OkButton->setObjectName("OkButton");
  CancelButton = buttons->button(QDialogButtonBox::Cancel);
  CancelButton->setObjectName("CancelButton");
  connect(buttons, &QDialogButtonBox::accepted, this, &PictureDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &PictureDialog::reject);

  auto* all = new QVBoxLayout(this);
  all->addLayout(views);
  all->addLayout(options);
  all->addWidget(FitLabel);
  all->addWidget(NoteLabel);
  all->addWidget(buttons);
  // The layout holds the dialog at its size hint, so the user cannot resize it, and FitScreen
  // changes its size by way of the views.
  all->setSizeConstraint(QLayout::SetFixedSize);

  // Connected after the starting values are set, so building the controls asks for no update.
  for (QRadioButton* b : {FillButton, FitButton, StretchButton})
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      // A change of framing toggles two buttons, one off and one on; the one going on is enough
      // for a single request.
      if (on) Changed(true);
    });
  for (QSlider* s : {BrightnessSlider, ContrastSlider, SaturationSlider, StrengthSlider, DetailSlider})
    connect(s, &QSlider::valueChanged, this, [this] { Changed(false); });
  connect(CellsBox, &QComboBox::currentIndexChanged, this, [this] { Changed(false); });
  connect(KeepOthersBox, &QCheckBox::toggled, this, [this] { Changed(false); });
}

ConversionOptions PictureDialog::Options() const {
  ConversionOptions o;
  o.framing = FitButton->isChecked() ? Framing::Fit : StretchButton->isChecked() ? Framing::Stretch : Framing::Fill;
  o.cropX = cropX_;
  o.cropY = cropY_;
  // The sliders' -100 to 100 become -1.0 to 1.0, and the strength's 0 to 100 becomes 0.0 to 1.0.
  o.brightness = BrightnessSlider->value() / 100.0;
  o.contrast = ContrastSlider->value() / 100.0;
  o.saturation = SaturationSlider->value() / 100.0;
  // Taken from the user's last click and not from the radio: Update may have moved that to the
  // dithering used, and reading it back would turn a fallback into the choice.
  o.dithering = dithering_;
  o.strength = StrengthSlider->value() / 100.0;
  o.cells = static_cast<CellBrightness>(CellsBox->currentData().toInt());
  o.detail = DetailOfStep(DetailSlider->value());
  return o;
}

bool PictureDialog::KeepOthers() const { return KeepOthersBox->isChecked(); }

// While an update waits, conversion_ still belongs to the earlier options. The reference is to the
// member, so the next update changes what it shows.
const Conversion& PictureDialog::Result() {
  if (pending_) Update();
  return conversion_;
}

void PictureDialog::accept() {
  // OK may still be enabled from the conversion before the last change. If the current one does
  // not fit, the dialog stays open.
  if (!Result().fit.Fits(KeepOthers())) return;
  QDialog::accept();
}

void PictureDialog::Changed(bool reframe) {
  // Requests add up: a slider moved after a drag, before the timer fires, must not cancel the
  // reframing the drag asked for.
  reframe_ = reframe_ || reframe;
  pending_ = true;
  timer_.start();
}

void PictureDialog::Update() {
  // When Result calls this directly, the waiting timer would otherwise convert the same options a
  // second time.
  timer_.stop();
  pending_ = false;
  const ConversionOptions options = Options();
  if (reframe_) {
    // Options other than framing and crop work on the pixels already framed.
    FrameForConversion(working_, options, *pixels_);
    DrawSource();
    reframe_ = false;
  }
  conversion_ = ConvertForScreen(*pixels_, options, *game_, screen_, KeepOthers(), &cache_);
  DrawResult();
  FitLabel->setText(QString::fromStdString(conversion_.fit.Text(KeepOthers())));
  const std::string note = conversion_.Note();
  // An empty note leaves the old text in the hidden label, because the room kept for it follows
  // from its text.
  if (!note.empty()) NoteLabel->setText(QString::fromStdString(note));
  NoteLabel->setVisible(!note.empty());
  const Dithering shown = conversion_.DitheringShown();
  // If error diffusion was chosen and ordered dithering used, the radio moves to Ordered while
  // dithering_ stays Diffusion, so the next conversion tries the user's choice again.
  for (QRadioButton* b : {NoDitherButton, OrderedButton, DiffusionButton})
    if (b->group()->id(b) == static_cast<int>(shown)) b->setChecked(true);
  OkButton->setEnabled(conversion_.fit.Fits(KeepOthers()));
  // Goes by the dithering chosen, so a fallback in the conversion does not take the slider away.
  StrengthSlider->setEnabled(dithering_ != Dithering::None);
  DetailLabel->setText(QString("%1 of %2").arg(StepOfDetail(conversion_.used.detail)).arg(DetailSteps));
}

void PictureDialog::DrawSource() {
  const ConversionOptions options = Options();
  const Frame frame = FramePicture(working_.width, working_.height, options);
  // This image wraps the control's own memory without a copy, so the painter draws straight into
  // the bitmap that Repaint shows.
  QImage view(reinterpret_cast<uchar*>(SourceView->Bitmap.Data()), SourceViewSize, SourceViewSize,
              SourceViewSize * 4, QImage::Format_RGB32);
  QPainter painter(&view);
  painter.fillRect(view.rect(), QColor(64, 64, 64));
  painter.drawImage(shownRect_.topLeft(), shown_);
  // From the file's pixels to the view's, for each axis by itself since the shown sides were
  // rounded separately. In an 800 by 600 picture, shown 384 wide, a frame 600 wide from x 100 is
  // drawn 288 wide from 48.
  const double k = static_cast<double>(shownRect_.width()) / std::max(1, working_.width);
  const double ky = static_cast<double>(shownRect_.height()) / std::max(1, working_.height);
  const QRectF part(shownRect_.x() + frame.srcX * k, shownRect_.y() + frame.srcY * ky, frame.srcW * k,
                    frame.srcH * ky);
  // What the screen leaves out is dimmed.
  QPainterPath outside;
  outside.addRect(QRectF(shownRect_));
  QPainterPath inside;
  inside.addRect(part);
  painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 150));
  painter.setPen(QPen(QColor(255, 255, 0), 1));
  // A one-pixel pen draws the right and bottom edges just beyond the rectangle; one pixel less
  // keeps the outline within the part.
  painter.drawRect(part.adjusted(0, 0, -1, -1));
  painter.end();
  // In Fill a picture of the screen's own proportions has nothing to spare, so no drag is offered.
  const bool movable =
      options.framing == Framing::Fill && (frame.srcW < working_.width || frame.srcH < working_.height);
  SourceView->setCursor(movable ? Qt::OpenHandCursor : Qt::ArrowCursor);
  SourceView->setToolTip(movable ? "Drag to choose the part shown" : QString());
  SourceView->Repaint();
}

void PictureDialog::DrawResult() {
  // Columns 0..25 of the conversion over the target screen, whose side
  // panel the game draws.
  ScreenMemory& shown = scratch_->Screen;
  shown = target_;
  uint8_t* memory = shown.data();
  for (int y = 0; y < ScreenHeight; ++y)
    std::memcpy(memory + LineTable[y], conversion_.screen.data() + LineTable[y], PackedColumns);
  // The colour bytes follow the bitmap, 32 to a row of cells: row 3 starts 96 bytes after
  // ScreenBitmapSize. The bytes past PackedColumns stay the target's.
  for (int r = 0; r < ScreenHeight / 8; ++r) {
    const int at = ScreenBitmapSize + 32 * r;
    std::memcpy(memory + at, conversion_.screen.data() + at, PackedColumns);
  }
  RenderScreen(shown, dib_);
  BilinearCopy(dib_, ResultView->Bitmap);
  ResultView->Repaint();
}

void PictureDialog::SourceMouseDown(Qt::MouseButton button, int x, int y) {
  // Fit and Stretch show the whole picture, so there is no crop to drag.
  if (button != Qt::LeftButton || !FillButton->isChecked()) return;
  dragging_ = true;
  dragStart_ = QPoint(x, y);
  // Moves are measured from the crop at the press and not added up, so a pointer that runs past
  // the end and comes back finds the same place again.
  dragCropX_ = cropX_;
  dragCropY_ = cropY_;
}

void PictureDialog::SourceMouseMove(int x, int y) {
  if (!dragging_ || !FillButton->isChecked()) return;
  const Frame frame = FramePicture(working_.width, working_.height, Options());
  // The crop follows the pointer: a move across the spare part of the
  // picture takes it from one end to the other.
  const double spareX = (working_.width - frame.srcW) * shownRect_.width() / std::max(1, working_.width);
  const double spareY = (working_.height - frame.srcH) * shownRect_.height() / std::max(1, working_.height);
  // With less than half a view pixel to spare the crop stays as it is, which also keeps the
  // division away from zero.
  const double cropX = spareX >= 0.5 ? std::clamp(dragCropX_ + (x - dragStart_.x()) / spareX, 0.0, 1.0) : cropX_;
  const double cropY = spareY >= 0.5 ? std::clamp(dragCropY_ + (y - dragStart_.y()) / spareY, 0.0, 1.0) : cropY_;
  // Past either end the crop stays clamped, and such moves cost no conversion.
  if (cropX == cropX_ && cropY == cropY_) return;
  cropX_ = cropX;
  cropY_ = cropY;
  Changed(true);
}
