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
#include <QSignalBlocker>
#include <algorithm>
#include <cstring>

#include "app/all_patterns_window.h"
#include "app/check_window.h"
#include "app/file_watch.h"
#include "app/glyph_zoom_window.h"
#include "app/local_path.h"
#include "app/picture_file.h"
#include "app/picture_progress.h"
#include "app/properties_panel.h"
#include "app/paint_window.h"
#include "app/recovery.h"
#include "app/screen_fit.h"
#include "app/tool_tips.h"
#include "app/view_selection.h"
#include "app/view_zoom.h"
#include "app/window_layout.h"
#include "app/command_menu.h"
#include "app/window_commands.h"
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

// One a format, in the order of SnapshotFormat.
const QStringList SaveSnapshotFilters = [] {
  // The place of a filter in this list is used as a SnapshotFormat value and back again in SaveAs,
  // so FileTypes must list its snapshot types in the order of that enum. A type out of order would
  // be offered under one format and saved as another.
  QStringList filters;
  for (const FileType& t : FileTypes)
    if (t.kind == FileKind::Snapshot) filters << QString::fromStdString(FilterEntry(t.filterName));
  return filters;
}();

// Any icon other than Error, now or added later, is shown as Information.
Dialogs::Icon ToDialogIcon(MessageIcon icon) {
  return icon == MessageIcon::Error ? Dialogs::Icon::Error : Dialogs::Icon::Information;
}

// Menus take "&" for an accelerator; game texts may hold one.
QString Literal(const std::string& utf8) { return QString::fromUtf8(utf8).replace("&", "&&"); }

}  // namespace

// With null `dialogs` the window makes SystemDialogs for itself. A caller's own set is moved in
// and belongs to the window from then on.
TForm1::TForm1(std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs ? std::move(dialogs) : std::make_unique<SystemDialogs>(this)) {
  setWindowTitle("Fuzelon Editor");
  // The controls' sizes were laid out for a small 8-point face.
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  // The menu comes first: Action, FollowCommands and Show all go through commands_, and
  // HistoryChanged below needs it as soon as the document calls its listener. The controls come
  // next, since their pointers have no value until they are built and the rest of the constructor
  // uses them.
  BuildMenu();
  BuildControls(*this);
  setAcceptDrops(true);
  dialogFolder_ = QDir::currentPath();

  // The Edit menu and the title follow the document, whatever changed it.
  Doc.Listen([this] { HistoryChanged(); });
  // The lambda asks for the document's file when Reload is pressed, so a Save As in between is
  // followed. It loads without a question about unsaved work; the bar offers Reload only when
  // there is none.
  fileWatch_ = new FileWatch(Editor, StatusBar1, [this] { OpenSnapshotPath(Doc.File()); });
  recovery_ = std::make_unique<RecoveryKeeper>(Editor, *dialogs_, [this](const ActionResult& r) { Show(r); });
  // The bitmaps get their sizes before the first Show below, whose redraw draws into them.
  // Thumbnails are numbered like the screens, from 1, and slot 0 stays null.
  DisplayDib.SetSize(ScreenWidth, ScreenHeight);
  for (int s = 1; s <= ScreenCount; ++s) Thumbnail[s]->SizeBitmapToControl();
  FastIMG1->SizeBitmapToControl();
  for (TFastIMG* control : PixelEditor) control->SizeBitmapToControl();
  FastIMG15->SizeBitmapToControl();
  FastIMG21->SizeBitmapToControl();
  for (QWidget* view : GraphicsModeViews()) view->hide();
  Panel1->hide();
  SetToolTips(*this);
  ShowEditModeToolTip();
  // The first game comes in through Show like any later change, so there is no separate code for
  // the first picture. Commands, controls, listener and bitmaps must all be ready by here.
  Show(actions::Start(Editor, BuiltInImage()));
  FitScreen(screen()->availableGeometry());
}

// Defined here rather than in the header, because the header only declares the classes held by
// unique_ptr, and deleting them needs their full definitions.
TForm1::~TForm1() = default;

