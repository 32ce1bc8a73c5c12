// SPDX-License-Identifier: GPL-3.0-or-later
// fuzelon-tool: the editor's model on the command line, for batch work and
// scripts. Every rule is the editor's own model code; this file only picks
// the command and reports.
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/platform.h"
#include "picture/conversion.h"
#include "resources/licence.h"
#include "app/file_formats.h"
#include "tools/fuzelon_tool/tool.h"

using namespace fuzelon::tool;

namespace {

// The help texts below spell out 217 as plain text. If the number of steps changes, the build
// stops here until the texts are changed with it.
static_assert(fuzelon::DetailSteps == 217, "the help of --detail names the highest step");

// One command of the tool. Adding an entry to Commands is enough to have it listed, found, given
// --help and run by main.
struct Command {
  // Compared with the first word exactly, letter case included.
  std::string name;
  // Gets the words after the command's name and returns the exit status. It may throw UsageError
  // or Refusal, which main turns into a message and a status.
  std::function<int(const std::vector<std::string>&)> run;
  // Starts with the command's name, because the callers print "fuzelon-tool " before it.
  std::string usage;
  // Must end in a line break of its own, since main prints it last and adds none.
  std::string help;
};

// An export or import of the editor's file rows (app/file_formats.h).
Command FromRow(fuzelon::CommandId id) {
  // The id must belong to a row, as the result is used without a test for null. The function below
  // keeps a reference to the row, so the row has to live as long as Commands does.
  const fuzelon::FileRow& row = *fuzelon::FileRowOf(id);
  // The row must have a tool name: the name and the usage line are both built from it.
  return {row.tool,
          [&row](const std::vector<std::string>& words) {
            // One row describes either an export or an import, and a contents function is what
            // marks an export. The choice is made when the command runs.
            return row.contents ? ExportCommand(row, words) : ImportCommand(row, words);
          },
          std::string(row.tool) + " " + row.operands, row.help};
}

// Filled once, before main starts, by a function called on the spot; this lets the list be both
// computed and const. FileRowOf and FileRows are called at that time, so they must not depend on
// anything that main sets up.
const std::vector<Command> Commands = [] {
  // The order here is the order in which PrintOverview lists the commands. Some file rows are
  // placed by hand among the others; the loop at the end adds only rows whose tool name is not in
  // the list yet, so a new row becomes a command without a change here, and none appears twice.
  std::vector<Command> commands{
    {"info", Info, "info SNAPSHOT",
     "Checks the snapshot as the editor loads it, then shows the identity bytes,\n"
     "where each background's block lies in the store with its room, and one\n"
     "line per pattern: enemies and their kinds, platforms, bombs.\n"},
    {"levels", Levels, "levels SNAPSHOT [--json]",
     "Lists each pattern's bombs (column, row), platforms (column, row,\n"
     "orientation, length code, end tiles), enemy kinds and spawn points.\n"
     "  --json   the same as one JSON document\n"},
    FromRow(fuzelon::CommandId::ExportScreen),
    {"import-screen", ImportScreen,
     "import-screen SNAPSHOT N FILE -o OUT.sna [--fit fill|fit|stretch] [--dither none|ordered|diffusion] "
     "[--strength S] [--brightness B] [--contrast C] [--saturation S] [--cells both|normal|bright] [--crop X,Y] "
     "[--detail N] [--take-room] [--force]",
     "Imports a Spectrum screen (.scr) or a picture (.png, .jpg, .jpeg, .gif,\n"
     ".bmp) into background N (1..5) as the editor does, then saves the game to\n"
     "OUT. Prints where the new block lies.\n"
     "A screen file's columns 0..25 are encoded and fitted into the store,\n"
     "taking room from the screens after N when needed.\n"
     "A picture is converted as the editor's Import Picture dialog does it, and\n"
     "by default kept in the room the screen has: its detail is lowered step by\n"
     "step until it fits, so no other screen is blanked, and the block fills\n"
     "nearly all of that room.\n"
     "  -o OUT       the snapshot to write: .z80 or .szx by its extension, else .sna\n"
     "  --fit        fill (default): crop to fill the screen; fit: the whole\n"
     "               picture on black; stretch: the whole picture, distorted\n"
     "  --dither     none, ordered or diffusion (default)\n"
     "  --strength   of the dithering, 0 to 1 (default 1)\n"
     "  --brightness, --contrast, --saturation\n"
     "               -100 to 100, 0 (default) leaves the picture as it is\n"
     "  --cells      both (default): cells normal or bright; normal; bright\n"
     "  --crop X,Y   with fill, the centre of the part shown, as fractions of\n"
     "               the picture's width and height (default 0.5,0.5, the\n"
     "               middle), moved so that the part stays inside the picture\n"
     "  --detail N   the most detail: a step of the Import Picture dialog's\n"
     "               Detail slider, 1 (the coarsest) to 217 (all the detail,\n"
     "               the default); lowered from there to fit, unless --take-room\n"
     "  --take-room  convert at the detail given (all of it by default) and\n"
     "               take room from the screens after N when needed, as a\n"
     "               screen file does\n"
     "  --force      replace OUT if it exists\n"},
    {"render", Render, "render SNAPSHOT --screen N --pattern P|all [--spawns] [--scale 1|2] -o OUT.png [--force]",
     "Draws the editor's main view: background N (1..5) with the platforms and\n"
     "bombs of pattern P (1..12). --pattern all draws the twelve patterns over\n"
     "background N in a 4 x 3 sheet of 1,064 x 670, each labelled above its\n"
     "256 x 192 picture: the bytes File > Export All Patterns writes.\n"
     "  --spawns  also the spawn markers\n"
     "  --scale   2 (default): the 512 x 384 view; 1: the 256 x 192 picture\n"
     "  -o OUT    the PNG to write\n"
     "  --force   replace OUT if it exists\n"},
    {"convert-picture", ConvertPictureCommand,
     "convert-picture PICTURE -o OUT [--fit fill|fit|stretch] [--dither none|ordered|diffusion] [--strength S] "
     "[--brightness B] [--contrast C] [--saturation S] [--cells both|normal|bright] [--crop X,Y] [--detail N] "
     "[--force]",
     "Converts a picture (PNG, JPEG, GIF or BMP) into columns 0..25 of a\n"
     "Spectrum screen with all the detail, as the editor's Import Picture dialog\n"
     "does, and writes it as a 6,912-byte screen (OUT ending in .scr) or a\n"
     "256 x 192 picture (OUT ending in .png). The side panel's columns 26..31\n"
     "are left zero, black. No snapshot is involved, so there is no room to fit.\n"
     "  -o OUT      the screen or picture to write\n"
     "  --fit       fill (default), fit or stretch, as for import-screen\n"
     "  --dither    none, ordered or diffusion (default)\n"
     "  --strength  of the dithering, 0 to 1 (default 1)\n"
     "  --brightness, --contrast, --saturation, --cells, --crop, --detail\n"
     "              as for import-screen\n"
     "  --force     replace OUT if it exists\n"},
    {"convert-snapshot", ConvertSnapshot, "convert-snapshot IN OUT [--force]",
     "Converts any 48K snapshot, of the game or not, between the .sna, .z80\n"
     "(versions 1 to 3 read, 3 written) and .szx formats. OUT's extension names\n"
     "the format written. The program counter is kept on the stack, as an .sna\n"
     "keeps it. Tape files and 128K snapshots are refused.\n"
     "  --force  replace OUT if it exists\n"},
    {"builtin", BuiltIn, "builtin -o OUT.sna [--force]",
     "Writes the snapshot the editor starts on.\n"
     "  -o OUT   the snapshot to write: .z80 or .szx by its extension, else .sna\n"
     "  --force  replace OUT if it exists\n"},
    {"make-mod", MakeModCommand,
     "make-mod BASE EDITED -o OUT.fzmod|OUT.pok [--title T] [--author A] [--description D] [--force]",
     "Writes the bytes EDITED differs from BASE in, inside the game's named\n"
     "regions (levels, font, side panel, platform tiles, backgrounds, messages,\n"
     "high scores), as a mod (OUT ending in .fzmod) or as a POKE file for Fuse\n"
     "(OUT ending in .pok). Differing bytes outside the regions (the header,\n"
     "screen memory, game variables) are left out and counted on standard error.\n"
     "  --title T        the mod's title (the POKE file's trainer; else OUT's name)\n"
     "  --author A       who made it\n"
     "  --description D  what it is, one or more lines\n"
     "  --force          replace OUT if it exists\n"},
    {"apply-mod", ApplyModCommand,
     "apply-mod SNAPSHOT MOD.fzmod -o OUT [--only PART,...] [--reverse] [--force]",
     "Applies a mod to the snapshot and saves the game to OUT, then says what\n"
     "it changed, by part. Every byte must hold what the mod expects, else\n"
     "nothing is written: the parts that differ are named, then the first\n"
     "mismatched bytes; a mod already applied writes nothing either.\n"
     "  -o OUT     the snapshot to write: .z80 or .szx by its extension, else .sna\n"
     "  --only     only these parts of the mod, each checked on its own: levels\n"
     "             (every pattern's lists), screens (the background store and\n"
     "             its pointers), graphics (side-panel graphics and colours),\n"
     "             tiles, font, texts (messages and high scores)\n"
     "  --reverse  take the mod back: its new bytes become the old ones\n"
     "  --force    replace OUT if it exists\n"},
    {"set-levels", SetLevels, "set-levels SNAPSHOT LEVELS.json -o OUT [--force]",
     "Writes the levels of a JSON file as levels --json prints it, whole or in\n"
     "part, into the snapshot and saves the game to OUT. Only the patterns\n"
     "listed change, and of those only the bombs, platforms or enemies listed.\n"
     "Counts must be the snapshot's; values out of range are refused.\n"
     "  -o OUT   the snapshot to write: .z80 or .szx by its extension, else .sna\n"
     "  --force  replace OUT if it exists\n"},
    FromRow(fuzelon::CommandId::ExportFont),
    FromRow(fuzelon::CommandId::ImportFont),
    FromRow(fuzelon::CommandId::ExportGraphics),
    FromRow(fuzelon::CommandId::ImportGraphics),
    {"check", CheckCommand, "check SNAPSHOT",
     "Lists, one a line, what in the game the game itself may not cope with:\n"
     "bombs on one place or over a platform, platforms past the play area or of\n"
     "impossible lengths or orientations, spawn points off the play area, unknown\n"
     "enemy kinds, text the font cannot draw, scores that are not digits, a broken\n"
     "background store, one identity byte only. Exit status 1 when it lists any.\n"},
};
  // The file rows' other exports and imports, after the commands above.
  for (const fuzelon::FileRow& row : fuzelon::FileRows())
    if (row.tool && std::none_of(commands.begin(), commands.end(), [&](const Command& c) { return c.name == row.tool; }))
      commands.push_back(FromRow(row.command));
  return commands;
}();

// The caller chooses the stream: standard output when the overview was asked for, standard error
// when it follows a mistake, so that a script reading the output does not take it for a result.
void PrintOverview(std::FILE* out) {
  std::fprintf(out, "Usage: fuzelon-tool COMMAND ...\n\nCommands:\n");
  for (const Command& c : Commands) std::fprintf(out, "  fuzelon-tool %s\n", c.usage.c_str());
  std::fprintf(out,
               "\nRun 'fuzelon-tool COMMAND --help' for one command. Snapshots (.sna, .z80 or .szx)\n"
               "are checked as the editor loads them; a snapshot written is .z80 or .szx when its\n"
               "name ends so, else .sna. An output named - goes to standard output (a .scr for\n"
               "export-screen and convert-picture, the first format of the other exports, a PNG\n"
               "for render, an .sna for a snapshot, the mod text for make-mod), and what the\n"
               "command says about its work to standard error.\n"
               "'fuzelon-tool --version' shows the version. Exit status: 0 done, 1 refused or\n"
               "failed, 2 wrong usage.\n");
}

// Looks at the raw words before ParseArgs does. Help therefore works with operands missing, and
// the commands need not declare --help among their own options, where it would be refused as
// unknown.
bool AsksForHelp(const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    // Words after "--" are operands, so "info -- --help" reads a file named --help and does not
    // print the help.
    if (w == "--") return false;
    if (w == "--help" || w == "-h") return true;
  }
  return false;
}

}  // namespace

