// SPDX-License-Identifier: GPL-3.0-or-later
// The platform tiles through the window, and the font and the graphics as
// files through the File menu.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include "app/picture_file.h"
#include "display/screen_renderer.h"
#include "tests/model/known_font.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

void Press(QWidget* control, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(control->mapToGlobal(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(control, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(control->mapToGlobal(at)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(control, &release);
}

// View > Tile Preview shows the pattern's platforms and follows a stroke
// in the tiles editor at once; leaving the mode, the main view shows it too.
TEST_F(WindowTest, TilePreviewFollowsTheTilesEditor) {
  TForm1& f = *form_;
  Choose(f.ComboBox2, 0);  // pattern 1: horizontal platforms, tile 12 between their ends
  f.Action(CommandId::TilePreview)->trigger();
  ASSERT_NE(f.TilePreviewForm, nullptr);
  EXPECT_TRUE(f.TilePreviewForm->isVisible());
  const Bitmap32 before = f.TilePreviewImage->Bitmap;
  f.EnterEditMode();
  const Bitmap32 mainBefore = f.FastIMG1->Bitmap;
  // Tile 12 is the first of the grid's fourth row: make its top line all ink.
  const bool set = EditorPixel(f.Editor.Graphics, f.Game.WorkImage, TileEditor, 0, 18);
  for (int c = 0; c < 8; ++c)
    if (EditorPixel(f.Editor.Graphics, f.Game.WorkImage, TileEditor, c, 18) == set)
      Press(f.EditorControl(TileEditor), {4 * c + 1, 4 * 18 + 1});
  EXPECT_EQ(Peek(f.Game.WorkImage, 0x7AE8), set ? 0x00 : 0xFF);
  EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::Undo)->text()), "Undo Paint Platform Tiles");
  EXPECT_FALSE(f.TilePreviewImage->Bitmap == before);
  // Pattern 1's third platform (column 5, row 9, length 7) has tile 12 in
  // byte columns 9 to 17 from line 104.
  for (int x = 8 * 9; x < 8 * 18; ++x) {
    const uint8_t attribute = f.PreviewScratch.Screen[AttrTable[LineTable[104] + x / 8]];
    EXPECT_EQ(f.TilePreviewImage->Bitmap.Pixel(x, 104), set ? PaperColour(attribute) : InkColour(attribute)) << x;
  }
  f.LeaveEditMode();
  EXPECT_FALSE(f.FastIMG1->Bitmap == mainBefore);
  while (f.Doc.CanUndo()) f.Undo1Click();  // a step a press
  EXPECT_TRUE(f.TilePreviewImage->Bitmap == before);
  // Another pattern's platforms.
  Choose(f.ComboBox2, 1);
  EXPECT_FALSE(f.TilePreviewImage->Bitmap == before);
}

// A .ch8 made of known glyphs imports as one step, shows in the font
// editor, and exports back byte for byte; so does a PNG sheet.
TEST_F(WindowTest, FontFilesRoundTripThroughTheWindow) {
  TForm1& f = *form_;
  const std::vector<uint8_t> font = KnownFont();
  WriteFile("known.ch8", font);
  dialogs_->files = {Path("known.ch8")};
  f.Action(CommandId::ImportFont)->trigger();
  EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::Undo)->text()), "Undo Import Font");
  EXPECT_EQ(FontFileBytes(f.Game.WorkImage), font);
  f.EnterEditMode();
  f.ScrollBar1->setValue(33);  // codes 65..70: 'A' is character 33, top line 33 = 0b00100001
  const TFastIMG* editor = f.EditorControl(FontEditor);
  const uint32_t ink = editor->Bitmap.Pixel(4 * 2 + 1, 1), paper = editor->Bitmap.Pixel(4 * 1 + 1, 1);
  EXPECT_NE(ink, paper);
  for (int b = 0; b < 8; ++b) EXPECT_EQ(editor->Bitmap.Pixel(4 * b + 2, 1), (33 & (0x80 >> b)) ? ink : paper) << b;
  f.LeaveEditMode();

  dialogs_->files = {Path("out.ch8"), Path("sheet.png")};
  f.Action(CommandId::ExportFont)->trigger();
  EXPECT_EQ(ReadFile("out.ch8"), font);
  f.Action(CommandId::ExportFont)->trigger();
  Sheet sheet;
  ASSERT_TRUE(ReadGraphicsFile(Path("sheet.png").toStdString(), sheet).outcome == Outcome::GraphicsRefused);
  std::vector<uint8_t> fromSheet;
  ASSERT_TRUE(ReadFontFile(Path("sheet.png").toStdString(), fromSheet).Ok());
  EXPECT_EQ(fromSheet, font);

  // The builtin font back from the sheet of the known one's undo.
  f.Undo1Click();
  ASSERT_NE(FontFileBytes(f.Game.WorkImage), font);
  dialogs_->files = {Path("sheet.png")};
  f.Action(CommandId::ImportFont)->trigger();
  EXPECT_EQ(FontFileBytes(f.Game.WorkImage), font);
}

