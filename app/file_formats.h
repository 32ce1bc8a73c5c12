// SPDX-License-Identifier: GPL-3.0-or-later
// Every export and import of a file, one row each: the window's file
// dialogs (their titles, filters, folders and the extension a name gets)
// and fuzelon-tool's export commands both read these rows, and an export's
// bytes come from its row's one contents function. QtGui only: the window
// and the tool share it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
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

// Every row, in the order of the commands' rows.
std::span<const FileRow> FileRows();
// The row of a command's file, or null.
const FileRow* FileRowOf(CommandId id);
// The dialog's filter entries, in order, joined with ";;" by the caller.
std::vector<std::string> FilterEntries(const FileRow& row);
// The name to write for `chosen` with the filter entry `filter` chosen:
// kept when it ends in one of the row's extensions, else given the
// filter's (the first's for "All files").
std::string NameWithExtension(const FileRow& row, const std::string& chosen, const std::string& filter);

}  // namespace fuzelon
