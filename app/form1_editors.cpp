// The handlers of the level editor, the graphics edit mode and the game
// texts: each hands the event to the model and runs the redraw it asks for.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include "app/form1.h"
#include "level/enemy_kinds.h"
#include "level/pointer.h"
#include "level/spawn_editor.h"

using namespace fuzelon;

namespace {

MouseButton ToModel(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Other;
  }
}

}  // namespace

// ---- Level editor ----

void TForm1::ApplyLevelResult(const EditResult& result) { Redraw(result.redraw); }

void TForm1::FastIMG1MouseDown(Qt::MouseButton button, int x, int y) {
  // Only left, right and middle have rules; the other buttons do nothing.
  if (ToModel(button) == MouseButton::Other) return;
  // The side-panel strip switches the graphics edit mode, whatever else is on.
  if (IsSidePanelPress(x, FastIMG1->width())) {
    if (Graphics.EditMode)
      LeaveEditMode();
    else
      EnterEditMode();
    return;
  }
  // The gesture is one step, from this press to the release.
  Doc.BeginStep({}, {0, CurrentPattern(), 0});
  const EditResult result =
      PressMainView(Game, Level, CurrentPattern(), ToModel(button), x, y, FastIMG1->width(), FastIMG1->height());
  Doc.Relabel(ActionLabel(result.action, result.item));
  ApplyLevelResult(result);
}

void TForm1::FastIMG1MouseMove(int x, int y) {
  const EditResult result = MoveMainView(Game, Level, CurrentPattern(), x, y, FastIMG1->width(), FastIMG1->height());
  if (result.HoverText)
    SetPointerText(QString::fromUtf8(result.Text().data(), static_cast<int>(result.Text().size())), 15, false);
  else
    SetPointerText(QString(), StatusBar1->FontSize(), false);
  ApplyLevelResult(result);
}

void TForm1::FastIMG1MouseUp(Qt::MouseButton, int, int) {
  ReleaseMainView(Level);
  EndGesture();
}

void TForm1::ImageClick(int k) {
  bool redraw = false;
  Doc.Change(QString("Change Enemy %1").arg(k).toStdString(), {0, CurrentPattern(), 0},
             [&] { redraw = ClickEnemyPicture(Game, Level, CurrentPattern(), k); });
  if (redraw) ShowEnemyKinds();
  AfterHistoryChange();
}

void TForm1::Button5Click() {
  Button5->setText(SwitchSpawnDisplay(Level));
  RefreshView();
}

// ---- Graphics edit mode ----

TFastIMG* TForm1::EditorControl(PixelEditorId id) const {
  switch (id) {
    case PixelEditorId::FastIMG14: return FastIMG14;
    case PixelEditorId::FastIMG16: return FastIMG16;
    case PixelEditorId::FastIMG17: return FastIMG17;
    case PixelEditorId::FastIMG18: return FastIMG18;
    case PixelEditorId::FastIMG19: return FastIMG19;
    case PixelEditorId::FastIMG20: return FastIMG20;
  }
  return FastIMG20;
}

void TForm1::ApplyGraphicsRedraw(const GraphicsRedraw& redraw) {
  for (const PixelEditorInfo& info : PixelEditors)
    if (redraw.Editor(info.id)) {
      TFastIMG* control = EditorControl(info.id);
      DrawPixelEditor(Graphics, Game.WorkImage, info.id, control->Bitmap);
      control->Repaint();
    }
  if (redraw.FontPreview && DrawFontPreview(Graphics, Game.WorkImage, FastIMG21->Bitmap)) FastIMG21->Repaint();
  if (redraw.Picker) {
    const QColor menu = menuBar()->palette().color(QPalette::Window);
    DrawColourPicker(Graphics, static_cast<uint32_t>(menu.rgb() & 0xFFFFFF), FastIMG15->Bitmap);
    FastIMG15->Repaint();
  }
  if (redraw.GraphicsRefresh) GraphicsRefresh();
}

void TForm1::GraphicsRefresh() {
  GraphicsRefreshModel(Game, CurrentScreen(), DisplayDib, ThumbnailBitmaps(), FastIMG1->Bitmap);
  for (int s = 1; s <= ScreenCount; ++s) Thumbnail[s]->Repaint();
  FastIMG1->Repaint();
}

