// SPDX-License-Identifier: GPL-3.0-or-later
// The levels as JSON (what `fuzelon-tool levels --json` prints), read with
// Qt's JSON classes at the file's edge into the model's LevelsEdit; the
// model checks and writes it (mods/levels_edit.h). QtCore only: the window
// and the tool share it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "image/outcome.h"
#include "mods/levels_edit.h"

namespace fuzelon {

inline constexpr size_t MaxLevelsFileSize = size_t{4} << 20;

// "" when read, else why not ("pattern 3, bomb 5: column is not a whole number").
std::string ReadLevelsJson(std::span<const uint8_t> bytes, LevelsEdit& edit);
// The file read and parsed: LevelsUnreadable or LevelsRefused, else Done.
Report ReadLevelsFile(const std::string& path, LevelsEdit& edit);

}  // namespace fuzelon
