// SPDX-License-Identifier: GPL-3.0-or-later
// Starting an emulator on the game as it would be saved now.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace fuzelon {

struct EmulatorCommand {
  QString program;
  QStringList arguments;  // the snapshot's path is always the last
};

// Where an installed Fuse finds its own 48K ROM, and the open replacement it
// is given when that is missing (Fuse otherwise stops at a ROM dialog).
inline constexpr const char* FuseRomFolders[] = {"/usr/share/spectrum-roms", "/usr/share/fuse",
                                                 "/usr/local/share/spectrum-roms"};
inline constexpr const char* OpenRom48 = "/usr/share/spectrum-roms/opense.rom";

// The arguments for Fuse: a 48K machine, the open ROM when `openRom` is not
// empty, then the snapshot.
QStringList FuseArguments(const QString& openRom, const QString& snapshot);

// Where the emulator came from, for About.
enum class EmulatorSource { Variable, Chosen, Installed, Path };

struct FoundEmulator {
  QString program;
  EmulatorSource source;
};

// The program FUZELON_EMULATOR names; else `chosen` (File > Choose
// Emulator...) when it exists; else, on Windows, Fuse where its installer puts
// it (its App Paths entry, then %ProgramFiles%\Fuse\fuse.exe); else the first
// of fuse and fuse-sdl on the PATH. nullopt when there is none.
std::optional<FoundEmulator> LocateEmulator(const QString& chosen);

// How `found` is started on `snapshot`: the variable's program gets the
// snapshot alone; Fuse (by its name) gets FuseArguments, with the open ROM
// only where Fuse's own is not installed (Debian's packages); any other
// program the snapshot alone.
EmulatorCommand CommandFor(const FoundEmulator& found, const QString& snapshot);

// LocateEmulator, then CommandFor.
std::optional<EmulatorCommand> FindEmulator(const QString& snapshot, const QString& chosen = {});

// The Fuse a Windows installer put in place, or empty (always, elsewhere).
QString InstalledFuse();

// The temporary folder of this editor's run snapshots, as a QTemporaryDir
// template: it names the process, so a later editor can tell whose it is.
QString RunFolderTemplate();
// Removes the run folders of editors that are no longer running (ended
// without cleaning up); returns how many went. `folder` is where they lie.
int SweepRunFolders(const QString& folder);

// Starts the command detached, without a shell; the system's reason when it
// could not be started, else an empty string.
QString StartEmulator(const EmulatorCommand& command);

}  // namespace fuzelon
