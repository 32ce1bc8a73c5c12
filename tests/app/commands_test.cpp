// SPDX-License-Identifier: GPL-3.0-or-later
// Every row of the command table held to its promises, each test a loop
// over all the rows: a command added is checked without a word here.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "actions/commands.h"
#include "actions/mod_actions.h"
#include "app/command_menu.h"
#include "app/dialog_fit.h"
#include "app/dialogs.h"
#include "app/picture_file.h"
#include "display/background_store.h"
#include "gfx/graphics_editor.h"
#include "gfx/graphics_files.h"
#include "mods/levels_edit.h"
#include "mods/mod_file.h"
#include "resources/builtin_image.h"
#include "window_fixture.h"

using namespace fuzelon;

namespace {

// Every item of every row: the row and the item's number.
std::vector<std::pair<const CommandRow*, int>> Items() {
  std::vector<std::pair<const CommandRow*, int>> items;
  for (const CommandRow& row : CommandTable)
    for (int k = 1; k <= row.count; ++k) items.push_back({&row, k});
  return items;
}

QString ItemName(const CommandRow& row, int k) {
  return row.count > 1 ? QString("%1%2").arg(row.name).arg(k) : QString(row.name);
}

// The access key of a caption ("Export &View..." gives V), or 0.
QChar Mnemonic(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '&') {
      if (text[i + 1] != '&') return text[i + 1].toUpper();
      ++i;
    }
  return QChar();
}

}  // namespace

class Commands : public WindowTest {
 protected:
  QAction* ActionOf(const CommandRow& row, int k) const { return form_->Action(row.id, k); }
  // A file of each kind a command opens, each changing the game.
  std::map<FileKind, QString> WriteFileOfEachKind() {
    Session other;
    (void)actions::Start(other, BuiltInImage());
    (void)actions::ClickEnemy(other, 1);
    (void)actions::ChoosePattern(other, 3);
    (void)actions::ClickEnemy(other, 2);
    WriteFile("game.sna", Bytes(BuiltInImage()));
    const std::string modText = WriteModText(actions::DocumentMod(other));
    WriteFile("change.fzmod", {modText.begin(), modText.end()});
    const std::string levels = LevelsJsonText(other.Doc.Game);
    WriteFile("levels.json", {levels.begin(), levels.end()});
    std::vector<uint8_t> font = FontFileBytes(form_->Game.WorkImage);
    for (uint8_t& b : font) b = static_cast<uint8_t>(~b);
    WriteFile("font.ch8", font);
    Sheet sheet = GraphicsSheet(form_->Game.WorkImage);
    sheet.ink.flip();
    WriteFile("sheet.png", EncodePng(SheetPicture(sheet)));
    ScreenScratch scratch;
    DecodeScreenApart(form_->Game, scratch, 4);
    WriteFile("four.scr", {scratch.DecodeBuffer.begin(), scratch.DecodeBuffer.end()});
    return {{FileKind::Snapshot, "game.sna"}, {FileKind::Screen, "four.scr"}, {FileKind::Picture, "sheet.png"},
            {FileKind::Mod, "change.fzmod"}, {FileKind::Levels, "levels.json"}, {FileKind::Font, "font.ch8"}};
  }
  // The answers to whatever a command asks: the file of its kind, a new
  // name to save, Yes, OK and Discard.
  void AnswerEverything(const CommandRow& row, const QString& name, const std::map<FileKind, QString>& opened) {
    dialogs_->files.clear();
    // A file of a kind no fixture holds (a program) is cancelled.
    if (row.asks == Asks::OpenFile) dialogs_->files = {opened.count(row.file) ? Path(opened.at(row.file)) : ""};
    if (row.asks == Asks::SaveFile) dialogs_->files = {Path("out-" + name)};
    dialogs_->yesNos = {true, true};
    dialogs_->confirms = {true};
    dialogs_->inputs = {"123"};
    dialogs_->partsChoices = {Dialogs::PartsChoice{15, 0}};
    dialogs_->pictures = {ScriptedDialogs::PictureAnswer{{}, false}};
    dialogs_->saveAnswers = {Dialogs::Answer::Discard};
  }
  // The mode a test puts the window in.
  void SetMode(bool graphics) {
    if (graphics != form_->Editor.Graphics.EditMode) {
      if (graphics)
        form_->EnterEditMode();
      else
        form_->LeaveEditMode();
    }
  }
};

