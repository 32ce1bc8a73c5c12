// SPDX-License-Identifier: GPL-3.0-or-later
// The handlers of the level editor, the graphics edit mode and the game
// texts: each hands the event to the model and runs the redraw it asks for.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include "actions/graphics_actions.h"
#include "app/command_menu.h"
#include "app/form1.h"
#include "app/view_zoom.h"
#include "display/screen_renderer.h"
#include "level/enemy_kinds.h"


using namespace fuzelon;

namespace {

// Passes the mouse, button and scroll events of the level editor, the graphics edit mode and the
// game texts to the model, and paints what comes back. A typical handler makes one actions call
// and hands its result to Show, so the handlers hold almost no state of their own.
// ApplyGraphicsRedraw repaints just the controls a GraphicsRedraw names, and ShowEditMode swaps
// the two sets of controls when the mode changes. Qt's buttons become the model's own here, with
// those beyond left, right and middle sent as Other.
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

void TForm1::FastIMG1MouseDown(Qt::MouseButton button, int x, int y) {
  // The size of the view as designed, twice the screen each way, goes with x and y so that the
  // model can place the point. Moves and the end tile menu must give the same size, or one spot
  // would mean different places.
  Show(actions::PressView(Editor, ToModel(button), x, y, 2 * ScreenWidth, 2 * ScreenHeight,
                          FastIMG1->PressModifiers().testFlag(Qt::ShiftModifier)));
}

void TForm1::FastIMG1MouseMove(int x, int y) {
  Show(actions::MoveView(Editor, x, y, 2 * ScreenWidth, 2 * ScreenHeight));
}

// The button and place of the release are dropped; the drag is known from the press and the moves
// before it.
void TForm1::FastIMG1MouseUp(Qt::MouseButton, int, int) { Show(actions::ReleaseView(Editor, AskToTakeRoom())); }

void TForm1::FastIMG1ShiftRightClick(int x, int y) {
  const std::unique_ptr<QMenu> menu = EndTileMenu(x, y);
  // With no platform end under the pointer, or in the graphics edit mode, the click falls back to
  // an ordinary right press.
  if (!menu) {
    FastIMG1MouseDown(Qt::RightButton, x, y);
    return;
  }
  // exec returns only once the menu has closed, so the menu lives until the choice is made. The
  // point goes from bitmap to control to desktop coordinates, which is what exec expects.
  menu->exec(FastIMG1->mapToGlobal(FastIMG1->FromBitmap({x, y})));
}

std::unique_ptr<QMenu> TForm1::EndTileMenu(int x, int y) {
  if (Editor.Graphics.EditMode) return nullptr;
  const double w = 2 * ScreenWidth, h = 2 * ScreenHeight;  // the designed view's pixels
  const PlatformEnd end = PlatformEndAt(Game, Editor.Level, Editor.Pattern, x, y, w, h);
  if (!end.Found()) return nullptr;
  // The place is captured by value because the menu outlives this function. The choice passes that
  // place on, not the end found above, so x, y, w and h must be the ones used for the search.
  auto menu = CommandMenu::TileMenu(this, Game.WorkImage, end.tile, [this, x, y, w, h](int t) {
    Show(actions::ChooseEndTile(Editor, x, y, w, h, t));
  });
  menu->setObjectName("EndTileMenu");
  return menu;
}

void TForm1::ImageClick(int k) { Show(actions::ClickEnemy(Editor, k)); }

void TForm1::Button5Click() { Show(actions::SwitchSpawnDisplay(Editor)); }

// ---- Graphics edit mode ----

void TForm1::ApplyGraphicsRedraw(const GraphicsRedraw& redraw) {
  const GraphicsEditor& graphics = Editor.Graphics;
  // Each editor is drawn into its bitmap before Repaint, and editors the redraw does not name are
  // left as they are.
  for (const PixelEditorInfo& info : PixelEditors)
    if (redraw.Editor(info.id)) {
      TFastIMG* control = EditorControl(info.id);
      DrawPixelEditor(graphics, Game.WorkImage, info.id, control->Bitmap);
      control->Repaint();
    }
  // The && order matters: nothing is drawn unless the preview was asked for, and nothing is
  // repainted unless the drawing returns true.
  if (redraw.FontPreview && DrawFontPreview(graphics, Game.WorkImage, FastIMG21->Bitmap)) FastIMG21->Repaint();
  if (redraw.Picker) {
    const QColor menu = menuBar()->palette().color(QPalette::Window);
    // The mask drops the alpha byte that rgb() puts on top: 0xFFF0F0F0 becomes 0x00F0F0F0.
    DrawColourPicker(graphics, static_cast<uint32_t>(menu.rgb() & 0xFFFFFF), FastIMG15->Bitmap);
    FastIMG15->Repaint();
  }
  if (redraw.GraphicsRefresh) GraphicsRefresh();
}

void TForm1::GraphicsRefresh() {
  // One model call brings the bitmaps up to date, so it has to come before the repaints below.
  // Thumbnails are counted from 1.
  GraphicsRefreshModel(Game, Scratch, CurrentScreen(), DisplayDib, ThumbnailBitmaps(), FastIMG1->Bitmap);
  for (int s = 1; s <= ScreenCount; ++s) Thumbnail[s]->Repaint();
  ShowGraphicsModeView(*this);
}

std::vector<QWidget*> TForm1::GraphicsModeViews() const {
  std::vector<QWidget*> views(PixelEditor.begin(), PixelEditor.end());
  views.insert(views.end(), {FastIMG15, FastIMG21, ScrollBar1});
  return views;
}

// The 5 must match the list. ShowEditMode calls setEnabled on every entry, and a slot left over
// would hold a null pointer.
std::array<QWidget*, 5> TForm1::NormalModeControls() const { return {Button2, Button5, Button6, ComboBox1, ComboBox2}; }

void TForm1::EnterEditMode() { Show(actions::EnterGraphicsMode(Editor)); }

void TForm1::LeaveEditMode() { Show(actions::LeaveGraphicsMode(Editor)); }

void TForm1::ShowEditMode() {
  // The mode is read from the model, not toggled here, so a repeated call gives the same result.
  const bool on = Editor.Graphics.EditMode;
  for (QWidget* control : NormalModeControls()) control->setEnabled(!on);
  Action(CommandId::GraphicsEditMode)->setChecked(on);
  FollowCommands();
  Panel1->setVisible(on);
  ShowEditModeToolTip();
  for (QWidget* view : GraphicsModeViews()) view->setVisible(on);
  ShowView();  // the mode shows the view as designed, under its panel; normal mode at the zoom chosen
}

void TForm1::PixelEditorMouseDown(PixelEditorId id, Qt::MouseButton button, int x, int y) {
  Show(actions::PressPixelEditor(Editor, id, ToModel(button), x, y));
}

void TForm1::PixelEditorMouseMove(PixelEditorId id, int x, int y) {
  Show(actions::MovePixelEditor(Editor, id, x, y));
}

// No editor id is passed, so the stroke ends from what the press and moves have told the model.
void TForm1::PixelEditorMouseUp() { Show(actions::ReleasePixelEditor(Editor)); }

void TForm1::FastIMG15MouseDown(Qt::MouseButton button, int x, int y) {
  Show(actions::PickColour(Editor, ToModel(button), x, y));
}

void TForm1::Button3Click() { Show(actions::WipeFont(Editor)); }

void TForm1::Button4Click() { Show(actions::WipePixels(Editor)); }

void TForm1::ScrollBar1Scroll(int position) { Show(actions::ScrollFont(Editor, position)); }

std::unique_ptr<QMenu> TForm1::PixelToolMenu(PixelEditorId id, int x, int y) {
  // The caller owns the menu although the window is its Qt parent; deleting it takes it off the
  // window's list of children. It has to go before the window does, which would otherwise delete
  // it as well.
  auto menu = std::make_unique<QMenu>(this);
  menu->setObjectName("PixelToolMenu");
  // The tool acts where the menu was asked for, not where the pointer is when an entry is chosen.
  CommandMenu::AddPixelTools(*menu, [this, id, x, y](PixelTool tool) { Show(actions::UsePixelToolAt(Editor, id, x, y, tool)); });
  return menu;
}

void TForm1::TilePreview1Click() {
  // Built on first use and kept, so closing only hides it and a place the user moved it to is not
  // reset.
  if (!TilePreviewForm) {
    TilePreviewForm = new QWidget(this, Qt::Tool);
    TilePreviewForm->setObjectName("TilePreviewForm");
    TilePreviewForm->setWindowTitle("Tile Preview");
    TilePreviewForm->setFixedSize(ScreenWidth, ScreenHeight);
    TilePreviewImage = new TFastIMG(TilePreviewForm, "TilePreviewImage", 0, 0, ScreenWidth, ScreenHeight);
    TilePreviewImage->SizeBitmapToControl();
    TilePreviewForm->move(frameGeometry().topRight() + QPoint(8, 0));  // beside the window, not over it
  }
  // The window must be shown before ShowTilePreview, which returns without drawing while it is
  // hidden.
  TilePreviewForm->show();
  TilePreviewForm->raise();
  ShowTilePreview();
}

void TForm1::ShowTilePreview() {
  // Covers both a preview never opened and one closed again, so callers need not check.
  if (!TilePreviewForm || !TilePreviewForm->isVisible()) return;
  DrawTilePreview(Game, PreviewScratch, TilePreviewImage->Bitmap, View());
  TilePreviewImage->Repaint();
}

// ---- Game texts ----

void TForm1::hsnClick(int k) { Run(CommandId::HighScoreName, k); }

// One command serves all the scores, and k tells Run which one is meant.
void TForm1::hsClick(int k) { Run(CommandId::HighScore, k); }

void TForm1::messageClick(int k) { Run(CommandId::Message, k); }
