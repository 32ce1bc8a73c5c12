#include "app/form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QTemporaryDir>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <cstring>

#include "app/local_path.h"
#include "app/picture_file.h"
#include "display/background_store.h"
#include "display/screen_file.h"
#include "display/screen_renderer.h"
#include "image/file_io.h"
#include "formats/snapshot_formats.h"
#include "image/snapshot_file.h"
#include "gfx/graphics_editor.h"
#include "level/enemy_kinds.h"
#include "level/restore_level.h"
#include "level/spawn_editor.h"
#include "resources/builtin_image.h"

using namespace fuzelon;

namespace {

const QString OpenSnapshotFilter =
    "Snapshots (*.sna *.z80 *.szx);;Spectrum Snapshots (*.sna);;Z80 Snapshots (*.z80);;SZX Snapshots (*.szx)";
// In the order of SnapshotFormat.
const QStringList SaveSnapshotFilters{"Spectrum Snapshots (*.sna)", "Z80 Snapshots (*.z80)", "SZX Snapshots (*.szx)"};
const QString ScreenFilter =
    "Screens and pictures (*.scr *.png *.jpg *.jpeg *.gif *.bmp);;Files of type .scr (*.scr);;PNG pictures (*.png);;"
    "JPEG pictures (*.jpg *.jpeg);;GIF pictures (*.gif);;BMP pictures (*.bmp);;All files (*)";
const QString StartFolder = ".";

Dialogs::Icon ToDialogIcon(MessageIcon icon) {
  return icon == MessageIcon::Error ? Dialogs::Icon::Error : Dialogs::Icon::Information;
}

// Menus take "&" for an accelerator; game texts may hold one.
QString Literal(const std::string& utf8) { return QString::fromUtf8(utf8).replace("&", "&&"); }

}  // namespace

TForm1::TForm1(std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs ? std::move(dialogs) : std::make_unique<SystemDialogs>(this)) {
  setWindowTitle("Fuzelon Editor");
  // The controls' sizes were laid out for a small 8-point face.
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  BuildMenu();
  BuildControls();
  move(246, 104);
  setAcceptDrops(true);

  // Start-up, in the order the later steps rely on.
  StartUp(Game, BuiltInImage());
  Doc.Reset("");
  Graphics = {};
  Level = {};
  ComboBox1->setCurrentIndex(0);
  ComboBox2->setCurrentIndex(0);
  ResetGraphicsSelection(Graphics, Game.WorkImage);
  RebuildTextMenus();
  DisplayDib.SetSize(ScreenWidth, ScreenHeight);
  for (int s = 1; s <= ScreenCount; ++s) Thumbnail[s]->SizeBitmapToControl();
  for (TFastIMG* control : {FastIMG1, FastIMG14, FastIMG15, FastIMG16, FastIMG17, FastIMG18, FastIMG19, FastIMG20,
                            FastIMG21})
    control->SizeBitmapToControl();
  for (QWidget* view : GraphicsModeViews()) view->hide();
  Panel1->hide();
  Redraw(ViewRedraw::Full | RedrawStep::Thumbnails | RedrawStep::EnemyPictures);
  AfterHistoryChange();
}

TForm1::~TForm1() = default;