// Each id has one row, each row names the modes it works in, and every name
// and key is one command's: Qt disables both commands of a key two hold.
TEST_F(Commands, RowsNameTheirModesAndNamesAndKeysAreUnique) {
  std::set<int> ids;
  std::set<QString> names;
  std::map<QKeySequence, QString> keys;
  for (const InputRow& row : InputRows)
    if (!row.words) keys[QKeySequence(row.input, QKeySequence::PortableText)] = QString("the main view's ") + row.input;
  for (const CommandRow& row : CommandTable) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(ids.insert(static_cast<int>(row.id)).second) << "a second row of one id";
    EXPECT_EQ(&Command(row.id), &row);
    EXPECT_NE(row.modes, 0) << "a row that works in no mode";
    EXPECT_EQ(row.modes & ~(EveryMode | PaintMode), 0);
    EXPECT_TRUE(row.help && *row.help);
    EXPECT_TRUE(!*row.menu || row.caption || row.count > 1) << "a menu item without a caption";
    // The level and the screens lie under the graphics panel: what changes
    // them works in the normal mode only.
    if (row.writes != AnyRegion && (row.writes & (LevelRegions | ScreenRegions))) {
      EXPECT_EQ(row.modes, NormalMode) << "changes what the graphics edit mode covers";
    }
    for (int k = 1; k <= row.count; ++k) EXPECT_TRUE(names.insert(ItemName(row, k)).second) << "a name twice";
    for (const QKeySequence& key : CommandMenu::Keys(row)) {
      EXPECT_FALSE(key.isEmpty());
      const auto [at, added] = keys.insert({key, row.name});
      EXPECT_TRUE(added) << key.toString().toStdString() << " is also " << at->second.toStdString() << "'s";
    }
  }
  EXPECT_EQ(ids.size(), static_cast<size_t>(CommandId::MenuBarKey) + 1) << "an id without a row";
}

// The window built from the rows: each item under its name and menu, with
// its keys; no two enabled actions share a key, and access keys are unique
// within each menu.
TEST_F(Commands, TheWindowHasEveryItemWithUniqueAccessKeys) {
  for (const auto& [row, k] : Items()) {
    SCOPED_TRACE(ItemName(*row, k).toStdString());
    QAction* action = ActionOf(*row, k);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->objectName(), ItemName(*row, k));
    EXPECT_EQ(form_->findChild<QAction*>(ItemName(*row, k)), action);
    EXPECT_EQ(action->shortcuts(), CommandMenu::Keys(*row));
    if (*row->menu) {
      bool inMenu = false;
      for (QMenu* menu : form_->findChildren<QMenu*>()) inMenu = inMenu || menu->actions().contains(action);
      EXPECT_TRUE(inMenu) << "in no menu";
    }
    if (row->caption) {
      EXPECT_FALSE(Mnemonic(row->caption).isNull()) << "no access key";
    }
  }
  std::vector<QWidget*> menus{form_->menuBar()};
  for (QMenu* menu : form_->findChildren<QMenu*>()) menus.push_back(menu);
  for (QWidget* menu : menus) {
    std::map<QChar, QString> taken;
    for (QAction* action : menu->actions()) {
      const QChar key = Mnemonic(action->text());
      if (key.isNull()) continue;
      const auto [at, added] = taken.insert({key, action->text()});
      EXPECT_TRUE(added) << action->text().toStdString() << " and " << at->second.toStdString() << " share "
                         << QString(key).toStdString() << " in " << menu->objectName().toStdString();
    }
  }
  for (bool graphics : {false, true}) {
    SetMode(graphics);
    std::map<QKeySequence, QString> live;
    for (QAction* action : form_->findChildren<QAction*>())
      if (action->isEnabled())
        for (const QKeySequence& key : action->shortcuts()) {
          const auto [at, added] = live.insert({key, action->objectName()});
          EXPECT_TRUE(added) << key.toString().toStdString() << ": " << at->second.toStdString() << " and "
                             << action->objectName().toStdString();
        }
    for (QShortcut* hint : form_->findChildren<QShortcut*>())
      if (hint->isEnabled()) {
        EXPECT_FALSE(live.count(hint->key())) << hint->key().toString().toStdString();
      }
  }
}

