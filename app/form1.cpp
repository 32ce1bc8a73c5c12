// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QTemporaryDir>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <algorithm>
#include <cstring>

#include "app/emulator_choice.h"
#include "app/file_watch.h"
#include "app/local_path.h"
#include "app/picture_file.h"
#include "app/picture_progress.h"
#include "app/recovery.h"
#include "app/shortcut_table.h"
#include "check/check.h"
#include "actions/graphics_actions.h"
#include "files/file_actions.h"
#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "image/file_io.h"
#include "image/file_kind.h"
#include "image/short_text.h"
#include "image/snapshot_file.h"
#include "level/enemy_kinds.h"
#include "resources/builtin_image.h"

using namespace fuzelon;

namespace {

const QString OpenSnapshotFilter = QString::fromStdString(DialogFilter({FileKind::Snapshot}, "Snapshots"));
// One a format, in the order of SnapshotFormat.
const QStringList SaveSnapshotFilters = [] {
  QStringList filters;
  for (const FileType& t : FileTypes)
    if (t.kind == FileKind::Snapshot) filters << QString::fromStdString(FilterEntry(t.filterName));
  return filters;
}();
const QString ScreenFilter =
    QString::fromStdString(DialogFilter({FileKind::Screen, FileKind::Picture}, "Screens and pictures", true));
const QString PictureFilter = QString::fromStdString(DialogFilter({FileKind::Picture}, "Pictures", true));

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
  // Every action takes its keys from the one table, by its object name.
  for (QAction* action : findChildren<QAction*>()) {
    const QList<QKeySequence> keys = TableKeys(action->objectName());
    if (!keys.isEmpty()) action->setShortcuts(keys);
  }
  setAcceptDrops(true);
  dialogFolder_ = QDir::currentPath();

  // The Edit menu and the title follow the document, whatever changed it.
  Doc.Listen([this] { HistoryChanged(); });
  fileWatch_ = new FileWatch(Editor, StatusBar1, [this] { OpenSnapshotPath(Doc.File()); });
  recovery_ = std::make_unique<RecoveryKeeper>(Editor, *dialogs_, [this](const ActionResult& r) { Show(r); });
  DisplayDib.SetSize(ScreenWidth, ScreenHeight);
  for (int s = 1; s <= ScreenCount; ++s) Thumbnail[s]->SizeBitmapToControl();
  FastIMG1->SizeBitmapToControl();
  for (TFastIMG* control : PixelEditor) control->SizeBitmapToControl();
  FastIMG15->SizeBitmapToControl();
  FastIMG21->SizeBitmapToControl();
  for (QWidget* view : GraphicsModeViews()) view->hide();
  Panel1->hide();
  SetToolTips();
  Show(actions::Start(Editor, BuiltInImage()));
  FitScreen(screen()->availableGeometry());
}

TForm1::~TForm1() = default;

