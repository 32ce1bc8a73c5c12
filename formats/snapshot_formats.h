// SPDX-License-Identifier: GPL-3.0-or-later
// Snapshot files of every format the editor reads and writes. The game is
// always the 49,179-byte .sna image the rest of the program knows; .z80 and
// .szx files are converted to and from it here, by libspectrum, and nowhere
// else, so every rule and check of a load applies to them unchanged.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/game_image.h"
#include "image/outcome.h"
#include "image/snapshot_file.h"

namespace fuzelon {

// The 48K image in any snapshot file: .sna bytes as they are, .z80 (versions
// 1 to 3) and .szx converted, the program counter pushed below the stack
// pointer as an .sna keeps it. Tape files and 128K snapshots are refused with
// their own outcomes; no file is read past a size no 48K snapshot reaches.
// No check of the game here: fuzelon-tool converts any 48K snapshot.
Report ReadAnySnapshotFile(const std::string& path, std::vector<uint8_t>& image);
Report ReadAnySnapshotBytes(std::span<const uint8_t> bytes, const std::string& file, std::vector<uint8_t>& image);

// A load of any format: the image above, then the .sna checks (size,
// identity) and, only when they pass, the game being edited.
Report OpenAnySnapshotFile(GameImage& game, const std::string& path);
Report OpenAnySnapshotBytes(GameImage& game, std::span<const uint8_t> bytes, const std::string& file);

// The file bytes of a prepared image (PrepareSave) in `format`.
Report EncodeSnapshot(const Snapshot& image, SnapshotFormat format, std::vector<uint8_t>& bytes);
// Writes a prepared image safely in the format its path's extension names
// (FormatOfName: .sna when none).
Report WriteAnySnapshotFile(const Snapshot& image, const std::string& path);

}  // namespace fuzelon
