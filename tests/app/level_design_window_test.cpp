// SPDX-License-Identifier: GPL-3.0-or-later
// Level design beyond the mouse, through the window: a key edits the
// selected item exactly as a drag to the neighbouring grid point does, the
// selection and the grid over the view, and the pattern clipboard.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <cmath>

#include "app/check_window.h"
#include "app/view_keys.h"
#include "check/check.h"
#include "level/level_tables.h"
#include "mods/pattern_clip.h"
#include "level_grips.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

using level_grips::At;
using level_grips::BombGrip;
using level_grips::PlatformGrip;

class LevelDesignTest : public WindowTest {
 protected:
  // The main view is shown at twice the screen's size.
  int X(double x) const { return static_cast<int>(std::lround(x * form_->FastIMG1->Bitmap.Width() / 256.0)); }
  int Y(double y) const { return static_cast<int>(std::lround(y * form_->FastIMG1->Bitmap.Height() / 192.0)); }
  void Press(At p, Qt::MouseButton button = Qt::LeftButton) {
    form_->FastIMG1MouseMove(X(p.x), Y(p.y));  // a spawn marker is taken where the pointer hovers
    form_->FastIMG1MouseDown(button, X(p.x), Y(p.y));
  }
  void Release(At p, Qt::MouseButton button = Qt::LeftButton) { form_->FastIMG1MouseUp(button, X(p.x), Y(p.y)); }
  void Click(At p) {
    Press(p);
    Release(p);
  }
  void Drag(At from, At to) {
    Press(from);
    form_->FastIMG1MouseMove(X(to.x), Y(to.y));
    Release(to);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(form_->FastIMG1, &press);
  }
  Snapshot Saved() const { return form_->Doc.SaveBytes(); }
  QString Status() const { return form_->StatusBar1->Text(); }
};

