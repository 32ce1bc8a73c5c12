// SPDX-License-Identifier: GPL-3.0-or-later
// What a redraw builds and throws away. The view owns one beside its
// display bitmap; it is no part of the document, so undo and redo never
// see it and nothing has to be rebuilt after them.
#pragma once

#include "image/snapshot.h"

namespace fuzelon {

struct ScreenScratch {
  // The screen the main view shows: the current background decoded, with
  // the pattern's platforms drawn into its bitmap. An overlay-only redraw
  // renders it as it is.
  ScreenMemory Screen{};
  // Where every decode unpacks, never cleared between decodes: where a
  // stream ends early the previous decode's bytes stay.
  ScreenMemory DecodeBuffer{};
};

}  // namespace fuzelon