void TForm1::BuildMenu() {
  // Every menu, item and key comes from the command table; the game texts
  // under Change Text are shown exactly as the game holds them.
  commands_ = std::make_unique<CommandMenu>(
      *this, CommandMenu::Calls{[this](CommandId id, int k) { Run(id, k); },
                                [this](PixelTool tool) { Show(actions::UsePixelTool(Editor, tool)); },
                                [this](const QString& text) { SetPointerText(text, 10, false); }});
  File1 = commands_->Menu("&File");
  Edit1 = commands_->Menu("&Edit");
  View1 = commands_->Menu("&View");
  Options1 = commands_->Menu("&Options");
  Help1 = commands_->Menu("&Help");
  Recent1 = commands_->Menu("&File/Recen&t Snapshots");
  Screen1 = commands_->Menu("&File/Scree&n");
  Screen1->setObjectName("Screen1");
  Graphics1 = commands_->Menu("&Edit/&Graphics");
  // The list is built anew each time the submenu opens, so a change to the recent files needs no
  // call to the menu.
  connect(Recent1, &QMenu::aboutToShow, this, &TForm1::ShowRecentSnapshots);
  // An action shows a check mark only when it is checkable; Show sets the grid's mark from
  // Editor.Grid after each action.
  Action(CommandId::Grid)->setCheckable(true);
  Action(CommandId::GraphicsEditMode)->setCheckable(true);
}

namespace {
// The function returned keeps a reference to `dialogs`, so it must not outlive the window that
// owns them. No value means the user cancelled, which is not the same as an empty text entered.
// Texts are UTF-8 on the model's side and QString on the dialogs' side.
Ask AskWith(Dialogs& dialogs) {
  return [&dialogs](const std::string& title, const std::string& prompt,
                    const std::string& text) -> std::optional<std::string> {
    const std::optional<QString> entered =
        dialogs.Input(QString::fromUtf8(title), QString::fromUtf8(prompt), QString::fromUtf8(text));
    if (!entered) return std::nullopt;
    return entered->toUtf8().toStdString();
  };
}
}  // namespace

// A command is tried in a fixed order: an export of a file row, then a command the window handles
// itself, then an action on the session. Only the last goes on to Show here. The steps before the
// action only gather its input, so leaving early changes nothing in the game.
void TForm1::Run(CommandId id, int index) {
  const CommandRow& row = Command(id);
  if (!CommandEnabled(row, Editor)) return;  // a key the actions' state has not caught up with
  // The test for an empty status bar at the end depends on this clearing: any words found there
  // then came from this command.
  SetPointerText(QString(), 10, false);  // nothing another command said stays
  const FileRow* file = FileRowOf(id);
  if (file && file->contents) return ExportFile(*file, ExportScreenOf(*this, id));
  if (RunWindowCommand(*this, id, index)) return;
  CommandInput input{index};
  // Only a row that asks for a file to open gets the dialog, and a cancel ends the command before
  // its action is called.
  if (file && row.asks == Asks::OpenFile) {
    const std::optional<std::string> path = AskFile(*file, false);
    if (!path) return;
    input.file = *path;
  }
  input.ask = AskWith(*dialogs_);
  input.confirm = AskToTakeRoom();
  // The import of a file row goes before the command's own action. A command with neither does
  // nothing.
  const CommandAction action = file && file->import ? file->import : row.run;
  if (!action) return;
  const ActionResult result = action(Editor, input);
  Show(result);
  // A file taken in says so, when its action had no word of its own.
  if (result.report.Ok() && !input.file.empty() && StatusBar1->Text().isEmpty()) SayDone("Imported", input.file);
}

QAction* TForm1::Action(CommandId id, int index) const { return commands_->Action(id, index); }

void TForm1::FollowCommands() { commands_->Follow(Editor); }

int TForm1::CurrentScreen() const { return Editor.Screen; }
int TForm1::CurrentPattern() const { return Editor.Pattern; }