void TForm1::BuildMenu() {
  // Every menu and item has a mnemonic, unique within its menu; the game
  // texts under Change Text are shown exactly as the game holds them.
  // Shortcuts come from InputTable (app/shortcut_table.h) by object name.
  File1 = menuBar()->addMenu("&File");
  LoadSnapshot1 = File1->addAction("&Load Snapshot", this, &TForm1::LoadSnapshot1Click);
  LoadSnapshot1->setObjectName("LoadSnapshot1");
  SaveSnapshot1 = File1->addAction("&Save Snapshot", this, &TForm1::SaveSnapshot1Click);
  SaveSnapshot1->setObjectName("SaveSnapshot1");
  Recent1 = File1->addMenu("Recen&t Snapshots");
  Recent1->setObjectName("Recent1");
  connect(Recent1, &QMenu::aboutToShow, this, &TForm1::ShowRecentSnapshots);
  RunInEmulator1 = File1->addAction("&Run in Emulator", this, &TForm1::RunInEmulator1Click);
  RunInEmulator1->setObjectName("RunInEmulator1");
  File1->addAction("Choose Em&ulator...", this, [this] {
    if (const std::optional<QString> said = ChooseEmulator(*dialogs_)) SetPointerText(*said, 10, false);
  })->setObjectName("ChooseEmulator1");
  ExportView1 = File1->addAction("Export &View...", this, &TForm1::ExportView1Click);
  ExportView1->setObjectName("ExportView1");
  Screen1 = File1->addMenu("Scree&n");
  Screen1->setObjectName("Screen1");
  ImportScreen1 = Screen1->addAction("&Import Screen...", this, [this] { ThumbnailClick(CurrentScreen()); });
  ImportScreen1->setObjectName("ImportScreen1");
  ExportScreen1 = Screen1->addAction("&Export Screen...", this, [this] { ExportScreen(CurrentScreen()); });
  ExportScreen1->setObjectName("ExportScreen1");
  ImportPicture1 = Screen1->addAction("Import &Picture...", this, &TForm1::ImportPicture1Click);
  ImportPicture1->setObjectName("ImportPicture1");
  File1->addSeparator();
  ExportMod1 = File1->addAction("Export &Mod...", this, &TForm1::ExportMod1Click);
  ExportMod1->setObjectName("ExportMod1");
  ApplyMod1 = File1->addAction("&Apply Mod...", this, &TForm1::ApplyMod1Click);
  ApplyMod1->setObjectName("ApplyMod1");
  ExportPokeFile1 = File1->addAction("Export P&OKE File...", this, &TForm1::ExportPokeFile1Click);
  ExportPokeFile1->setObjectName("ExportPokeFile1");
  ExportLevels1 = File1->addAction("&Export Levels...", this, &TForm1::ExportLevels1Click);
  ExportLevels1->setObjectName("ExportLevels1");
  ImportLevels1 = File1->addAction("&Import Levels...", this, &TForm1::ImportLevels1Click);
  ImportLevels1->setObjectName("ImportLevels1");
  ExportFont1 = File1->addAction("Export &Font...", this, &TForm1::ExportFont1Click);
  ExportFont1->setObjectName("ExportFont1");
  ImportFont1 = File1->addAction("Im&port Font...", this, &TForm1::ImportFont1Click);
  ImportFont1->setObjectName("ImportFont1");
  ExportGraphics1 = File1->addAction("Export &Graphics...", this, &TForm1::ExportGraphics1Click);
  ExportGraphics1->setObjectName("ExportGraphics1");
  ImportGraphics1 = File1->addAction("Import Grap&hics...", this, &TForm1::ImportGraphics1Click);
  ImportGraphics1->setObjectName("ImportGraphics1");
  File1->addSeparator();
  Check1 = File1->addAction("&Check...", this, &TForm1::Check1Click);
  Check1->setObjectName("Check1");
  File1->addSeparator();
  Quit1 = File1->addAction("&Quit", this, &QWidget::close);
  Quit1->setObjectName("Quit1");
  Edit1 = menuBar()->addMenu("&Edit");
  Undo1 = Edit1->addAction("&Undo", this, &TForm1::Undo1Click);
  Undo1->setObjectName("Undo1");
  Redo1 = Edit1->addAction("&Redo", this, &TForm1::Redo1Click);
  Redo1->setObjectName("Redo1");
  Graphics1 = Edit1->addMenu("&Graphics");
  Graphics1->setObjectName("Graphics1");
  Graphics1->menuAction()->setEnabled(false);  // the graphics edit mode's
  for (const PixelToolInfo& t : PixelTools)
    Graphics1->addAction(t.caption, this, [this, tool = t.tool] { Show(actions::UsePixelTool(Editor, tool)); });
  Edit1->addSeparator();
  CopyPattern1 = Edit1->addAction("&Copy Pattern", this, &TForm1::CopyPattern1Click);
  CopyPattern1->setObjectName("CopyPattern1");
  PastePattern1 = Edit1->addAction("&Paste Pattern", this, &TForm1::PastePattern1Click);
  PastePattern1->setObjectName("PastePattern1");
  SwapPatterns1 = Edit1->addAction("&Swap Patterns...", this, &TForm1::SwapPatterns1Click);
  SwapPatterns1->setObjectName("SwapPatterns1");
  View1 = menuBar()->addMenu("&View");
  Grid1 = View1->addAction("&Grid", this, &TForm1::Grid1Click);
  Grid1->setObjectName("Grid1");
  Grid1->setCheckable(true);
  TilePreview1 = View1->addAction("&Tile Preview", this, &TForm1::TilePreview1Click);
  TilePreview1->setObjectName("TilePreview1");
  // F10 opens the menu bar, as on other desktops.
  auto* menuBarKey = new QAction(this);
  menuBarKey->setObjectName("MenuBarKey1");
  connect(menuBarKey, &QAction::triggered, this, [this] {
    menuBar()->setFocus(Qt::MenuBarFocusReason);
    menuBar()->setActiveAction(File1->menuAction()->isEnabled() ? File1->menuAction() : Edit1->menuAction());
  });
  // Shortcuts of actions only in a menu stop when the menu is disabled; these
  // must work in every mode.
  addAction(Undo1);
  addAction(Redo1);
  addAction(RunInEmulator1);
  addAction(Quit1);
  addAction(menuBarKey);
  // The keys of the commands the graphics edit mode disables say how to get
  // them back instead of doing nothing.
  for (QAction* command : {LoadSnapshot1, SaveSnapshot1}) {
    auto* key = new QShortcut(TableKeys(command->objectName()).value(0), this);
    key->setEnabled(false);
    const QString verb = command == SaveSnapshot1 ? "save" : "load a snapshot";
    connect(key, &QShortcut::activated, this, [this, verb] {
      SetPointerText(QString("Click the side-panel strip to leave the graphics edit mode, then %1").arg(verb), 10,
                     false);
    });
    editModeKeys_.push_back(key);
  }
  Options1 = menuBar()->addMenu("&Options");
  QMenu* changeText = Options1->addMenu("&Change Text");
  QMenu* names = changeText->addMenu("High Score &Names");
  QMenu* scores = changeText->addMenu("High &Scores");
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
  Help1 = menuBar()->addMenu("&Help");
  KeyboardShortcuts1 = Help1->addAction("&Keyboard Shortcuts", this, &TForm1::KeyboardShortcuts1Click);
  KeyboardShortcuts1->setObjectName("KeyboardShortcuts1");
  About1 = Help1->addAction("&About Fuzelon Editor", this, &TForm1::About1Click);
  About1->setObjectName("About1");
  addAction(KeyboardShortcuts1);
  for (QMenu* menu : {File1, Edit1, Options1, Help1}) menu->setToolTipsVisible(true);
}