// In each mode, a command is enabled exactly when its row says it works
// there, and then it can be reached: its menu is open, or its key is the window's.
TEST_F(Commands, EachIsEnabledExactlyInItsModes) {
  form_->Action(CommandId::CopyPattern)->trigger();  // something to paste
  form_->ImageClick(1);
  form_->ImageClick(2);
  form_->Undo1Click();  // something to undo and to redo
  form_->Run(CommandId::ZoomIn);  // a zoom for Actual Size to undo
  for (bool graphics : {false, true}) {
    SetMode(graphics);
    const uint8_t mode = graphics ? GraphicsEditMode : NormalMode;
    for (const auto& [row, k] : Items()) {
      SCOPED_TRACE(ItemName(*row, k).toStdString() + (graphics ? " in the graphics edit mode" : " in the normal mode"));
      QAction* action = ActionOf(*row, k);
      ASSERT_TRUE(action);
      EXPECT_EQ(action->isEnabled(), (row->modes & mode) != 0);
      if (!action->isEnabled()) continue;
      bool reached = !action->shortcuts().isEmpty() && form_->actions().contains(action);
      for (QMenu* menu : form_->findChildren<QMenu*>())
        if (menu->actions().contains(action)) {
          bool open = true;
          for (QWidget* m = menu; qobject_cast<QMenu*>(m); m = m->parentWidget())
            open = open && qobject_cast<QMenu*>(m)->menuAction()->isEnabled();
          reached = reached || open;
        }
      EXPECT_TRUE(reached) << "enabled where nothing reaches it";
    }
  }
}

