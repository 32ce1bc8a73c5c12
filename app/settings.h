// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's settings (recent snapshots, the dialogs' folders, the chosen
// emulator), where Qt keeps a program's settings on each system: a file
// under ~/.config on Linux, the registry on Windows.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The organisation the settings are kept under: "fuzelon", unless the
// application's "settingsOrganisation" property names another (the tests on
// Windows, where QSettings::setPath does not move the registry).
QString SettingsOrganisation();
std::unique_ptr<QSettings> EditorSettings();
// Where they are, as About says it: a file's path, or "the registry at" a key.
QString EditorSettingsPlace();
