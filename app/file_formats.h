// SPDX-License-Identifier: GPL-3.0-or-later
// Every export and import of a file, one row each: the window's file
// dialogs (their titles, filters, folders and the extension a name gets)
// and fuzelon-tool's export commands both read these rows, and an export's
// bytes come from its row's one contents function. QtGui only: the window
// and the tool share it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "actions/commands.h"
#include "display/bitmap.h"
#include "image/file_kind.h"
#include "image/game_image.h"

namespace fuzelon {

// What an export writes from.
struct ExportSource {
  const GameImage& game;
  int screen = 1;                  // the screen chosen, for a screen's export
  const Bitmap32* view = nullptr;  // the main view as the window shows it
};

struct FileRow {
  CommandId command;  // the command that asks for the file
  const char* title;  // the dialog's title; a screen's export adds its number
  FileKind folder;    // whose folder the dialog starts in, and remembers
  // The extensions offered, the first first; a name without one of them
  // gets the chosen filter's. Null: the filter of the kinds below.
  std::array<const char*, 2> extensions;
  std::array<FileKind, 2> kinds;  // for an import of every file of these kinds
  const char* allName;            // their combined entry ("Screens and pictures"), if any
  bool allFiles;                  // an "All files (*)" entry last
  // An export's bytes for a file of that name; empty when they cannot be
  // made. Null for an import, and for an export the window makes itself.
  std::vector<uint8_t> (*contents)(const ExportSource& from, const std::string& path);
  // fuzelon-tool's command, its operands and help; null for none.
  const char* tool = nullptr;
  const char* operands = nullptr;
  const char* help = nullptr;
  bool screen = false;  // the command takes a screen number N
  // An import: the file read, then the one action; a refusal changes nothing.
  CommandAction import = nullptr;
};

std::vector<uint8_t> ScreenFileContents(const ExportSource& from, const std::string& path);
std::vector<uint8_t> ViewFileContents(const ExportSource& from, const std::string& path);
std::vector<uint8_t> LevelsFileContents(const ExportSource& from, const std::string& path);
std::vector<uint8_t> FontExportContents(const ExportSource& from, const std::string& path);
std::vector<uint8_t> GraphicsExportContents(const ExportSource& from, const std::string& path);
ActionResult ImportLevelsFile(Session& s, const CommandInput& in);
ActionResult ImportFontFile(Session& s, const CommandInput& in);
ActionResult ImportGraphicsFile(Session& s, const CommandInput& in);

inline constexpr FileKind NoKind = FileKind::Other;
inline constexpr FileRow FileRows[] = {
    {CommandId::LoadSnapshot, "Load Fuzelon Snapshot", FileKind::Snapshot, {}, {FileKind::Snapshot, NoKind},
     "Snapshots", false, nullptr},
    {CommandId::ExportView, "Export View", FileKind::Screen, {".png"}, {}, nullptr, false, ViewFileContents},
    {CommandId::ImportScreen, "Load a new Speccy screen", FileKind::Screen, {}, {FileKind::Screen, FileKind::Picture},
     "Screens and pictures", true, nullptr},
    {CommandId::ExportScreen, "Export Screen", FileKind::Screen, {".scr", ".png"}, {}, nullptr, false,
     ScreenFileContents, "export-screen", "SNAPSHOT N OUT [--force]",
     "Decodes background N (1..5) with its side panel and writes it as a\n"
     "6,912-byte Spectrum screen (OUT ending in .scr) or a 256 x 192 picture\n"
     "(OUT ending in .png).\n"
     "  --force  replace OUT if it exists\n",
     true},
    {CommandId::ImportPicture, "Import Picture", FileKind::Picture, {}, {FileKind::Picture, NoKind}, "Pictures", true,
     nullptr},
    {CommandId::ExportMod, "Export Mod", FileKind::Mod, {".fzmod"}, {}, nullptr, true, nullptr},
    {CommandId::ApplyMod, "Apply Mod", FileKind::Mod, {}, {FileKind::Mod, NoKind}, "", true, nullptr},
    {CommandId::ExportPokeFile, "Export POKE File", FileKind::Poke, {".pok"}, {}, nullptr, true, nullptr},
    {CommandId::ExportLevels, "Export Levels", FileKind::Levels, {".json"}, {}, nullptr, true, LevelsFileContents},
    {CommandId::ImportLevels, "Import Levels", FileKind::Levels, {}, {FileKind::Levels, NoKind}, "", true, nullptr,
     nullptr, nullptr, nullptr, false, ImportLevelsFile},
    {CommandId::ExportFont, "Export Font", FileKind::Font, {".ch8", ".png"}, {}, nullptr, false, FontExportContents,
     "export-font", "SNAPSHOT OUT.ch8|OUT.png [--force]",
     "Writes the game's font: as a .ch8 (OUT ending in .ch8), the 768 bytes at\n"
     "0x8FFA, 96 characters of 8 bytes for codes 32..127, top line first, bit 7\n"
     "left; or as a 128 x 48 PNG sheet of 16 x 6 characters, ink black on white.\n"
     "  --force  replace OUT if it exists\n"},
    {CommandId::ImportFont, "Import Font", FileKind::Font, {".ch8", ".png"}, {}, nullptr, true, nullptr, nullptr,
     nullptr, nullptr, false, ImportFontFile},
    {CommandId::ExportGraphics, "Export Graphics", FileKind::Font, {".png"}, {}, nullptr, false,
     GraphicsExportContents, "export-graphics", "SNAPSHOT OUT.png [--force]",
     "Writes the five side-panel graphics and the 16 platform tiles as one\n"
     "176 x 40 PNG sheet, ink black on white (their colours are not in it):\n"
     "graphics 1 and 2 (48 x 8) at the top left, 3, 4 and 5 (48 x 32) below\n"
     "them, the tiles in a 4 x 4 grid of 8 x 6 at x 144.\n"
     "  --force  replace OUT if it exists\n"},
    {CommandId::ImportGraphics, "Import Graphics", FileKind::Font, {".png"}, {}, nullptr, true, nullptr, nullptr,
     nullptr, nullptr, false, ImportGraphicsFile},
};

// The row of a command's file, or null.
const FileRow* FileRowOf(CommandId id);
// The dialog's filter entries, in order, joined with ";;" by the caller.
std::vector<std::string> FilterEntries(const FileRow& row);
// The name to write for `chosen` with the filter entry `filter` chosen:
// kept when it ends in one of the row's extensions, else given the
// filter's (the first's for "All files").
std::string NameWithExtension(const FileRow& row, const std::string& chosen, const std::string& filter);

}  // namespace fuzelon
