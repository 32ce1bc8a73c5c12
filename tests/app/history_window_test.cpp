// SPDX-License-Identifier: GPL-3.0-or-later
// Undo, redo and the unsaved-work question, driven through the window.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <functional>

#include "display/screen_renderer.h"
#include "level/level_tables.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

// View pixels of a Spectrum pixel in the 512 x 384 main view.
int View(double spectrum) { return static_cast<int>(spectrum * 2); }
// Grid units to view pixels, aimed a hair inside so the cut lands on the value.
int PlatformX(double gx) { return View((gx + 0.004) / 0.66 * 8); }
// The double is cut to an int after doubling, so the hair keeps rounding from falling short:
// PlatformY(4.2) is (4.204 * 11 + 5) * 2 = 102.488, cut to 102.
int PlatformY(double gy) { return View((gy + 0.004) * 11 + 5); }

// Sets up one small known pattern and drives the window by calling its handlers directly. Tests
// compare save bytes and shown pixels around an edit, so the arrangement must be done and the
// history reset before a test body starts.
class HistoryTest : public WindowTest {
 protected:
  // Pattern 2 holds one horizontal platform of length 7 at column 2, row 4,
  // one bomb at column 6, row 6, and nothing else, so every press is plain.
  void SetUp() override {
    WindowTest::SetUp();
    GameImage& game = form_->Game;
    // 0xFF marks an unused entry. The whole slot is cleared first, so nothing that was in the
    // pattern can lie under a press.
    std::fill_n(&game.BombTable[BombSlot(2)], BombsPerPattern, 0xFF);
    game.BombTable[BombSlot(2)] = 0x66;
    std::fill_n(&game.PlatformTable[PlatformSlot(2)], PlatformSlotSize, 0xFF);
    const uint8_t platform[] = {0x24, 0x87, 0x35};
    std::copy(std::begin(platform), std::end(platform), &game.PlatformTable[PlatformSlot(2)]);
    // The index counts from 0, so 1 is pattern 2. The change handler is then called by hand to
    // make the window show the tables just written.
    Choose(form_->ComboBox2, 1);
    form_->ComboBox2Change();
    form_->Doc.Reset("");  // the arranged pattern is where the history starts
  }
  // The document as a save would write it. The closing tests compare it with the file on disk.
  std::vector<uint8_t> SaveBytes() const { return Bytes(form_->Doc.SaveBytes()); }
  // Presses at the first point, moves in equal parts to the second and releases there. With moves
  // = 0 the loop is skipped, so nothing is divided by zero and the call is a plain click.
  void Drag(Qt::MouseButton button, int x, int y, int toX, int toY, int moves = 10) {
    form_->FastIMG1MouseMove(x, y);
    form_->FastIMG1MouseDown(button, x, y);
    // Multiplying before dividing makes the last move land exactly on the target, whatever the
    // earlier ones lose to integer division.
    for (int i = 1; i <= moves; ++i)
      form_->FastIMG1MouseMove(x + (toX - x) * i / moves, y + (toY - y) * i / moves);
    form_->FastIMG1MouseUp(button, toX, toY);
  }
  // One stroke along y = 10: a press at x = 10, then twelve moves from 14 to 58. The whole stroke
  // has to count as one step.
  void Paint(PixelEditorId id, Qt::MouseButton button) {
    form_->PixelEditorMouseDown(id, button, 10, 10);
    for (int x = 14; x < 60; x += 4) form_->PixelEditorMouseMove(id, x, 10);
    form_->PixelEditorMouseUp();
  }
};

// Everything the window shows, as pixels and texts. In the graphics edit
// mode the panel hides the main view left of its side-panel strip.
struct Seen {
  // All bitmaps run together with no sizes or separators, so two records compare meaningfully only
  // when both were taken in the same edit mode.
  std::vector<uint32_t> pixels;
  QStringList texts;
  bool operator==(const Seen&) const = default;
};

