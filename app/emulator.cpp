// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/emulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cerrno>
#include <limits>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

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

QString RunFolderTemplate() {
  // Qt gives "" for a TMPDIR that does not exist; a relative template would
  // put the folder wherever the editor was started.
  const QString temp = QDir::tempPath().isEmpty() ? QString("/tmp") : QDir::tempPath();
  return QDir(temp).filePath(QString("fuzelon-run-%1-XXXXXX").arg(QCoreApplication::applicationPid()));
}

int SweepRunFolders(const QString& folder) {
  static const QRegularExpression name("^fuzelon-run-(\\d+)-\\w{6}$");
  int removed = 0;
  for (const QFileInfo& entry : QDir(folder).entryInfoList({"fuzelon-run-*"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QRegularExpressionMatch match = name.match(entry.fileName());
    if (!match.hasMatch() || entry.isSymLink() || entry.ownerId() != ::getuid()) continue;
    const qint64 pid = match.captured(1).toLongLong();
    // A process that still runs, or one we may not ask about, keeps its folder.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max() || pid == QCoreApplication::applicationPid()) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    if (QDir(entry.filePath()).removeRecursively()) ++removed;
  }
  return removed;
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
