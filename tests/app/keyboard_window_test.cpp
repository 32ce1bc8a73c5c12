// SPDX-License-Identifier: GPL-3.0-or-later
// The window from the keyboard alone: keys go in as the system gives them,
// through the window's shortcuts and the focused control.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "display/background_store.h"
#include "gfx/graphics_editor.h"
#include "level/enemy_kinds.h"
#include "resources/builtin_image.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

class KeyboardTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form_->show();
    form_->activateWindow();
    QApplication::processEvents();
  }
  // A key pressed: a key of the window's (an enabled action's, else an
  // enabled hint's) as Qt's shortcut map gives it, else to the control
  // with the focus.
  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QKeySequence sequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
    for (QAction* action : form_->actions())
      if (action->isEnabled() && action->shortcuts().contains(sequence)) return action->trigger();
    for (QShortcut* hint : form_->findChildren<QShortcut*>())
      if (hint->isEnabled() && hint->key() == sequence) return emit hint->activated();
    QWidget* target = QApplication::focusWidget();
    ASSERT_TRUE(target) << "nothing has the focus";
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
  }
  QWidget* Focused() const { return QApplication::focusWidget(); }
  // The menu that `open` shows: its name and items, read while it is open;
  // then `choose` (the item's caption as shown) is triggered, or none, and
  // the menu closed.
  struct OpenedMenu {
    QString name;
    QStringList items;
  };
  OpenedMenu MenuOpenedBy(const std::function<void()>& open, const QString& choose = QString()) {
    OpenedMenu seen;
    QTimer look;  // goes with this scope, so it never fires after a menu that did not open
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      seen.name = menu->objectName();
      for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        seen.items << TForm1::ShownText(a->text());
        if (seen.items.back() == choose) a->trigger();
      }
      menu->close();
    });
    look.start(0);
    open();
    EXPECT_FALSE(QApplication::activePopupWidget()) << "the menu stayed open";
    // The offscreen platform makes the menu the active window and leaves
    // none when it closes; a desktop gives the window back its activation.
    form_->activateWindow();
    QApplication::processEvents();
    return seen;
  }
  // Tab until `target` has the focus; false when it is never reached.
  bool TabTo(QWidget* target) {
    for (int i = 0; i < 40 && Focused() != target; ++i) Press(Qt::Key_Tab);
    return Focused() == target;
  }
  // Every control shown and enabled that takes input (a picture control
  // only when it takes keys) is in `listed`.
  void ExpectEveryInputControlIn(const std::vector<QWidget*>& listed) const {
    int seen = 0;
    for (QWidget* w : form_->centralWidget()->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(form_.get()) || !w->isEnabled() || w->objectName().startsWith("qt_")) continue;
      const bool input = qobject_cast<TFastIMG*>(w) ? w->focusPolicy() != Qt::NoFocus
                                                     : qobject_cast<QAbstractButton*>(w) ||
                                                           qobject_cast<QAbstractSlider*>(w) || qobject_cast<QComboBox*>(w);
      if (!input) continue;
      ++seen;
      EXPECT_NE(std::find(listed.begin(), listed.end(), w), listed.end()) << w->objectName().toStdString();
    }
    EXPECT_EQ(seen, static_cast<int>(listed.size()));
  }
  // The same as a user goes on: Tab, and Ctrl+Tab where a control keeps Tab.
  bool KeyTo(QWidget* target) {
    for (int i = 0; i < 40 && Focused() != target; ++i) {
      QWidget* was = Focused();
      Press(Qt::Key_Tab);
      if (Focused() == was) Press(Qt::Key_Tab, Qt::ControlModifier);
    }
    return Focused() == target;
  }
};

