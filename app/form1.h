// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's one window. Its handlers carry the names of the controls and
// events they serve and stay thin: the rules live in the model folders.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/dialogs.h"
#include "app/file_formats.h"
#include "app/image_control.h"
#include "app/local_path.h"
#include "app/status_bar.h"
#include "actions/actions.h"
#include "actions/commands.h"
#include "actions/mod_actions.h"
#include "actions/session.h"
#include "display/screen_scratch.h"
#include "image/file_kind.h"
#include "image/outcome.h"

class CommandMenu;
class ContentFitter;
class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QScrollBar;
class QTemporaryDir;
class FileWatch;
class RecoveryKeeper;

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  // The window owns the dialogs; tests pass scripted ones.
  explicit TForm1(std::unique_ptr<Dialogs> dialogs = nullptr, QWidget* parent = nullptr);
  ~TForm1() override;

  // Controls, by their design names.
  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button4;
  QPushButton* Button5;
  QPushButton* Button6;
  std::array<TFastIMG*, 8> Image{};  // Image1..Image7 at [1..7]
  TFastIMG* FastIMG1;
  std::array<TFastIMG*, 6> Thumbnail{};  // FastIMG9..FastIMG13 for screens 1..5
  // The pixel editors, one control per row of the editors' table.
  std::array<TFastIMG*, fuzelon::PixelEditorCount> PixelEditor{};
  TFastIMG* EditorControl(fuzelon::PixelEditorId id) const { return PixelEditor[fuzelon::Index(id)]; }
  TFastIMG *FastIMG15, *FastIMG21;  // the colour picker and the font preview
  QWidget* Panel1;
  QScrollBar* ScrollBar1;
  TStatusBar* StatusBar1;
  QMenu* File1;
  QMenu* Edit1;
  QMenu* View1;
  QMenu* Options1;
  QMenu* Help1;
  QMenu* Recent1;  // File > Recent Snapshots
  QMenu* Screen1;  // File > Screen: the current screen's import and export
  QMenu* Graphics1;  // Edit > Graphics: the pixel tools on the glyph last touched
  // The menus' and keys' actions, one a command of the table (actions/commands.h).
  QAction* Action(fuzelon::CommandId id, int index = 1) const;
  // Gives a command as its menu item or key does.
  void Run(fuzelon::CommandId id, int index = 1);
  // View > Tile Preview: the current pattern's platforms over its background,
  // in a small window of its own; made on first use.
  QWidget* TilePreviewForm = nullptr;
  TFastIMG* TilePreviewImage = nullptr;

  // State: the session holds the document (the game and its history) and the
  // editors; every change to it goes through an action (actions/actions.h).
  fuzelon::Session Editor;
  fuzelon::Document& Doc = Editor.Doc;
  fuzelon::GameImage& Game = Editor.Doc.Game;
  fuzelon::Bitmap32 DisplayDib;
  fuzelon::ScreenScratch Scratch;  // the screen memory the redraws build
  fuzelon::ScreenScratch PreviewScratch;  // the tile preview's

  int CurrentScreen() const;
  int CurrentPattern() const;

  // Handlers.
  void LoadSnapshot1Click();
  void SaveSnapshot1Click();    // to the document's file, without a dialog
  void SaveSnapshotAs1Click();  // the dialog, with the document's name filled in
  void Revert1Click();          // the document's file loaded again
  void Check1Click();  // File > Check...
  void Changes1Click();  // File > Changes... (app/changes_dialog.cpp)
  void RunInEmulator1Click();
  void ChooseEmulator1Click();  // File > Choose Emulator...
  void ExportView1Click();
  // Mods and levels text (app/form1_mods.cpp).
  void ExportMod1Click();
  void ApplyMod1Click();
  void ExportPokeFile1Click();
  void ExportLevels1Click();
  void ImportLevels1Click();
  // The font and the graphics as files: each runs its file row (app/file_formats.h).
  void ExportFont1Click();
  void ImportFont1Click();
  void ExportGraphics1Click();
  void ImportGraphics1Click();
  void ExportMod(fuzelon::FileKind kind);
  // A dropped .fzmod: what it changes, applied on OK.
  void DropMod(const std::string& path);
  void ImportPicture1Click();  // File > Screen > Import Picture... for the current screen
  void KeyboardShortcuts1Click();
  void About1Click();
  // Recent snapshots (app/form1_conventions.cpp): the last eight opened or
  // saved, newest first, as the system's bytes; kept in the settings.
  std::vector<std::string> RecentSnapshots() const;
  void ShowRecentSnapshots();  // rebuilds the submenu
  // Opens a recent snapshot; a file that has gone is dropped from the list
  // with a word in the status bar.
  void OpenRecent(const std::string& path);
  void ClearRecent();
  // Where a file dialog for files of `kind` starts: for snapshots the
  // document's folder, else the last folder used for the kind; for other
  // kinds the other way round; else the last folder used for any file.
  QString StartFolder(fuzelon::FileKind kind) const;
  // Where the settings are kept (the About box says so).
  static QString SettingsPlace();
  void Undo1Click();
  void Redo1Click();
  void ComboBox1Change();
  void ComboBox2Change();
  void Button2Click();  // "Restore Level"
  void Button6Click();  // "Restore Screens"
  void Button5Click();  // the spawn switch
  void ImageClick(int k);
  void ThumbnailClick(int screen);
  void ThumbnailMouseMove(int screen);
  // A thumbnail's right-click menu: "Import Screen..." and "Export Screen...".
  std::unique_ptr<QMenu> ThumbnailMenu(int screen);
  void ExportScreen(int screen);
  void FastIMG1MouseDown(Qt::MouseButton button, int x, int y);
  void FastIMG1MouseMove(int x, int y);
  void FastIMG1MouseUp(Qt::MouseButton button, int x, int y);
  bool FastIMG1KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void Grid1Click();
  void CopyPattern1Click();
  void PastePattern1Click();
  void SwapPatterns1Click();
  // Shift+right-click on a platform end: the end tile picker; elsewhere a
  // plain right press.
  void FastIMG1ShiftRightClick(int x, int y);
  // The picker's menu, the 16 tiles drawn; null off every platform end.
  std::unique_ptr<QMenu> EndTileMenu(int x, int y);
  void FormMouseMove();
  void PixelEditorMouseDown(fuzelon::PixelEditorId id, Qt::MouseButton button, int x, int y);
  void PixelEditorMouseMove(fuzelon::PixelEditorId id, int x, int y);
  void PixelEditorMouseUp();
  void FastIMG15MouseDown(Qt::MouseButton button, int x, int y);
  void Button3Click();  // "Wipe Font"
  void Button4Click();  // "Wipe Pixels"
  void ScrollBar1Scroll(int position);
  void TilePreview1Click();
  // The pixel tools' menu on the glyph under (x, y) of an editor (Shift+right-click).
  std::unique_ptr<QMenu> PixelToolMenu(fuzelon::PixelEditorId id, int x, int y);
  void ShowTilePreview();
  void hsnClick(int k);
  void hsClick(int k);
  void messageClick(int k);

  // Shows what an action asks for; the one way the window follows a change.
  void Show(const fuzelon::ActionResult& result);
  void FollowCommands();  // each command enabled as its row says
  // The common redraws.
  void Redraw(fuzelon::ViewRedraw redraw);
  void RefreshView();  // the main view and the enemy pictures
  void GraphicsRefresh();
  void EnterEditMode();
  void LeaveEditMode();
  // Imports into screen `target`; `path` is the file's name as the system's bytes.
  void ImportScreen(int target, const std::string& path);
  // A PNG, JPEG, GIF or BMP through the conversion dialog, then imported as a screen.
  void ImportPicture(int target, const std::string& path);
  // The Yes/No question before an import blanks other screens.
  fuzelon::actions::Confirm AskToTakeRoom();
  // Opens a snapshot file of any format the editor reads as the document;
  // false, with the file's message shown, when it is refused.
  bool OpenSnapshot(const QString& fileName);
  // The same for a name as the system's bytes (the command line's); a
  // relative name is taken from the current folder now, once.
  bool OpenSnapshotPath(const std::string& path);
  // Where the file dialogs open: the current folder at start, then the
  // folder of the file last chosen. The process's current folder never moves.
  QString DialogFolder() const { return dialogFolder_; }
  // A file dropped at `at` (window coordinates): a snapshot loads, a screen
  // or picture on a thumbnail imports into it; anything else is ignored with
  // a word in the status bar.
  void DropFile(const QString& fileName, QPoint at) { DropFile(LocalPath(fileName), at); }
  void DropFile(const std::string& path, QPoint at);
  // The snapshots Run in Emulator wrote; they go with the window.
  QString RunFolder() const;

  // Fits the window to a screen whose available area (device-independent
  // pixels) is `available`: the content keeps its designed size when it
  // fits, else all of it is scaled down alike; the window opens at its
  // designed place when all of it is on the screen there, else it is moved
  // onto the screen.
  void FitScreen(const QRect& available);
  double ContentScale() const;
  FileWatch& Watch() { return *fileWatch_; }  // the document's file and other programs
  RecoveryKeeper& Recovery() { return *recovery_; }

  // What a caption shows: menus must not take "&" for an accelerator.
  static QString ShownText(const QString& caption);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenu();
  void ShowTexts();
  void ShowEditMode();
  fuzelon::ViewSelection View() const;
  std::array<fuzelon::Bitmap32*, fuzelon::ScreenCount> ThumbnailBitmaps();
  void ShowView();
  // The grid and the selection's frame over the view.
  void ShowMarks();
  void ShowEnemyKinds();
  // Shows the message of a failed report; true when the report is Done.
  bool ShowOutcome(const fuzelon::Report& report);
  // What the graphics edit mode shows, and the normal mode's controls it disables.
  std::vector<QWidget*> GraphicsModeViews() const;
  std::array<QWidget*, 5> NormalModeControls() const;
  // Saving: SaveAs asks for a name, WriteSave writes what a save writes now;
  // both move the restore point only once the file is written.
  bool SaveAs();
  bool WriteSave(const std::string& name);
  // Before work would be lost: asks to save it; false when the user cancels
  // or the save fails.
  bool SaveBeforeLosingWork(fuzelon::Outcome question);
  QString DocumentName() const;
  // Connected to the document: the Edit menu's captions and the window
  // caption with its modified marker.
  void HistoryChanged();
  // Before a save, a run or a mod export: how many warnings Check has, in
  // the status bar; no window opens by itself.
  void SayWarnings();
  void ApplyGraphicsRedraw(const fuzelon::GraphicsRedraw& redraw);
  void SetPointerText(const QString& text, int fontSize, bool thumbnail);
  // Asks whether to replace an existing file; true when it may be written.
  bool MayReplace(fuzelon::Outcome question, const std::string& name);
  void WriteExport(const std::string& name, std::span<const uint8_t> bytes, const QString& rest = QString());
  // The one file dialog of every row of app/file_formats.h, starting in the
  // folder of its kind: the file chosen as the system's bytes, absolute; a
  // name to save gets the chosen filter's extension and may replace a file
  // only when the user says so.
  std::optional<std::string> AskFile(const fuzelon::FileRow& row, bool save, const QString& title = QString());
  // An export of the row's contents, of `screen` for a screen's.
  void ExportFile(const fuzelon::FileRow& row, int screen);

  // The folder of a chosen file, for any file and for files of `kind`
  // (Other: the kind its name says).
  void RememberFolder(const QString& chosen, fuzelon::FileKind kind = fuzelon::FileKind::Other);
  void AddRecent(const std::string& path);
  void ShowEditModeToolTip();
  QString WarningsText() const;  // "3 warnings: File > Check... lists them", or ""
  // The status bar's word after a file was written or imported.
  void SayDone(const QString& verb, const std::string& path, const QString& rest = QString());

  std::unique_ptr<ContentFitter> fitter_;

  std::unique_ptr<Dialogs> dialogs_;
  QString dialogFolder_;
  std::optional<fuzelon::PatternEdit> clip_;  // Edit > Copy Pattern's
  bool gridShown_ = false;                    // the grid drawn in the view now
  std::unique_ptr<CommandMenu> commands_;
  std::unique_ptr<QTemporaryDir> runFolder_;
  FileWatch* fileWatch_ = nullptr;
  std::unique_ptr<RecoveryKeeper> recovery_;  // after Editor: it writes the session's work as it goes
  int runs_ = 0;
};
