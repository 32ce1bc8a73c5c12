// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor remembers between runs, in its settings: the recent
// snapshots, newest first, and the folder last used for each kind of file.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "image/file_kind.h"

class QMenu;

// Where the settings are kept (a file under ~/.config here).
QString SettingsFile();

// The last eight snapshots opened or saved, as the system's bytes.
std::vector<std::string> RecentSnapshotList();
// First in the list, once; its folder is where the next snapshot dialog starts.
void AddRecentSnapshot(const std::string& path);
void DropRecentSnapshot(const std::string& path);
void ClearRecentSnapshots();

// The folder last used for files of `kind`: screens and pictures share one,
// as do mods and POKE files; "" for none, and for kinds without a folder.
QString LastFolder(fuzelon::FileKind kind);
void RememberLastFolder(fuzelon::FileKind kind, const QString& folder);

// File > Recent Snapshots: "&1 name" each (its whole name in the tooltip),
// or "(none)", then Clear Recent.
void FillRecentMenu(QMenu& menu, const std::vector<std::string>& paths,
                    const std::function<void(const std::string&)>& open, const std::function<void()>& clear);