// Reads the controls' bitmaps and captions directly, in a fixed order, so that two calls can be
// compared element by element.
Seen SeenOf(TForm1& f) {
  Seen seen;
  auto add = [&](const Bitmap32& b, int fromX = 0) {
    for (int y = 0; y < b.Height(); ++y)
      for (int x = fromX; x < b.Width(); ++x) seen.pixels.push_back(b.Pixel(x, y));
  };
  // In the graphics edit mode only the columns from 418 on are compared, the last 94 of a 512-wide
  // view.
  add(f.FastIMG1->Bitmap, f.Editor.Graphics.EditMode ? 418 : 0);
  for (int s = 1; s <= ScreenCount; ++s) add(f.Thumbnail[s]->Bitmap);
  for (int k = 1; k <= MaxEnemies; ++k) add(f.Image[k]->Bitmap);
  // The pixel editors count only while their mode is on; outside it their contents are not part of
  // what the user sees.
  if (f.Editor.Graphics.EditMode) {
    for (TFastIMG* editor : f.PixelEditor) add(editor->Bitmap);
    add(f.FastIMG21->Bitmap);
  }
  for (int k = 1; k <= HighScoreCount; ++k) seen.texts << f.Action(CommandId::HighScoreName, k)->text() << f.Action(CommandId::HighScore, k)->text();
  for (int k = 1; k <= MessageCount; ++k) seen.texts << f.Action(CommandId::Message, k)->text();
  seen.texts << f.ComboBox1->currentText() << f.ComboBox2->currentText() << f.Button5->text();
  return seen;
}

// Runs a table of edits through do, undo, redo and undo. The label is also the expected menu text,
// so it must match the step's name exactly.
TEST_F(HistoryTest, EveryKindOfStepUndoesAndRedoesAsOneStep) {
  TForm1& f = *form_;
  // One repeated byte makes a valid screen file that differs from the game's own screens, so
  // importing it changes the save bytes.
  WriteFile("flat.scr", std::vector<uint8_t>(ScreenSize, 0x18));
  const auto nothing = [] {};
  const struct Case {
    const char* label;
    // arrange runs before the first record is taken, so its effects and any steps it adds are not
    // counted; edit must add exactly one step.
    std::function<void()> arrange, edit;
  } cases[] = {
      {"Move Bomb 1", nothing,
       [&] { Drag(Qt::LeftButton, View(24 * 6.3), View(22 * 6.3), View(24 * 2.3), View(22 * 1.3), 200); }},
      {"Move Platform 1", nothing,
       [&] { Drag(Qt::LeftButton, PlatformX(5), PlatformY(4.2), PlatformX(9), PlatformY(8.2)); }},
      {"Resize Platform 1", nothing,
       [&] { Drag(Qt::LeftButton, PlatformX(9.8), PlatformY(4.2), PlatformX(13), PlatformY(4.2)); }},
      {"Turn Platform 1", nothing,
       [&] { Drag(Qt::RightButton, PlatformX(5), PlatformY(4.2), PlatformX(5), PlatformY(4.2), 0); }},
      {"Change Tile of Platform 1", nothing,
       [&] { Drag(Qt::RightButton, PlatformX(2.4), PlatformY(4.2), PlatformX(2.4), PlatformY(4.2), 0); }},
      {"Move Spawn Point 5", [&] { f.Button5Click(); },
       [&] {
         // A spawn point takes two bytes, x then y, so point 5 starts 2 * 4 = 8 bytes into the
         // pattern's list.
         const int a = SpawnListAddresses[2] + 2 * 4;
         const int x = Peek(f.Game.WorkImage, a), y = Peek(f.Game.WorkImage, a + 1);
         Drag(Qt::LeftButton, View(x + 3), View(y + 3), View(120.5), View(90.5));
       }},
      {"Change Enemy 2", nothing, [&] { f.ImageClick(2); }},
      {"Restore Level",
       [&] {
         f.Game.BombTable[BombSlot(2) + 5] = 0x11;  // a change from outside the history, which the restore undoes
         f.Doc.Reset("");
         // The table was written behind the window's back, so the view is redrawn before it is
         // recorded as the state to return to.
         f.RefreshView();
       },
       [&] { f.Button2Click(); }},
      {"Import Screen 3",
       [&] {
         Choose(f.ComboBox1, 2);  // shown already, so undo need not switch to it
         f.ComboBox1Change();
         dialogs_->files = {Path("flat.scr")};
       },
       [&] { f.ThumbnailClick(3); }},
      {"Restore Screens",
       [&] {
         // Imports a screen first, so that the restore has something to change. This import is a
         // step of its own and stays in the history after the case.
         dialogs_->files = {Path("flat.scr")};
         f.ThumbnailClick(1);
       },
       [&] { f.Button6Click(); }},
      {"Paint Panel Graphic 1", nothing, [&] { Paint(PixelEditorId::FastIMG18, Qt::LeftButton); }},
      {"Colour Panel Graphic 3", [&] { f.FastIMG15MouseDown(Qt::LeftButton, 30, 110); },
       [&] { Paint(PixelEditorId::FastIMG14, Qt::RightButton); }},
      {"Paint Font", nothing, [&] { Paint(PixelEditorId::FastIMG20, Qt::LeftButton); }},
      {"Wipe Pixels", nothing, [&] { f.Button4Click(); }},
      {"Wipe Font", nothing, [&] { f.Button3Click(); }},
      {"Change High Score Name 4", [&] { dialogs_->inputs = {"ZED"}; }, [&] { f.hsnClick(4); }},
      {"Change High Score 4", [&] { dialogs_->inputs = {"4075"}; }, [&] { f.hsClick(4); }},
      {"Change Message 2", [&] { dialogs_->inputs = {"HELLO"}; }, [&] { f.messageClick(2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string label = c.label;
    // The label's first word decides the mode, so a new graphics case needs a label that starts
    // with one of these three.
    const bool graphics = label.find("Paint") == 0 || label.find("Colour") == 0 || label.find("Wipe") == 0;
    // A press on the side-panel strip switches the mode either way, so it is made only when the
    // mode is the wrong one.
    if (graphics != f.Editor.Graphics.EditMode) f.FastIMG1MouseDown(Qt::LeftButton, 500, 10);
    c.arrange();
    const std::vector<uint8_t> before = SaveBytes();
    const Seen seenBefore = SeenOf(f);
    const size_t steps = f.Doc.UndoCount();
    c.edit();
    const std::vector<uint8_t> after = SaveBytes();
    const Seen seenAfter = SeenOf(f);
    // If the edit changed nothing, the undo and redo checks below would pass without proving
    // anything.
    ASSERT_NE(before, after);
    EXPECT_EQ(f.Doc.UndoCount(), steps + 1);
    EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::Undo)->text()).toStdString(), "Undo " + label);
    EXPECT_TRUE(f.Action(CommandId::Undo)->isEnabled());

    // Each way, the bytes and everything shown are as they were.
    f.Undo1Click();
    EXPECT_EQ(SaveBytes(), before);
    EXPECT_TRUE(SeenOf(f) == seenBefore);
    EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::Redo)->text()).toStdString(), "Redo " + label);
    f.Redo1Click();
    EXPECT_EQ(SaveBytes(), after);
    EXPECT_TRUE(SeenOf(f) == seenAfter);
    // Leaves the document as it was before the edit, so the next case does not build on this one.
    f.Undo1Click();
    // The button toggles spawn mode, so it is pressed only when the mode is on; an unconditional
    // press would turn it on for the other cases.
    if (f.Editor.Level.SpawnMode) f.Button5Click();
  }
  while (f.Doc.CanUndo()) f.Undo1Click();
  // The import that prepared Restore Screens was still there for the loop above to undo. With no
  // step left, the caption carries no step name.
  EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::Undo)->text()), "Undo");
  EXPECT_FALSE(f.Action(CommandId::Undo)->isEnabled());
}

