// SPDX-License-Identifier: GPL-3.0-or-later
// The level, graphics and text editors driven through the window's handlers.
#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

// The view point of a Spectrum pixel in the 512 x 384 main view.
int ViewX(double spectrumX) { return static_cast<int>(spectrumX * 2); }

// A bomb is one byte, column in the high four bits and row in the low four. Cells are 24 Spectrum
// pixels wide and 22 high. Patterns 1 and 10 hold separate slots in the table, so both are set
// here and both are read back after the drag.
TEST_F(WindowTest, BombDragMovesTheBombOfBothSharingPatterns) {
  TForm1& f = *form_;
  f.Game.BombTable[BombSlot(1)] = 0x00;  // bomb 1 at column 0, row 0
  f.Game.BombTable[BombSlot(10)] = 0x00;
  // The table was written directly, not through a handler, so the view is refreshed before the
  // pointer looks for the bomb.
  f.RefreshView();
  f.FastIMG1MouseMove(ViewX(24 * 0.3), ViewX(22 * 0.3));
  EXPECT_EQ(f.StatusBar1->Text(), "Bomb: 1");
  EXPECT_EQ(f.StatusBar1->FontSize(), 15);

  // Press and release sit at the same fraction, 0.3, of their cells. The release is at Spectrum
  // pixel 103, 138, which lies in column 4 (96 to 119) and row 6 (132 to 153), so the byte becomes
  // 0x46.
  f.FastIMG1MouseDown(Qt::LeftButton, ViewX(24 * 0.3), ViewX(22 * 0.3));
  f.FastIMG1MouseMove(ViewX(24 * 4.3), ViewX(22 * 6.3));
  f.FastIMG1MouseUp(Qt::LeftButton, ViewX(24 * 4.3), ViewX(22 * 6.3));
  EXPECT_EQ(f.Game.BombTable[BombSlot(1)], 0x46);
  EXPECT_EQ(f.Game.BombTable[BombSlot(10)], 0x46);
  // The view shows the bomb where it went: its picture covers the mask's pixels.
  Bitmap32 expected(ScreenWidth, ScreenHeight);
  // The same pattern is decoded and rendered apart from the window, after the drag, so the bomb's
  // new place is already in the data and what differs is what the window draws on top.
  auto scratch = std::make_unique<ScreenScratch>();
  DecodeScreen(f.Game, *scratch, 1);
  RenderScreen(scratch->Screen, expected);
  // The box compared is 16 x 16 pixels from the cell's corner: x from 4 * 24 = 96 and y from 6 *
  // 22 = 132. One differing pixel is enough.
  bool differs = false;
  for (int y = 132; y < 148; ++y)
    for (int x = 96; x < 112; ++x) differs |= f.DisplayDib.Pixel(x, y) != expected.Pixel(x, y);
  EXPECT_TRUE(differs);
}

TEST_F(WindowTest, SpawnDisplayAndEnemyKinds) {
  TForm1& f = *form_;
  f.Button5Click();
  EXPECT_EQ(f.Button5->text(), "Spawn: ON");
  // A spawn list holds x, y byte pairs, one for each enemy, so marker n of pattern 1 is at a + 2 *
  // (n - 1).
  const int a = SpawnListAddresses[1];
  const int x = Peek(f.Game.WorkImage, a), y = Peek(f.Game.WorkImage, a + 1);
  f.FastIMG1MouseMove(ViewX(x + 3), ViewX(y + 3));
  // The markers stacked on the spot, named together; the last is the one taken.
  EXPECT_EQ(f.StatusBar1->Text(), QString("Spawn points 1, 2, 3, 4 at x %1, y %2").arg(x).arg(y));
  f.FastIMG1MouseDown(Qt::LeftButton, ViewX(x + 3), ViewX(y + 3));
  // The half pixels give view point 301, 201, which halves and rounds down to 150, 100. The
  // release at 0, 0 must not move the marker again: the last move decides where it stays.
  f.FastIMG1MouseMove(ViewX(150.5), ViewX(100.5));
  f.FastIMG1MouseUp(Qt::LeftButton, 0, 0);
  // With four enemies in pattern 1 the last marker's pair is at a + 6. The press takes that one
  // from the stack.
  const int moved = a + 2 * (EnemyCounts[1] - 1);
  EXPECT_EQ(Peek(f.Game.WorkImage, moved), 150);
  EXPECT_EQ(Peek(f.Game.WorkImage, moved + 1), 100);

  // Another pattern switches the display off; kinds step by click.
  Choose(f.ComboBox2, 0);
  f.ComboBox2Change();
  EXPECT_EQ(f.Button5->text(), "Spawn: OFF");
  const uint8_t first = f.Game.EnemyTable[EnemySlot(1) + 2];
  // The second picture changes the byte at offset 2 of the pattern's slot. The change must show
  // both in the decoded table and in the work image's list, without a save in between.
  f.ImageClick(2);
  EXPECT_NE(f.Game.EnemyTable[EnemySlot(1) + 2], first);
  EXPECT_EQ(Peek(f.Game.WorkImage, EnemyListAddresses[1] + 2), f.Game.EnemyTable[EnemySlot(1) + 2]);
  const uint32_t pixelBefore = f.Image[5]->Bitmap.Pixel(16, 16);
  f.ImageClick(5);  // pattern 1 has four enemies
  EXPECT_EQ(f.Image[5]->Bitmap.Pixel(16, 16), pixelBefore);
}