// Undoes what Literal does and drops accelerator marks: "&File" gives "File", and "A && B" gives
// "A & B", since the character after an "&" is taken as it is. An "&" at the very end has nothing
// after it and is kept.
QString TForm1::ShownText(const QString& caption) {
  QString shown;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

// Events are only looked at and then passed on, so the controls still get them. The empty slot 0
// of Thumbnail can't match, as `watched` is never null.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove && watched == centralWidget()) FormMouseMove();
  // A thumbnail's hover text goes with the pointer, wherever it goes next.
  if (event->type() == QEvent::Leave && StatusBar1->ThumbnailText() &&
      std::find(Thumbnail.begin(), Thumbnail.end(), watched) != Thumbnail.end())
    StatusBar1->SetText(QString());
  return QMainWindow::eventFilter(watched, event);
}

// The recovery keeper hears of the close only once it is sure to happen. After a cancel, or a save
// that failed, the event is refused and the session goes on.
void TForm1::closeEvent(QCloseEvent* event) {
  const bool close = SaveBeforeLosingWork(Outcome::UnsavedOnClose);
  if (close) recovery_->Closed();
  event->setAccepted(close);
}

// ---- Refresh cycle ----

ViewSelection TForm1::View() const { return ShownView(Editor); }

// Screen 1 is at index 0 here, while Thumbnail itself counts from 1.
std::array<Bitmap32*, ScreenCount> TForm1::ThumbnailBitmaps() {
  return {&Thumbnail[1]->Bitmap, &Thumbnail[2]->Bitmap, &Thumbnail[3]->Bitmap, &Thumbnail[4]->Bitmap,
          &Thumbnail[5]->Bitmap};
}

void TForm1::ShowView() {
  // At the zoom shown; the grid is part of the view's picture while shown,
  // so Export View has it; the selection's frame is drawn by the control only.
  ShowMainView(*this);
  ShowMarks();
}

void TForm1::ShowMarks() { ShowSelectionFrames(*this); }

void TForm1::ShowEnemyKinds() {
  for (int k = 1; k <= MaxEnemies; ++k) {
    // The copy takes the size of the picture, so each Image bitmap must hold at least that many
    // bytes in the same layout. Image has slots 1 to 7, which MaxEnemies must not pass. Writing to
    // the bitmap draws nothing, hence the repaint.
    const EnemyBitmap& picture = EnemyPicture(KindOfEntry(Game, CurrentPattern(), k));
    std::memcpy(Image[k]->Bitmap.Data(), picture.data(), sizeof picture);
    Image[k]->Repaint();
  }
}

// The parts of a result are shown in order: lists and captions, then the redraw, then marks, tools
// and previews that depend on it, then words. The session has already changed when this runs, so
// the controls are set from Editor and the result only says which of them to touch.
void TForm1::Show(const ActionResult& result) {
  // The session counts screens and patterns from 1, the lists from 0.
  if (result.selection) {
    ComboBox1->setCurrentIndex(Editor.Screen - 1);
    ComboBox2->setCurrentIndex(Editor.Pattern - 1);
  }
  if (result.spawnCaption) Button5->setText(result.spawnCaption);
  if (result.fontWindow) {
    // Setting the value would otherwise send the scroll bar's signal, as if the user had scrolled.
    // One step is 8 bytes: a font window 80 bytes past FontAddress puts the bar at 10.
    const QSignalBlocker quiet(ScrollBar1);
    ScrollBar1->setValue((Editor.Graphics.FontWindow - FontAddress) / 8);
  }
  if (result.texts) ShowTexts();
  if (result.editMode) ShowEditMode();
  Redraw(result.view);
  // A redraw that ran the overlay has already drawn the grid and frame through ShowView, so this
  // is for results that moved only the selection.
  if (result.marks && !result.view.Runs(RedrawStep::Overlay) && !Editor.Graphics.EditMode) {
    // The grid follows the selection (the platform grid for a platform) and
    // goes when switched off.
    if (Editor.Grid || gridShown_)
      ShowView();  // which draws the frame too
    else
      ShowMarks();
  }
  gridShown_ = Editor.Grid;
  Action(CommandId::Grid)->setChecked(Editor.Grid);
  commands_->FollowTool(Editor);
  FollowGlyphZoom(*this);
  ApplyGraphicsRedraw(result.graphics);
  // The preview shows no bombs: a bomb's redraw (no decode) leaves it as it is.
  if (result.graphics.TilePreview || result.view.Runs(RedrawStep::Decode) || result.selection) ShowTilePreview();
  const QString text = QString::fromUtf8(result.Text().data(), static_cast<int>(result.Text().size()));
  // A status that is none of these three leaves the words in the bar alone, which is why Run and
  // OpenSnapshotPath clear them beforehand.
  if (result.status == ActionResult::Status::Pointer)
    SetPointerText(text, 15, false);
  else if (result.status == ActionResult::Status::Selection)
    SetPointerText(text, 10, false);
  else if (result.status == ActionResult::Status::Clear)
    SetPointerText(QString(), StatusBar1->FontSize(), false);
  // Set after the status, so a note replaces the status text when a result has both.
  if (!result.note.empty()) SetPointerText(QString::fromStdString(result.note), 10, false);
  FollowPropertiesPanel(*this);
  FollowPaintMode(*this);
  // Last, so that the window already shows the new state while a message is up.
  ShowOutcome(result.report);
}

