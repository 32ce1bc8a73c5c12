// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_watch.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/local_path.h"
#include "image/outcome.h"

using namespace fuzelon;

namespace {

// Writes of another program come in pieces; the file is judged once quiet.
constexpr int SettleMilliseconds = 250;

// Watches the document's file and shows a bar when another program has changed it. The watcher's
// signals go to Settle, which restarts a timer; when that runs out, Check compares the file with
// the document's stamp and shows or hides the bar. Follow, called by the document's listener,
// moves the watch to a new file. ChangedOnDisk and AskIfChangedOnDisk make the same comparison for
// a save, apart from the bar.
std::string ShownName(const std::string& file) { return LocalPath(QFileInfo(FromLocal(file)).fileName()); }

}  // namespace

FileWatch::FileWatch(Session& session, QWidget* host, std::function<void()> reload)
    : QObject(host),
      session_(session),
      watcher_(new QFileSystemWatcher(this)),
      settle_(new QTimer(this)),
      bar_(new QWidget(host)) {
  bar_->setObjectName("FileChangedBar");
  bar_->setAutoFillBackground(true);
  bar_->setBackgroundRole(QPalette::ToolTipBase);
  auto* row = new QHBoxLayout(bar_);
  row->setContentsMargins(4, 0, 2, 0);
  text_ = new QLabel(bar_);
  text_->setObjectName("FileChangedText");
  text_->setForegroundRole(QPalette::ToolTipText);
  reload_ = new QPushButton("&Reload", bar_);
  reload_->setObjectName("ReloadButton");
  reload_->setToolTip("Open the file again as the other program left it");
  keep_ = new QPushButton("&Keep Mine", bar_);
  keep_->setObjectName("KeepButton");
  keep_->setToolTip("Hide this bar and keep editing what the editor holds");
  // The status bar's room: a long name is cut, never the window widened.
  text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  for (QWidget* w : std::initializer_list<QWidget*>{text_, reload_, keep_}) {
    QFont small = w->font();
    small.setPixelSize(11);
    w->setFont(small);
  }
  for (QPushButton* b : {reload_, keep_}) b->setFixedHeight(20);
  row->addWidget(text_, 1);
  row->addWidget(reload_);
  row->addWidget(keep_);
  // This layout is set on the host itself, so the host must come without one.
  auto* fill = new QHBoxLayout(host);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(bar_);
  bar_->hide();

  // Each start sets the wait back to its full length: signals at 0, 100 and 200 ms lead to one
  // Check, at about 450 ms.
  settle_->setSingleShot(true);
  settle_->setInterval(SettleMilliseconds);
  connect(settle_, &QTimer::timeout, this, &FileWatch::Check);
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, &FileWatch::Settle);
  // A program that saves by renaming a new file over the old one ends the
  // file's watch; its folder tells, and the file is watched again.
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FileWatch::Settle);
  connect(reload_, &QPushButton::clicked, this, [this, reload = std::move(reload)] {
    // Hidden before the reload, so that a Follow called during it finds no bar to check again.
    bar_->hide();
    reload();
  });
  connect(keep_, &QPushButton::clicked, this, [this] {
    // Remembers the version that was turned down; Check keeps the bar away until the file differs
    // from it.
    dismissed_ = StampOf(file_);
    bar_->hide();
  });
  // The listener captures this object, which therefore has to live as long as the document may
  // call it.
  session_.Doc.Listen([this] { Follow(); });
}

void FileWatch::Follow() {
  const std::string& file = session_.Doc.File();
  if (file != file_) {
    // removePaths warns when it is given an empty list, hence the tests.
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
    file_ = file;
    // A dismissal belongs to one file and must not silence the bar for the next.
    dismissed_ = {};
    bar_->hide();
    if (!file_.empty()) {
      const QString path = FromLocal(file_);
      watcher_->addPath(path);
      watcher_->addPath(QFileInfo(path).absolutePath());
    }
  }
  // A save or an undo may answer what the bar says.
  if (!bar_->isHidden()) Check();
}

void FileWatch::Settle() {
  const QString path = FromLocal(file_);
  // A replaced file has left the watcher's list. It is added again only once it exists, since a
  // missing path cannot be watched; until then a later signal from the folder tries again.
  if (!file_.empty() && !watcher_->files().contains(path) && QFileInfo::exists(path)) watcher_->addPath(path);
  settle_->start();
}

void FileWatch::Check() {
  const Document& doc = session_.Doc;
  // The bar goes when there is no file, when the file matches what the document knows of the disk,
  // or when it is still the dismissed version. The exists test keeps an unset stamp out of the
  // comparison.
  if (file_.empty() || !ChangedSince(file_, doc.OnDisk()) ||
      (dismissed_.exists && !ChangedSince(file_, dismissed_))) {
    bar_->hide();
    return;
  }
  const bool unsaved = doc.Modified();
  const std::string what = unsaved ? "Yours are kept; a save asks first." : "";
  text_->setText(QString::fromStdString(MessageFor({Outcome::ChangedBehind, ShownName(file_), what}).text).trimmed());
  text_->setToolTip(text_->text());
  // With unsaved edits there is no Reload button, so the bar cannot throw them away.
  reload_->setVisible(!unsaved);
  bar_->show();
}

// True only for the document's own file; a save under another name is not judged here.
bool ChangedOnDisk(const Document& doc, const std::string& name) {
  return !doc.File().empty() && name == doc.File() && ChangedSince(name, doc.OnDisk());
}

ChangedAnswer AskIfChangedOnDisk(Dialogs& dialogs, const Document& doc, const std::string& name) {
  if (!ChangedOnDisk(doc, name)) return ChangedAnswer::Write;
  const Message m = MessageFor({Outcome::ChangedOnDisk, ShownName(name), {}});
  switch (dialogs.Choose(QString::fromStdString(m.text), QString::fromStdString(m.title),
                         {"&Overwrite", "Save &As...", "&Cancel"}, 2)) {
    case 0: return ChangedAnswer::Write;
    case 1: return ChangedAnswer::SaveAs;
    // Any answer but the first two counts as Cancel, so an unexpected one does not overwrite the
    // file.
    default: return ChangedAnswer::Cancel;
  }
}