// The bomb and platform bytes are set in the decoded tables alone, so finding them in the file
// proves that saving writes the tables back to their lists. The spawn byte goes straight into the
// work image and must survive that step.
TEST_F(WindowTest, EditsReachTheSavedSnapshot) {
  TForm1& f = *form_;
  f.Game.BombTable[BombSlot(3) + 4] = 0x81;
  f.Game.PlatformTable[PlatformSlot(8) + 1] = 0x86;
  Choose(f.ComboBox2, 1);
  f.ComboBox2Change();
  f.ImageClick(1);
  Poke(f.Game.WorkImage, SpawnListAddresses[5], 77);
  // The name is given without an extension; the file is expected with .sna added.
  dialogs_->files = {Path("edited")};
  f.SaveSnapshotAs1Click();
  const std::vector<uint8_t> saved = ReadFile("edited.sna");
  ASSERT_EQ(saved.size(), size_t(SnapshotSize));
  EXPECT_EQ(saved[ImageOffset(BombListAddresses[3] + 4)], 0x81);
  EXPECT_EQ(saved[ImageOffset(PlatformListAddresses[8] + 1)], 0x86);
  EXPECT_EQ(saved[ImageOffset(EnemyListAddresses[2])], f.Game.EnemyTable[EnemySlot(2)]);
  // The screen memory in the file must be the picture that came with the loaded snapshot, which is
  // kept apart in LoadedScreen.
  EXPECT_EQ(saved[ImageOffset(SpawnListAddresses[5])], 77);
  EXPECT_TRUE(std::equal(saved.begin() + ImageOffset(ScreenAddress),
                         saved.begin() + ImageOffset(ScreenAddress) + ScreenSize, f.Game.LoadedScreen.begin()));
}