void TForm1::Redraw(ViewRedraw redraw) {
  if (!redraw.Any()) return;
  // RunRedraw updates the bitmaps in memory; the lines after it bring the changed ones to the
  // controls, each only when its step was asked for.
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
    Action(CommandId::HighScoreName, k)->setText(Literal(captions.Names[k]));
    Action(CommandId::HighScore, k)->setText(Literal(captions.Scores[k]));
  }
  for (int k = 1; k <= MessageCount; ++k) Action(CommandId::Message, k)->setText(Literal(captions.Messages[k]));
}

// False covers a cancel as well as a failure, so callers can simply stop; only the failure gets a
// message.
bool TForm1::ShowOutcome(const Report& report) {
  if (report.Ok()) return true;
  if (report.outcome == Outcome::Cancelled) return false;  // the user said no: nothing to tell
  const Message m = MessageFor(report);
  dialogs_->Message(QString::fromStdString(m.text), QString::fromStdString(m.title), ToDialogIcon(m.icon));
  return false;
}

// ---- Snapshot files ----

void TForm1::LoadSnapshot1Click() {
  // Asked before the file dialog, so a user who cancels here never has to choose a file.
  if (!SaveBeforeLosingWork(Outcome::UnsavedOnLoad)) return;
  if (const std::optional<std::string> path = AskFile(*FileRowOf(CommandId::LoadSnapshot), false))
    OpenSnapshotPath(*path);
}

bool TForm1::OpenSnapshot(const QString& name) { return OpenSnapshotPath(LocalPath(name)); }

// Doesn't ask about unsaved work itself: Load and Revert do that before they call it. A refused
// file leaves the recent list as it was.
bool TForm1::OpenSnapshotPath(const std::string& path) {
  // A copy of its own: `path` may be the document's file name, which loading can change, and the
  // name is used again afterwards.
  const std::string absolute = AbsoluteLocal(path);
  const ActionResult result = actions::Load(Editor, absolute);
  SetPointerText(QString(), 10, false);  // the last game's words go with it
  Show(result);
  if (result.report.Ok()) AddRecent(absolute);
  if (result.report.Ok()) SayDone("Loaded", absolute);
  return result.report.Ok();
}

void TForm1::SaveSnapshot1Click() {
  SayWarnings();
  if (Doc.File().empty()) SaveAs();
  else WriteSave(Doc.File());
}

void TForm1::SaveSnapshotAs1Click() {
  SayWarnings();
  SaveAs();
}

