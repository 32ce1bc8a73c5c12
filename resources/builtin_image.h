// SPDX-License-Identifier: GPL-3.0-or-later
// The snapshot of the game that the editor carries and starts on.
#pragma once

#include "image/snapshot.h"

namespace fuzelon {

const Snapshot& BuiltInImage();

}  // namespace fuzelon