QList<QKeySequence> TForm1::TableKeys(const QString& action) {
  QList<QKeySequence> keys;
  if (action.isEmpty()) return keys;
  for (const InputRow& row : InputTable)
    if (!row.words && action == QLatin1String(row.action)) keys << QKeySequence(row.input, QKeySequence::PortableText);
  return keys;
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
    Thumbnail[s]->installEventFilter(this);
    Thumbnail[s]->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Thumbnail[s], &QWidget::customContextMenuRequested, this,
            [this, s](QPoint at) { ThumbnailMenu(s)->exec(Thumbnail[s]->mapToGlobal(at)); });
  }

  FastIMG1 = new TFastIMG(client, "FastIMG1", 4, 148, 512, 384);
  connect(FastIMG1, &TFastIMG::MouseDown, this, &TForm1::FastIMG1MouseDown);
  connect(FastIMG1, &TFastIMG::MouseMove, this, &TForm1::FastIMG1MouseMove);
  connect(FastIMG1, &TFastIMG::MouseUp, this, &TForm1::FastIMG1MouseUp);
  FastIMG1->TakeKeys([this](int key, Qt::KeyboardModifiers modifiers) { return FastIMG1KeyDown(key, modifiers); });
  connect(FastIMG1, &TFastIMG::ShiftRightClick, this, &TForm1::FastIMG1ShiftRightClick);

  // The graphics edit mode: a panel over the main view's left 418 columns.
  Panel1 = new QWidget(client);
  Panel1->setObjectName("Panel1");
  Panel1->setGeometry(4, 148, 418, 384);
  Panel1->setAutoFillBackground(true);
  for (const PixelEditorInfo& info : PixelEditors) {
    TFastIMG* control = new TFastIMG(Panel1, info.control, info.x, info.y, info.width, info.height);
    control->setAccessibleName(info.accessibleName);
    PixelEditor[Index(info.id)] = control;
    const PixelEditorId id = info.id;
    connect(control, &TFastIMG::MouseDown, this,
            [this, id](Qt::MouseButton b, int x, int y) { PixelEditorMouseDown(id, b, x, y); });
    connect(control, &TFastIMG::MouseMove, this, [this, id](int x, int y) { PixelEditorMouseMove(id, x, y); });
    connect(control, &TFastIMG::MouseUp, this, [this] { PixelEditorMouseUp(); });
    connect(control, &TFastIMG::ShiftRightClick, this,
            [this, id, control](int x, int y) { PixelToolMenu(id, x, y)->exec(control->mapToGlobal(QPoint(x, y))); });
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
  auto* tilesLabel = new QLabel("Platform Tiles", Panel1);
  tilesLabel->setObjectName("Label1");
  tilesLabel->setGeometry(208, 246, 128, 14);

  StatusBar1 = new TStatusBar(client, 0, 532, 519, 24);
}