void TForm1::BuildMenu() {
  File1 = menuBar()->addMenu("File");
  LoadSnapshot1 = File1->addAction("Load Snapshot", QKeySequence("Ctrl+J"), this, &TForm1::LoadSnapshot1Click);
  SaveSnapshot1 = File1->addAction("Save Snapshot", QKeySequence("Ctrl+S"), this, &TForm1::SaveSnapshot1Click);
  RunInEmulator1 = File1->addAction("Run in Emulator", QKeySequence("F5"), this, &TForm1::RunInEmulator1Click);
  RunInEmulator1->setObjectName("RunInEmulator1");
  ExportView1 = File1->addAction("Export View...", this, &TForm1::ExportView1Click);
  ExportView1->setObjectName("ExportView1");
  Edit1 = menuBar()->addMenu("Edit");
  Undo1 = Edit1->addAction("Undo", this, &TForm1::Undo1Click);
  Undo1->setObjectName("Undo1");
  Undo1->setShortcut(QKeySequence("Ctrl+Z"));
  Redo1 = Edit1->addAction("Redo", this, &TForm1::Redo1Click);
  Redo1->setObjectName("Redo1");
  Redo1->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
  // Shortcuts of actions only in a menu stop when the menu is disabled; these
  // must work in every mode.
  addAction(Undo1);
  addAction(Redo1);
  addAction(RunInEmulator1);
  Options1 = menuBar()->addMenu("Options");
  QMenu* changeText = Options1->addMenu("Change Text");
  QMenu* names = changeText->addMenu("High Score Names");
  QMenu* scores = changeText->addMenu("High Scores");
  for (int k = 1; k <= HighScoreCount; ++k) {
    hsn[k] = names->addAction(QString(), this, [this, k] { hsnClick(k); });
    hsn[k]->setObjectName(QString("hsn%1").arg(k));
    hs[k] = scores->addAction(QString(), this, [this, k] { hsClick(k); });
    hs[k]->setObjectName(QString("hs%1").arg(k));
  }
  for (int k = 1; k <= MessageCount; ++k) {
    message[k] = changeText->addAction(QString(), this, [this, k] { messageClick(k); });
    message[k]->setObjectName(QString("message%1").arg(k));
  }
}