TEST_F(WindowTest, TheSidePanelStripSwitchesTheGraphicsEditMode) {
  TForm1& f = *form_;
  // The spawn display is switched on first so that the last check can show that a trip through the
  // edit mode leaves it off.
  f.Button5Click();
  // The strip starts right of view pixel 416. Both 416 and 417 halve to Spectrum column 208 in
  // whole numbers, so the limit has to be tested on view pixels.
  f.FastIMG1MouseDown(Qt::LeftButton, 416, 100);
  EXPECT_FALSE(f.Editor.Graphics.EditMode);
  f.FastIMG1MouseDown(Qt::RightButton, 417, 100);
  ASSERT_TRUE(f.Editor.Graphics.EditMode);
  EXPECT_FALSE(f.Panel1->isHidden());
  EXPECT_FALSE(f.EditorControl(PixelEditorId::FastIMG14)->isHidden());
  for (QWidget* off : std::initializer_list<QWidget*>{f.Button2, f.Button5, f.Button6, f.ComboBox1, f.ComboBox2})
    EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
  EXPECT_FALSE(f.File1->menuAction()->isEnabled());
  EXPECT_FALSE(f.Options1->menuAction()->isEnabled());
  EXPECT_TRUE(f.Thumbnail[1]->isEnabled());

  // A pixel toggled in the small graphic shows in every thumbnail's panel.
  const Bitmap32 thumbnail = f.Thumbnail[4]->Bitmap;
  // The thumbnail was copied before this edit, so the comparison below has the old picture to work
  // with.
  const uint8_t before = Peek(f.Game.WorkImage, SidePanelGraphic1);
  f.PixelEditorMouseDown(PixelEditorId::FastIMG18, Qt::LeftButton, 1, 1);
  f.PixelEditorMouseUp();
  // A point in the control's top left corner is the graphic's first pixel, and the leftmost pixel
  // of a byte is bit 7, hence 0x80.
  EXPECT_EQ(Peek(f.Game.WorkImage, SidePanelGraphic1), before ^ 0x80);
  f.PixelEditorMouseMove(PixelEditorId::FastIMG18, 200, 200);  // every move refreshes the pictures
  // The panel part of a thumbnail starts at x = 80; pixels left of it are not compared.
  bool changed = false;
  for (int y = 0; y < thumbnail.Height(); ++y)
    for (int x = 80; x < thumbnail.Width(); ++x) changed |= thumbnail.Pixel(x, y) != f.Thumbnail[4]->Bitmap.Pixel(x, y);
  EXPECT_TRUE(changed);

  // The strip is a toggle: the press that entered the mode also leaves it, and the controls
  // switched off on entry come back.
  f.FastIMG1MouseDown(Qt::LeftButton, 500, 10);
  EXPECT_FALSE(f.Editor.Graphics.EditMode);
  EXPECT_TRUE(f.Panel1->isHidden());
  EXPECT_TRUE(f.Button2->isEnabled());
  EXPECT_TRUE(f.File1->menuAction()->isEnabled());
  EXPECT_EQ(f.Button5->text(), "Spawn: OFF");
}

// Back, forward and the extra buttons have no rule: they grab, paint, pick and switch nothing.
TEST_F(WindowTest, ButtonsWithoutARuleDoNothing) {
  TForm1& f = *form_;
  f.Game.BombTable[BombSlot(1)] = 0x00;
  // Both copies are needed, since a dragged bomb changes the decoded table, which is held apart
  // from the work image.
  const Snapshot work = f.Game.WorkImage;
  const auto bombs = f.Game.BombTable;
  for (Qt::MouseButton button : {Qt::BackButton, Qt::ForwardButton, Qt::ExtraButton4}) {
    f.FastIMG1MouseDown(button, ViewX(24 * 0.3), ViewX(22 * 0.3));
    f.FastIMG1MouseMove(ViewX(24 * 4.3), ViewX(22 * 6.3));
    f.FastIMG1MouseUp(button, ViewX(24 * 4.3), ViewX(22 * 6.3));
    f.FastIMG1MouseDown(button, 500, 10);  // the side-panel strip
  }
  EXPECT_EQ(f.Game.BombTable, bombs);
  EXPECT_FALSE(f.Editor.Graphics.EditMode);

  f.FastIMG1MouseDown(Qt::LeftButton, 500, 10);
  ASSERT_TRUE(f.Editor.Graphics.EditMode);
  const int ink = f.Editor.Graphics.SelectedInk, paper = f.Editor.Graphics.SelectedPaper;
  // With the left button this same point picks ink 11, as the picker test shows, so an unchanged
  // ink means the button was ignored and not that the point missed.
  f.FastIMG15MouseDown(Qt::BackButton, 30, 110);
  f.PixelEditorMouseDown(PixelEditorId::FastIMG14, Qt::BackButton, 10, 10);
  f.PixelEditorMouseMove(PixelEditorId::FastIMG14, 30, 30);
  f.PixelEditorMouseUp();
  f.PixelEditorMouseDown(PixelEditorId::FastIMG20, Qt::ForwardButton, 10, 10);
  f.FastIMG1MouseDown(Qt::BackButton, 500, 10);
  EXPECT_TRUE(f.Editor.Graphics.EditMode);
  EXPECT_EQ(f.Editor.Graphics.SelectedInk, ink);
  EXPECT_EQ(f.Editor.Graphics.SelectedPaper, paper);
  // Not a byte of the game changes, screen memory included.
  for (int i = 0; i < SnapshotSize; ++i)
    ASSERT_EQ(f.Game.WorkImage[i], work[i]) << SpectrumAddress(i);
}