void TForm1::Revert1Click() {
  // Taken before the question, because saving may give the document another name. If the built-in
  // game is saved under a new name at the question, `file` is still empty and the built-in game
  // starts again, rather than the file just written.
  const std::string file = Doc.File();
  if (!SaveBeforeLosingWork(Outcome::UnsavedOnRevert)) return;
  if (!file.empty()) {
    OpenSnapshotPath(file);
    return;
  }
  Show(actions::Start(Editor, BuiltInImage()));
  SetPointerText("Started the built-in game again", 10, false);
}

// ---- Check ----

void TForm1::Check1Click() { ShowCheckWindow(*this); }

// No warnings give an empty text, which SayWarnings and WriteSave take as nothing to say.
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
  // The document's own name is filled in, in the folder the dialog starts in.
  const QString folder = StartFolder(FileKind::Snapshot), named = QFileInfo(FromLocal(Doc.File())).fileName();
  const QString chosen = dialogs_->SaveFile("Save Fuzelon Snapshot", SaveSnapshotFilters.join(";;"),
                                            named.isEmpty() ? folder : QDir(folder).filePath(named), &filter);
  if (chosen.isEmpty()) return false;
  RememberFolder(chosen, FileKind::Snapshot);
  // A filter that is not in the list gives -1 from indexOf, which is raised to 0, the first
  // format.
  const auto filtered = static_cast<SnapshotFormat>(std::max<qsizetype>(0, SaveSnapshotFilters.indexOf(filter)));
  std::string name;
  if (!ShowOutcome(ChooseSaveName(AbsoluteLocal(LocalPath(chosen)), filtered, name))) return false;
  // A file another program changed gets the question that says so instead.
  if (!ChangedOnDisk(Doc, name) && !MayReplace(Outcome::SnapshotExists, name)) return false;
  return WriteSave(name);
}

// A name with no file behind it needs no question.
bool TForm1::MayReplace(Outcome question, const std::string& name) {
  if (!FileExists(name)) return true;
  const Message m = MessageFor({question, name, {}});
  return dialogs_->Confirm(QString::fromStdString(m.text), QString::fromStdString(m.title), ToDialogIcon(m.icon),
                           FromLocal(name));
}

bool TForm1::WriteSave(const std::string& name) {
  const ChangedAnswer change = AskIfChangedOnDisk(*dialogs_, Doc, name);
  // Save As opens the dialog, and its result becomes the result of this save; SaveAs in turn calls
  // back here with the new name. Cancel returns false with nothing written.
  if (change != ChangedAnswer::Write) return change == ChangedAnswer::SaveAs && SaveAs();
  const QString warnings = WarningsText();
  const ActionResult result = actions::Save(Editor, name);
  Show(result);
  if (!result.report.Ok()) return false;
  AddRecent(name);
  // Said after Show, which may set the bar's text itself and would replace these words.
  SayDone("Saved", name, warnings.isEmpty() ? QString() : "; " + warnings);
  return true;
}

QString TForm1::DocumentName() const {
  if (Doc.File().empty()) return "the built-in game";
  return QFileInfo(FromLocal(Doc.File())).fileName();
}

// True means the caller may go on and drop the document. Choosing Save and then cancelling the
// file dialog gives false, so the work stays open.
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
  // The label is shortened before Literal doubles its "&", so a cut at the limit can't split a
  // pair. A label "A & B" becomes "&Undo A && B".
  Action(CommandId::Undo)->setText(Doc.CanUndo() ? QString("&Undo %1").arg(Literal(ShortText(Doc.UndoLabel(), 64))) : "&Undo");
  Action(CommandId::Redo)->setText(Doc.CanRedo() ? QString("&Redo %1").arg(Literal(ShortText(Doc.RedoLabel(), 64))) : "&Redo");
  FollowCommands();
  // Qt puts the modified marker where "[*]" stands, and setWindowModified switches it on and off.
  setWindowTitle(Doc.File().empty() ? QString("Fuzelon Editor[*]") : QString("Fuzelon Editor - %1[*]").arg(DocumentName()));
  setWindowModified(Doc.Modified());
}

