// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_history.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <memory>

#include "app/local_path.h"
#include "app/settings.h"

using namespace fuzelon;

namespace {

// Keeps the recent snapshots and the last folders in the settings and fills the recent menu. A
// change to the list reads all of it, builds it anew in order and writes it back. Paths are raw
// bytes to callers and encoded text in the settings, so they pass through Stored and Unstored on
// the way. FillRecentMenu works only from the paths and callbacks it is given.
constexpr int RecentCount = 8;
const QString RecentKey = "recentSnapshots";

// Each use takes its own QSettings, which ends with the statement; its destructor writes out
// pending changes.
std::unique_ptr<QSettings> Settings() { return EditorSettings(); }

// Names are kept as their bytes, percent-encoded, so one that is not UTF-8
// comes back exactly.
QString Stored(const std::string& path) {
  // Spaces and slashes stay readable, so "/a b/é.sna" in UTF-8 is kept as "/a b/%C3%A9.sna". A "%"
  // becomes "%25", so decoding returns the same bytes.
  return QString::fromLatin1(QByteArray::fromStdString(path).toPercentEncoding("/ "));
}
std::string Unstored(const QString& text) { return QByteArray::fromPercentEncoding(text.toLatin1()).toStdString(); }

QString FolderKey(FileKind kind) {
  switch (kind) {
    case FileKind::Snapshot: return "folders/snapshots";
    case FileKind::Screen:
    case FileKind::Picture: return "folders/screens";
    case FileKind::Mod:
    case FileKind::Poke: return "folders/mods";
    case FileKind::Levels: return "folders/levels";
    case FileKind::Font: return "folders/graphics";  // the font's files and the graphics sheet
    // With an empty key LastFolder returns an empty string and RememberLastFolder stores nothing.
    default: return QString();
  }
}

void KeepRecent(const QStringList& list) { Settings()->setValue(RecentKey, list); }

// Menus take "&" for an accelerator; a file name may hold one.
QString Literal(const QString& text) { return QString(text).replace("&", "&&"); }

}  // namespace

QString SettingsFile() { return EditorSettingsPlace(); }

// Empty entries are skipped and those past the eighth ignored, whatever the settings hold.
std::vector<std::string> RecentSnapshotList() {
  std::vector<std::string> paths;
  for (const QString& text : Settings()->value(RecentKey).toStringList())
    if (!text.isEmpty() && paths.size() < RecentCount) paths.push_back(Unstored(text));
  return paths;
}

// The new path goes first and its old entry is left out: adding b to a, b, c gives b, a, c. When
// eight others are listed, the oldest drops off. Paths are compared byte for byte.
void AddRecentSnapshot(const std::string& path) {
  QStringList list{Stored(path)};
  for (const std::string& old : RecentSnapshotList())
    if (old != path && list.size() < RecentCount) list << Stored(old);
  KeepRecent(list);
  // A snapshot opened or saved any way (dialog, command line, drop) is where
  // the next snapshot dialog starts.
  RememberLastFolder(FileKind::Snapshot, QFileInfo(FromLocal(path)).absolutePath());
}

void DropRecentSnapshot(const std::string& path) {
  QStringList kept;
  for (const std::string& old : RecentSnapshotList())
    if (old != path) kept << Stored(old);
  KeepRecent(kept);
}

void ClearRecentSnapshots() { Settings()->remove(RecentKey); }

QString LastFolder(FileKind kind) {
  const QString key = FolderKey(kind);
  return key.isEmpty() ? QString() : Settings()->value(key).toString();
}

void RememberLastFolder(FileKind kind, const QString& folder) {
  const QString key = FolderKey(kind);
  if (!key.isEmpty()) Settings()->setValue(key, folder);
}

void FillRecentMenu(QMenu& menu, const std::vector<std::string>& paths,
                    const std::function<void(const std::string&)>& open, const std::function<void()>& clear) {
  menu.clear();
  for (size_t i = 0; i < paths.size(); ++i) {
    // Copied for the lambda, since the caller's list may be gone when the item is clicked.
    const std::string path = paths[i];
    // The name is filled in last, so a "%1" or "%2" inside it is not taken for a place to fill.
    QAction* item = menu.addAction(QString("&%1 %2").arg(i + 1).arg(Literal(QFileInfo(FromLocal(path)).fileName())),
                                   &menu, [open, path] { open(path); });
    item->setToolTip(FromLocal(path));
  }
  if (paths.empty()) menu.addAction("(none)")->setEnabled(false);
  menu.addSeparator();
  QAction* clearItem = menu.addAction("&Clear Recent", &menu, clear);
  clearItem->setObjectName("ClearRecent1");
  clearItem->setEnabled(!paths.empty());
}
