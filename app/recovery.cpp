// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recovery.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

#include "app/local_path.h"
#include "document/recovery.h"
#include "actions/recovery_actions.h"
#include "image/file_io.h"
#include "image/outcome.h"

using namespace fuzelon;

namespace {

// Windows of this process so far: each keeps a copy of its own.
unsigned windowsMade = 0;

QString DocumentName(const std::string& file) {
  return file.empty() ? QString("the built-in game") : QFileInfo(FromLocal(file)).fileName();
}

// A name beside `path` not yet taken: NAME.damaged, else NAME.damaged2...
QString AsideName(const QString& path) {
  QString aside = path + ".damaged";
  for (int n = 2; QFileInfo::exists(aside); ++n) aside = path + ".damaged" + QString::number(n);
  return aside;
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(Session& session, Dialogs& dialogs, std::function<void(const ActionResult&)> show,
                               QObject* parent)
    : QObject(parent), session_(session), dialogs_(dialogs), show_(std::move(show)), timer_(new QTimer(this)) {
  path_ = QString::fromStdString(RecoveryFileName(ThisProcessId(), windowsMade++));
  timer_->setSingleShot(true);
  timer_->setInterval(DelayMilliseconds);
  connect(timer_, &QTimer::timeout, this, &RecoveryKeeper::Keep);
  // Called once per step, undo, redo, load or save, never per mouse move:
  // a drag's step is recorded when the button is released.
  session_.Doc.Listen([this] { Changed(); });
}

RecoveryKeeper::~RecoveryKeeper() {
  if (!closed_) Keep();
}

QString RecoveryKeeper::Folder() {
#ifdef _WIN32
  // Qt takes no XDG_DATA_HOME on Windows; where one is set (the tests set
  // their own), it is honoured as elsewhere.
  const QString own = qEnvironmentVariable("XDG_DATA_HOME");
  if (!own.isEmpty()) return QDir(own).filePath("fuzelon/recovery");
#endif
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath("fuzelon/recovery");
}

QString RecoveryKeeper::Path() const { return QDir(Folder()).filePath(path_); }

void RecoveryKeeper::Changed() {
  closed_ = false;  // a window shown again after its close has work to keep again
  if (!session_.Doc.Modified()) {
    // Saved, or undone back to the file: nothing to recover.
    timer_->stop();
    QFile::remove(Path());
    return;
  }
  timer_->start();
}

void RecoveryKeeper::Closed() {
  closed_ = true;
  timer_->stop();
  QFile::remove(Path());
}

void RecoveryKeeper::Keep() {
  timer_->stop();
  const Document& doc = session_.Doc;
  if (!doc.Modified()) {
    QFile::remove(Path());
    return;
  }
  auto copy = std::make_unique<RecoveryCopy>();
  copy->file = doc.File();
  copy->time = QDateTime::currentSecsSinceEpoch();
  copy->onDisk = doc.OnDisk();
  copy->origin = doc.Origin();
  copy->saved = doc.Game.FileImage;
  copy->current = doc.SaveBytes();
  if (!QDir().mkpath(Folder())) return;
  // In one step: a copy is whole or the one before it stays. A copy that
  // cannot be written leaves the work as unprotected as before, no worse.
  (void)WriteFileSafely(LocalPath(Path()), WriteRecovery(*copy));
}

void RecoveryKeeper::OfferLeftCopies() {
  const QFileInfoList copies = QDir(Folder()).entryInfoList({"recovery-*.fzrec"}, QDir::Files, QDir::Time);
  for (const QFileInfo& entry : copies) {
    const std::string path = LocalPath(entry.filePath());
    const long pid = RecoveryFilePid(LocalPath(entry.fileName()));
    if (!pid || entry.filePath() == Path() || !LeftByEndedProcess(path, pid)) continue;
    const ReadResult read = ReadWholeFile(path);
    auto copy = std::make_unique<RecoveryCopy>();
    std::string refusal = read.ok ? ReadRecovery(read.bytes, *copy) : read.error;
    if (!refusal.empty()) {
      const QString aside = AsideName(entry.filePath());
      const bool kept = QFile::rename(entry.filePath(), aside);
      refusal += kept ? "\nIt was kept as " + LocalPath(QFileInfo(aside).fileName()) + "."
                      : "\nIt stays where it is.";
      const Message m = MessageFor({Outcome::RecoveryDamaged, LocalPath(entry.fileName()), refusal});
      dialogs_.Message(QString::fromStdString(m.text), QString::fromStdString(m.title), Dialogs::Icon::Error);
      continue;
    }
    const QString date = QDateTime::fromSecsSinceEpoch(copy->time).toString("yyyy-MM-dd HH:mm");
    const Message m = MessageFor({Outcome::RecoveryOffer, LocalPath(DocumentName(copy->file)), LocalPath(date)});
    switch (dialogs_.Choose(QString::fromStdString(m.text), QString::fromStdString(m.title),
                            {"&Recover", "&Discard", "&Later"}, 0)) {
      case 0: {
        const ActionResult result = actions::Recover(session_, *copy);
        show_(result);
        if (!result.report.Ok()) continue;
        // This window's own copy holds the work from now on.
        Keep();
        QFile::remove(entry.filePath());
        return;
      }
      case 1: QFile::remove(entry.filePath()); break;
      default: break;  // Later: offered again at the next start
    }
  }
}