std::array<QWidget*, 9> TForm1::GraphicsModeViews() const {
  return {FastIMG14, FastIMG15, FastIMG16, FastIMG17, FastIMG18, FastIMG19, FastIMG20, FastIMG21, ScrollBar1};
}

std::array<QWidget*, 5> TForm1::NormalModeControls() const { return {Button2, Button5, Button6, ComboBox1, ComboBox2}; }

void TForm1::EnterEditMode() {
  const GraphicsRedraw redraw = fuzelon::EnterEditMode(Graphics);
  for (QWidget* control : NormalModeControls()) control->setEnabled(false);
  File1->menuAction()->setEnabled(false);
  Options1->menuAction()->setEnabled(false);
  Panel1->show();
  for (QWidget* view : GraphicsModeViews()) view->show();
  ApplyGraphicsRedraw(redraw);
}

void TForm1::LeaveEditMode() {
  fuzelon::LeaveEditMode(Graphics);
  for (QWidget* view : GraphicsModeViews()) view->hide();
  Panel1->hide();
  for (QWidget* control : NormalModeControls()) control->setEnabled(true);
  File1->menuAction()->setEnabled(true);
  Options1->menuAction()->setEnabled(true);
  SpawnOff();
  Redraw(RedrawStep::Thumbnails);
}

void TForm1::PixelEditorMouseDown(PixelEditorId id, Qt::MouseButton button, int x, int y) {
  const MouseButton b = ToModel(button);
  if (b != MouseButton::Other)
    Doc.BeginStep(PressLabel(id, b), {0, 0, IsSidePanelEditor(id) ? 0 : Graphics.FontWindow});
  ApplyGraphicsRedraw(fuzelon::PixelEditorMouseDown(Graphics, Game.WorkImage, id, b, x, y));
}

void TForm1::PixelEditorMouseMove(PixelEditorId id, int x, int y) {
  ApplyGraphicsRedraw(fuzelon::PixelEditorMouseMove(Graphics, Game.WorkImage, id, x, y));
}

void TForm1::PixelEditorMouseUp() {
  fuzelon::PixelEditorMouseUp(Graphics);
  EndGesture();
}

void TForm1::FastIMG15MouseDown(Qt::MouseButton button, int x, int y) {
  if (ToModel(button) != MouseButton::Other) ApplyGraphicsRedraw(PickColour(Graphics, x, y));
}

void TForm1::Button3Click() {
  GraphicsRedraw redraw;
  Doc.Change("Wipe Font", {0, 0, Graphics.FontWindow}, [&] { redraw = WipeFont(Graphics, Game.WorkImage); });
  ApplyGraphicsRedraw(redraw);
  AfterHistoryChange();
}

void TForm1::Button4Click() {
  GraphicsRedraw redraw;
  Doc.Change("Wipe Pixels", {}, [&] { redraw = WipePixels(Game.WorkImage); });
  ApplyGraphicsRedraw(redraw);
  AfterHistoryChange();
}

void TForm1::ScrollBar1Scroll(int position) { ApplyGraphicsRedraw(ScrollFont(Graphics, position)); }

// ---- Game texts ----

namespace {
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

void TForm1::hsnClick(int k) {
  Doc.Change(QString("Change High Score Name %1").arg(k).toStdString(), {},
             [&] { ChangeHighScoreName(Game, Captions, k, AskWith(*dialogs_)); });
  RebuildTextMenus();
  AfterHistoryChange();
}

void TForm1::hsClick(int k) {
  Doc.Change(QString("Change High Score %1").arg(k).toStdString(), {},
             [&] { ChangeHighScore(Game, Captions, k, AskWith(*dialogs_)); });
  RebuildTextMenus();
  AfterHistoryChange();
}

void TForm1::messageClick(int k) {
  Doc.Change(QString("Change Message %1").arg(k).toStdString(), {},
             [&] { ChangeMessage(Game, Captions, k, AskWith(*dialogs_)); });
  RebuildTextMenus();
  AfterHistoryChange();
}
