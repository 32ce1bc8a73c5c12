// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  // Qt makes a runtime folder in the temporary folder when none is set, and
  // the editors the tests start inherit it: a private one goes at the end.
  QTemporaryDir runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  // Private settings and data folders: no recovery copy of a test's window
  // reaches the user's, or another run's.
  QTemporaryDir config, data;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication application(argc, argv);
  // No test writes the user's own settings; a window test moves them to its
  // own folder and back here.
  QTemporaryDir settings;
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, settings.path());
  application.setProperty("testSettings", settings.path());
#ifdef _WIN32
  // The registry is not moved by setPath: the tests write under an
  // organisation name of their own, removed at the end. A test program the
  // tests start (and may kill) writes under its parent's.
  QString organisation = qEnvironmentVariable("FUZELON_TEST_ORGANISATION");
  const bool ownOrganisation = organisation.isEmpty();
  if (ownOrganisation) {
    organisation = QString("fuzelon-tests-%1").arg(QCoreApplication::applicationPid());
    qputenv("FUZELON_TEST_ORGANISATION", organisation.toUtf8());
  }
  application.setProperty("testOrganisation", organisation);
  application.setProperty("settingsOrganisation", organisation);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
#ifdef _WIN32
  if (ownOrganisation) QSettings("HKEY_CURRENT_USER\\Software", QSettings::NativeFormat).remove(organisation);
#endif
  return status;
}