int TForm1::CurrentScreen() const { return Editor.Screen; }
int TForm1::CurrentPattern() const { return Editor.Pattern; }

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
  // A thumbnail's hover text goes with the pointer, wherever it goes next.
  if (event->type() == QEvent::Leave && StatusBar1->ThumbnailText() &&
      std::find(Thumbnail.begin(), Thumbnail.end(), watched) != Thumbnail.end())
    StatusBar1->SetText(QString());
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  const bool close = SaveBeforeLosingWork(Outcome::UnsavedOnClose);
  if (close) recovery_->Closed();
  event->setAccepted(close);
}

// ---- Refresh cycle ----

ViewSelection TForm1::View() const { return {CurrentScreen(), CurrentPattern(), Editor.Level.SpawnMode}; }

std::array<Bitmap32*, ScreenCount> TForm1::ThumbnailBitmaps() {
  return {&Thumbnail[1]->Bitmap, &Thumbnail[2]->Bitmap, &Thumbnail[3]->Bitmap, &Thumbnail[4]->Bitmap,
          &Thumbnail[5]->Bitmap};
}

void TForm1::ShowView() {
  BilinearCopy(DisplayDib, FastIMG1->Bitmap);
  // The grid is part of the view's picture while shown, so Export View has
  // it; the selection's frame is drawn by the control only.
  if (Editor.Grid) DrawGrid(FastIMG1->Bitmap, ViewGrid(Editor.Level));
  FastIMG1->Repaint();
  ShowMarks();
}

void TForm1::ShowMarks() {
  const PixelBox box = ItemBox(Game, Editor.Level, Editor.Pattern, Editor.Level.Selected);
  if (box.Empty() || Editor.Graphics.EditMode) {
    FastIMG1->SetHighlight({});
    return;
  }
  const double sx = FastIMG1->Bitmap.Width() / 256.0, sy = FastIMG1->Bitmap.Height() / 192.0;
  FastIMG1->SetHighlight(QRect(QPoint(static_cast<int>(box.x * sx), static_cast<int>(box.y * sy)),
                               QPoint(static_cast<int>((box.x + box.w) * sx) - 1,
                                      static_cast<int>((box.y + box.h) * sy) - 1)));
}