TEST_F(WindowTest, PickerWipeAndFontThroughTheWindow) {
  TForm1& f = *form_;
  f.FastIMG1MouseDown(Qt::LeftButton, 500, 10);
  f.FastIMG15MouseDown(Qt::LeftButton, 30, 110);
  EXPECT_EQ(f.Editor.Graphics.SelectedInk, 11);
  // A character takes 8 bytes, so scrolling to character 3 moves the font window by 3 * 8 = 24
  // bytes.
  f.ScrollBar1->setValue(3);
  EXPECT_EQ(f.Editor.Graphics.FontWindow, FontAddress + 24);
  // The byte is filled first so that the zero read afterwards must come from the wipe.
  Poke(f.Game.WorkImage, 0x9012, 0xFF);
  f.Button3Click();
  EXPECT_EQ(Peek(f.Game.WorkImage, 0x9012), 0);
  f.Button4Click();
  for (int i = 0; i < SidePanelGraphicsSize; ++i) ASSERT_EQ(Peek(f.Game.WorkImage, SidePanelGraphics + i), 0);
}

TEST_F(WindowTest, TextMenusChangeThroughInputBoxes) {
  TForm1& f = *form_;
  // The byte right after the name's eight characters is not part of the name; it is kept here to
  // check that a padded name does not run over it.
  const uint8_t gameByte = Peek(f.Game.WorkImage, HighScoreName(2) + 8);
  // Nine characters are one too many, so the box comes back with the limit and the refused text
  // still in it. The second answer is taken, keeps its leading space and is padded to eight
  // characters.
  dialogs_->inputs = {"123456789", " AB"};
  f.hsnClick(2);
  ASSERT_EQ(dialogs_->shown.size(), 2u);
  EXPECT_EQ(dialogs_->shown[0].title, "High Score Name");
  EXPECT_EQ(dialogs_->shown[1].text, "Enter New High Score Name 2\nAt most 8 characters.|123456789");
  EXPECT_EQ(f.Action(CommandId::HighScoreName, 2)->text(), " AB     ");

  // A score is stored as four bytes with two decimal digits in each: 4075 is padded to 00004075
  // and saved as 00 00 40 75.
  dialogs_->inputs = {"4075"};
  f.hsClick(2);
  EXPECT_EQ(f.Action(CommandId::HighScore, 2)->text(), "00004075");
  // The text is padded from 11 to 14 characters. Its menu text is read through ShownText because
  // Qt treats a bare & in a menu as a shortcut mark.
  dialogs_->inputs = {"Bread & Jam"};
  f.messageClick(3);
  EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::Message, 3)->text()), "Bread & Jam   ");

  dialogs_->files = {Path("texts")};
  f.SaveSnapshotAs1Click();
  const std::vector<uint8_t> saved = ReadFile("texts.sna");
  ASSERT_EQ(saved.size(), size_t(SnapshotSize));
  const int score = ImageOffset(HighScoreScore(2));
  EXPECT_EQ((std::vector<uint8_t>(saved.begin() + score, saved.begin() + score + 4)),
            (std::vector<uint8_t>{0x00, 0x00, 0x40, 0x75}));
  EXPECT_EQ(saved[ImageOffset(HighScoreName(2) + 8)], gameByte);
  EXPECT_EQ(saved[ImageOffset(HighScoreName(2))], ' ');

  // Cancel backs out with nothing written, even of a zero score the box
  // itself would refuse, and whether pressed or left as the only way out.
  std::vector<uint8_t> zero = saved;
  // The score box refuses zero, so a zero score can only be set up here by writing it into a file
  // and loading that.
  std::fill_n(zero.begin() + ImageOffset(HighScoreScore(5)), 4, uint8_t{0});
  WriteFile("zero.sna", zero);
  dialogs_->files = {Path("zero.sna")};
  f.LoadSnapshot1Click();
  ASSERT_EQ(f.Action(CommandId::HighScore, 5)->text(), "00000000");
  const Snapshot loaded = f.Game.WorkImage;
  dialogs_->shown.clear();
  // A null string stands for Cancel, and so does an empty list of answers. The score box is
  // therefore shown twice and the message box once, three in all.
  dialogs_->inputs = {"0", QString()};  // refused, then Cancel
  f.hsClick(5);
  dialogs_->inputs = {};
  f.messageClick(3);
  ASSERT_EQ(dialogs_->shown.size(), 3u);
  EXPECT_EQ(dialogs_->shown[1].text, "Enter New High Score 5\nEnter a whole number from 1 to 99999999.|0");
  EXPECT_EQ(dialogs_->shown[2].title, "Game Message");
  EXPECT_EQ(f.Action(CommandId::HighScore, 5)->text(), "00000000");
  EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::Message, 3)->text()), "Bread & Jam   ");
  EXPECT_EQ(f.Game.WorkImage, loaded);
}

}  // namespace