// Every command given as the user gives it, with its questions answered:
// what it changes is one labelled step, undo takes it back whole, and it
// changes nothing outside its row's regions. A row that may write does
// write here, so none passes by doing nothing.
TEST_F(Commands, EachEditIsOneStepUndoTakesBackWithinItsRegions) {
  ASSERT_TRUE(QDir(folder_.path()).mkpath("empty"));
  const ScopedVariable path("PATH", Path("empty").toUtf8());
  const ScopedVariable emulator("FUZELON_EMULATOR", "");

  const std::map<FileKind, QString> opened = WriteFileOfEachKind();
  for (const auto& [row, k] : Items()) {
    const QString name = ItemName(*row, k);
    SCOPED_TRACE(name.toStdString());
    SetMode(false);
    form_->Run(CommandId::ActualSize);
    form_->Run(CommandId::ZoomIn);  // every zoom command can act at 3 x
    Choose(form_->ComboBox1, 0);
    Choose(form_->ComboBox2, 0);
    form_->Action(CommandId::CopyPattern)->trigger();
    Choose(form_->ComboBox2, 2);  // pattern 3: pattern 1's clip changes it
    // A history to go back and forth in.
    form_->ImageClick(3);
    form_->ImageClick(4);
    form_->Undo1Click();
    if (!(row->modes & NormalMode)) SetMode(true);

    AnswerEverything(*row, name, opened);

    const Snapshot before = form_->Doc.SaveBytes();
    const size_t steps = form_->Doc.UndoCount();
    QAction* action = ActionOf(*row, k);
    ASSERT_TRUE(action && action->isEnabled());
    action->trigger();
    const Snapshot after = form_->Doc.SaveBytes();
    EXPECT_FALSE(form_->Doc.StepOpen());

    // Load Snapshot and Revert: the game loaded.
    if (row->file == FileKind::Snapshot && row->asks != Asks::SaveFile) {
      EXPECT_EQ(form_->Doc.UndoCount(), 0u) << "a loaded game starts its own history";
      EXPECT_FALSE(form_->Doc.Modified());
      continue;
    }
    if (row->id == CommandId::Undo || row->id == CommandId::Redo) {
      EXPECT_NE(after, before);
      EXPECT_EQ(form_->Doc.UndoCount(), row->id == CommandId::Undo ? steps - 1 : steps + 1);
      continue;
    }
    if (after == before) {
      EXPECT_EQ(form_->Doc.UndoCount(), steps) << "a step that changes nothing";
      EXPECT_EQ(row->writes, 0u) << "wrote nothing, though its row says it may";
      continue;
    }
    EXPECT_EQ(form_->Doc.UndoCount(), steps + 1) << "changed the game in other than one step";
    EXPECT_FALSE(form_->Doc.UndoLabel().empty());
    int outside = 0;
    for (int i = HeaderSize; i < SnapshotSize; ++i)
      if (after[i] != before[i] && !Writes(row->writes, SpectrumAddress(i)) && outside++ < 3)
        ADD_FAILURE() << "wrote 0x" << std::hex << SpectrumAddress(i) << ", outside its regions";
    for (int i = 0; i < HeaderSize; ++i) EXPECT_EQ(after[i], before[i]) << "wrote header byte " << i;
    if (form_->Doc.UndoCount() == steps + 1) {
      form_->Undo1Click();
      EXPECT_EQ(form_->Doc.SaveBytes(), before) << "undo did not take it back";
    }
  }
}

// Every command given after another that left its words: afterwards the
// status bar holds this command's own line, what it did, or nothing when it
// only showed a window, never the last command's.
TEST_F(Commands, TheStatusBarAfterEachIsItsOwn) {
  ASSERT_TRUE(QDir(folder_.path()).mkpath("empty"));
  const ScopedVariable path("PATH", Path("empty").toUtf8());
  const ScopedVariable emulator("FUZELON_EMULATOR", "");
  const std::map<FileKind, QString> opened = WriteFileOfEachKind();
  // What each command says, its file's name for %1; the rows not here say nothing.
  const std::map<CommandId, QString> says{
      {CommandId::LoadSnapshot, "Loaded game.sna"},
      {CommandId::SaveSnapshotAs, "Saved out-SaveSnapshotAs1.sna"},
      {CommandId::ExportView, "Exported out-ExportView1.png"},
      {CommandId::ImportScreen, "Imported four.scr into screen 1"},
      {CommandId::ExportScreen, "Exported out-ExportScreen1.scr"},
      {CommandId::ImportPicture, "Imported sheet.png into screen 1"},
      {CommandId::ExportMod, "Exported out-ExportMod1.fzmod"},
      {CommandId::ApplyMod, "Applied mod change.fzmod"},
      {CommandId::ExportPokeFile, "Exported out-ExportPokeFile1.pok"},
      {CommandId::ExportLevels, "Exported out-ExportLevels1.json"},
      {CommandId::ImportLevels, "Imported levels.json"},
      {CommandId::ExportFont, "Exported out-ExportFont1.ch8"},
      {CommandId::ImportFont, "Imported font.ch8"},
      {CommandId::ExportGraphics, "Exported out-ExportGraphics1.png"},
      {CommandId::ImportGraphics, "Imported sheet.png"},
      {CommandId::CopyPattern, "Copied pattern 1"},
      {CommandId::PastePattern, "Paste Pattern 1 into 1; bombs shared with pattern 10"},
      {CommandId::SwapPatterns, "Swap Patterns 1 and 2: 5 of 6 platforms, 4 of 5 enemies"},
  };
  for (const auto& [row, k] : Items()) {
    const QString name = ItemName(*row, k);
    SCOPED_TRACE(name.toStdString());
    SetMode(false);
    form_->Run(CommandId::ActualSize);
    form_->Run(CommandId::ZoomIn);  // every zoom command can act at 3 x
    Choose(form_->ComboBox1, 0);
    Choose(form_->ComboBox2, 1);
    form_->Action(CommandId::CopyPattern)->trigger();  // words to go stale
    ASSERT_EQ(form_->StatusBar1->Text(), "Copied pattern 2");
    Choose(form_->ComboBox2, 0);
    form_->ImageClick(3);
    form_->ImageClick(4);
    form_->Undo1Click();
    form_->Action(CommandId::CopyPattern)->trigger();
    form_->StatusBar1->SetText("Swap Patterns 4 and 6: stale");
    if (!(row->modes & NormalMode)) SetMode(true);
    AnswerEverything(*row, name, opened);
    // Save and Revert work on the document's file, once Load Snapshot gave it one.
    const QString file = QFileInfo(QString::fromStdString(form_->Doc.File())).fileName();
    const QString own = row->id == CommandId::SaveSnapshot ? "Saved " + (file.isEmpty() ? "out-" + name + ".sna" : file)
                        : row->id == CommandId::Revert
                            ? (file.isEmpty() ? QString("Started the built-in game again") : "Loaded " + file)
                            : says.count(row->id) ? says.at(row->id) : QString();
    ActionOf(*row, k)->trigger();
    const QString text = form_->StatusBar1->Text();
    EXPECT_FALSE(text.contains("stale")) << text.toStdString();
    if (!own.isEmpty()) {
      EXPECT_EQ(text.toStdString(), own.toStdString());
    } else if (row->run && !text.isEmpty()) {
      // A model action's own word: of what it did, never of pattern 2.
      EXPECT_FALSE(text.contains("pattern 2")) << text.toStdString();
    }
  }
}

