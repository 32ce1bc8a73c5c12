// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving a session's game, in every snapshot format the editor
// reads and writes. Apart from the other actions because the formats come
// from libspectrum, which the Qt-free model build for Windows lacks.
#pragma once

#include <string>

#include "actions/actions.h"

namespace fuzelon::actions {

// A snapshot file as the new document; a refusal (in the report) changes nothing.
ActionResult Load(Session& s, const std::string& path);
// What a save writes now, to `path` in the format its extension names; the
// restore point and the saved state move only once the file is written.
ActionResult Save(Session& s, const std::string& path);

}  // namespace fuzelon::actions
