// SPDX-License-Identifier: GPL-3.0-or-later
#include "actions/recovery_actions.h"

namespace fuzelon::actions {

// Tests all three snapshots of a recovery copy first, so a refusal leaves the session as it was,
// then lets go of gestures, loads the current bytes and gives the document its origin, saved state
// and file.
ActionResult Recover(Session& s, const RecoveryCopy& copy) {
  ActionResult refused;
  for (const Snapshot* image : {&copy.origin, &copy.saved, &copy.current})
    if (CheckSnapshot(*image) != LoadError::None) {
      refused.report = {Outcome::NotTheGame, copy.file, {}};
      return refused;
    }
  LetGoGestures(s);
  AcceptSnapshot(s.Doc.Game, copy.current);
  s.Doc.Recovered(copy.file, copy.origin, copy.saved, copy.onDisk);
  return ShowNewDocument(s);
}

}  // namespace fuzelon::actions