namespace {
// Counts the close requests a window gets (File > Quit).
struct CloseCounter : QObject {
  int closes = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) ++closes;
    return false;
  }
};
}  // namespace

// In each mode, every command that is enabled does something the user can
// see when given: a dialog or window, a change of the game, the document,
// the mode, the grid or the status bar, the menu bar opened, the window
// closing. One that cannot act now must be disabled instead.
TEST_F(Commands, NoEnabledCommandDoesNothing) {
  ASSERT_TRUE(QDir(folder_.path()).mkpath("empty"));
  const ScopedVariable path("PATH", Path("empty").toUtf8());
  const ScopedVariable emulator("FUZELON_EMULATOR", "");
  const std::map<FileKind, QString> opened = WriteFileOfEachKind();
  CloseCounter closes;
  form_->installEventFilter(&closes);
  // Edit > Graphics' tools work on the glyph touched last: on a fresh start
  // there is none, so the menu is disabled; once a pixel is painted every
  // tool it offers changes the game.
  for (bool graphics : {false, true}) {
    SetMode(graphics);
    EXPECT_FALSE(form_->Graphics1->menuAction()->isEnabled()) << (graphics ? "graphics edit mode" : "normal mode");
  }
  form_->PixelEditorMouseDown(PixelEditorId::FastIMG14, Qt::LeftButton, 1, 1);
  form_->PixelEditorMouseUp();
  ASSERT_TRUE(form_->Graphics1->menuAction()->isEnabled());
  int tools = 0;
  for (QAction* tool : form_->Graphics1->actions()) {
    if (tool->isSeparator()) continue;
    ++tools;
    const Snapshot before = form_->Doc.SaveBytes();
    tool->trigger();
    EXPECT_NE(form_->Doc.SaveBytes(), before) << tool->text().toStdString() << ": enabled, and did nothing";
  }
  EXPECT_GT(tools, 0);
  form_->Undo1Click();
  SetMode(false);
  EXPECT_FALSE(form_->Graphics1->menuAction()->isEnabled()) << "the graphics edit mode's";
  for (bool graphics : {false, true}) {
    for (const auto& [row, k] : Items()) {
      const QString name = ItemName(*row, k);
      SCOPED_TRACE(name.toStdString() + (graphics ? " in the graphics edit mode" : " in the normal mode"));
      SetMode(false);
      Choose(form_->ComboBox2, 0);
      form_->Action(CommandId::CopyPattern)->trigger();  // something to paste
      SetMode(graphics);
      if (!ActionOf(*row, k)->isEnabled()) continue;
      AnswerEverything(*row, name, opened);
      form_->show();  // the menu bar opens only in a window shown (Quit hides it)
      form_->StatusBar1->SetText(QString());
      // The tool windows beside the main one, made when first asked for.
      const auto tools = [&] {
        return std::vector<QWidget*>{form_->TilePreviewForm, form_->findChild<QWidget*>("PropertiesPanel"),
                                     form_->findChild<QWidget*>("ChangesForm"),
                                     form_->findChild<QWidget*>("AllPatternsWindow"),
                                     form_->findChild<QWidget*>("CheckWindow"),
                                     form_->findChild<QWidget*>("GlyphZoomForm")};
      };
      for (QWidget* tool : tools())
        if (tool) tool->hide();
      const size_t shown = dialogs_->shown.size();
      const Snapshot before = form_->Doc.SaveBytes();
      const std::string file = form_->Doc.File();
      const size_t undo = form_->Doc.UndoCount();
      const bool mode = form_->Editor.Graphics.EditMode, grid = form_->Editor.Grid;
      const int closed = closes.closes;
      ActionOf(*row, k)->trigger();
      const bool seen = dialogs_->shown.size() != shown || form_->Doc.SaveBytes() != before ||
                        form_->Doc.File() != file || form_->Doc.UndoCount() != undo ||
                        form_->Editor.Graphics.EditMode != mode || form_->Editor.Grid != grid ||
                        !form_->StatusBar1->Text().isEmpty() ||
                        std::ranges::any_of(tools(), [](QWidget* tool) { return tool && tool->isVisible(); }) ||
                        form_->menuBar()->activeAction() || closes.closes != closed;
      EXPECT_TRUE(seen) << "enabled, and did nothing";
      form_->menuBar()->setActiveAction(nullptr);
    }
  }
}