void TForm1::BuildControls() {
  auto* client = new QWidget(this);
  client->setObjectName("ClientArea");
  client->setFixedSize(519, 556);
  client->setMouseTracking(true);
  client->installEventFilter(this);
  setCentralWidget(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  ComboBox1 = new QComboBox(client);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setGeometry(4, 1, 120, 21);
  for (int s = 1; s <= ScreenCount; ++s) ComboBox1->addItem(QString("Screen %1").arg(s));
  // "activated" fires for the user's choices only, never for the program's.
  connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);

  ComboBox2 = new QComboBox(client);
  ComboBox2->setObjectName("ComboBox2");
  ComboBox2->setGeometry(136, 1, 120, 21);
  for (int p = 1; p <= PatternCount; ++p) ComboBox2->addItem(QString("Pattern %1").arg(p));
  connect(ComboBox2, &QComboBox::activated, this, &TForm1::ComboBox2Change);

  auto button = [&](const char* name, const QString& caption, int x, int y, int w, int h, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    QFont captionFont = b->font();  // the captions must fit the designed sizes
    captionFont.setPixelSize(10);
    b->setFont(captionFont);
    return b;
  };
  Button6 = button("Button6", "Restore Screens", 4, 23, 85, 20, client);
  Button2 = button("Button2", "Restore Level", 92, 23, 85, 20, client);
  Button5 = button("Button5", "Spawn : OFF", 180, 23, 85, 20, client);
  connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);

  for (int k = 1; k <= MaxEnemies; ++k) {
    Image[k] = new TFastIMG(client, QString("Image%1").arg(k), 268 + 36 * (k - 1), 6, 32, 32);
    Image[k]->SizeBitmapToControl();
    connect(Image[k], &TFastIMG::Click, this, [this, k] { ImageClick(k); });
  }

  const int thumbnailX[] = {0, 4, 107, 210, 313, 416};
  for (int s = 1; s <= ScreenCount; ++s) {
    Thumbnail[s] = new TFastIMG(client, QString("FastIMG%1").arg(8 + s), thumbnailX[s], 44, 100, s == 3 ? 101 : 100);
    connect(Thumbnail[s], &TFastIMG::Click, this, [this, s] { ThumbnailClick(s); });
    connect(Thumbnail[s], &TFastIMG::MouseMove, this, [this, s] { ThumbnailMouseMove(s); });
    Thumbnail[s]->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Thumbnail[s], &QWidget::customContextMenuRequested, this,
            [this, s](QPoint at) { ThumbnailMenu(s)->exec(Thumbnail[s]->mapToGlobal(at)); });
  }

  FastIMG1 = new TFastIMG(client, "FastIMG1", 4, 148, 512, 384);
  connect(FastIMG1, &TFastIMG::MouseDown, this, &TForm1::FastIMG1MouseDown);
  connect(FastIMG1, &TFastIMG::MouseMove, this, &TForm1::FastIMG1MouseMove);
  connect(FastIMG1, &TFastIMG::MouseUp, this, &TForm1::FastIMG1MouseUp);

  // The graphics edit mode: a panel over the main view's left 418 columns.
  Panel1 = new QWidget(client);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(4, 148, 418, 384);
  Panel1->setAutoFillBackground(true);
  struct EditorPlace {
    TFastIMG** control;
    const char* name;
    PixelEditorId id;
    int x, y;
  };
  const EditorPlace editors[] = {
      {&FastIMG14, "FastIMG14", PixelEditorId::FastIMG14, 4, 0},
      {&FastIMG16, "FastIMG16", PixelEditorId::FastIMG16, 4, 128},
      {&FastIMG17, "FastIMG17", PixelEditorId::FastIMG17, 4, 256},
      {&FastIMG18, "FastIMG18", PixelEditorId::FastIMG18, 208, 0},
      {&FastIMG19, "FastIMG19", PixelEditorId::FastIMG19, 208, 39},
      {&FastIMG20, "FastIMG20", PixelEditorId::FastIMG20, 208, 101},
  };
  for (const EditorPlace& e : editors) {
    const PixelEditorInfo& info = EditorInfo(e.id);
    *e.control = new TFastIMG(Panel1, e.name, e.x, e.y, info.width, info.height);
    const PixelEditorId id = e.id;
    connect(*e.control, &TFastIMG::MouseDown, this,
            [this, id](Qt::MouseButton b, int x, int y) { PixelEditorMouseDown(id, b, x, y); });
    connect(*e.control, &TFastIMG::MouseMove, this, [this, id](int x, int y) { PixelEditorMouseMove(id, x, y); });
    connect(*e.control, &TFastIMG::MouseUp, this, [this] { PixelEditorMouseUp(); });
  }
  FastIMG21 = new TFastIMG(Panel1, "FastIMG21", 208, 78, FontPreviewWidth, FontPreviewHeight);
  FastIMG15 = new TFastIMG(Panel1, "FastIMG15", 344, 181, PickerWidth, PickerHeight);
  connect(FastIMG15, &TFastIMG::MouseDown, this, &TForm1::FastIMG15MouseDown);

  ScrollBar1 = new QScrollBar(Qt::Horizontal, Panel1);
  ScrollBar1->setObjectName("ScrollBar1");
  ScrollBar1->setGeometry(208, 133, 192, 17);
  ScrollBar1->setRange(0, FontScrollMax);
  ScrollBar1->setPageStep(1);
  connect(ScrollBar1, &QScrollBar::valueChanged, this, &TForm1::ScrollBar1Scroll);
  Button3 = button("Button3", "Wipe Font", 208, 181, 75, 25, Panel1);
  Button4 = button("Button4", "Wipe Pixels", 208, 216, 75, 25, Panel1);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);

  StatusBar1 = new TStatusBar(client, 0, 532, 519, 24);
}

int TForm1::CurrentScreen() const { return ComboBox1->currentIndex() + 1; }
int TForm1::CurrentPattern() const { return ComboBox2->currentIndex() + 1; }

QString TForm1::ShownText(const QString& caption) {
  QString shown;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove && watched == centralWidget()) FormMouseMove();
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (SaveBeforeLosingWork(Outcome::UnsavedOnClose))
    event->accept();
  else
    event->ignore();
}

// ---- Refresh cycle ----

ViewSelection TForm1::View() const { return {CurrentScreen(), CurrentPattern(), Level.SpawnMode}; }