// ---- Undo and redo ----

void TForm1::Undo1Click() { Run(CommandId::Undo); }

void TForm1::Redo1Click() { Run(CommandId::Redo); }

// ---- Lists and restore commands ----

void TForm1::ComboBox1Change() { Show(actions::ChooseScreen(Editor, ComboBox1->currentIndex() + 1)); }

// The first entry of the list, index 0, is pattern 1.
void TForm1::ComboBox2Change() { Show(actions::ChoosePattern(Editor, ComboBox2->currentIndex() + 1)); }

void TForm1::Button2Click() { Show(actions::RestoreLevel(Editor)); }

void TForm1::Button6Click() { Show(actions::RestoreScreens(Editor)); }

// ---- Background import ----

void TForm1::ThumbnailClick(int screen) {
  Show(actions::SpawnDisplayOff(Editor));
  const std::optional<std::string> path = AskFile(*FileRowOf(CommandId::ImportScreen), false);
  // Without an import no result reaches Show, so the thumbnails are redrawn directly.
  if (!path) {
    Redraw(RedrawStep::Thumbnails);
    return;
  }
  // Anything not named as a picture is read as a screen file, as it always was.
  if (KindOfName(*path) == FileKind::Picture)
    ImportPicture(screen, *path);
  else
    ImportScreen(screen, *path);
}

actions::Confirm TForm1::AskToTakeRoom() {
  return [this](const std::string& question) {
    return dialogs_->AskYesNo(QString::fromStdString(question), "Fuzelon Editor");
  };
}

void TForm1::ImportScreen(int target, const std::string& path) {
  const ActionResult result = actions::ImportScreenFile(Editor, target, path, AskToTakeRoom());
  Show(result);
  if (result.report.Ok()) SayDone("Imported", path, QString(" into screen %1").arg(target));
}

void TForm1::ImportPicture1Click() {
  // Taken first, so the picture goes to the screen that was current when the command was given.
  const int target = CurrentScreen();
  Show(actions::SpawnDisplayOff(Editor));
  if (const std::optional<std::string> path = AskFile(*FileRowOf(CommandId::ImportPicture), false))
    ImportPicture(target, *path);
}

void TForm1::ImportPicture(int target, const std::string& path) {
  SourcePicture picture;
  // Off the window's thread: a large picture takes a second or two.
  const Report read = ReadPictureWithProgress(this, path, picture);
  // ShowOutcome would also return false without a word for a cancel; it is tested apart to redraw
  // the thumbnails.
  if (read.outcome == Outcome::Cancelled) {
    Redraw(RedrawStep::Thumbnails);
    return;
  }
  if (!ShowOutcome(read)) return;
  // The game is unchanged until ImportScreen below. No value means the conversion was cancelled.
  const std::optional<ScreenMemory> screen = dialogs_->ConvertPicture("Import Picture", picture, Game, target);
  if (!screen) {
    Redraw(RedrawStep::Thumbnails);
    return;
  }
  // The same one step as a screen file's import.
  const ActionResult result = actions::ImportScreen(Editor, target, *screen, path, AskToTakeRoom());
  Show(result);
  if (result.report.Ok()) SayDone("Imported", path, QString(" into screen %1").arg(target));
}

// Size and thumbnail flag are set with every text, so neither stays behind from the one before. A
// flag left on would let eventFilter clear another command's words when the pointer leaves a
// thumbnail.
void TForm1::SetPointerText(const QString& text, int fontSize, bool thumbnail) {
  StatusBar1->SetFontSize(fontSize);
  StatusBar1->SetThumbnailText(thumbnail);
  StatusBar1->SetText(text);
}

void TForm1::ThumbnailMouseMove(int screen) {
  // The flag marks the text as a hover text, which eventFilter clears when the pointer leaves the
  // thumbnail.
  SetPointerText(QString::fromStdString(MemoryText(Game, screen)), 10, true);
}

void TForm1::FormMouseMove() { StatusBar1->SetText(QString()); }