TEST_F(WindowTest, GraphicsSheetRoundTripsAndRefusalsChangeNothing) {
  TForm1& f = *form_;
  dialogs_->files = {Path("graphics.png")};
  f.Action(CommandId::ExportGraphics)->trigger();
  Sheet sheet;
  ASSERT_TRUE(ReadGraphicsFile(Path("graphics.png").toStdString(), sheet).Ok());
  EXPECT_TRUE(sheet.ink == GraphicsSheet(f.Game.WorkImage).ink);

  // Inverted on disk, imported: every graphic and tile byte inverted, as one step.
  sheet.ink.flip();
  WriteFile("inverted.png", EncodePng(SheetPicture(sheet)));
  const Snapshot before = f.Game.WorkImage;
  dialogs_->files = {Path("inverted.png")};
  f.Action(CommandId::ImportGraphics)->trigger();
  EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::Undo)->text()), "Undo Import Graphics");
  for (int a = SidePanelGraphics; a < PlatformTiles + 96; ++a)
    ASSERT_EQ(Peek(f.Game.WorkImage, a), static_cast<uint8_t>(~Peek(before, a)));
  f.Undo1Click();
  ASSERT_EQ(f.Game.WorkImage, before);

  // Refused with the reason, nothing changed.
  Bitmap32 three(GraphicsSheetWidth, GraphicsSheetHeight);
  three.Fill(0xFFFFFF);
  three.SetPixel(1, 1, 0);
  three.SetPixel(2, 1, 0xFF0000);
  WriteFile("three.png", EncodePng(three));
  WriteFile("font.png", EncodePng(SheetPicture(FontSheet(f.Game.WorkImage))));
  WriteFile("short.ch8", std::vector<uint8_t>(767));
  const struct {
    const char* file;
    QAction* action;
    const char* says;
  } refused[] = {
      {"three.png", f.Action(CommandId::ImportGraphics), "more than two colours"},
      {"font.png", f.Action(CommandId::ImportGraphics), "The picture is 128 x 48 pixels; the sheet is 176 x 40."},
      {"graphics.png", f.Action(CommandId::ImportFont), "The picture is 176 x 40 pixels; the sheet is 128 x 48."},
      {"short.ch8", f.Action(CommandId::ImportFont), "It holds 767 bytes"},
  };
  for (const auto& k : refused) {
    SCOPED_TRACE(k.file);
    dialogs_->shown.clear();
    dialogs_->files = {Path(k.file)};
    k.action->trigger();
    ASSERT_EQ(dialogs_->shown.size(), 2u);
    EXPECT_EQ(dialogs_->shown[1].kind, "message");
    EXPECT_NE(dialogs_->shown[1].text.indexOf(k.says), -1) << dialogs_->shown[1].text.toStdString();
    EXPECT_EQ(f.Game.WorkImage, before);
    EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::Undo)->text()), "Undo");
  }
}

}  // namespace

namespace {

QAction* Item(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions())
    if (TForm1::ShownText(a->text()) == text) return a;
  return nullptr;
}