std::array<Bitmap32*, ScreenCount> TForm1::ThumbnailBitmaps() {
  return {&Thumbnail[1]->Bitmap, &Thumbnail[2]->Bitmap, &Thumbnail[3]->Bitmap, &Thumbnail[4]->Bitmap,
          &Thumbnail[5]->Bitmap};
}

void TForm1::ShowView() {
  BilinearCopy(DisplayDib, FastIMG1->Bitmap);
  FastIMG1->Repaint();
}

void TForm1::ShowEnemyKinds() {
  fuzelon::ShowEnemyKinds(Level, CurrentPattern());
  for (int k = 1; k <= MaxEnemies; ++k) {
    const EnemyBitmap& picture = EnemyPicture(KindOfEntry(Game, CurrentPattern(), k));
    std::memcpy(Image[k]->Bitmap.Data(), picture.data(), sizeof picture);
    Image[k]->Repaint();
  }
}

void TForm1::Redraw(ViewRedraw redraw) {
  RunRedraw(Game, DisplayDib, ThumbnailBitmaps(), View(), redraw);
  if (redraw.Runs(RedrawStep::Thumbnails))
    for (int s = 1; s <= ScreenCount; ++s) Thumbnail[s]->Repaint();
  if (redraw.Runs(RedrawStep::EnemyPictures)) ShowEnemyKinds();
  if (redraw.Runs(RedrawStep::Overlay)) ShowView();
}

void TForm1::RefreshView(bool withEnemyKinds) {
  Redraw(withEnemyKinds ? ViewRedraw::Full | RedrawStep::EnemyPictures : ViewRedraw::Full);
}

void TForm1::RefreshThumbnails() { Redraw(RedrawStep::Thumbnails); }

void TForm1::SpawnOff() { Button5->setText(SpawnDisplayOff(Level)); }

void TForm1::RebuildTextMenus() {
  fuzelon::RebuildTextMenus(Game.WorkImage, Captions);
  for (int k = 1; k <= HighScoreCount; ++k) {
    hsn[k]->setText(Literal(Captions.Names[k]));
    hs[k]->setText(Literal(Captions.Scores[k]));
  }
  for (int k = 1; k <= MessageCount; ++k) message[k]->setText(Literal(Captions.Messages[k]));
}

bool TForm1::ShowOutcome(const Report& report) {
  if (report.Ok()) return true;
  const Message m = MessageFor(report);
  dialogs_->Message(QString::fromStdString(m.text), QString::fromStdString(m.title), ToDialogIcon(m.icon));
  return false;
}

// ---- Snapshot files ----

void TForm1::LoadSnapshot1Click() {
  if (!SaveBeforeLosingWork(Outcome::UnsavedOnLoad)) return;
  const QString name = dialogs_->OpenFile("Load Fuzelon Snapshot", OpenSnapshotFilter, StartFolder);
  if (name.isEmpty()) return;
  QDir::setCurrent(QFileInfo(name).absolutePath());
  OpenSnapshot(name);
}

bool TForm1::OpenSnapshot(const QString& name) {
  if (!ShowOutcome(OpenAnySnapshotFile(Game, LocalPath(name)))) return false;
  // A drag does not go on into another document.
  ReleaseMainView(Level);
  fuzelon::PixelEditorMouseUp(Graphics);
  Doc.Reset(LocalPath(name));
  SpawnOff();
  ResetGraphicsSelection(Graphics, Game.WorkImage);
  {
    // The font window starts at the first character again; so does its scroll bar.
    const QSignalBlocker quiet(ScrollBar1);
    ScrollBar1->setValue(0);
  }
  RebuildTextMenus();
  ComboBox1->setCurrentIndex(0);
  Redraw(ViewRedraw::Full | RedrawStep::Thumbnails | RedrawStep::EnemyPictures);
  AfterHistoryChange();
  return true;
}

void TForm1::SaveSnapshot1Click() { SaveAs(); }

