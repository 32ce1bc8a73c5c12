// SPDX-License-Identifier: GPL-3.0-or-later
// View > Properties through the window: hidden until asked for, every field
// of every item kind typed in as one step, refused values with their reason
// beside the field, and items loaded out of range brought back by one
// typed value or one key, also a spawn marker over the side-panel strip.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <cmath>

#include "app/check_window.h"
#include "app/properties_panel.h"
#include "check/check.h"
#include "level/item_range.h"
#include "level/item_values.h"
#include "resources/builtin_image.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

// Drives the Properties panel and the main view of a real window with synthetic key and mouse
// events, then compares the panel, the status bar, the undo history and the saved bytes. The
// fixture's helpers carry a test from start to end: a game is loaded with chosen bytes, an item is
// selected through the editor's own action, and a value is typed or a key or drag is sent. Results
// are read back from the game or from the document's bytes, so a panel that only looked right
// would still fail. Selection comes before typing, because the panel's fields belong to the
// selected item.
class PropertiesTest : public WindowTest {
 protected:
  // Looked up by object name on each call, and null when the window has no such child yet, so
  // tests run the Properties command before they use it.
  PropertiesPanel* Panel() const { return form_->findChild<PropertiesPanel*>("PropertiesPanel"); }
  // Typed as the user types: the old text selected, digits, Enter.
  void Type(QSpinBox* spin, int value) {
    // With the old text selected the first digit replaces it; otherwise the digits would be added
    // to the number already there.
    spin->selectAll();
    for (QChar c : QString::number(value)) {
      // Qt's digit key codes are consecutive, so '7' becomes Key_0 + 7; a minus sign needs its own
      // code.
      QKeyEvent key(QEvent::KeyPress, c == '-' ? Qt::Key_Minus : Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier,
                    QString(c));
      QApplication::sendEvent(spin, &key);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(spin, &enter);
  }
  void Select(int pattern, LevelItem item) { form_->Show(actions::SelectItem(form_->Editor, pattern, item)); }
  // Loads the built-in game with two bytes changed, as a snapshot from elsewhere.
  void LoadWith(int address, uint8_t a, uint8_t b) {
    // Two neighbouring bytes are written every time. A caller that wants to change just one passes
    // the built-in game's own value for the other.
    Snapshot image = BuiltInImage();
    Poke(image, address, a);
    Poke(image, address + 1, b);
    WriteFile("elsewhere.sna", Bytes(image));
    ASSERT_TRUE(form_->OpenSnapshotPath(Path("elsewhere.sna").toStdString()));
  }
  // X and Y turn game coordinates, 256 by 192, into pixels of the main view's bitmap, whatever its
  // size. On a bitmap 512 wide, x 253 becomes 506.
  int X(double x) const { return static_cast<int>(std::lround(x * form_->FastIMG1->Bitmap.Width() / 256.0)); }
  int Y(double y) const { return static_cast<int>(std::lround(y * form_->FastIMG1->Bitmap.Height() / 192.0)); }
};

TEST_F(PropertiesTest, HiddenAtStartAndShowsTheSelectedItemsFields) {
  // Either state passes at the start: no panel made yet, or one made but not visible.
  EXPECT_FALSE(Panel() && Panel()->isVisible());
  form_->Run(CommandId::Properties);
  ASSERT_TRUE(Panel());
  EXPECT_TRUE(Panel()->isVisible());
  EXPECT_EQ(Panel()->Title->text(), "No item selected");
  for (ItemKind kind : {ItemKind::Bomb, ItemKind::Platform}) {
    Select(2, {kind, 1});
    EXPECT_EQ(Panel()->Title->text(), QString::fromStdString(ItemName({kind, 1})));
    for (const PropertiesPanel::Field& f : Panel()->Fields) {
      EXPECT_EQ(f.value->isVisibleTo(Panel()), f.row->kind == kind) << f.row->name;
      // Values are compared just for the fields of the selected kind; the other fields are
      // expected to be hidden.
      if (f.row->kind == kind) { EXPECT_EQ(f.value->value(), ItemValue(form_->Game, 2, {kind, 1}, f.row->field)); }
    }
  }
  Select(2, {ItemKind::SpawnPoint, 1});
  EXPECT_TRUE(Panel()->Kind->isVisibleTo(Panel()));
  EXPECT_TRUE(Panel()->Kind->text().startsWith("enemy kind: ")) << Panel()->Kind->text().toStdString();
}

TEST_F(PropertiesTest, EveryFieldTakesATypedValueAsOneStepAndShowsARefusalBesideIt) {
  struct Case {
    LevelItem item;
    ItemField field;
    int value;
    bool taken;
    const char* said;  // the step, or the reason shown beside the field
  };
  // Each case starts from the same game, since a taken value is undone and a refused one changes
  // nothing. Pattern 2 is used throughout. Column 15 for platform 4 is refused with a different
  // message from the plain range refusals, because it depends on the space the platform takes up.
  const Case cases[] = {
      {{ItemKind::Bomb, 3}, ItemField::Column, 6, true, "Move Bomb 3"},
      {{ItemKind::Bomb, 3}, ItemField::Row, 7, true, "Move Bomb 3"},
      {{ItemKind::Bomb, 3}, ItemField::Row, 9, false, "Bomb 3: row 9 is outside 0..8"},
      {{ItemKind::Platform, 4}, ItemField::Column, 1, true, "Move Platform 4"},
      {{ItemKind::Platform, 4}, ItemField::Row, 10, true, "Move Platform 4"},
      {{ItemKind::Platform, 4}, ItemField::Length, 3, true, "Resize Platform 4"},
      {{ItemKind::Platform, 4}, ItemField::Length, 16, false, "Platform 4: length 16 is outside 2..15"},
      {{ItemKind::Platform, 4}, ItemField::Orientation, 0, true, "Turn Platform 4"},
      {{ItemKind::Platform, 4}, ItemField::FirstTile, 9, true, "Change Tile of Platform 4"},
      {{ItemKind::Platform, 4}, ItemField::LastTile, 4, true, "Change Tile of Platform 4"},
      {{ItemKind::Platform, 4}, ItemField::Column, 15, false, "Platform 4 cannot take column 15: it would leave the area"},
      {{ItemKind::SpawnPoint, 2}, ItemField::X, 77, true, "Move Spawn Point 2"},
      {{ItemKind::SpawnPoint, 2}, ItemField::Y, 99, true, "Move Spawn Point 2"},
      {{ItemKind::SpawnPoint, 2}, ItemField::X, 195, false, "Spawn point 2: x 195 is outside 2..194"},
  };
  form_->Run(CommandId::Properties);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FindField(c.item.kind, c.field)->name) + " " + std::to_string(c.value));
    Select(2, c.item);
    const Snapshot before = form_->Doc.SaveBytes();
    QSpinBox* spin = Panel()->ValueOf(c.field);
    ASSERT_TRUE(spin);
    Type(spin, c.value);
    if (c.taken) {
      EXPECT_EQ(ItemValue(form_->Game, 2, c.item, c.field), c.value);
      EXPECT_EQ(form_->Doc.UndoLabel(), c.said);
      EXPECT_EQ(spin->value(), c.value);
      EXPECT_EQ(Panel()->ReasonOf(c.field)->text(), "");
      form_->Run(CommandId::Undo);
      EXPECT_TRUE(form_->Doc.SaveBytes() == before);
      // This needs every taken value to differ from the one the item has in the built-in game; a
      // new case that types the present value would fail here.
      EXPECT_NE(spin->value(), c.value) << "the panel follows the undo";
    } else {
      EXPECT_TRUE(form_->Doc.SaveBytes() == before);
      EXPECT_EQ(Panel()->ReasonOf(c.field)->text(), c.said);
      EXPECT_EQ(form_->StatusBar1->Text(), c.said);
      // After a refusal the field goes back to the item's real value, while the reason stays
      // beside it and in the status bar.
      EXPECT_EQ(spin->value(), ItemValue(form_->Game, 2, c.item, c.field)) << "the panel shows the value kept";
    }
  }
}

