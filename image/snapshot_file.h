// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and saving snapshot files: the one path the window, fuzelon-tool
// and the fuzzers take, each outcome with its message (image/outcome.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "image/game_image.h"
#include "image/outcome.h"

namespace fuzelon {

// The checks of a load (exact size, then identity) on bytes already read;
// only when they pass do the bytes become the game being edited (the
// defaults stay). `file` names them in the report.
Report OpenSnapshotBytes(GameImage& game, std::span<const uint8_t> bytes, const std::string& file);

// The snapshot files a save can write. The game itself is always the
// 49,179-byte .sna image; the other formats are converted at the file's edge.
enum class SnapshotFormat { Sna, Z80, Szx };
const char* FormatExtension(SnapshotFormat format);  // ".sna", ".z80", ".szx"
// The format a name asks for by its last extension (any case); `otherwise`
// when that is none of the three.
SnapshotFormat FormatOfName(const std::string& path, SnapshotFormat otherwise = SnapshotFormat::Sna);

// The name a save writes for the name chosen, kept as typed: one that ends
// in .sna, .z80 or .szx (any case) is used as it is and that picks the
// format; any other gets the extension of `filterFormat` (the file dialog's
// filter) appended: "v1.2" saves v1.2.sna, never v1.sna. UnusableSaveName
// when the file-name part is nothing but the extension.
Report ChooseSaveName(const std::string& chosen, SnapshotFormat filterFormat, std::string& name);
inline Report ChooseSaveName(const std::string& chosen, std::string& name) {
  return ChooseSaveName(chosen, SnapshotFormat::Sna, name);
}
// Writes a prepared image (PrepareSave) to `path`. An existing file is
// replaced only once the new one is complete; the caller asks first.
Report WriteSnapshotFile(const Snapshot& image, const std::string& path);

}  // namespace fuzelon