TEST_F(LevelDesignTest, AKeyWritesWhatADragToTheNeighbouringGridPointWrites) {
  struct Case {
    const char* what;
    int pattern;
    bool spawns;
    At grip;  // where the item is taken, to select it and to drag it
    double dx, dy;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool changes;
  };
  const double gx = 8 / 0.66;  // a platform grid step, in screen pixels
  const Case cases[] = {
      // Pattern 1's bomb 1 at column 0, row 2; bomb 5 at column 8, row 2; bomb 24 at column 8, row 6.
      {"bomb right", 1, false, BombGrip(0, 2), 24, 0, Qt::Key_Right, Qt::NoModifier, true},
      {"bomb up", 1, false, BombGrip(0, 2), 0, -22, Qt::Key_Up, Qt::NoModifier, true},
      {"bomb left at column 0", 1, false, BombGrip(0, 2), -24, 0, Qt::Key_Left, Qt::NoModifier, false},
      {"bomb right at column 8", 1, false, BombGrip(8, 2), 24, 0, Qt::Key_Right, Qt::NoModifier, false},
      {"bomb down, Shift", 1, false, BombGrip(8, 6), 0, 22, Qt::Key_Down, Qt::ShiftModifier, true},
      // Pattern 1's platform 1: column 0, row 13, horizontal, length 5; platform 2 at column 12.
      {"platform right", 1, false, PlatformGrip(2.3, 13.2), gx, 0, Qt::Key_Right, Qt::NoModifier, true},
      {"platform up", 1, false, PlatformGrip(2.3, 13.2), 0, -11, Qt::Key_Up, Qt::NoModifier, true},
      {"platform left at column 0", 1, false, PlatformGrip(2.3, 13.2), -gx, 0, Qt::Key_Left, Qt::NoModifier, false},
      {"platform right at the edge", 1, false, PlatformGrip(14.3, 13.2), gx, 0, Qt::Key_Right, Qt::NoModifier,
       false},
      {"platform longer", 1, false, PlatformGrip(5.3, 13.2), gx, 0, Qt::Key_Right, Qt::ControlModifier, true},
      {"platform shorter", 1, false, PlatformGrip(5.3, 13.2), -gx, 0, Qt::Key_Left, Qt::ControlModifier, true},
      // Pattern 2's platform 1: column 5, row 6, vertical, length 5.
      {"vertical down", 2, false, PlatformGrip(5.3, 6.7), 0, 11, Qt::Key_Down, Qt::NoModifier, true},
      {"vertical left", 2, false, PlatformGrip(5.3, 6.7), -gx, 0, Qt::Key_Left, Qt::NoModifier, true},
      {"vertical longer", 2, false, PlatformGrip(5.3, 10.3), 0, 11, Qt::Key_Down, Qt::ControlModifier, true},
      {"vertical shorter", 2, false, PlatformGrip(5.3, 10.3), 0, -11, Qt::Key_Up, Qt::ControlModifier, true},
      // Pattern 2's spawn points 1 at (4, 8) and 5 at (192, 8).
      {"spawn left", 2, true, {4.5, 8.5}, -1, 0, Qt::Key_Left, Qt::NoModifier, true},
      {"spawn 8 left past X 2", 2, true, {4.5, 8.5}, -8, 0, Qt::Key_Left, Qt::ShiftModifier, false},
      {"spawn 8 down", 2, true, {4.5, 8.5}, 0, 8, Qt::Key_Down, Qt::ShiftModifier, true},
      {"spawn right", 2, true, {192.5, 8.5}, 1, 0, Qt::Key_Right, Qt::NoModifier, true},
      {"spawn 8 right past X 194", 2, true, {192.5, 8.5}, 8, 0, Qt::Key_Right, Qt::ShiftModifier, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Choose(form_->ComboBox2, c.pattern - 1);
    if (c.spawns) form_->Button5Click();
    const Snapshot before = Saved();
    Click(c.grip);
    ASSERT_NE(form_->Editor.Level.Selected.kind, ItemKind::None);
    Key(c.key, c.modifiers);
    const Snapshot byKey = Saved();
    EXPECT_EQ(byKey != before, c.changes);
    if (c.changes) form_->Undo1Click();
    ASSERT_TRUE(Saved() == before);

    Drag(c.grip, {c.grip.x + c.dx, c.grip.y + c.dy});
    EXPECT_TRUE(Saved() == byKey);
    if (c.changes) form_->Undo1Click();
    ASSERT_TRUE(Saved() == before);
    if (c.spawns) form_->Button5Click();
  }
}

TEST_F(LevelDesignTest, TurnAndTileKeysDoWhatARightPressDoes) {
  struct Case {
    const char* what;
    At grip;  // of pattern 1's platform 1
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* label;
  } const cases[] = {
      {"turn", PlatformGrip(2.3, 13.2), Qt::Key_R, Qt::NoModifier, "Turn Platform 1"},
      {"first end", PlatformGrip(0.4, 13.2), Qt::Key_T, Qt::NoModifier, "Change Tile of Platform 1"},
      {"last end", PlatformGrip(5.2, 13.2), Qt::Key_T, Qt::ShiftModifier, "Change Tile of Platform 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Snapshot before = Saved();
    Click(PlatformGrip(2.3, 13.2));
    Key(c.key, c.modifiers);
    EXPECT_EQ(form_->Doc.UndoLabel(), c.label);
    const Snapshot byKey = Saved();
    EXPECT_FALSE(byKey == before);
    form_->Undo1Click();
    Press(c.grip, Qt::RightButton);
    Release(c.grip, Qt::RightButton);
    EXPECT_TRUE(Saved() == byKey);
    form_->Undo1Click();
  }
}

TEST_F(LevelDesignTest, TheSelectionIsAClickOnlyAndLivesOutsideTheGame) {
  TForm1& f = *form_;
  const Snapshot before = Saved();
  Click(BombGrip(0, 2));
  EXPECT_EQ(f.Editor.Level.Selected, (LevelItem{ItemKind::Bomb, 1}));
  EXPECT_EQ(Status(), "Bomb 1: column 0, row 2");
  EXPECT_EQ(f.FastIMG1->Highlight(), QRect(0, 88, 32, 32));
  EXPECT_TRUE(Saved() == before);
  EXPECT_FALSE(f.Doc.CanUndo());

  // A drag selects nothing and leaves the selection; the key moves it.
  Drag(BombGrip(3, 3), BombGrip(3, 7));
  EXPECT_EQ(f.Editor.Level.Selected, (LevelItem{ItemKind::Bomb, 1}));
  Key(Qt::Key_Right);
  EXPECT_EQ(Status(), "Bomb 1: column 1, row 2");
  EXPECT_EQ(f.FastIMG1->Highlight(), QRect(48, 88, 32, 32));
  EXPECT_EQ(f.Doc.UndoLabel(), "Move Bomb 1");

  // Tab runs through the 24 bombs, then the platforms, and round.
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(f.Editor.Level.Selected, (LevelItem{ItemKind::Platform, 5}));
  Key(Qt::Key_Tab);
  EXPECT_EQ(f.Editor.Level.Selected, (LevelItem{ItemKind::Bomb, 1}));
  for (int i = 0; i < 24; ++i) Key(Qt::Key_Tab);
  EXPECT_EQ(f.Editor.Level.Selected, (LevelItem{ItemKind::Platform, 1}));
  EXPECT_EQ(Status(), "Platform 1: column 0, row 13, length 5");

  Key(Qt::Key_Escape);
  EXPECT_EQ(f.Editor.Level.Selected.kind, ItemKind::None);
  EXPECT_TRUE(f.FastIMG1->Highlight().isEmpty());
  Key(Qt::Key_Tab);
  Choose(f.ComboBox2, 2);
  EXPECT_EQ(f.Editor.Level.Selected.kind, ItemKind::None);
  EXPECT_TRUE(f.FastIMG1->Highlight().isEmpty());

  // A click on nothing clears it too; Export View has the game's picture
  // without the frame.
  Click(BombGrip(7, 0));  // pattern 3's bomb 1
  ASSERT_FALSE(f.FastIMG1->Highlight().isEmpty());
  Click(BombGrip(0, 4));
  EXPECT_TRUE(f.FastIMG1->Highlight().isEmpty());
  Click(BombGrip(7, 0));
  ASSERT_FALSE(f.FastIMG1->Highlight().isEmpty());
  dialogs_->files = {Path("view")};
  f.ExportView1Click();
  const QImage png(Path("view.png"));
  const Bitmap32& shown = f.FastIMG1->Bitmap;
  ASSERT_EQ(png.size(), QSize(shown.Width(), shown.Height()));
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x) ASSERT_EQ(png.pixel(x, y) & 0xFFFFFF, shown.Row(y)[x]);
}

TEST_F(LevelDesignTest, TheGridIsDrawnOnlyWhileShownAndFollowsThePlatformSelection) {
  TForm1& f = *form_;
  const Bitmap32 plain = f.FastIMG1->Bitmap;
  EXPECT_FALSE(f.Action(CommandId::Grid)->isChecked());
  EXPECT_EQ(f.Action(CommandId::Grid)->shortcut(), QKeySequence("G"));
  f.Action(CommandId::Grid)->trigger();
  EXPECT_TRUE(f.Action(CommandId::Grid)->isChecked());
  const Bitmap32 bombGrid = f.FastIMG1->Bitmap;
  // A line at every bomb column: x = 24 c screen pixels, 48 c in the view.
  int differing = 0;
  for (int y = 0; y < plain.Height(); ++y)
    for (int x = 0; x < plain.Width(); ++x)
      if (bombGrid.Pixel(x, y) != plain.Pixel(x, y)) {
        ++differing;
        const bool onLine = x % 48 == 0 || (y % 44 == 0 && y < 9 * 44);
        ASSERT_TRUE(onLine) << x << "," << y;
      }
  EXPECT_GT(differing, 0);
  Click(PlatformGrip(2.3, 13.2));
  EXPECT_FALSE(f.FastIMG1->Bitmap == bombGrid);  // the platform grid now
  EXPECT_FALSE(f.Doc.Modified());
  f.Action(CommandId::Grid)->trigger();
  EXPECT_TRUE(f.FastIMG1->Bitmap == plain);
}

TEST_F(LevelDesignTest, CheckGoesToTheItemAWarningNames) {
  TForm1& f = *form_;
  // Pattern 3's bomb 2 put on bomb 1's place.
  Choose(f.ComboBox2, 2);
  Drag(BombGrip(8, 0), BombGrip(7, 0));
  Choose(f.ComboBox2, 0);
  f.Check1Click();
  CheckWindow* check = CheckWindowOf(f);
  ASSERT_EQ(check->Rows(), QStringList{"pattern 3 bomb 2: on the same place as bomb 1"});
  emit check->List->itemActivated(check->List->item(0));
  EXPECT_EQ(f.Editor.Pattern, 3);
  EXPECT_EQ(f.Editor.Level.Selected, (LevelItem{ItemKind::Bomb, 2}));
  Key(Qt::Key_Right);
  EXPECT_TRUE(CheckGame(f.Game).empty());
  // The window stays open and follows the game: the fix empties it, undo
  // brings the warning back, a closed window is brought up to date.
  EXPECT_TRUE(check->isVisible());
  EXPECT_EQ(check->Summary->text(), "Nothing found: the game holds nothing it may not cope with.");
  f.Run(CommandId::Undo);
  EXPECT_EQ(check->Rows(), QStringList{"pattern 3 bomb 2: on the same place as bomb 1"});
  check->close();
  f.Run(CommandId::Redo);
  f.Check1Click();
  EXPECT_TRUE(check->Rows().isEmpty());
  EXPECT_EQ(CheckWindowOf(f), check) << "one window, shown again";
}

TEST_F(LevelDesignTest, CopyAndPastePatternsThroughTheSystemClipboard) {
  TForm1& f = *form_;
  EXPECT_EQ(f.Action(CommandId::CopyPattern)->shortcut(), QKeySequence("Ctrl+C"));
  EXPECT_EQ(f.Action(CommandId::PastePattern)->shortcut(), QKeySequence("Ctrl+V"));
  EXPECT_EQ(TForm1::ShownText(f.Action(CommandId::PastePattern)->text()), "Paste Pattern");
  // The clipboard is read on paste only, so Paste is there and says why it
  // pastes nothing.
  QApplication::clipboard()->clear();
  EXPECT_TRUE(f.Action(CommandId::PastePattern)->isEnabled());
  f.Action(CommandId::PastePattern)->trigger();
  EXPECT_TRUE(dialogs_->partsShown.isEmpty());
  ASSERT_EQ(dialogs_->Messages().size(), 1);
  EXPECT_TRUE(dialogs_->Messages().back().endsWith("the clipboard holds no pattern: copy one with Edit > Copy "
                                                   "Pattern, or copy a levels text (JSON)"))
      << dialogs_->Messages().back().toStdString();

  Choose(f.ComboBox2, 8);
  f.Action(CommandId::CopyPattern)->trigger();
  EXPECT_TRUE(f.Action(CommandId::PastePattern)->isEnabled());
  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains("\"pattern\": 9")) << copied.toStdString();
  EXPECT_FALSE(copied.contains("\"pattern\": 1,"));

  Choose(f.ComboBox2, 3);
  const Snapshot before = Saved();
  dialogs_->partsChoices = {Dialogs::PartsChoice{AllPatternParts, -1}};
  f.Action(CommandId::PastePattern)->trigger();
  EXPECT_EQ(dialogs_->partsShown, (QStringList{"&Bombs", "&Platforms", "&Enemy kinds", "&Spawn points"}));
  EXPECT_EQ(f.Doc.UndoLabel(), "Paste Pattern 9 into 4: 4 of 8 platforms");
  EXPECT_EQ(Status(), "Paste Pattern 9 into 4: 4 of 8 platforms");
  const Snapshot pasted = Saved();
  f.Undo1Click();
  EXPECT_TRUE(Saved() == before);

  // A pattern as text from elsewhere: pattern 9's, with its first bomb moved.
  QString edited = copied;
  ASSERT_TRUE(edited.contains("[{\"column\": 4, \"row\": 0}"));
  edited.replace("[{\"column\": 4, \"row\": 0}", "[{\"column\": 2, \"row\": 6}");
  QApplication::clipboard()->setText(edited);
  dialogs_->partsChoices = {Dialogs::PartsChoice{BombsPart, -1}};
  f.Action(CommandId::PastePattern)->trigger();
  EXPECT_EQ(Peek(Saved(), BombListAddresses[4]), 0x26);
  EXPECT_FALSE(Saved() == pasted);

  // Text that is not a pattern changes nothing and says why.
  const Snapshot now = Saved();
  QApplication::clipboard()->setText("{\"patterns\": [{\"pattern\": 2, \"bombs\": [{\"column\": 1}]}]}");
  f.Action(CommandId::PastePattern)->trigger();
  EXPECT_TRUE(Saved() == now);
  ASSERT_FALSE(dialogs_->Messages().isEmpty());
  EXPECT_TRUE(dialogs_->Messages().back().startsWith("The pattern was not pasted; nothing was changed."));

  // Swap: the other pattern from the dialog's list, which leaves out the one shown.
  dialogs_->partsChoices = {Dialogs::PartsChoice{AllPatternParts, 7}};  // "Pattern 9"
  f.Action(CommandId::SwapPatterns)->trigger();
  EXPECT_EQ(dialogs_->patternsShown.size(), PatternCount - 1);
  EXPECT_EQ(dialogs_->patternsShown[7], "Pattern 9");
  EXPECT_EQ(f.Doc.UndoLabel(), "Swap Patterns 4 and 9: 4 of 8 platforms");
}

}  // namespace