TEST_F(PropertiesTest, ASpawnPointLoadedAtX250IsFixedByOneTypedValueOrOneKey) {
  const int a = SpawnListAddresses[2];  // spawn point 1 of pattern 2: 0xFAEA
  ASSERT_EQ(a, 0xFAEA);
  LoadWith(a, 250, 40);
  form_->Run(CommandId::Properties);
  Select(2, {ItemKind::SpawnPoint, 1});
  Type(Panel()->ValueOf(ItemField::Y), 30);
  // Only y was typed, yet x comes back too: 250 is over the limit of 194, so it becomes 194. One
  // undo then restores 250, which shows that both changes belong to one step.
  EXPECT_EQ(Peek(form_->Doc.SaveBytes(), a), 194);
  EXPECT_EQ(Peek(form_->Doc.SaveBytes(), a + 1), 30);
  form_->Run(CommandId::Undo);
  EXPECT_EQ(Peek(form_->Doc.SaveBytes(), a), 250);

  // Check's Go To selects it, and one key brings it back.
  form_->Check1Click();
  CheckWindow* check = CheckWindowOf(*form_);
  ASSERT_FALSE(check->Rows().isEmpty());
  emit check->List->itemActivated(check->List->item(0));
  EXPECT_EQ(form_->Editor.Level.Selected, (LevelItem{ItemKind::SpawnPoint, 1}));
  QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  QApplication::sendEvent(form_->FastIMG1, &left);
  // The key brings x to the nearest allowed value, 194, rather than one pixel left to 249.
  EXPECT_EQ(Peek(form_->Doc.SaveBytes(), a), 194);
  EXPECT_TRUE(CheckGame(form_->Game).empty());
  EXPECT_TRUE(check->Rows().isEmpty()) << "the list open beside follows the fix";
}

