// The editor's one window. Its handlers carry the names of the controls and
// events they serve and stay thin: the rules live in the model folders.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/dialogs.h"
#include "app/image_control.h"
#include "app/status_bar.h"
#include "document/document.h"
#include "gfx/graphics_editor.h"
#include "image/game_image.h"
#include "image/outcome.h"
#include "level/level_editor.h"
#include "level/main_view.h"
#include "text/game_text.h"

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QScrollBar;
class QTemporaryDir;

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
  TFastIMG *FastIMG14, *FastIMG15, *FastIMG16, *FastIMG17, *FastIMG18, *FastIMG19, *FastIMG20, *FastIMG21;
  QWidget* Panel1;
  QScrollBar* ScrollBar1;
  TStatusBar* StatusBar1;
  QMenu* File1;
  QMenu* Edit1;
  QMenu* Options1;
  QAction* LoadSnapshot1;
  QAction* SaveSnapshot1;
  QAction* RunInEmulator1;
  QAction* ExportView1;
  QAction* Undo1;
  QAction* Redo1;
  std::array<QAction*, 11> hsn{};      // hsn1..hsn10
  std::array<QAction*, 11> hs{};       // hs1..hs10
  std::array<QAction*, 5> message{};   // message1..message4

  // State. The document owns the game being edited and its history.
  fuzelon::Document Doc;
  fuzelon::GameImage& Game = Doc.Game;
  fuzelon::Bitmap32 DisplayDib;
  fuzelon::LevelEditor Level;
  fuzelon::GraphicsEditor Graphics;
  fuzelon::TextCaptions Captions;
  int ImportTarget = 1;

  int CurrentScreen() const;
  int CurrentPattern() const;

  // Handlers.
  void LoadSnapshot1Click();
  void SaveSnapshot1Click();
  void RunInEmulator1Click();
  void ExportView1Click();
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
  void FormMouseMove();
  void PixelEditorMouseDown(fuzelon::PixelEditorId id, Qt::MouseButton button, int x, int y);
  void PixelEditorMouseMove(fuzelon::PixelEditorId id, int x, int y);
  void PixelEditorMouseUp();
  void FastIMG15MouseDown(Qt::MouseButton button, int x, int y);
  void Button3Click();  // "Wipe Font"
  void Button4Click();  // "Wipe Pixels"
  void ScrollBar1Scroll(int position);
  void hsnClick(int k);
  void hsClick(int k);
  void messageClick(int k);

  // The common redraws.
  void Redraw(fuzelon::ViewRedraw redraw);
  void RefreshView(bool withEnemyKinds = true);
  void RefreshThumbnails();  // and the main view after them
  void GraphicsRefresh();
  void ImportScreen(const QString& fileName);
  // A PNG, JPEG, GIF or BMP through the conversion dialog, then imported as a screen.
  void ImportPicture(const QString& fileName);
  // Opens a snapshot file of any format the editor reads as the document;
  // false, with the file's message shown, when it is refused.
  bool OpenSnapshot(const QString& fileName);
  // A file dropped at `at` (window coordinates): a snapshot loads, a screen
  // or picture on a thumbnail imports into it; anything else is ignored with
  // a word in the status bar.
  void DropFile(const QString& fileName, QPoint at);
  // The snapshots Run in Emulator wrote; they go with the window.
  QString RunFolder() const;
  void EnterEditMode();
  void LeaveEditMode();

  // What a caption shows: menus must not take "&" for an accelerator.
  static QString ShownText(const QString& caption);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();
  void RebuildTextMenus();
  void SpawnOff();
  fuzelon::ViewSelection View() const;
  std::array<fuzelon::Bitmap32*, fuzelon::ScreenCount> ThumbnailBitmaps();
  void ShowView();
  void ShowEnemyKinds();
  // Shows the message of a failed report; true when the report is Done.
  bool ShowOutcome(const fuzelon::Report& report);
  // What the graphics edit mode shows, and the normal mode's controls it disables.
  std::array<QWidget*, 9> GraphicsModeViews() const;
  std::array<QWidget*, 5> NormalModeControls() const;
  void ApplyLevelResult(const fuzelon::EditResult& result);
  // An import into ImportTarget as one step, shown when it was placed.
  void ImportAsStep(const std::function<fuzelon::Report()>& import);
  // Saving: SaveAs asks for a name, WriteSave writes what a save writes now;
  // both move the restore point only once the file is written.
  bool SaveAs();
  bool WriteSave(const std::string& name);
  // Before work would be lost: asks to save it; false when the user cancels
  // or the save fails.
  bool SaveBeforeLosingWork(fuzelon::Outcome question);
  QString DocumentName() const;
  // After anything that changes the history or the saved state: the Edit
  // menu's captions and the window caption with its modified marker.
  void AfterHistoryChange();
  void EndGesture();
  void ShowStep(const fuzelon::Step* step);
  void ApplyGraphicsRedraw(const fuzelon::GraphicsRedraw& redraw);
  TFastIMG* EditorControl(fuzelon::PixelEditorId id) const;
  void SetPointerText(const QString& text, int fontSize, bool thumbnail);
  // Asks whether to replace an existing file; true when it may be written.
  bool MayReplace(fuzelon::Outcome question, const std::string& name);
  // Asks a name for an export: a .png, or a .scr when `screenFile` allows one.
  std::optional<std::string> ExportName(const QString& title, bool screenFile);
  void WriteExport(const std::string& name, std::span<const uint8_t> bytes);

  std::unique_ptr<Dialogs> dialogs_;
  std::unique_ptr<QTemporaryDir> runFolder_;
  int runs_ = 0;
};
