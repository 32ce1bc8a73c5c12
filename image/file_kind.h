// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of file the editor meets, told by its name: one table that the
// file dialogs' filters, dropped files, the command line and fuzelon-tool
// all read. What a file holds is checked by its reader, whatever its name.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "image/snapshot_file.h"

namespace fuzelon {

enum class FileKind { Snapshot, Screen, Picture, Tape, Mod, Poke, Levels, Font, Other };

struct FileType {
  const char* extension;  // lower case, with its dot
  FileKind kind;
  const char* filterName;  // the file dialogs' name for files of this type
  SnapshotFormat format;   // for a snapshot
};

inline constexpr FileType FileTypes[] = {
    {".sna", FileKind::Snapshot, "Spectrum Snapshots", SnapshotFormat::Sna},
    {".z80", FileKind::Snapshot, "Z80 Snapshots", SnapshotFormat::Z80},
    {".szx", FileKind::Snapshot, "SZX Snapshots", SnapshotFormat::Szx},
    {".scr", FileKind::Screen, "Files of type .scr", SnapshotFormat::Sna},
    {".png", FileKind::Picture, "PNG pictures", SnapshotFormat::Sna},
    {".jpg", FileKind::Picture, "JPEG pictures", SnapshotFormat::Sna},
    {".jpeg", FileKind::Picture, "JPEG pictures", SnapshotFormat::Sna},
    {".gif", FileKind::Picture, "GIF pictures", SnapshotFormat::Sna},
    {".bmp", FileKind::Picture, "BMP pictures", SnapshotFormat::Sna},
    {".tap", FileKind::Tape, "Tape files", SnapshotFormat::Sna},
    {".tzx", FileKind::Tape, "Tape files", SnapshotFormat::Sna},
    {".fzmod", FileKind::Mod, "Mods", SnapshotFormat::Sna},
    {".pok", FileKind::Poke, "POKE files", SnapshotFormat::Sna},
    {".json", FileKind::Levels, "Levels as JSON", SnapshotFormat::Sna},
    {".ch8", FileKind::Font, "Spectrum fonts", SnapshotFormat::Sna},
};

// The last extension of the file-name part, lower case with its dot; "" for none.
std::string ExtensionOf(const std::string& path);
// The row of a name's extension, if the table has one.
const FileType* TypeOfName(const std::string& path);
FileKind KindOfName(const std::string& path);

// A file dialog's filter of the given types: first every file of them under
// `allName` (when there is more than one type), then one entry per type name
// in the table's order, then "All files (*)" when asked for. Entries are
// separated by ";;": "Snapshots (*.sna *.z80 *.szx);;Spectrum Snapshots (*.sna);;..."
std::string DialogFilter(std::initializer_list<FileKind> kinds, const char* allName, bool allFiles = false);
// The filter entry of one type name alone: "PNG pictures (*.png)".
std::string FilterEntry(const char* filterName);

}  // namespace fuzelon
