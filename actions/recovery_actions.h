// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing back the work of an editor that died, from its recovery copy.
#pragma once

#include "actions/actions.h"
#include "document/recovery.h"

namespace fuzelon::actions {

// A recovery copy as the new document, modified against what its file held
// and with mods made against the snapshot it came from; refused unchanged
// (NotTheGame) when it holds no snapshot of the game.
ActionResult Recover(Session& s, const RecoveryCopy& copy);

}  // namespace fuzelon::actions
