// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "resources/licence.h"

namespace {

// Turns the program's arguments into a CommandLine that says what to do and what text to print,
// and prints nothing itself. The scan runs left to right and returns at the first help, version or
// wrong argument, so order counts: "a.sna b.sna --help" gives Wrong, since the second file is met
// before --help.
const char* const Usage =
    "Usage: fuzelon-editor [FILE]\n"
    "Edits a snapshot of the game Fuzelon: its background screens, level layouts, side-panel\n"
    "graphics, font, high scores and messages. Without FILE it starts with the built-in game.\n"
    "\n"
    "  FILE       a 48K snapshot of the game to open (.sna, .z80 or .szx)\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "FUZELON_EMULATOR names the emulator File > Run in Emulator starts; else the one chosen with\n"
    "File > Choose Emulator..., else Fuse (fuse, then fuse-sdl).\n";

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine line;
  // After "--" each argument is taken as a file name, so "-- -x.sna" names the file -x.sna.
  bool optionsEnd = false;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (!optionsEnd && argument == "--") {
      optionsEnd = true;
    } else if (!optionsEnd && (argument == "--help" || argument == "-h")) {
      return {CommandLine::Action::Help, {}, Usage};
    } else if (!optionsEnd && argument == "--version") {
      return {CommandLine::Action::Version, {}, QString("fuzelon-editor %1\n%2").arg(EditorVersion(), fuzelon::LicenceNotice)};
    } else if (!optionsEnd && argument.startsWith('-') && argument != "-") {
      // Both places are filled in one pass, so a "%2" typed in the argument stays as typed. A lone
      // "-" is no option and falls through to the file name.
      return {CommandLine::Action::Wrong, {}, QString("fuzelon-editor: unknown option %1\n%2").arg(argument, Usage)};
    } else if (!line.file.isEmpty()) {
      return {CommandLine::Action::Wrong, {}, QString("fuzelon-editor: one file at a time\n%1").arg(Usage)};
    } else {
      line.file = argument;
      // Counts options too: for "-- game.z80" it is 1.
      line.fileArgument = i;
    }
  }
  return line;
}

QString EditorVersion() { return FUZELON_VERSION; }