namespace {

// Sends a press and a release straight to the control, handled before the call returns. The
// release reports no button held, as Qt gives the state after the event. sendEvent does not take
// ownership, so events on the stack are fine.
void Click(QWidget* control, Qt::MouseButton button, QPoint at) {
  const QPointF local(at), global(control->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
  QCoreApplication::sendEvent(control, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(control, &release);
}

// Every row of the pixel editors' table, pressed through its control: each
// button's press changes only the bytes the editor owns (its pixels, and a
// side-panel graphic's attributes), as one step that undoes exactly.
TEST_F(WindowTest, EachPixelEditorOfTheTableWritesOnlyItsOwnBytesAsOneStep) {
  TForm1& f = *form_;
  f.EnterEditMode();
  f.ScrollBar1->setValue(30);  // the font editor follows the font window
  for (const PixelEditorInfo& info : PixelEditors) {
    SCOPED_TRACE(info.control);
    TFastIMG* control = f.EditorControl(info.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->objectName(), info.control);
    EXPECT_EQ(control->accessibleName(), info.accessibleName);
    EXPECT_EQ(control->geometry(), QRect(info.x, info.y, info.width, info.height));
    EXPECT_FALSE(control->isHidden());
    // The undo at the end restores the image, so the right button starts from the same bytes as
    // the left. The exclusive or with 5 always gives another ink from 0 to 7: ink 2 becomes 7, ink
    // 5 becomes 0.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
      // A colour the graphic does not have yet, so a colour press changes it.
      if (info.sidePanel) f.Editor.Graphics.SelectedInk = (Peek(f.Game.WorkImage, info.colourFrom) & 7) ^ 5;
      const Snapshot before = f.Game.WorkImage;
      const size_t steps = f.Doc.UndoCount();
      // Editor pixels are 4 x 4 control pixels, so this lands in column 9, row 5, one pixel in
      // from its corner.
      Click(control, button, {4 * 9 + 1, 4 * 5 + 1});
      // The font editor's range moves with the font window, so the range is worked out from the
      // current state and not from the table.
      const ByteRange own = EditorBytes(f.Editor.Graphics, info.id);
      int changed = 0;
      for (int a = RamStart; a <= 0xFFFF; ++a) {
        if (Peek(f.Game.WorkImage, a) == Peek(before, a)) continue;
        ++changed;
        const bool attribute = std::find(info.colourTo.begin(), info.colourTo.end(), a) != info.colourTo.end();
        EXPECT_TRUE(own.Holds(a) || attribute) << "wrote " << std::hex << a;
      }
      // Without this a press that did nothing would pass the ownership check above.
      EXPECT_GT(changed, 0);
      // This has to stop the test on failure: with no new step, or with two, the single undo below
      // would not lead back to the image taken before the press.
      ASSERT_EQ(f.Doc.UndoCount(), steps + 1);
      EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::Undo)->text()).toStdString(), "Undo " + PressLabel(info.id, button == Qt::LeftButton ? MouseButton::Left : MouseButton::Right));
      f.Undo1Click();
      for (int a = RamStart; a <= 0xFFFF; ++a)
        ASSERT_EQ(Peek(f.Game.WorkImage, a), Peek(before, a)) << "undo left " << std::hex << a;
    }
  }
}

}  // namespace