// Help > Keyboard Shortcuts lists every key of every command, every key the
// main view reads and every gesture, each with where it works.
TEST_F(Commands, HelpListsEveryKeyAndGesture) {
  form_->Action(CommandId::KeyboardShortcuts)->trigger();
  ASSERT_EQ(dialogs_->shown.back().kind, "table");
  std::map<QString, QStringList> listed;
  for (const QStringList& row : dialogs_->tableRows) {
    ASSERT_EQ(row.size(), 3);
    listed[row[0]] = row;
  }
  for (const CommandRow& row : CommandTable)
    for (const QKeySequence& key : CommandMenu::Keys(row)) {
      const QString shown = key.toString(QKeySequence::NativeText);
      ASSERT_TRUE(listed.count(shown)) << row.name << "'s " << shown.toStdString() << " is not listed";
      EXPECT_EQ(listed[shown][1], ModesText(row.modes)) << row.name;
      EXPECT_EQ(listed[shown][2], row.help) << row.name;
    }
  for (const InputRow& row : InputRows) {
    const QString shown = row.words ? QString(row.input)
                                    : QKeySequence(row.input, QKeySequence::PortableText).toString(QKeySequence::NativeText);
    ASSERT_TRUE(listed.count(shown)) << row.input << " is not listed";
    EXPECT_EQ(listed[shown][1], row.where);
  }
  for (const char* gesture : {"Shift+right-click a platform's end", "Shift+right-click a graphic, the font or a tile"})
    EXPECT_TRUE(listed.count(gesture)) << gesture;
}