TEST_F(HistoryTest, ADragOfManyMovesIsOneStepAndUndoWaitsForTheRelease) {
  TForm1& f = *form_;
  const std::vector<uint8_t> start = SaveBytes();
  f.FastIMG1MouseDown(Qt::LeftButton, View(24 * 6.3), View(22 * 6.3));
  // The bomb goes left from column 6.3 to 6.3 - 199 / 50 = 2.32, across several cells.
  for (int i = 0; i < 200; ++i) f.FastIMG1MouseMove(View(24 * (6.3 - i / 50.0)), View(22 * 6.3));
  // The game's bytes change during the drag, before the release, so an undo at this point would
  // have something to disturb.
  const std::vector<uint8_t> moved = SaveBytes();
  ASSERT_NE(moved, start);
  f.Undo1Click();  // the button is still held: nothing happens
  f.Redo1Click();
  EXPECT_EQ(SaveBytes(), moved);
  f.FastIMG1MouseUp(Qt::LeftButton, 0, 0);
  EXPECT_EQ(f.Doc.UndoCount(), 1u);
  f.Undo1Click();
  EXPECT_EQ(SaveBytes(), start);
}

TEST_F(HistoryTest, UndoShowsThePatternAndScreenOfTheStepAsTheyWere) {
  TForm1& f = *form_;
  const Bitmap32 view = f.DisplayDib;
  Drag(Qt::LeftButton, View(24 * 6.3), View(22 * 6.3), View(24 * 1.3), View(22 * 2.3));
  dialogs_->files = {QString()};
  // Index 6 is pattern 7, and index 3 below is screen 4. The undo therefore starts from a
  // different pattern and screen than the drag did.
  Choose(f.ComboBox2, 6);
  f.ComboBox2Change();
  Choose(f.ComboBox1, 3);
  f.ComboBox1Change();
  f.Undo1Click();
  EXPECT_EQ(f.CurrentPattern(), 2);
  EXPECT_EQ(f.CurrentScreen(), 4);  // a level step belongs to its pattern, not to a screen
  // The undo left screen 4 showing, so screen 1 is chosen again before the pixels are compared
  // with the view kept at the start.
  Choose(f.ComboBox1, 0);
  f.ComboBox1Change();
  EXPECT_TRUE(std::equal(view.Data(), view.Data() + ScreenWidth * ScreenHeight, f.DisplayDib.Data()));

  // An import belongs to its screen, and the thumbnails show it undone, also in the graphics edit mode.
  const Bitmap32 thumbnail = f.Thumbnail[5]->Bitmap;
  WriteFile("flat.scr", std::vector<uint8_t>(ScreenSize, 0x18));
  dialogs_->files = {Path("flat.scr")};
  f.ThumbnailClick(5);
  ASSERT_EQ(TForm1::ShownText(f.Action(CommandId::Undo)->text()), "Undo Import Screen 5");
  // The mode is entered between the import and its undo, so the undo has to change the screen
  // while the screen list is disabled.
  f.FastIMG1MouseDown(Qt::LeftButton, 500, 10);
  ASSERT_TRUE(f.Editor.Graphics.EditMode);
  f.Undo1Click();
  EXPECT_EQ(f.CurrentScreen(), 5);
  EXPECT_FALSE(f.ComboBox1->isEnabled());
  EXPECT_TRUE(std::equal(thumbnail.Data(), thumbnail.Data() + 100 * 100, f.Thumbnail[5]->Bitmap.Data()));
  EXPECT_TRUE(f.Edit1->menuAction()->isEnabled());
}

