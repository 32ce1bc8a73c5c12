// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/emulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <limits>
#ifdef _WIN32
#include <QSettings>
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace fuzelon {

namespace {

#ifndef _WIN32
// Finds an emulator, builds its command line for a snapshot, starts it detached, and names and
// clears the temporary folders of runs. FindEmulator passes what LocateEmulator found to
// CommandFor, which decides the arguments from the source and the program's name; StartEmulator
// runs the result. RunFolderTemplate and SweepRunFolders share one naming scheme with the process
// id in it, so a change to one needs the same change in the other. The unnamed namespace holds the
// checks on the ROM folders, processes and file owners.
bool FuseHasItsOwnRom() {
  QStringList folders;
  for (const char* folder : FuseRomFolders) folders << folder;
  folders << QDir::home().filePath(".spectrum-roms");
  for (const QString& folder : folders)
    if (QFileInfo::exists(QDir(folder).filePath("48.rom"))) return true;
  return false;
}
#endif

// Compares the name without its folder and last extension, in lower case, so FUSE.EXE counts as
// "fuse". Only the last extension goes: fuse-1.6.exe gives "fuse-1.6" and is treated as any other
// program.
bool IsFuse(const QString& program) {
  const QString name = QFileInfo(program).completeBaseName().toLower();
  return name == "fuse" || name == "fuse-sdl" || name == "fuse-gtk";
}

// Whether a process of that id still runs, or may (one we may not ask about).
bool MayBeRunning(qint64 pid) {
#ifdef _WIN32
  // A larger number cannot be a process id, and the cast below would cut it down to the id of some
  // other process.
  if (pid > std::numeric_limits<DWORD>::max()) return false;
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  // Access denied means that the process exists, so it counts as running.
  if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  // If the exit code cannot be read, the answer is "running", which makes the sweep keep the
  // folder.
  const bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
#else
  if (pid > std::numeric_limits<pid_t>::max()) return false;
  // Signal 0 sends nothing and only tests the id. ESRCH alone proves that there is no such
  // process; a refusal for lack of permission still means one is there.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
#endif
}

// Another user's folder is left alone (on Windows the temporary folder is the user's own).
bool Ours(const QFileInfo& entry) {
#ifdef _WIN32
  (void)entry;
  return true;
#else
  return entry.ownerId() == ::getuid();
#endif
}

}  // namespace

// Option and value are separate entries and no shell splits them, so a path with spaces needs no
// quotes. With no open ROM, game.sna gives: --machine 48 game.sna.
QStringList FuseArguments(const QString& openRom, const QString& snapshot) {
  QStringList arguments{"--machine", "48"};
  if (!openRom.isEmpty()) arguments << "--rom-48" << openRom;
  arguments << snapshot;
  return arguments;
}

QString InstalledFuse() {
#ifdef _WIN32
  // Fuse's installer may be 32-bit: its entries may be in either view.
  const QString key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\fuse.exe";
  for (QSettings::Format format : {QSettings::Registry64Format, QSettings::Registry32Format}) {
    // "." is QSettings' name for a key's default value. Quotes around the path are removed, since
    // isFile would fail with them.
    const QString program = QSettings(key, format).value(".").toString().remove('"');
    if (!program.isEmpty() && QFileInfo(program).isFile()) return QDir::toNativeSeparators(program);
  }
  for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)"}) {
    const QString folder = qEnvironmentVariable(variable);
    if (folder.isEmpty()) continue;
    const QString program = QDir(folder).filePath("Fuse/fuse.exe");
    if (QFileInfo(program).isFile()) return QDir::toNativeSeparators(program);
  }
#endif
  return {};
}

// The first match wins. The variable's value is returned without a check, so a wrong one is not
// passed over for a later candidate, while a chosen file that has gone is.
std::optional<FoundEmulator> LocateEmulator(const QString& chosen) {
  const QString variable = qEnvironmentVariable("FUZELON_EMULATOR");
  if (!variable.isEmpty()) return FoundEmulator{variable, EmulatorSource::Variable};
  if (!chosen.isEmpty() && QFileInfo(chosen).isFile()) return FoundEmulator{chosen, EmulatorSource::Chosen};
  const QString installed = InstalledFuse();
  if (!installed.isEmpty()) return FoundEmulator{installed, EmulatorSource::Installed};
  for (const char* name : {"fuse", "fuse-sdl"}) {
    const QString program = QStandardPaths::findExecutable(name);
    if (!program.isEmpty()) return FoundEmulator{QDir::toNativeSeparators(program), EmulatorSource::Path};
  }
  return std::nullopt;
}

EmulatorCommand CommandFor(const FoundEmulator& found, const QString& path) {
  const QString snapshot = QDir::toNativeSeparators(path);  // a Windows program may take no "/"
  // The source is tested before the name, so even a Fuse named by the variable gets no --machine
  // option.
  if (found.source == EmulatorSource::Variable || !IsFuse(found.program)) return {found.program, {snapshot}};
#ifdef _WIN32
  return {found.program, FuseArguments({}, snapshot)};
#else
  // The open ROM is named only if its file exists; otherwise Fuse starts without --rom-48.
  const bool openRom = !FuseHasItsOwnRom() && QFileInfo::exists(OpenRom48);
  return {found.program, FuseArguments(openRom ? QString(OpenRom48) : QString(), snapshot)};
#endif
}

std::optional<EmulatorCommand> FindEmulator(const QString& snapshot, const QString& chosen) {
  const std::optional<FoundEmulator> found = LocateEmulator(chosen);
  if (!found) return std::nullopt;
  return CommandFor(*found, snapshot);
}

QString RunFolderTemplate() {
  // Qt gives "" for a TMPDIR that does not exist; a relative template would
  // put the folder wherever the editor was started.
  const QString temp = QDir::tempPath().isEmpty() ? QString("/tmp") : QDir::tempPath();
  // Process 4321 gives /tmp/fuzelon-run-4321-XXXXXX, where QTemporaryDir replaces the six X's.
  return QDir(temp).filePath(QString("fuzelon-run-%1-XXXXXX").arg(QCoreApplication::applicationPid()));
}

int SweepRunFolders(const QString& folder) {
  static const QRegularExpression name("^fuzelon-run-(\\d+)-\\w{6}$");
  int removed = 0;
  for (const QFileInfo& entry : QDir(folder).entryInfoList({"fuzelon-run-*"}, QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QRegularExpressionMatch match = name.match(entry.fileName());
    // Links to folders are listed as folders too; skipping them keeps the removal away from what
    // they point to.
    if (!match.hasMatch() || entry.isSymLink() || !Ours(entry)) continue;
    // Digits too large for the type give 0, which the next test passes over. It also keeps 0 from
    // reaching kill, where it would mean a whole process group.
    const qint64 pid = match.captured(1).toLongLong();
    // A process that still runs, or one we may not ask about, keeps its folder.
    if (pid <= 0 || pid == QCoreApplication::applicationPid() || MayBeRunning(pid)) continue;
    // A folder that could be removed only in part is not counted.
    if (QDir(entry.filePath()).removeRecursively()) ++removed;
  }
  return removed;
}

QString StartEmulator(const EmulatorCommand& command) {
  QProcess process;
  process.setProgram(command.program);
  process.setArguments(command.arguments);
  // The emulator outlives this call and perhaps the editor, so its three streams are cut off from
  // the editor's own.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  if (process.startDetached()) return {};
  return process.errorString();
}

}  // namespace fuzelon
