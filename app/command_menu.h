// SPDX-License-Identifier: GPL-3.0-or-later
// The window's menus, keys, enabling and Help rows, built from the one
// command table (actions/commands.h): no command is wired by hand.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "actions/commands.h"
#include "gfx/pixel_tools.h"

class QAction;
class QMainWindow;
class QMenu;
class QShortcut;
class QWidget;

class CommandMenu {
 public:
  struct Calls {
    std::function<void(fuzelon::CommandId, int index)> run;  // a command chosen
    std::function<void(fuzelon::PixelTool)> tool;            // Edit > Graphics
    std::function<void(const QString&)> say;                 // a word in the status bar
  };
  CommandMenu(QMainWindow& window, Calls calls);

  // The action of a command; a family's item `index` (1..count).
  QAction* Action(fuzelon::CommandId id, int index = 1) const;
  // A menu by its path of captions: "&File", "&File/Scree&n".
  QMenu* Menu(const QString& path) const;
  // Enables each command as its row says for the session now.
  void Follow(const fuzelon::Session& s);
  // Ticks the drawing tool in use in the Tools menu.
  void FollowTool(const fuzelon::Session& s);
  // Help > Keyboard Shortcuts: every key of every command, then the main
  // view's keys and the mouse gestures.
  static QList<QStringList> HelpRows();
  static QList<QKeySequence> Keys(const fuzelon::CommandRow& row);

  // A menu of the given commands' items, for a control's right-click.
  static std::unique_ptr<QMenu> ItemsMenu(QWidget* parent, std::initializer_list<fuzelon::CommandId> ids,
                                          const std::function<void(fuzelon::CommandId)>& run);
  // The pixel tools, as Edit > Graphics lists them.
  static void AddPixelTools(QMenu& menu, const std::function<void(fuzelon::PixelTool)>& use);
  // The 16 platform tiles drawn as the game holds them, `current` ticked.
  static std::unique_ptr<QMenu> TileMenu(QWidget* parent, const fuzelon::Snapshot& work, int current,
                                         const std::function<void(int)>& choose);

 private:
  QMenu* MenuAt(const QString& path);

  QMainWindow& window_;
  Calls calls_;
  std::map<QString, QMenu*> menus_;
  std::map<std::pair<fuzelon::CommandId, int>, QAction*> actions_;
  std::vector<std::pair<QShortcut*, const fuzelon::CommandRow*>> leaveFirst_;
};