bool TForm1::SaveAs() {
  // The dialog offers the document's own format first.
  QString filter = SaveSnapshotFilters[static_cast<int>(FormatOfName(Doc.File()))];
  const QString chosen =
      dialogs_->SaveFile("Save Fuzelon Snapshot", SaveSnapshotFilters.join(";;"), StartFolder, &filter);
  if (chosen.isEmpty()) return false;
  QDir::setCurrent(QFileInfo(chosen).absolutePath());
  const auto filtered = static_cast<SnapshotFormat>(std::max<qsizetype>(0, SaveSnapshotFilters.indexOf(filter)));
  std::string name;
  if (!ShowOutcome(ChooseSaveName(LocalPath(chosen), filtered, name))) return false;
  if (!MayReplace(Outcome::SnapshotExists, name)) return false;
  return WriteSave(name);
}

bool TForm1::MayReplace(Outcome question, const std::string& name) {
  if (!FileExists(name)) return true;
  const Message m = MessageFor({question, name, {}});
  return dialogs_->Confirm(QString::fromStdString(m.text), QString::fromStdString(m.title), ToDialogIcon(m.icon));
}

bool TForm1::WriteSave(const std::string& name) {
  // The restore point moves only with a written file: a cancelled or failed
  // save must keep the way back to what was loaded.
  const Snapshot& bytes = Doc.SaveBytes();
  if (!ShowOutcome(WriteAnySnapshotFile(bytes, name))) return false;
  Doc.Saved(bytes, name);
  AfterHistoryChange();
  return true;
}

QString TForm1::DocumentName() const {
  if (Doc.File().empty()) return "the built-in game";
  return QFileInfo(FromLocal(Doc.File())).fileName();
}

bool TForm1::SaveBeforeLosingWork(Outcome question) {
  if (!Doc.Modified()) return true;
  const Message m = MessageFor({question, DocumentName().toStdString(), {}});
  switch (dialogs_->AskToSave(QString::fromStdString(m.text), QString::fromStdString(m.title))) {
    case Dialogs::Answer::Discard: return true;
    case Dialogs::Answer::Cancel: return false;
    case Dialogs::Answer::Save: break;
  }
  // A document with a file is saved to it as it is; the built-in game needs a name.
  return Doc.File().empty() ? SaveAs() : WriteSave(Doc.File());
}

void TForm1::AfterHistoryChange() {
  Undo1->setText(Doc.CanUndo() ? QString("Undo %1").arg(QString::fromStdString(Doc.UndoLabel())) : "Undo");
  Undo1->setEnabled(Doc.CanUndo());
  Redo1->setText(Doc.CanRedo() ? QString("Redo %1").arg(QString::fromStdString(Doc.RedoLabel())) : "Redo");
  Redo1->setEnabled(Doc.CanRedo());
  setWindowTitle(Doc.File().empty() ? QString("Fuzelon Editor[*]") : QString("Fuzelon Editor - %1[*]").arg(DocumentName()));
  setWindowModified(Doc.Modified());
}

// ---- Undo and redo ----

void TForm1::Undo1Click() { ShowStep(Doc.Undo()); }

void TForm1::Redo1Click() { ShowStep(Doc.Redo()); }

void TForm1::ShowStep(const Step* step) {
  if (!step) return;  // nothing to do, or a mouse button is held
  // Where the step was made is shown first, so the user sees what changed.
  const StepPlace& place = step->place;
  bool switched = false;
  if (place.screen && place.screen != CurrentScreen()) {
    ComboBox1->setCurrentIndex(place.screen - 1);
    switched = true;
  }
  if (place.pattern && place.pattern != CurrentPattern()) {
    ComboBox2->setCurrentIndex(place.pattern - 1);
    switched = true;
  }
  if (switched) SpawnOff();
  if (place.fontWindow) {
    (void)ScrollFont(Graphics, (place.fontWindow - FontAddress) / 8);
    const QSignalBlocker quiet(ScrollBar1);
    ScrollBar1->setValue((Graphics.FontWindow - FontAddress) / 8);
  }
  if (step->effects.texts) RebuildTextMenus();
  if (Graphics.EditMode) {
    GraphicsRedraw all;
    all.Editors.fill(true);
    all.FontPreview = true;
    all.GraphicsRefresh = true;
    ApplyGraphicsRedraw(all);
    ShowEnemyKinds();
  } else {
    ViewRedraw redraw = ViewRedraw::Full;
    if (step->effects.thumbnails) redraw |= RedrawStep::Thumbnails;
    if (step->effects.enemyKinds || switched) redraw |= RedrawStep::EnemyPictures;
    Redraw(redraw);
  }
  AfterHistoryChange();
}