void TForm1::ShowEnemyKinds() {
  for (int k = 1; k <= MaxEnemies; ++k) {
    const EnemyBitmap& picture = EnemyPicture(KindOfEntry(Game, CurrentPattern(), k));
    std::memcpy(Image[k]->Bitmap.Data(), picture.data(), sizeof picture);
    Image[k]->Repaint();
  }
}

void TForm1::Show(const ActionResult& result) {
  if (result.selection) {
    ComboBox1->setCurrentIndex(Editor.Screen - 1);
    ComboBox2->setCurrentIndex(Editor.Pattern - 1);
  }
  if (result.spawnCaption) Button5->setText(result.spawnCaption);
  if (result.fontWindow) {
    const QSignalBlocker quiet(ScrollBar1);
    ScrollBar1->setValue((Editor.Graphics.FontWindow - FontAddress) / 8);
  }
  if (result.texts) ShowTexts();
  if (result.editMode) ShowEditMode();
  Redraw(result.view);
  if (result.marks && !result.view.Runs(RedrawStep::Overlay) && !Editor.Graphics.EditMode) {
    // The grid follows the selection (the platform grid for a platform) and
    // goes when switched off.
    if (Editor.Grid || gridShown_)
      ShowView();  // which draws the frame too
    else
      ShowMarks();
  }
  gridShown_ = Editor.Grid;
  Grid1->setChecked(Editor.Grid);
  ApplyGraphicsRedraw(result.graphics);
  // The preview shows no bombs: a bomb's redraw (no decode) leaves it as it is.
  if (result.graphics.TilePreview || result.view.Runs(RedrawStep::Decode) || result.selection) ShowTilePreview();
  const QString text = QString::fromUtf8(result.Text().data(), static_cast<int>(result.Text().size()));
  if (result.status == ActionResult::Status::Pointer)
    SetPointerText(text, 15, false);
  else if (result.status == ActionResult::Status::Selection)
    SetPointerText(text, 10, false);
  else if (result.status == ActionResult::Status::Clear)
    SetPointerText(QString(), StatusBar1->FontSize(), false);
  if (!result.note.empty()) SetPointerText(QString::fromStdString(result.note), 10, false);
  ShowOutcome(result.report);
}

void TForm1::Redraw(ViewRedraw redraw) {
  if (!redraw.Any()) return;
  RunRedraw(Game, Scratch, DisplayDib, ThumbnailBitmaps(), View(), redraw);
  if (redraw.Runs(RedrawStep::Thumbnails))
    for (int s = 1; s <= ScreenCount; ++s) Thumbnail[s]->Repaint();
  if (redraw.Runs(RedrawStep::EnemyPictures)) ShowEnemyKinds();
  if (redraw.Runs(RedrawStep::Overlay)) ShowView();
}

void TForm1::RefreshView() { Redraw(ViewRedraw::Full | RedrawStep::EnemyPictures); }

void TForm1::ShowTexts() {
  const TextCaptions& captions = Editor.Captions;
  for (int k = 1; k <= HighScoreCount; ++k) {
    hsn[k]->setText(Literal(captions.Names[k]));
    hs[k]->setText(Literal(captions.Scores[k]));
  }
  for (int k = 1; k <= MessageCount; ++k) message[k]->setText(Literal(captions.Messages[k]));
}

bool TForm1::ShowOutcome(const Report& report) {
  if (report.Ok()) return true;
  if (report.outcome == Outcome::Cancelled) return false;  // the user said no: nothing to tell
  const Message m = MessageFor(report);
  dialogs_->Message(QString::fromStdString(m.text), QString::fromStdString(m.title), ToDialogIcon(m.icon));
  return false;
}

// ---- Snapshot files ----

void TForm1::LoadSnapshot1Click() {
  if (!SaveBeforeLosingWork(Outcome::UnsavedOnLoad)) return;
  const QString name = dialogs_->OpenFile("Load Fuzelon Snapshot", OpenSnapshotFilter, StartFolder(FileKind::Snapshot));
  if (name.isEmpty()) return;
  RememberFolder(name);
  OpenSnapshot(name);
}