// Every export of the file rows, given as its command: a name typed without
// an extension gets the chosen filter's, and the file holds the row's contents.
TEST_F(Commands, EachExportWritesItsRowsContentsUnderTheFiltersExtension) {
  int exports = 0;
  for (const FileRow& row : FileRows()) {
    if (!row.contents) continue;
    ++exports;
    for (const char* extension : row.extensions) {
      if (!extension) continue;
      SCOPED_TRACE(std::string(row.title) + " " + extension);
      const QString base = QString("export-%1-%2").arg(static_cast<int>(row.command)).arg(extension + 1);
      dialogs_->files = {Path(base)};
      dialogs_->filters = {QString::fromStdString(FilterEntry(TypeOfName(std::string("x") + extension)->filterName))};
      form_->Action(row.command)->trigger();
      const std::string written = Path(base + extension).toStdString();
      ASSERT_TRUE(FileExists(written));
      EXPECT_EQ(ReadWholeFile(written).bytes, row.contents({form_->Game, form_->CurrentScreen(), &form_->FastIMG1->Bitmap}, written));
      EXPECT_EQ(form_->StatusBar1->Text(), "Exported " + base + extension);
    }
  }
  EXPECT_GE(exports, 4);
}

namespace {

// What a dialog on the screen showed: its width against the room its title
// needs, and each line of its texts against the width it was given.
struct Measured {
  bool shown = false;
  QString title;
  int width = 0, titleWidth = 0, most = std::numeric_limits<int>::max();
  // Lines not shown on one line: the line, the room it had and the room it needs.
  std::vector<std::tuple<QString, int, int>> cut;
};

// A message box never grows past Qt's limit for its screen: the screen's
// width on a small screen, else that width less 480, at most 1,000 pixels.
int MostWidth(const QWidget& dialog) {
  if (!qobject_cast<const QMessageBox*>(&dialog)) return std::numeric_limits<int>::max();
  const int screen = dialog.screen()->availableGeometry().width();
  return screen <= 1024 ? screen : std::min(screen - 480, 1000);
}

// Shows what `show` opens, measures the modal dialog once it is up and closes it.
Measured Measure(const std::function<void()>& show) {
  Measured m;
  QTimer look;  // goes with this scope: it never closes a later dialog
  look.setInterval(5);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    look.stop();
    m.shown = true;
    m.title = dialog->windowTitle();
    m.width = dialog->width();
    m.titleWidth = TitleWidth(*dialog, m.title);
    m.most = MostWidth(*dialog);
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      if (!label->isVisible() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) continue;
      QString text = label->text();
      if (label->buddy()) text.remove(QRegularExpression("&(?=[^&])"));
      for (const QString& line : text.split('\n')) {
        const int advance = label->fontMetrics().horizontalAdvance(line);
        if (advance > label->contentsRect().width()) m.cut.push_back({line, label->contentsRect().width(), advance});
      }
    }
    dialog->done(QDialog::Rejected);
  });
  look.start();
  show();
  return m;
}

}  // namespace

