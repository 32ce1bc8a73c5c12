// SPDX-License-Identifier: GPL-3.0-or-later
// The document's file and other programs. A save over a file that another
// program changed since it was opened or saved asks first; while the
// editor runs, a change to the file shows a bar over the status bar (never
// a box of its own accord), with Reload when there is no unsaved work.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "actions/session.h"
#include "app/dialogs.h"

class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

class FileWatch : public QObject {
  Q_OBJECT
 public:
  // The bar fills `host`; Reload calls `reload`.
  FileWatch(fuzelon::Session& session, QWidget* host, std::function<void()> reload);
  // Whether the file now differs from the document's record of it, and the
  // bar shown (or hidden) for that; the watcher calls it, a little after a
  // change settles.
  void Check();
  QWidget* Bar() const { return bar_; }
  QLabel* BarText() const { return text_; }
  QPushButton* ReloadButton() const { return reload_; }

 private:
  void Follow();  // the document's file, after a load, a save or any change
  void Settle();  // a change seen: checked once the writes stop
  fuzelon::Session& session_;
  QFileSystemWatcher* watcher_;
  QTimer* settle_;
  QWidget* bar_;
  QLabel* text_;
  QPushButton* reload_;
  QPushButton* keep_;
  std::string file_;            // the file watched
  fuzelon::FileStamp dismissed_;  // the change the user chose to keep the bar away for
};

// Before a save writes `name`: whether it is the document's file and
// another program has changed it since it was opened or last saved.
bool ChangedOnDisk(const fuzelon::Document& doc, const std::string& name);
// The question then, "NAME was changed by another program since it was
// opened. Overwrite it, Save As, or Cancel?"; Write when it is not changed.
enum class ChangedAnswer { Write, SaveAs, Cancel };
ChangedAnswer AskIfChangedOnDisk(Dialogs& dialogs, const fuzelon::Document& doc, const std::string& name);
