// SPDX-License-Identifier: GPL-3.0-or-later
// Importing a Spectrum screen file (.scr) into one of the five backgrounds:
// the one path the window, fuzelon-tool and the fuzzers take.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "display/background_store.h"
#include "image/game_image.h"
#include "image/outcome.h"

namespace fuzelon {

// Reads the file's first 6,912 bytes and imports them as below; the rest
// of a longer file is ignored.
Report ImportScreenFile(GameImage& game, int screen, const std::string& path, const MayTakeRoom& mayTakeRoom = nullptr);
// A file shorter than a screen leaves the rest of the picture blank, never
// an earlier import. Columns 0..25 are encoded and fitted into the store;
// nothing changes unless the report is Done.
// A block that fits only by blanking other screens asks `mayTakeRoom` first;
// without a yes it is refused with ScreenTakesRoom, whose reason names them.
Report ImportScreenBytes(GameImage& game, int screen, std::span<const uint8_t> file, const std::string& name,
                         const MayTakeRoom& mayTakeRoom = nullptr);

}  // namespace fuzelon