bool TForm1::OpenSnapshot(const QString& name) { return OpenSnapshotPath(LocalPath(name)); }

bool TForm1::OpenSnapshotPath(const std::string& path) {
  const std::string absolute = AbsoluteLocal(path);
  const ActionResult result = actions::Load(Editor, absolute);
  Show(result);
  if (result.report.Ok()) AddRecent(absolute);
  return result.report.Ok();
}

void TForm1::SaveSnapshot1Click() {
  SayWarnings();
  SaveAs();
}

// ---- Check ----

void TForm1::Check1Click() {
  const std::vector<Warning> warnings = CheckGame(Game);
  if (warnings.empty()) {
    dialogs_->Message("Nothing found: the game holds nothing it may not cope with.", "Check",
                      Dialogs::Icon::Information);
    return;
  }
  QStringList rows;
  for (const Warning& w : warnings) rows << QString::fromStdString(w.text);
  const std::optional<int> chosen = dialogs_->ChooseFromList(
      "Check", QString("%1 warning%2; double-click one of a pattern to show it:")
                   .arg(warnings.size())
                   .arg(warnings.size() == 1 ? "" : "s"),
      rows);
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(warnings.size())) return;
  const Warning& w = warnings[static_cast<size_t>(*chosen)];
  if (!w.pattern || Editor.Graphics.EditMode) return;
  const ItemKind kind = w.item == Warning::Item::Bomb       ? ItemKind::Bomb
                        : w.item == Warning::Item::Platform ? ItemKind::Platform
                        : w.item == Warning::Item::SpawnPoint ? ItemKind::SpawnPoint
                                                              : ItemKind::None;
  Show(actions::SelectItem(Editor, w.pattern, {kind, kind == ItemKind::None ? 0 : w.index}));
  FastIMG1->setFocus();  // the arrows move the item at once
}

QString TForm1::WarningsText() const {
  const size_t count = CheckGame(Game).size();
  if (!count) return QString();
  return QString("%1 warning%2: File > Check... lists them").arg(count).arg(count == 1 ? "" : "s");
}

void TForm1::SayWarnings() {
  const QString warnings = WarningsText();
  if (!warnings.isEmpty()) SetPointerText(warnings, 10, false);
}

bool TForm1::SaveAs() {
  // The dialog offers the document's own format first.
  QString filter = SaveSnapshotFilters[static_cast<int>(FormatOfName(Doc.File()))];
  const QString chosen =
      dialogs_->SaveFile("Save Fuzelon Snapshot", SaveSnapshotFilters.join(";;"), StartFolder(FileKind::Snapshot), &filter);
  if (chosen.isEmpty()) return false;
  RememberFolder(chosen, FileKind::Snapshot);
  const auto filtered = static_cast<SnapshotFormat>(std::max<qsizetype>(0, SaveSnapshotFilters.indexOf(filter)));
  std::string name;
  if (!ShowOutcome(ChooseSaveName(AbsoluteLocal(LocalPath(chosen)), filtered, name))) return false;
  // A file another program changed gets the question that says so instead.
  if (!ChangedOnDisk(Doc, name) && !MayReplace(Outcome::SnapshotExists, name)) return false;
  return WriteSave(name);
}

bool TForm1::MayReplace(Outcome question, const std::string& name) {
  if (!FileExists(name)) return true;
  const Message m = MessageFor({question, name, {}});
  return dialogs_->Confirm(QString::fromStdString(m.text), QString::fromStdString(m.title), ToDialogIcon(m.icon));
}