void TForm1::EndGesture() {
  if (Doc.EndStep()) AfterHistoryChange();
}

// ---- Lists and restore commands ----

void TForm1::ComboBox1Change() {
  SpawnOff();
  RefreshView(false);
}

void TForm1::ComboBox2Change() {
  SpawnOff();
  RefreshView();
}

void TForm1::Button2Click() {
  SpawnOff();
  Doc.Change("Restore Level", {0, CurrentPattern(), 0}, [&] { RestoreLevel(Game, CurrentPattern()); });
  RefreshView();
  AfterHistoryChange();
}

void TForm1::Button6Click() {
  SpawnOff();
  Doc.Change("Restore Screens", {}, [&] { RestoreScreens(Game); });
  Redraw(ViewRedraw::Full | RedrawStep::Thumbnails | RedrawStep::EnemyPictures);
  AfterHistoryChange();
}

// ---- Background import ----

void TForm1::ThumbnailClick(int screen) {
  ImportTarget = screen;
  SpawnOff();
  const QString name = dialogs_->OpenFile("Load a new Speccy screen", ScreenFilter, StartFolder);
  if (name.isEmpty()) {
    RefreshThumbnails();
    return;
  }
  QDir::setCurrent(QFileInfo(name).absolutePath());
  // Anything not named as a picture is read as a screen file, as it always was.
  if (IsPictureFileName(LocalPath(name)))
    ImportPicture(name);
  else
    ImportScreen(name);
}

void TForm1::ImportScreen(const QString& fileName) {
  ImportAsStep([&] { return ImportScreenFile(Game, ImportTarget, LocalPath(fileName)); });
}

void TForm1::ImportAsStep(const std::function<Report()>& import) {
  Report report;
  Doc.Change(QString("Import Screen %1").arg(ImportTarget).toStdString(), {ImportTarget, 0, 0},
             [&] { report = import(); });
  // A refused import changed nothing, so nothing is redrawn.
  if (!ShowOutcome(report)) return;
  RefreshThumbnails();
  AfterHistoryChange();
}

void TForm1::ImportPicture(const QString& fileName) {
  SourcePicture picture;
  QApplication::setOverrideCursor(Qt::WaitCursor);  // a large picture takes a second or two
  const Report read = ReadPictureFile(LocalPath(fileName), picture);
  QApplication::restoreOverrideCursor();
  if (!ShowOutcome(read)) return;
  const std::optional<ScreenMemory> screen = dialogs_->ConvertPicture("Import Picture", picture, Game, ImportTarget);
  if (!screen) {
    RefreshThumbnails();
    return;
  }
  // The same one step as a screen file's import.
  ImportAsStep([&] { return ImportScreenBytes(Game, ImportTarget, *screen, LocalPath(fileName)); });
}

void TForm1::SetPointerText(const QString& text, int fontSize, bool thumbnail) {
  StatusBar1->SetFontSize(fontSize);
  StatusBar1->SetThumbnailText(thumbnail);
  StatusBar1->SetText(text);
}

void TForm1::ThumbnailMouseMove(int screen) {
  SetPointerText(QString::fromStdString(MemoryText(Game, screen)), 10, true);
}

void TForm1::FormMouseMove() { StatusBar1->SetText(QString()); }