// Shift+right-click on an editor offers the pixel tools for the glyph under
// the pointer and paints nothing; Edit > Graphics works on the glyph last
// touched, in the graphics edit mode only.
TEST_F(WindowTest, PixelToolsFromTheContextMenuAndTheEditMenu) {
  TForm1& f = *form_;
  EXPECT_FALSE(f.Graphics1->menuAction()->isEnabled());
  f.EnterEditMode();
  EXPECT_FALSE(f.Graphics1->menuAction()->isEnabled()) << "no glyph touched yet to work on";
  TFastIMG* font = f.EditorControl(FontEditor);
  int offered = 0;
  QObject::connect(font, &TFastIMG::ShiftRightClick, [&](int, int) { ++offered; });
  const Snapshot before = f.Game.WorkImage;
  const QPoint at(4 * 10 + 1, 4 * 3 + 1);  // character 1 of the window
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(font->mapToGlobal(at)), Qt::RightButton,
                    Qt::RightButton, Qt::ShiftModifier);
  // The window's own menu would wait for a choice; the test's slot counts
  // the offer, so the window's is taken off for this press.
  QObject::disconnect(font, &TFastIMG::ShiftRightClick, &f, nullptr);
  QCoreApplication::sendEvent(font, &press);
  EXPECT_EQ(offered, 1);
  EXPECT_EQ(f.Game.WorkImage, before);

  const std::unique_ptr<QMenu> menu = f.PixelToolMenu(FontEditor, at.x(), at.y());
  ASSERT_EQ(menu->actions().size(), 8);
  Item(menu.get(), "Invert")->trigger();
  EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::Undo)->text()), "Undo Invert Font");
  for (int a = RamStart; a <= 0xFFFF; ++a) {
    const bool character = a >= FontAddress + 8 && a < FontAddress + 16;
    ASSERT_EQ(Peek(f.Game.WorkImage, a), character ? static_cast<uint8_t>(~Peek(before, a)) : Peek(before, a));
  }
  // The editor shows it: the character's top-left cell is now the other colour.
  EXPECT_EQ(font->Bitmap.Pixel(4 * 8 + 2, 2) == 0, (Peek(before, FontAddress + 8) & 0x80) == 0);

  // The Edit menu's tool on the same character, touched last.
  EXPECT_TRUE(f.Graphics1->menuAction()->isEnabled());
  Item(f.Graphics1, "Invert")->trigger();
  EXPECT_EQ(f.Game.WorkImage, before);
  EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::Undo)->text()), "Undo Invert Font");
  f.LeaveEditMode();
  EXPECT_FALSE(f.Graphics1->menuAction()->isEnabled());
}

}  // namespace

namespace {

// Shift+right-click on a platform end lists the 16 tiles, the end's own
// checked; the one chosen is one step. Off every end it is a right press.
TEST_F(WindowTest, EndTilePickerOnAPlatformEnd) {
  TForm1& f = *form_;
  Choose(f.ComboBox2, 0);
  const std::unique_ptr<QMenu> menu = f.EndTileMenu(131, 212);  // pattern 1, platform 3's first end
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 16);
  EXPECT_TRUE(menu->actions()[1]->isChecked());
  EXPECT_FALSE(menu->actions()[0]->isChecked());
  EXPECT_FALSE(menu->actions()[5]->icon().isNull());
  const Bitmap32 view = f.FastIMG1->Bitmap;
  menu->actions()[5]->trigger();
  EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::Undo)->text()), "Undo Change Tile of Platform 3");
  EXPECT_EQ(f.Game.PlatformTable[PlatformSlot(1) + 3 * 2 + 2], 0x50);
  EXPECT_FALSE(f.FastIMG1->Bitmap == view);

  // The body has no end: the press turns the platform, as a right press does.
  EXPECT_EQ(f.EndTileMenu(194, 212), nullptr);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(194, 212), QPointF(f.FastIMG1->mapToGlobal(QPoint(194, 212))),
                    Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
  QCoreApplication::sendEvent(f.FastIMG1, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(194, 212),
                      QPointF(f.FastIMG1->mapToGlobal(QPoint(194, 212))), Qt::RightButton, Qt::NoButton,
                      Qt::ShiftModifier);
  QCoreApplication::sendEvent(f.FastIMG1, &release);
  EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::Undo)->text()), "Undo Turn Platform 3");
}

}  // namespace