// Through the window, for every item kind: loaded out of range, it is
// brought into range by one arrow key in the main view, and (loaded again)
// by one value typed in the panel, each one step.
TEST_F(PropertiesTest, AnItemOfEveryKindLoadedOutOfRangeIsFixedByOneKeyAndByOneTypedValue) {
  struct Case {
    const char* what;
    int pattern;
    LevelItem item;
    int address;  // the item's byte loaded out of range, and the one after
    uint8_t loaded, loadedNext;
    int key;
    ItemField field;
    int value;
  };
  // Bombs take one byte, column in the high four bits and row in the low four: 0xC3 is column 12,
  // row 3. Platforms take three, the first packed the same way and the second holding orientation
  // and length, so 0x53 is orientation 5, length 3. Spawn points take two, x then y. Item n
  // therefore starts at n - 1 times its size, as platform 2 does at + 3. Apart from the
  // orientation case, the value is typed into a field other than the faulty one, so the whole item
  // must be brought into range.
  const Case cases[] = {
      {"bomb at column 12", 2, {ItemKind::Bomb, 3}, BombListAddresses[2] + 2, 0xC3, Peek(BuiltInImage(), BombListAddresses[2] + 3),
       Qt::Key_Up, ItemField::Row, 5},
      {"bomb at row 15", 2, {ItemKind::Bomb, 1}, BombListAddresses[2], 0x2F, Peek(BuiltInImage(), BombListAddresses[2] + 1),
       Qt::Key_Right, ItemField::Column, 4},
      {"platform past the right edge", 1, {ItemKind::Platform, 1}, PlatformListAddresses[1], 0xFD, 0x85, Qt::Key_Left,
       ItemField::Row, 4},
      {"platform of length 1", 3, {ItemKind::Platform, 1}, PlatformListAddresses[3], 0x22, 0x81, Qt::Key_Down,
       ItemField::Column, 3},
      {"platform of orientation 5", 3, {ItemKind::Platform, 2}, PlatformListAddresses[3] + 3, 0x22, 0x53, Qt::Key_Left,
       ItemField::Orientation, 8},
      {"spawn point at x 250", 2, {ItemKind::SpawnPoint, 1}, SpawnListAddresses[2], 250, 40, Qt::Key_Left, ItemField::Y,
       30},
      {"spawn point at y 200", 3, {ItemKind::SpawnPoint, 2}, SpawnListAddresses[3] + 2, 60, 200, Qt::Key_Up,
       ItemField::X, 70},
  };
  form_->Run(CommandId::Properties);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool typed : {false, true}) {
      // Loaded again for each pass, so that the typed value meets the same bad bytes as the key
      // did and the undo count starts from nothing.
      LoadWith(c.address, c.loaded, c.loadedNext);
      const Snapshot loaded = form_->Doc.SaveBytes();
      Select(c.pattern, c.item);
      ASSERT_EQ(form_->Editor.Level.Selected, c.item);
      // Guards the case itself: if the loaded bytes were in range, the checks after the fix would
      // prove nothing.
      ASSERT_FALSE(ItemInRange(form_->Game, c.pattern, c.item));
      if (typed) {
        Type(Panel()->ValueOf(c.field), c.value);
        EXPECT_EQ(ItemValue(form_->Game, c.pattern, c.item, c.field), c.value);
      } else {
        QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(form_->FastIMG1, &key);
      }
      EXPECT_TRUE(ItemInRange(form_->Game, c.pattern, c.item)) << (typed ? "typed" : "key");
      EXPECT_EQ(form_->Doc.UndoCount(), 1u);
      form_->Run(CommandId::Undo);
      EXPECT_TRUE(form_->Doc.SaveBytes() == loaded);
    }
  }
}

