// SPDX-License-Identifier: GPL-3.0-or-later
// The system clipboard as Paste Pattern takes it. It is read only when the
// user pastes: another program that owns the clipboard and does not answer
// would otherwise freeze the window (at start, or whenever the clipboard
// changes) with nothing asked of it.
#pragma once

#include <optional>
#include <string>

#include "mods/levels_edit.h"

struct ClipboardPattern {
  std::optional<fuzelon::PatternEdit> pattern;
  std::string refusal;  // why nothing can be pasted, when there is no pattern
};

// The pattern to paste: `own`, the window's last Copy Pattern, while the
// window still owns the clipboard (nothing to read), else the first pattern
// of the levels text on the clipboard. A clipboard without such a text, a
// text too large or one that breaks a rule gives the reason instead; never
// an older copy.
ClipboardPattern ReadClipboardPattern(const std::optional<fuzelon::PatternEdit>& own);
