// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools menu in the window: its items, keys and tick, and a line drawn
// on the font editor shown while it is dragged, as one step.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/command_menu.h"
#include "app/glyph_zoom_window.h"
#include "app/image_control.h"
#include "display/screen_renderer.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

TEST_F(WindowTest, ToolsMenuChoosesTheToolItTicks) {
  TForm1& f = *form_;
  QMenu* tools = nullptr;
  for (QAction* menu : f.menuBar()->actions())
    if (TForm1::ShownText(menu->text()) == "Tools") tools = menu->menu();
  ASSERT_TRUE(tools);
  EXPECT_FALSE(tools->menuAction()->isEnabled());  // the tools draw in the graphics edit mode and while painting
  QStringList items;
  for (QAction* item : tools->actions()) items << TForm1::ShownText(item->text());
  EXPECT_EQ(items,
            (QStringList{"Pencil", "Line", "Rectangle", "Filled Rectangle", "Fill", "Eyedropper", "Attribute Brush"}));
  f.Action(CommandId::PaintBackground)->trigger();
  EXPECT_TRUE(tools->menuAction()->isEnabled());
  f.Action(CommandId::PaintBackground)->trigger();
  EXPECT_FALSE(tools->menuAction()->isEnabled());

  f.Action(CommandId::GraphicsEditMode)->trigger();
  EXPECT_TRUE(tools->menuAction()->isEnabled());
  EXPECT_TRUE(f.Action(CommandId::PencilTool)->isChecked());
  for (const DrawToolInfo& t : DrawTools) {
    QAction* action = f.Action(ToolCommand(t.tool));
    EXPECT_EQ(action->shortcuts(), QList<QKeySequence>{QKeySequence(t.key)});
    action->trigger();
    EXPECT_EQ(f.Editor.Graphics.Tool, t.tool);
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(f.StatusBar1->Text().toStdString(), t.help);
    for (const DrawToolInfo& other : DrawTools)
      EXPECT_EQ(f.Action(ToolCommand(other.tool))->isChecked(), other.tool == t.tool) << t.name;
  }
  // Help lists every tool's key.
  const QList<QStringList> help = CommandMenu::HelpRows();
  for (const DrawToolInfo& t : DrawTools)
    EXPECT_TRUE(help.contains(QStringList{QKeySequence(t.key).toString(QKeySequence::NativeText),
                                          "Graphics edit mode, Paint Background",
                                          t.help}))
        << t.name;
}

TEST_F(WindowTest, ALineOnTheFontShowsWhileDraggedAndIsOneStep) {
  TForm1& f = *form_;
  f.Action(CommandId::GraphicsEditMode)->trigger();
  f.Action(CommandId::LineTool)->trigger();
  f.Button3Click();  // the six characters blank
  const Snapshot before = f.Game.WorkImage;
  TFastIMG* font = f.EditorControl(FontEditor);
  const auto shownInk = [&](int c, int r) { return font->Bitmap.Pixel(4 * c + 2, 4 * r + 1) == SpectrumPalette[0]; };

  f.PixelEditorMouseDown(FontEditor, Qt::LeftButton, 4 * 1 + 2, 4 * 1 + 2);
  f.PixelEditorMouseMove(FontEditor, 4 * 20 + 2, 4 * 6 + 2);
  EXPECT_TRUE(shownInk(20, 6));  // the preview, drawn into the editor
  f.PixelEditorMouseMove(FontEditor, 4 * 9 + 2, 4 * 1 + 2);
  EXPECT_FALSE(shownInk(20, 6));  // and drawn again as the pointer goes on
  f.PixelEditorMouseUp();
  for (int c = 0; c < 48; ++c)
    for (int r = 0; r < 8; ++r) {
      const bool ink = r == 1 && c >= 1 && c <= 9;
      EXPECT_EQ(EditorPixel(f.Editor.Graphics, f.Game.WorkImage, FontEditor, c, r), ink) << c << "," << r;
      EXPECT_EQ(shownInk(c, r), ink) << c << "," << r;
    }
  EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::Undo)->text()), "Undo Line Font");
  f.Action(CommandId::Undo)->trigger();
  EXPECT_EQ(f.Game.WorkImage, before);
  EXPECT_FALSE(shownInk(5, 1));
}

// The zoom paints the glyph last touched through its editor: a line across
// tile 5, one step, undone; a pencil stroke leaving the zoom stays in it.
TEST_F(WindowTest, GlyphZoomPaintsTheGlyphThroughItsEditor) {
  TForm1& f = *form_;
  f.Action(CommandId::GraphicsEditMode)->trigger();
  f.PixelEditorMouseDown(TileEditor, Qt::LeftButton, 4 * 9 + 2, 4 * 7 + 2);  // tile 5, (1, 1) in it
  f.PixelEditorMouseUp();
  f.Action(CommandId::Undo)->trigger();
  f.Action(CommandId::GlyphZoom)->trigger();
  TFastIMG* zoom = GlyphZoomImage(f);
  ASSERT_TRUE(zoom);
  EXPECT_TRUE(zoom->isVisible());
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 8; ++c) {
      const bool ink = EditorPixel(f.Editor.Graphics, f.Game.WorkImage, TileEditor, 8 + c, 6 + r);
      EXPECT_EQ(zoom->Bitmap.Pixel(32 * c + 16, 32 * r + 16), ink ? SpectrumPalette[0] : SpectrumPalette[7]);
    }
  }
  const Snapshot before = f.Game.WorkImage;
  f.Action(CommandId::RectangleTool)->trigger();
  emit zoom->MouseDown(Qt::RightButton, 5, 5);
  emit zoom->MouseMove(1000, 1000);  // past the zoom's corner: the tile's
  emit zoom->MouseUp(Qt::RightButton, 1000, 1000);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 8; ++c) {
      const bool edge = r == 0 || r == 5 || c == 0 || c == 7;
      const bool was = EditorPixel(f.Editor.Graphics, before, TileEditor, 8 + c, 6 + r);
      EXPECT_EQ(EditorPixel(f.Editor.Graphics, f.Game.WorkImage, TileEditor, 8 + c, 6 + r), edge ? false : was)
          << c << "," << r;
      EXPECT_EQ(zoom->Bitmap.Pixel(32 * c + 16, 32 * r + 16),
                (edge ? false : was) ? SpectrumPalette[0] : SpectrumPalette[7]);
    }
  EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::Undo)->text()), "Undo Rectangle Platform Tiles");
  f.Action(CommandId::Undo)->trigger();
  EXPECT_EQ(f.Game.WorkImage, before);

  // The pencil: out of the zoom and back, nothing beside the tile changes.
  f.Action(CommandId::PencilTool)->trigger();
  emit zoom->MouseDown(Qt::LeftButton, 16, 16);
  emit zoom->MouseMove(16, 16);
  emit zoom->MouseMove(-300, 16);
  emit zoom->MouseMove(16, 80);
  emit zoom->MouseUp(Qt::LeftButton, 16, 80);
  for (int a = RamStart; a <= 0xFFFF; ++a) {
    const bool tile5 = a >= PlatformTiles + 30 && a < PlatformTiles + 36;
    if (!tile5) {
      ASSERT_EQ(Peek(f.Game.WorkImage, a), Peek(before, a)) << std::hex << a;
    }
  }
  EXPECT_NE(f.Game.WorkImage, before);
}

}  // namespace