// A platform loaded past the right edge is dragged back by its body, one
// step, the grid step a move event.
TEST_F(PropertiesTest, APlatformLoadedPastTheRightEdgeIsDraggedBack) {
  LoadWith(PlatformListAddresses[1], 0xFD, 0x85);  // column 15, row 13, horizontal, length 5
  ASSERT_FALSE(ItemInRange(form_->Game, 1, {ItemKind::Platform, 1}));
  // Converts grid columns to view pixels: 16 columns are 16 * 8 / 0.66, about 194 of the 256
  // across.
  const auto px = [&](double gx) { return X(gx * 8 / 0.66); };
  const int py = Y(11 * 13.2 + 5);
  form_->FastIMG1MouseMove(px(16.0), py);
  form_->FastIMG1MouseDown(Qt::LeftButton, px(16.0), py);
  for (double gx : {15.0, 14.0, 13.0, 12.0}) form_->FastIMG1MouseMove(px(gx), py);
  form_->FastIMG1MouseUp(Qt::LeftButton, px(12.0), py);
  EXPECT_FALSE(form_->Editor.Graphics.EditMode);
  // The pointer went from 16 to 12, four columns left, so column 15 became 11 and row 13 stayed:
  // 0xBD. With length 5 the platform now covers columns 11 to 15.
  EXPECT_EQ(Peek(form_->Doc.SaveBytes(), PlatformListAddresses[1]), 0xBD);  // column 11, row 13
  EXPECT_TRUE(ItemInRange(form_->Game, 1, {ItemKind::Platform, 1}));
  EXPECT_EQ(form_->Doc.UndoCount(), 1u);
  EXPECT_EQ(form_->Doc.UndoLabel(), "Move Platform 1");
}

TEST_F(PropertiesTest, AMarkerOverTheStripIsDraggedInsteadOfEnteringTheGraphicsMode) {
  const int a = SpawnListAddresses[2];
  LoadWith(a, 250, 40);
  // The marker must be in the shown pattern and spawn points must be the items being edited before
  // the press, or there would be nothing to grab at that spot.
  Choose(form_->ComboBox2, 1);
  form_->Button5Click();
  form_->FastIMG1MouseMove(X(253), Y(45));
  form_->FastIMG1MouseDown(Qt::LeftButton, X(253), Y(45));
  form_->FastIMG1MouseMove(X(120), Y(50));
  form_->FastIMG1MouseUp(Qt::LeftButton, X(120), Y(50));
  EXPECT_FALSE(form_->Editor.Graphics.EditMode);
  // The marker takes the pointer's own position, 120 and 50. Moving it by the distance dragged
  // from 253, 45 would have given 117 and 45.
  EXPECT_EQ(Peek(form_->Doc.SaveBytes(), a), 120);
  EXPECT_EQ(Peek(form_->Doc.SaveBytes(), a + 1), 50);
  // Elsewhere on the strip a press still enters the graphics edit mode.
  form_->FastIMG1MouseDown(Qt::LeftButton, X(240), Y(150));
  form_->FastIMG1MouseUp(Qt::LeftButton, X(240), Y(150));
  // Checked last because this press switches the mode on; the earlier check that it was off shows
  // that the drag did not do so.
  EXPECT_TRUE(form_->Editor.Graphics.EditMode);
}

}  // namespace