// Settles the words that are no command first, then finds the command, answers a request for its
// help, and runs it. The exit status is 0 for done, 1 for refused or failed and 2 for wrong usage;
// a command may also return 1 itself, as CheckCommand does.
int main(int argc, char** argv) {
  // The decoders' own warnings ("libpng error: ...") would only repeat the
  // tool's message about the same file.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Debug, information and warning messages are dropped; critical and fatal ones still reach
    // standard error, where they cannot mix with a file sent to standard output.
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  // Names arrive as UTF-8, and written bytes leave as they are, on every system.
  const std::vector<std::string> all = fuzelon::Utf8Arguments(argc, argv);
  fuzelon::PrepareConsole();
  // Has to come before anything is written. On Windows, standard output in text mode would turn
  // each 0x0A byte into two bytes and so spoil a snapshot or a PNG.
  fuzelon::BinaryStandardOutput();
  // The program's own name is not in the list, so no words at all means that no command was given.
  // That counts as wrong usage, unlike --help, which prints the same text and ends in 0.
  if (all.empty()) {
    PrintOverview(stderr);
    return 2;
  }
  if (all[0] == "--version") {
    // The notice is printed last with no line break added, so it has to bring its own.
    std::printf("fuzelon-tool %s\n%s", FUZELON_VERSION, fuzelon::LicenceNotice);
    return 0;
  }
  if (all[0] == "--help" || all[0] == "-h" || all[0] == "help") {
    PrintOverview(stdout);
    return 0;
  }
  // Points into Commands, which is const and lives until the program ends, so the pointer stays
  // good through the catch blocks below.
  const Command* command = nullptr;
  // The search does not stop at the first match. With two entries of one name the later would win,
  // so names have to differ.
  for (const Command& c : Commands)
    if (all[0] == c.name) command = &c;
  if (!command) {
    std::fprintf(stderr, "fuzelon-tool: unknown command '%s'\n\n", all[0].c_str());
    PrintOverview(stderr);
    return 2;
  }
  // Without the command's name, so that the first operand of a command is operands[0].
  const std::vector<std::string> words(all.begin() + 1, all.end());
  // Answered before the command runs, so asking for help opens no file and writes none, whatever
  // else stands on the line.
  if (AsksForHelp(words)) {
    std::printf("Usage: fuzelon-tool %s\n\n%s", command->usage.c_str(), command->help.c_str());
    return 0;
  }
  // The order of the handlers matters. UsageError and Refusal both derive from std::exception
  // through std::runtime_error, so a general handler placed first would catch them too, and wrong
  // usage would end in 1 and not 2.
  try {
    return command->run(words);
  } catch (const UsageError& e) {
    // Only wrong usage repeats the usage line. A refusal concerns the files and not the way the
    // command was written, so it prints its message alone.
    std::fprintf(stderr, "fuzelon-tool %s: %s\nUsage: fuzelon-tool %s\n", command->name.c_str(), e.what(), command->usage.c_str());
    return 2;
  } catch (const Refusal& e) {
    std::fprintf(stderr, "fuzelon-tool %s: %s\n", command->name.c_str(), e.what());
    return 1;
  } catch (const std::exception& e) {
    // Anything else that is thrown, such as std::bad_alloc when memory runs out, also ends in a
    // message and status 1, where an uncaught exception would abort the program.
    std::fprintf(stderr, "fuzelon-tool %s: %s\n", command->name.c_str(), e.what());
    return 1;
  }
}
