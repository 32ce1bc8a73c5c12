// SPDX-License-Identifier: GPL-3.0-or-later
#include "actions/run_snapshot.h"

#include <algorithm>

#include "resources/builtin_image.h"

namespace fuzelon {

// Builds the bytes an emulator run starts from, and the status text for it. A document with no
// file whose header and viewer range equal the built-in image has its screen and pattern written
// into a copy of the save bytes; any other goes out as the save bytes alone. RunNote reads that
// choice back from the RunSnapshot, so it needs no session.
bool RunsBuiltInViewer(const Session& s) {
  if (!s.Doc.File().empty()) return false;
  const Snapshot& bytes = s.Doc.SaveBytes();
  const Snapshot& builtIn = BuiltInImage();
  const auto room = [](const Snapshot& image) { return At(image, ViewerStart); };
  // ViewerEnd is the last byte of the range, not one past it, hence the + 1.
  const int size = ViewerEnd - ViewerStart + 1;
  return std::equal(bytes.begin(), bytes.begin() + HeaderSize, builtIn.begin()) &&
         std::equal(room(bytes), room(bytes) + size, room(builtIn));
}

RunSnapshot PrepareRun(const Session& s) {
  RunSnapshot run;
  run.bytes = s.Doc.SaveBytes();
  if (!RunsBuiltInViewer(s)) return run;
  run.viewer = true;
  run.screen = s.Screen;
  run.pattern = s.Pattern;
  Poke(run.bytes, ViewerScreenByte, static_cast<uint8_t>(s.Screen));
  Poke(run.bytes, ViewerPatternByte, static_cast<uint8_t>(s.Pattern));
  return run;
}

std::string RunNote(const RunSnapshot& run) {
  if (!run.viewer) return "Started Fuse on the game as a save would write it";
  return "Started Fuse on screen " + std::to_string(run.screen) + ", pattern " + std::to_string(run.pattern) +
         " of the built-in game; keys: 1-5 screen, Q/A pattern, E enemies, T texts";
}

}  // namespace fuzelon