TEST_F(HistoryTest, TheEditMenuSitsBetweenFileAndOptionsAndItsShortcutsWorkInEveryMode) {
  TForm1& f = *form_;
  QStringList menus;
  for (QAction* menu : f.menuBar()->actions()) menus << TForm1::ShownText(menu->text());
  EXPECT_EQ(menus, (QStringList{"File", "Edit", "View", "Tools", "Options", "Help"}));
  // Comparing whole lists also fails on an extra shortcut or, for Redo below, on a different
  // order.
  EXPECT_EQ(f.Action(CommandId::Undo)->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
  EXPECT_EQ(f.Action(CommandId::Redo)->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
  // The window holds them too: shortcuts of a disabled menu's actions do not fire.
  EXPECT_TRUE(f.actions().contains(f.Action(CommandId::Undo)));
  EXPECT_TRUE(f.actions().contains(f.Action(CommandId::Redo)));
  f.FastIMG1MouseDown(Qt::LeftButton, 500, 10);
  EXPECT_TRUE(f.Edit1->menuAction()->isEnabled());
  // The File menu is off in this mode while Edit stays on, so undo remains within reach.
  EXPECT_FALSE(f.File1->menuAction()->isEnabled());
}

TEST_F(HistoryTest, TheCaptionMarksUnsavedWork) {
  TForm1& f = *form_;
  EXPECT_EQ(ShownTitle(), "Fuzelon Editor");
  f.ImageClick(1);
  EXPECT_EQ(ShownTitle(), "Fuzelon Editor*");
  f.Undo1Click();
  // Undoing back to the saved state clears the mark, so it follows the position in the history and
  // not merely whether an edit was made.
  EXPECT_EQ(ShownTitle(), "Fuzelon Editor");
  f.Redo1Click();
  dialogs_->files = {Path("mine")};
  f.SaveSnapshotAs1Click();
  EXPECT_EQ(ShownTitle(), "Fuzelon Editor - mine.sna");
  // The save was made after the redo, so now the undone state is the one that differs from the
  // file.
  f.Undo1Click();
  EXPECT_EQ(ShownTitle(), "Fuzelon Editor - mine.sna*");

  dialogs_->saveAnswers = {Dialogs::Answer::Discard};
  dialogs_->files = {Path("mine.sna")};
  f.LoadSnapshot1Click();
  EXPECT_EQ(ShownTitle(), "Fuzelon Editor - mine.sna");
  EXPECT_FALSE(f.Doc.CanUndo());  // a load starts a new history
}

TEST_F(HistoryTest, ClosingOverUnsavedWorkAsks) {
  TForm1& f = *form_;
  // The form object outlives a close, so the same window can be edited and closed again below.
  EXPECT_TRUE(f.close());  // nothing to lose: no question
  EXPECT_TRUE(dialogs_->shown.empty());

  f.ImageClick(1);
  dialogs_->saveAnswers = {Dialogs::Answer::Cancel};
  EXPECT_FALSE(f.close());
  ASSERT_EQ(dialogs_->shown.back().kind, "save?");
  EXPECT_EQ(dialogs_->shown.back().text, "Save changes to the built-in game before closing?");
  EXPECT_TRUE(f.Doc.Modified());

  // The built-in game has no file: Save asks for a name, and a cancelled name cancels the close.
  dialogs_->saveAnswers = {Dialogs::Answer::Save};
  dialogs_->files = {QString()};
  EXPECT_FALSE(f.close());
  dialogs_->saveAnswers = {Dialogs::Answer::Save};
  dialogs_->files = {Path("kept")};
  EXPECT_TRUE(f.close());
  EXPECT_EQ(ReadFile("kept.sna"), SaveBytes());

  // A document with a file is saved to it straight away.
  f.ImageClick(2);
  // Cleared so that the count below covers this close alone: one entry means the question came and
  // no file dialog followed.
  dialogs_->shown.clear();
  dialogs_->saveAnswers = {Dialogs::Answer::Save};
  EXPECT_TRUE(f.close());
  EXPECT_EQ(dialogs_->shown.size(), 1u);
  EXPECT_EQ(dialogs_->shown[0].text, "Save changes to kept.sna before closing?");
  EXPECT_EQ(ReadFile("kept.sna"), SaveBytes());

  // A save that fails keeps the window open and the work in it.
  f.ImageClick(3);
  const std::vector<uint8_t> work = SaveBytes();
  // Writes only half of each chunk and returns the short count, which the save has to notice as a
  // failure.
  SetWriteChunkFunction([](const void* data, size_t size, std::FILE* file) {
    return std::fwrite(data, 1, size / 2, file);
  });
  dialogs_->shown.clear();
  dialogs_->saveAnswers = {Dialogs::Answer::Save};
  EXPECT_FALSE(f.close());
  // Puts normal writing back, so the short writer does not affect later saves.
  SetWriteChunkFunction(nullptr);
  EXPECT_EQ(dialogs_->Messages().size(), 1);
  EXPECT_EQ(SaveBytes(), work);
  EXPECT_TRUE(f.Doc.Modified());
  // The failed save must not have left the complete work in the file; what the file does hold is
  // not checked.
  EXPECT_NE(ReadFile("kept.sna"), work);

  dialogs_->saveAnswers = {Dialogs::Answer::Discard};
  EXPECT_TRUE(f.close());
  EXPECT_NE(ReadFile("kept.sna"), work);
}

TEST_F(HistoryTest, LoadingOverUnsavedWorkAsksBeforeTheFileDialog) {
  TForm1& f = *form_;
  // Saving first gives the document a file and a clean state, so the single edit after it is the
  // only unsaved work.
  dialogs_->files = {Path("other")};
  f.SaveSnapshotAs1Click();
  f.ImageClick(1);
  const std::vector<uint8_t> work = SaveBytes();

  dialogs_->shown.clear();
  dialogs_->saveAnswers = {Dialogs::Answer::Cancel};
  // A file is ready although none should be asked for. If the dialog opened all the same, it would
  // show as a second entry.
  dialogs_->files = {Path("other.sna")};
  f.LoadSnapshot1Click();
  ASSERT_EQ(dialogs_->shown.size(), 1u);  // no file dialog after Cancel
  EXPECT_EQ(dialogs_->shown[0].text, "Save changes to other.sna before loading another snapshot?");
  EXPECT_EQ(SaveBytes(), work);

  dialogs_->shown.clear();
  dialogs_->saveAnswers = {Dialogs::Answer::Save};
  dialogs_->files = {Path("other.sna")};
  f.LoadSnapshot1Click();
  ASSERT_EQ(dialogs_->shown.size(), 2u);
  EXPECT_EQ(dialogs_->shown[0].kind, "save?");
  EXPECT_EQ(dialogs_->shown[1].kind, "open");
  EXPECT_EQ(ReadFile("other.sna"), work);  // saved, then loaded again
  // The edit survives the load only if the save was written before the file was read back.
  EXPECT_EQ(SaveBytes(), work);
  EXPECT_FALSE(f.Doc.Modified());

  f.ImageClick(2);
  dialogs_->saveAnswers = {Dialogs::Answer::Discard};
  dialogs_->files = {Path("other.sna")};
  f.LoadSnapshot1Click();
  // The second edit is gone and the bytes are those saved earlier, so Discard loaded the file
  // without writing to it.
  EXPECT_EQ(SaveBytes(), work);
  EXPECT_FALSE(f.Doc.CanUndo());
}

}  // namespace
