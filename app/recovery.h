// SPDX-License-Identifier: GPL-3.0-or-later
// Crash recovery. While the document has unsaved changes, a recovery copy
// of it (document/recovery.h) is written a few seconds after each change,
// replacing the last one in one step, to the settings data folder: one file
// per window of a running editor. A clean close, a save and Discard remove
// it; an editor ended by SIGTERM or SIGINT, or one that dies, leaves it, and
// the next start offers it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "actions/actions.h"
#include "actions/session.h"
#include "app/dialogs.h"

class QTimer;

class RecoveryKeeper : public QObject {
  Q_OBJECT
 public:
  // How long after a change the copy is written.
  static constexpr int DelayMilliseconds = 2000;

  // `show` shows what a recovery did, as the window shows any action.
  RecoveryKeeper(fuzelon::Session& session, Dialogs& dialogs, std::function<void(const fuzelon::ActionResult&)> show,
                 QObject* parent = nullptr);
  // Unless the window closed cleanly, unsaved work is written now: SIGTERM
  // and SIGINT end the editor without questions, and the work is not saved.
  ~RecoveryKeeper() override;

  // The folder of every editor's copies (XDG_DATA_HOME/fuzelon/recovery).
  static QString Folder();
  // This window's copy.
  QString Path() const;
  // The window closed after its questions: its copy goes.
  void Closed();
  // Writes the copy now when there is unsaved work, else removes it.
  void Keep();
  // At start: the copies of editors that no longer run, newest first, each
  // offered ("Recover the unsaved changes to NAME from DATE?" Recover,
  // Discard, Later) until one is recovered; a damaged one is refused with a
  // message and kept aside under its name with ".damaged" added.
  void OfferLeftCopies();

 private:
  void Changed();
  fuzelon::Session& session_;
  Dialogs& dialogs_;
  std::function<void(const fuzelon::ActionResult&)> show_;
  QTimer* timer_;
  QString path_;
  bool closed_ = false;
};
