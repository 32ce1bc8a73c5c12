// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings.h"

#include <QCoreApplication>
#include <QVariant>

QString SettingsOrganisation() {
  const QString own = qApp ? qApp->property("settingsOrganisation").toString() : QString();
  return own.isEmpty() ? QString("fuzelon") : own;
}

std::unique_ptr<QSettings> EditorSettings() {
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, SettingsOrganisation(),
                                     "fuzelon-editor");
}

QString EditorSettingsPlace() {
  const QString place = EditorSettings()->fileName();
#ifdef _WIN32
  // Qt names a registry key with a leading backslash, which no registry tool shows.
  if (place.startsWith("\\HKEY_")) return "the registry at " + place.mid(1);
#endif
  return place;
}
