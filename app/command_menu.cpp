// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

using namespace fuzelon;

namespace {

// The menus that work in fewer modes than some of their commands: File and
// Options act on the level the graphics panel covers; Edit > Graphics only
// has the graphics edit mode's glyphs to work on.
// Edit > Graphics waits for a glyph to work on, too.
struct MenuModes {
  const char* path;
  uint8_t modes;
  bool (*enabled)(const Session& s) = nullptr;
};
constexpr MenuModes MenusByMode[] = {
    {"&File", NormalMode},
    {"&Options", NormalMode},
    {"&Tools", GraphicsEditMode | PaintMode},
    {"&Edit/&Graphics", GraphicsEditMode, [](const Session& s) { return s.Graphics.LastGlyph.has_value(); }}};

// The submenus the window fills itself, placed after a command's item.
constexpr std::pair<CommandId, const char*> Lists[] = {
    {CommandId::Revert, "Recen&t Snapshots"}, {CommandId::Redo, "&Graphics"}};

const char* const ListNames[] = {"Recent1", "Graphics1"};

}  // namespace

QList<QKeySequence> CommandMenu::Keys(const CommandRow& row) {
  QList<QKeySequence> keys;
  for (const char* key : row.keys)
    if (key) keys << QKeySequence(key, QKeySequence::PortableText);
  return keys;
}

QMenu* CommandMenu::MenuAt(const QString& path) {
  if (QMenu* known = Menu(path)) return known;
  const qsizetype cut = path.lastIndexOf('/');
  QMenu* menu = cut < 0 ? window_.menuBar()->addMenu(path) : MenuAt(path.left(cut))->addMenu(path.mid(cut + 1));
  menus_[path] = menu;
  return menu;
}

CommandMenu::CommandMenu(QMainWindow& window, Calls calls) : window_(window), calls_(std::move(calls)) {
  for (const CommandRow& row : CommandTable) {
    QMenu* menu = *row.menu ? MenuAt(row.menu) : nullptr;
    if (menu && row.separator) menu->addSeparator();
    for (int k = 1; k <= row.count; ++k) {
      auto* action = new QAction(row.caption ? QString(row.caption) : QString(), &window_);
      action->setObjectName(row.count > 1 ? QString("%1%2").arg(row.name).arg(k) : QString(row.name));
      action->setShortcuts(Keys(row));
      QObject::connect(action, &QAction::triggered, &window_, [this, id = row.id, k] { calls_.run(id, k); });
      if (menu) menu->addAction(action);
      // A key works wherever its command does, also when its menu is disabled.
      if (row.keys[0]) window_.addAction(action);
      actions_[{row.id, k}] = action;
    }
    for (size_t i = 0; i < std::size(Lists); ++i)
      if (Lists[i].first == row.id) MenuAt(QString(row.menu) + "/" + Lists[i].second)->setObjectName(ListNames[i]);
    // The keys of a command that does not work in every mode say how to get
    // it back instead of doing nothing.
    if (row.leaveFirst)
      for (const QKeySequence& key : Keys(row)) {
        auto* hint = new QShortcut(key, &window_);
        hint->setEnabled(false);
        QObject::connect(hint, &QShortcut::activated, &window_, [this, &row] {
          calls_.say(QString("Click the side-panel strip to leave the graphics edit mode, then %1").arg(row.leaveFirst));
        });
        leaveFirst_.push_back({hint, &row});
      }
  }
  AddPixelTools(*Menu("&Edit/&Graphics"), [this](PixelTool tool) { calls_.tool(tool); });
  for (const char* top : {"&File", "&Edit", "&Options", "&Help"}) Menu(top)->setToolTipsVisible(true);
  // One tool at a time, ticked: screen readers tell it as a radio item.
  auto* tools = new QActionGroup(&window_);
  for (const DrawToolInfo& t : DrawTools) {
    QAction* action = Action(ToolCommand(t.tool));
    action->setCheckable(true);
    tools->addAction(action);
  }
  Action(ToolCommand(DrawTool::Pencil))->setChecked(true);
}

void CommandMenu::FollowTool(const Session& s) {
  QAction* action = Action(ToolCommand(s.Graphics.Tool));
  if (!action->isChecked()) action->setChecked(true);
}

QAction* CommandMenu::Action(CommandId id, int index) const {
  const auto found = actions_.find({id, index});
  return found == actions_.end() ? nullptr : found->second;
}

QMenu* CommandMenu::Menu(const QString& path) const {
  const auto found = menus_.find(path);
  return found == menus_.end() ? nullptr : found->second;
}

void CommandMenu::Follow(const Session& s) {
  const uint8_t mode = SessionModes(s);
  for (const auto& [key, action] : actions_)
    action->setEnabled(CommandEnabled(Command(key.first), s));
  for (const MenuModes& m : MenusByMode)
    Menu(m.path)->menuAction()->setEnabled((m.modes & mode) && (!m.enabled || m.enabled(s)));
  for (const auto& [hint, row] : leaveFirst_) hint->setEnabled(!(row->modes & mode));
}

QList<QStringList> CommandMenu::HelpRows() {
  QList<QStringList> rows;
  for (const CommandRow& row : CommandTable)
    for (const QKeySequence& key : Keys(row))
      rows << QStringList{key.toString(QKeySequence::NativeText), ModesText(row.modes), row.help};
  for (const InputRow& row : InputRows)
    rows << QStringList{row.words ? QString(row.input)
                                  : QKeySequence(row.input, QKeySequence::PortableText).toString(QKeySequence::NativeText),
                        row.where, row.what};
  return rows;
}

std::unique_ptr<QMenu> CommandMenu::ItemsMenu(QWidget* parent, std::initializer_list<CommandId> ids,
                                              const std::function<void(CommandId)>& run) {
  auto menu = std::make_unique<QMenu>(parent);
  for (CommandId id : ids) menu->addAction(Command(id).caption, menu.get(), [run, id] { run(id); });
  return menu;
}

void CommandMenu::AddPixelTools(QMenu& menu, const std::function<void(PixelTool)>& use) {
  for (const PixelToolInfo& t : PixelTools) menu.addAction(t.caption, &menu, [use, tool = t.tool] { use(tool); });
}

std::unique_ptr<QMenu> CommandMenu::TileMenu(QWidget* parent, const Snapshot& work, int current,
                                             const std::function<void(int)>& choose) {
  auto menu = std::make_unique<QMenu>(parent);
  for (int t = 0; t < PlatformTileCount; ++t) {
    // The tile as the game holds it, ink black on white, at four times its size.
    QImage tile(8, PlatformTileSize, QImage::Format_RGB32);
    for (int i = 0; i < PlatformTileSize; ++i)
      for (int b = 0; b < 8; ++b)
        tile.setPixel(b, i, (Peek(work, PlatformTiles + PlatformTileSize * t + i) & (0x80 >> b)) ? 0xFF000000
                                                                                                 : 0xFFFFFFFF);
    QAction* item = menu->addAction(QIcon(QPixmap::fromImage(tile.scaled(32, 24))), QString("Tile %1").arg(t),
                                    menu.get(), [choose, t] { choose(t); });
    item->setCheckable(true);
    item->setChecked(t == current);
  }
  return menu;
}