// Tab reaches every control of the normal mode in the order they stand,
// the enemy pictures, the thumbnails and the main view included; in the
// view Tab selects the next item, and Ctrl+Tab or F6 go on from it.
TEST_F(KeyboardTest, TabReachesEveryControlInOrder) {
  form_->ComboBox1->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(Focused(), form_->ComboBox1);
  std::vector<QWidget*> expected{form_->ComboBox1, form_->ComboBox2, form_->Button6, form_->Button2, form_->Button5};
  for (int k = 1; k <= MaxEnemies; ++k) expected.push_back(form_->Image[k]);
  for (int s = 1; s <= ScreenCount; ++s) expected.push_back(form_->Thumbnail[s]);
  expected.push_back(form_->FastIMG1);
  ExpectEveryInputControlIn(expected);
  for (size_t i = 1; i < expected.size(); ++i) {
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), expected[i]) << "after " << expected[i - 1]->objectName().toStdString() << ": "
                                      << (Focused() ? Focused()->objectName().toStdString() : "nothing");
  }
  // Inside the view Tab selects, and the view keeps the focus.
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), form_->FastIMG1);
  EXPECT_NE(form_->Editor.Level.Selected.kind, ItemKind::None);
  Press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Focused(), form_->ComboBox1) << "Ctrl+Tab goes on, round to the first control";
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), form_->FastIMG1);
  Press(Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(Focused(), form_->Thumbnail[5]);
  Press(Qt::Key_Tab);
  Press(Qt::Key_F6);
  EXPECT_EQ(Focused(), form_->ComboBox1);
}

// In the graphics edit mode Tab goes round every control that is shown and
// enabled, each once: the enemy pictures, the thumbnails, the view's strip,
// the panel's editors, the font's scroll bar, the buttons, the tiles and the
// picker; Shift+Tab goes round the other way.
TEST_F(KeyboardTest, TabReachesEveryControlOfTheGraphicsEditMode) {
  Press(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(form_->Editor.Graphics.EditMode);
  std::vector<QWidget*> expected;
  for (int k = 1; k <= MaxEnemies; ++k) expected.push_back(form_->Image[k]);
  for (int s = 1; s <= ScreenCount; ++s) expected.push_back(form_->Thumbnail[s]);
  expected.push_back(form_->FastIMG1);
  for (PixelEditorId id : {PixelEditorId::FastIMG14, PixelEditorId::FastIMG16, PixelEditorId::FastIMG17,
                           PixelEditorId::FastIMG18, PixelEditorId::FastIMG19, PixelEditorId::FastIMG20})
    expected.push_back(form_->EditorControl(id));
  for (QWidget* w : std::initializer_list<QWidget*>{form_->ScrollBar1, form_->Button3, form_->Button4,
                                                    form_->EditorControl(PixelEditorId::FastIMG22), form_->FastIMG15})
    expected.push_back(w);
  ExpectEveryInputControlIn(expected);
  auto name = [](QWidget* w) { return w ? w->objectName().toStdString() : std::string("nothing"); };
  expected.front()->setFocus(Qt::TabFocusReason);
  for (size_t i = 1; i <= expected.size(); ++i) {
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focused(), expected[i % expected.size()]) << "after " << name(expected[i - 1]) << ": " << name(Focused());
  }
  for (size_t i = expected.size(); i > 0; --i) {
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Focused(), expected[i - 1]) << "back from " << name(expected[i % expected.size()]) << ": "
                                          << name(Focused());
  }
}

