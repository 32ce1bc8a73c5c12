// SPDX-License-Identifier: GPL-3.0-or-later
// What Run in Emulator hands the emulator: the game exactly as a save would
// write it. On the built-in game the snapshot resumes in the built-in
// viewer program, which is then told to start on the screen and pattern the
// main view shows.
#pragma once

#include <string>

#include "actions/session.h"

namespace fuzelon {

struct RunSnapshot {
  Snapshot bytes{};
  bool viewer = false;  // the built-in viewer starts on `screen` and `pattern`
  int screen = 1;
  int pattern = 1;
};

// The built-in game: no file, and the header and every byte of the viewer's
// room as the built-in snapshot holds them.
bool RunsBuiltInViewer(const Session& s);

// The save's bytes; on the built-in game two variables of the viewer set to
// the session's screen and pattern. Nothing else differs from a save, and
// a user's snapshot gets nothing of the built-in's.
RunSnapshot PrepareRun(const Session& s);

// The status text once the emulator is started.
std::string RunNote(const RunSnapshot& run);

}  // namespace fuzelon
