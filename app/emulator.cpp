#include "app/emulator.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace fuzelon {

namespace {

bool FuseHasItsOwnRom() {
  QStringList folders;
  for (const char* folder : FuseRomFolders) folders << folder;
  folders << QDir::home().filePath(".spectrum-roms");
  for (const QString& folder : folders)
    if (QFileInfo::exists(QDir(folder).filePath("48.rom"))) return true;
  return false;
}

}  // namespace

QStringList FuseArguments(const QString& openRom, const QString& snapshot) {
  QStringList arguments{"--machine", "48"};
  if (!openRom.isEmpty()) arguments << "--rom-48" << openRom;
  arguments << snapshot;
  return arguments;
}

std::optional<EmulatorCommand> FindEmulator(const QString& snapshot) {
  const QString chosen = qEnvironmentVariable("FUZELON_EMULATOR");
  if (!chosen.isEmpty()) return EmulatorCommand{chosen, {snapshot}};
  for (const char* name : {"fuse", "fuse-sdl"}) {
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty()) continue;
    const bool openRom = !FuseHasItsOwnRom() && QFileInfo::exists(OpenRom48);
    return EmulatorCommand{program, FuseArguments(openRom ? QString(OpenRom48) : QString(), snapshot)};
  }
  return std::nullopt;
}

QString StartEmulator(const EmulatorCommand& command) {
  QProcess process;
  process.setProgram(command.program);
  process.setArguments(command.arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  if (process.startDetached()) return {};
  return process.errorString();
}

}  // namespace fuzelon
