// SPDX-License-Identifier: GPL-3.0-or-later
// A window with scripted dialogs working in a private temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/form1.h"
#include "image/file_io.h"
#include "scripted_dialogs.h"

// A choice in a list as the user makes it: the list shows it and tells the window.
inline void Choose(QComboBox* list, int index) {
  list->setCurrentIndex(index);
  emit list->activated(index);
}

// An environment variable set for a scope, then put back as it was.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedVariable() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

// Runs the event loop until `done` holds or the time is up; whether it holds.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < milliseconds) {
    QCoreApplication::processEvents();
    QThread::msleep(10);
  }
  return done();
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    previous_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());
    // The window's settings (recent snapshots, folders) go to a folder of this test's own.
    ASSERT_TRUE(settings_.isValid());
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, settings_.path());
#ifdef _WIN32
    // setPath does not move the registry: an organisation of this test's own.
    static int tests = 0;
    organisation_ = QString("fuzelon-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++tests);
    qApp->setProperty("settingsOrganisation", organisation_);
#endif
    // Recovery copies go to a folder of this test's own too.
    ASSERT_TRUE(data_.isValid());
    previousData_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs_ = dialogs.get();
    form_ = std::make_unique<TForm1>(std::move(dialogs));
  }
  void TearDown() override {
    fuzelon::SetWriteChunkFunction(nullptr);
    form_.reset();
    qputenv("XDG_DATA_HOME", previousData_);
    QDir::setCurrent(previous_);
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, qApp->property("testSettings").toString());
#ifdef _WIN32
    QSettings("HKEY_CURRENT_USER\\Software", QSettings::NativeFormat).remove(organisation_);
    qApp->setProperty("settingsOrganisation", qApp->property("testOrganisation"));
#endif
    // Qt cannot name a file whose name is not UTF-8, so QTemporaryDir would
    // leave it and its folder behind; the file system's own bytes can.
    std::error_code ignored;
    std::filesystem::remove_all(QFile::encodeName(folder_.path()).toStdString(), ignored);
  }
  // With the system's separators, as the window names files in its messages.
  QString Path(const QString& name) const { return QDir::toNativeSeparators(folder_.filePath(name)); }
  void WriteFile(const QString& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(Path(name).toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<uint8_t> ReadFile(const QString& name) const {
    return fuzelon::ReadWholeFile(Path(name).toStdString()).bytes;
  }
  std::vector<uint8_t> Bytes(const fuzelon::Snapshot& image) const { return {image.begin(), image.end()}; }
  // The caption as the title bar shows it, with Qt's modified marker.
  QString ShownTitle() const {
    return form_->windowTitle().replace("[*]", form_->isWindowModified() ? "*" : "");
  }

  QTemporaryDir folder_;
  QTemporaryDir settings_;
  QString organisation_;  // Windows: where in the registry this test's settings are
  QTemporaryDir data_;  // XDG_DATA_HOME, where recovery copies go
  QByteArray previousData_;
  QString previous_;
  ScriptedDialogs* dialogs_ = nullptr;
  std::unique_ptr<TForm1> form_;
};