bool TForm1::WriteSave(const std::string& name) {
  const ChangedAnswer change = AskIfChangedOnDisk(*dialogs_, Doc, name);
  if (change != ChangedAnswer::Write) return change == ChangedAnswer::SaveAs && SaveAs();
  const QString warnings = WarningsText();
  const ActionResult result = actions::Save(Editor, name);
  Show(result);
  if (!result.report.Ok()) return false;
  AddRecent(name);
  SayDone("Saved", name, warnings.isEmpty() ? QString() : "; " + warnings);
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

void TForm1::HistoryChanged() {
  Undo1->setText(Doc.CanUndo() ? QString("&Undo %1").arg(Literal(ShortText(Doc.UndoLabel(), 64))) : "&Undo");
  Undo1->setEnabled(Doc.CanUndo());
  Redo1->setText(Doc.CanRedo() ? QString("&Redo %1").arg(Literal(ShortText(Doc.RedoLabel(), 64))) : "&Redo");
  Redo1->setEnabled(Doc.CanRedo());
  setWindowTitle(Doc.File().empty() ? QString("Fuzelon Editor[*]") : QString("Fuzelon Editor - %1[*]").arg(DocumentName()));
  setWindowModified(Doc.Modified());
}

// ---- Undo and redo ----

void TForm1::Undo1Click() { Show(actions::Undo(Editor)); }

void TForm1::Redo1Click() { Show(actions::Redo(Editor)); }

// ---- Lists and restore commands ----

void TForm1::ComboBox1Change() { Show(actions::ChooseScreen(Editor, ComboBox1->currentIndex() + 1)); }

void TForm1::ComboBox2Change() { Show(actions::ChoosePattern(Editor, ComboBox2->currentIndex() + 1)); }

void TForm1::Button2Click() { Show(actions::RestoreLevel(Editor)); }

void TForm1::Button6Click() { Show(actions::RestoreScreens(Editor)); }

// ---- Background import ----

void TForm1::ThumbnailClick(int screen) {
  ImportTarget = screen;
  Show(actions::SpawnDisplayOff(Editor));
  const QString name = dialogs_->OpenFile("Load a new Speccy screen", ScreenFilter, StartFolder(FileKind::Screen));
  if (name.isEmpty()) {
    Redraw(RedrawStep::Thumbnails);
    return;
  }
  RememberFolder(name);
  // Anything not named as a picture is read as a screen file, as it always was.
  const std::string path = AbsoluteLocal(LocalPath(name));
  if (KindOfName(path) == FileKind::Picture)
    ImportPicture(path);
  else
    ImportScreen(path);
}

actions::Confirm TForm1::AskToTakeRoom() {
  return [this](const std::string& question) {
    return dialogs_->AskYesNo(QString::fromStdString(question), "Fuzelon Editor");
  };
}

void TForm1::ImportScreen(const std::string& path) {
  const ActionResult result = actions::ImportScreenFile(Editor, ImportTarget, path, AskToTakeRoom());
  Show(result);
  if (result.report.Ok()) SayDone("Imported", path, QString(" into screen %1").arg(ImportTarget));
}

void TForm1::ImportPicture1Click() {
  ImportTarget = CurrentScreen();
  Show(actions::SpawnDisplayOff(Editor));
  const QString name = dialogs_->OpenFile("Import Picture", PictureFilter, StartFolder(FileKind::Picture));
  if (name.isEmpty()) return;
  RememberFolder(name);
  ImportPicture(AbsoluteLocal(LocalPath(name)));
}

void TForm1::ImportPicture(const std::string& path) {
  SourcePicture picture;
  // Off the window's thread: a large picture takes a second or two.
  const Report read = ReadPictureWithProgress(this, path, picture);
  if (read.outcome == Outcome::Cancelled) {
    Redraw(RedrawStep::Thumbnails);
    return;
  }
  if (!ShowOutcome(read)) return;
  const std::optional<ScreenMemory> screen = dialogs_->ConvertPicture("Import Picture", picture, Game, ImportTarget);
  if (!screen) {
    Redraw(RedrawStep::Thumbnails);
    return;
  }
  // The same one step as a screen file's import.
  const ActionResult result = actions::ImportScreen(Editor, ImportTarget, *screen, path, AskToTakeRoom());
  Show(result);
  if (result.report.Ok()) SayDone("Imported", path, QString(" into screen %1").arg(ImportTarget));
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