// Every dialog the window shows, with the window's own titles and texts
// (gathered by giving every command in both modes, and the refusals and
// questions of the file commands, with scripted answers), shown again as
// the system's dialogs show them at the default font: each is wide enough
// for its title, and each line of its text stands on one line unless the
// box is as wide as Qt lets a message box grow.
TEST_F(Commands, EveryDialogTheWindowShowsFitsItsWords) {
  ASSERT_TRUE(QDir(folder_.path()).mkpath("empty"));
  const ScopedVariable path("PATH", Path("empty").toUtf8());
  const ScopedVariable emulator("FUZELON_EMULATOR", "");
  const std::map<FileKind, QString> opened = WriteFileOfEachKind();
  form_->show();
  for (bool graphics : {false, true})
    for (const auto& [row, k] : Items()) {
      SetMode(false);
      Choose(form_->ComboBox2, 0);
      form_->Action(CommandId::CopyPattern)->trigger();
      SetMode(graphics);
      if (!ActionOf(*row, k)->isEnabled() || row->id == CommandId::Quit) continue;
      AnswerEverything(*row, ItemName(*row, k), opened);
      ActionOf(*row, k)->trigger();
    }
  SetMode(false);
  // The refusals and questions of the file commands.
  WriteFile("short.sna", std::vector<uint8_t>(SnapshotSize - 1, 0));
  WriteFile("other.sna", std::vector<uint8_t>(SnapshotSize, 0));
  for (const char* bad : {"short.sna", "other.sna"}) {
    dialogs_->saveAnswers = {Dialogs::Answer::Discard};
    dialogs_->files = {Path(bad)};
    form_->LoadSnapshot1Click();
  }
  Snapshot odd = BuiltInImage();  // with something for Check to list
  Poke(odd, Messages[0].address, 0xC9);
  WriteFile("odd.sna", Bytes(odd));
  ASSERT_TRUE(form_->OpenSnapshot(Path("odd.sna")));
  form_->Check1Click();
  form_->ImageClick(1);
  dialogs_->saveAnswers = {Dialogs::Answer::Cancel};
  form_->Action(CommandId::Revert)->trigger();
  dialogs_->files = {Path("game.sna")};
  dialogs_->filters = {QString::fromStdString(FilterEntry(TypeOfName("x.sna")->filterName))};
  dialogs_->confirms = {false};
  form_->SaveSnapshotAs1Click();
  dialogs_->saveAnswers = {Dialogs::Answer::Cancel};
  form_->close();

  std::set<QString> kinds;
  std::set<std::pair<QString, QString>> seen;
  SystemDialogs system(form_.get());
  int measured = 0;
  for (const ScriptedDialogs::Shown& d : dialogs_->shown) {
    if (!seen.insert({d.kind + d.title, d.text}).second) continue;
    std::function<void()> show;
    if (d.kind == "message") show = [&] { system.Message(d.text, d.title, d.icon); };
    if (d.kind == "confirm") show = [&] { system.Confirm(d.text, d.title, d.icon, d.more.value(0)); };
    if (d.kind == "yes/no") show = [&] { system.AskYesNo(d.text, d.title); };
    if (d.kind == "save?") show = [&] { system.AskToSave(d.text, d.title); };
    if (d.kind == "choose") show = [&] { system.Choose(d.text, d.title, d.more, d.defaultButton); };
    if (d.kind == "details") show = [&] { system.AskModDetails(d.title, {}); };
    if (d.kind == "parts") show = [&] { system.ChooseParts(d.title, d.more, d.patterns); };
    if (d.kind == "input")
      show = [&] { system.Input(d.title, d.text.section('|', 0, 0), d.text.section('|', 1)); };
    if (d.kind == "table") show = [&] { system.ShowTable(d.title, d.more, dialogs_->tableRows); };
    if (d.kind == "about") show = [&] { system.About(d.title, d.text); };
    if (!show) continue;  // the system's own file dialogs, and the picture dialog (tested on its own)
    SCOPED_TRACE((d.kind + ": " + d.title + ": " + d.text.left(80)).toStdString());
    const Measured m = Measure(show);
    ASSERT_TRUE(m.shown);
    ++measured;
    kinds.insert(d.kind);
    EXPECT_EQ(m.title, d.title);
    EXPECT_GE(m.width, std::min(m.titleWidth, m.most)) << "the title is cut";
    // A line longer than the widest box could give it may wrap.
    for (const auto& [line, room, advance] : m.cut)
      if (advance <= room + m.most - m.width)
        ADD_FAILURE() << "\"" << line.toStdString() << "\" wraps in " << room << " of " << m.width;
  }
  // The kinds of dialog the window has, each seen at least once.
  for (const char* kind : {"message", "confirm", "yes/no", "save?", "details", "parts", "input", "table", "about"})
    EXPECT_TRUE(kinds.count(kind)) << kind << " never shown";
  EXPECT_GE(measured, 20);
}
