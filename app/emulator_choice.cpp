// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/emulator_choice.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/dialogs.h"
#include "app/emulator.h"
#include "app/settings.h"

namespace {

// Keeps the chosen emulator in the settings and words the choice for the user. ChooseEmulator
// stores a path and ChosenEmulator reads it back, both for the dialog's start folder and for
// EmulatorInUse. EmulatorInUse passes it to LocateEmulator, so its answer follows the same search
// order as FindEmulator.
const QString EmulatorKey = "emulator";

#ifdef _WIN32
const QString ProgramFilter = "Programs (*.exe)";
#else
const QString ProgramFilter = "All files (*)";
#endif

// Only the chosen program's folder has to exist, so the dialog still opens there after the program
// itself was removed.
QString StartFolder() {
  const QString chosen = ChosenEmulator();
  if (!chosen.isEmpty() && QFileInfo(chosen).absoluteDir().exists()) return QFileInfo(chosen).absolutePath();
#ifdef _WIN32
  const QString programs = qEnvironmentVariable("ProgramFiles");
  if (!programs.isEmpty() && QFileInfo(programs).isDir()) return programs;
#else
  if (QFileInfo(QString("/usr/bin")).isDir()) return "/usr/bin";
#endif
  return QDir::homePath();
}

}  // namespace

QString ChosenEmulator() { return EditorSettings()->value(EmulatorKey).toString(); }

std::optional<QString> ChooseEmulator(Dialogs& dialogs) {
  const QString chosen = dialogs.OpenFile("Choose Emulator", ProgramFilter, StartFolder());
  if (chosen.isEmpty()) return std::nullopt;
  // Made absolute before it is stored, since a relative path would mean another file once the
  // editor starts in another folder.
  const QString program = QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath());
  const QFileInfo file(program);
  // A refused file returns before setValue, so the earlier choice stays.
  if (!file.isFile() || !file.isExecutable()) {
    dialogs.Message(QString("\"%1\" is not a program the editor can start.").arg(program), "Choose Emulator",
                    Dialogs::Icon::Error);
    return std::nullopt;
  }
  EditorSettings()->setValue(EmulatorKey, program);
  // The choice is stored even when the variable overrides it, and takes effect once the variable
  // is unset.
  if (!qEnvironmentVariableIsEmpty("FUZELON_EMULATOR"))
    return QString("%1 chosen; FUZELON_EMULATOR still comes first").arg(file.fileName());
  return QString("Run in Emulator starts %1").arg(file.fileName());
}

QString EmulatorInUse() {
  const std::optional<fuzelon::FoundEmulator> found = fuzelon::LocateEmulator(ChosenEmulator());
  if (!found) return "no emulator: none was found (File > Choose Emulator... names one)";
  const QString program = QDir::toNativeSeparators(found->program);
  switch (found->source) {
    case fuzelon::EmulatorSource::Variable: return program + ", named by FUZELON_EMULATOR";
    case fuzelon::EmulatorSource::Chosen: return program + ", chosen with File > Choose Emulator...";
    case fuzelon::EmulatorSource::Installed: return program + ", where Fuse's installer put it";
    case fuzelon::EmulatorSource::Path: return program + ", found on the PATH";
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // about a source added without a text.
  return program;
}