// The panel's other controls from the keyboard: the arrows scroll the font,
// the picker's frame moves over the swatches and I and P pick, and C in a
// side-panel editor colours its graphic as a right click does.
TEST_F(KeyboardTest, TheFontScrollThePickerAndTheColoursFromTheKeyboard) {
  Press(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(form_->Editor.Graphics.EditMode);
  const GraphicsEditor& graphics = form_->Editor.Graphics;
  ASSERT_TRUE(KeyTo(form_->ScrollBar1));
  const int window = graphics.FontWindow;
  Press(Qt::Key_Right);
  EXPECT_EQ(form_->ScrollBar1->value(), 1);
  EXPECT_EQ(graphics.FontWindow, window + 8);  // a character on

  ASSERT_TRUE(KeyTo(form_->FastIMG15));
  const int ink = graphics.SelectedInk, paper = graphics.SelectedPaper;
  EXPECT_EQ(form_->FastIMG15->Highlight().top(), 170 - 24 * (ink % 8)) << "the frame starts on the ink";
  // Down from the ink's row round to white, across to bright white.
  for (int row = ink % 8; row != 7; row = (row + 7) % 8) Press(Qt::Key_Down);
  if (ink < 8) Press(Qt::Key_Right);
  EXPECT_EQ(form_->FastIMG15->Highlight(), QRect(28, 2, 26, 23));
  Press(Qt::Key_I);
  EXPECT_EQ(graphics.SelectedInk, 15);
  EXPECT_EQ(graphics.SelectedPaper, paper % 8 + 8) << "the paper goes bright with it";
  Press(Qt::Key_Down);
  Press(Qt::Key_Left);  // normal yellow
  Press(Qt::Key_P);
  EXPECT_EQ(graphics.SelectedPaper, 6);
  EXPECT_EQ(graphics.SelectedInk, 7);
  // A click gives the same as the keys.
  form_->FastIMG15MouseDown(Qt::LeftButton, 34, 181 - 24 * 7);
  EXPECT_EQ(graphics.SelectedInk, 15);
  EXPECT_EQ(graphics.SelectedPaper, 14);
  Press(Qt::Key_Down);  // the frame stayed on normal yellow: normal cyan, as paper
  Press(Qt::Key_P);
  EXPECT_EQ(graphics.SelectedPaper, 5);
  EXPECT_EQ(graphics.SelectedInk, 7);

  // C colours the graphic with the picker's colours; in the font it does nothing.
  TFastIMG* top = form_->EditorControl(PixelEditorId::FastIMG14);
  ASSERT_TRUE(KeyTo(top));
  const size_t steps = form_->Doc.UndoCount();
  const Snapshot before = form_->Game.WorkImage;
  Press(Qt::Key_C);
  EXPECT_EQ(form_->Doc.UndoCount(), steps + 1);
  EXPECT_EQ(Peek(form_->Game.WorkImage, SidePanelAttribute(2)), 7 | 5 << 3);
  Snapshot expected = before;
  Poke(expected, SidePanelAttribute(2), 7 | 5 << 3);
  EXPECT_EQ(form_->Game.WorkImage, expected) << "only the graphic's attribute";
  ASSERT_TRUE(KeyTo(form_->EditorControl(PixelEditorId::FastIMG20)));
  Press(Qt::Key_C);
  EXPECT_EQ(form_->Doc.UndoCount(), steps + 1);
  EXPECT_EQ(form_->Game.WorkImage, expected);
}

// The view takes its keys as soon as Tab gives it the focus, no click first.
TEST_F(KeyboardTest, TheViewTakesKeysOnFocus) {
  ASSERT_TRUE(TabTo(form_->FastIMG1));
  const size_t steps = form_->Doc.UndoCount();
  Press(Qt::Key_Tab);  // the first item
  Press(Qt::Key_Right);
  EXPECT_EQ(form_->Doc.UndoCount(), steps + 1);
}

// A walk with the keyboard alone, from the focus the window starts with:
// import a screen into a thumbnail, step an enemy's kind, enter the graphics
// edit mode, paint a pixel, leave it, save, and quit. The file holds every
// change, and quitting after the save asks nothing.
TEST_F(KeyboardTest, AKeyboardOnlyWalk) {
  auto scratch = std::make_unique<ScreenScratch>();
  DecodeScreenApart(form_->Game, *scratch, 4);
  WriteFile("four.scr", {scratch->DecodeBuffer.begin(), scratch->DecodeBuffer.end()});
  ASSERT_TRUE(Focused()) << "the window starts with no control focused";

  ASSERT_TRUE(KeyTo(form_->Thumbnail[2]));
  dialogs_->files = {Path("four.scr")};
  dialogs_->yesNos = {true};  // it takes screen 3's room
  Press(Qt::Key_Space);
  ASSERT_FALSE(dialogs_->shown.empty());
  EXPECT_EQ(form_->StatusBar1->Text().toStdString(), "Imported four.scr into screen 2");
  EXPECT_EQ(form_->Doc.UndoCount(), 1u);
  EXPECT_EQ(form_->Doc.UndoLabel(), "Import Screen 2");
  const Snapshot imported = form_->Doc.SaveBytes();
  Press(Qt::Key_Return);
  EXPECT_EQ(dialogs_->shown.back().kind, "open") << "Enter imports too";

  ASSERT_TRUE(KeyTo(form_->Image[3]));
  const EnemyKind kind = KindOfEntry(form_->Game, form_->CurrentPattern(), 3);
  Press(Qt::Key_Space);
  EXPECT_NE(KindOfEntry(form_->Game, form_->CurrentPattern(), 3), kind);
  EXPECT_EQ(form_->Doc.UndoCount(), 2u);

  Press(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(form_->Editor.Graphics.EditMode);
  EXPECT_TRUE(form_->Action(CommandId::GraphicsEditMode)->isChecked());
  TFastIMG* editor = form_->EditorControl(PixelEditorId::FastIMG14);
  ASSERT_TRUE(KeyTo(editor));
  Press(Qt::Key_Right);
  Press(Qt::Key_Space);  // pixel (1, 0) of the top graphic
  const uint8_t painted = static_cast<uint8_t>(Peek(BuiltInImage(), SidePanelGraphic3) ^ 0x40);
  EXPECT_EQ(Peek(form_->Game.WorkImage, SidePanelGraphic3), painted);
  EXPECT_EQ(form_->Doc.UndoCount(), 3u);
  dialogs_->shown.clear();
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(dialogs_->shown.empty());
  EXPECT_EQ(form_->StatusBar1->Text(), "Click the side-panel strip to leave the graphics edit mode, then save");
  Press(Qt::Key_E, Qt::ControlModifier);
  EXPECT_FALSE(form_->Editor.Graphics.EditMode);
  ASSERT_TRUE(Focused()) << "the focus went with the panel";

  dialogs_->files = {Path("walked")};
  Press(Qt::Key_S, Qt::ControlModifier);
  ASSERT_FALSE(dialogs_->shown.empty());
  EXPECT_EQ(dialogs_->shown.back().kind, "save");
  EXPECT_FALSE(form_->isWindowModified());
  const std::vector<uint8_t> saved = ReadFile("walked.sna");
  EXPECT_EQ(saved, Bytes(form_->Doc.SaveBytes()));
  ASSERT_EQ(saved.size(), static_cast<size_t>(SnapshotSize));
  EXPECT_EQ(saved[ImageOffset(SidePanelGraphic3)], painted);
  EXPECT_NE(saved, Bytes(imported));

  // The document now has a file: Ctrl+S writes it with no dialog.
  ASSERT_TRUE(KeyTo(form_->Image[3]));
  Press(Qt::Key_Space);
  dialogs_->shown.clear();
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(dialogs_->shown.empty());
  EXPECT_FALSE(form_->isWindowModified());
  EXPECT_EQ(ReadFile("walked.sna"), Bytes(form_->Doc.SaveBytes()));

  Press(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(dialogs_->shown.empty()) << "asked " << dialogs_->shown[0].kind.toStdString();
  EXPECT_FALSE(form_->isVisible());
}

// A focused thumbnail opens its own menu from the keyboard: the menu key
// and Shift+F10 as the thumbnail gets them, and the event the platforms
// make of the menu key, which the window hands to the focused control; the
// menu's items act on that thumbnail's screen.
TEST_F(KeyboardTest, TheMenuKeyOpensAFocusedThumbnailsMenu) {
  const QStringList items{"Import Screen...", "Export Screen..."};
  form_->ComboBox1->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(TabTo(form_->Thumbnail[3]));
  OpenedMenu menu = MenuOpenedBy([&] { Press(Qt::Key_Menu); });
  EXPECT_EQ(menu.name, "ThumbnailMenu3");
  EXPECT_EQ(menu.items, items);
  EXPECT_EQ(MenuOpenedBy([&] { Press(Qt::Key_F10, Qt::ShiftModifier); }).name, "ThumbnailMenu3");
  EXPECT_TRUE(dialogs_->shown.empty()) << "opening the menu imports nothing";
  EXPECT_EQ(Focused(), form_->Thumbnail[3]);

  ASSERT_TRUE(TabTo(form_->Thumbnail[5]));
  auto scratch = std::make_unique<ScreenScratch>();
  DecodeScreenApart(form_->Game, *scratch, 5);
  WriteFile("five.scr", {scratch->DecodeBuffer.begin(), scratch->DecodeBuffer.end()});
  dialogs_->files = {Path("five.scr")};
  menu = MenuOpenedBy(
      [&] {
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
        QApplication::sendEvent(form_->windowHandle(), &key);
      },
      "Import Screen...");
  EXPECT_EQ(menu.name, "ThumbnailMenu5");
  ASSERT_EQ(dialogs_->shown.size(), 1u);
  EXPECT_EQ(dialogs_->shown[0].title, "Load a new Speccy screen");
  EXPECT_EQ(form_->StatusBar1->Text(), "Imported five.scr into screen 5");

  // Other keys on a thumbnail are not its menu's, nor an import.
  EXPECT_TRUE(MenuOpenedBy([&] { Press(Qt::Key_F10, Qt::ControlModifier); }).name.isEmpty());
  EXPECT_TRUE(MenuOpenedBy([&] { Press(Qt::Key_Menu, Qt::ShiftModifier); }).name.isEmpty());
  EXPECT_EQ(dialogs_->shown.size(), 1u);
}

// In the graphics edit mode Tab reaches the pixel editors; there the arrows
// move a cell cursor, framed while the editor has the focus, and Space
// paints the cell under it, one step a key.
TEST_F(KeyboardTest, ThePixelEditorsPaintFromTheKeyboard) {
  Press(Qt::Key_E, Qt::ControlModifier);
  ASSERT_TRUE(form_->Editor.Graphics.EditMode);
  TFastIMG* editor = form_->EditorControl(PixelEditorId::FastIMG14);
  form_->ScrollBar1->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(TabTo(editor));
  EXPECT_EQ(editor->Highlight(), QRect(0, 0, CellSize, CellSize));
  Press(Qt::Key_Right);
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  Press(Qt::Key_Left);
  Press(Qt::Key_Left);  // round to the last column
  const int column = EditorColumns(PixelEditorId::FastIMG14) - 1, row = 2;
  EXPECT_EQ(editor->Highlight(), QRect(column * CellSize, row * CellSize, CellSize, CellSize));

  const Snapshot before = form_->Game.WorkImage;
  const size_t steps = form_->Doc.UndoCount();
  Press(Qt::Key_Space);
  EXPECT_EQ(form_->Doc.UndoCount(), steps + 1);
  const int address = SidePanelGraphic3 + row * EditorInfo(PixelEditorId::FastIMG14).bytesPerLine + column / 8;
  for (int a = RamStart; a <= 0xFFFF; ++a) {
    const uint8_t flipped = static_cast<uint8_t>(Peek(before, a) ^ (0x80 >> (column % 8)));
    if (Peek(form_->Game.WorkImage, a) != (a == address ? flipped : Peek(before, a))) {
      ADD_FAILURE() << "byte 0x" << std::hex << a;
      break;
    }
  }
  Press(Qt::Key_Space);
  EXPECT_EQ(form_->Doc.UndoCount(), steps + 2);
  EXPECT_EQ(form_->Game.WorkImage, before);

  // The frame goes with the focus; the keys bring it back where it was.
  form_->ScrollBar1->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(editor->Highlight().isEmpty());
  editor->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(editor->Highlight(), QRect(column * CellSize, row * CellSize, CellSize, CellSize));
}

}  // namespace
