// SPDX-License-Identifier: GPL-3.0-or-later
// The actions that change the game by whole bytes from outside: a mod
// applied or taken back, levels imported from text. Each is one step, and
// the result equals a load of the patched bytes.
#pragma once

#include <string>

#include "actions/actions.h"
#include "mods/levels_edit.h"
#include "mods/mod_file.h"
#include "mods/mod_parts.h"
#include "mods/pattern_clip.h"

namespace fuzelon {

// Makes `patched` the game being edited as a load makes a snapshot (edit
// tables, store and offsets from it), keeping the restore point.
void TakePatchedBytes(GameImage& game, const Snapshot& patched);

namespace actions {

// The document's game against the snapshot it was loaded from; `outside`
// counts the differing bytes no region holds.
Mod DocumentMod(const Session& s, int* outside = nullptr);

// One step, "Apply Mod TITLE" (reverse: "Reverse Mod TITLE"; `name` stands
// in for a missing title). Refused unchanged when a byte is not what the
// mod expects (ModMismatch), when all already are what it writes
// (ModAlreadyApplied, or ModNotApplied taken back), when it has none
// (ModEmpty) or would end a platform list early (ModBreaksLevels).
ActionResult ApplyMod(Session& s, const Mod& mod, const std::string& name, bool reverse = false);
// The same from a .fzmod file, refused unchanged when it does not read.
ActionResult ApplyModFile(Session& s, const std::string& path, bool reverse = false);
// Only the mod's `parts` (the others it changes are left), one step "Apply
// Mod TITLE (part)" when they are not all it changes; refused unchanged
// unless each part's own check holds.
ActionResult ApplyModParts(Session& s, const Mod& mod, const std::string& name, PartSet parts, bool reverse = false);

// File > Changes...: how the game differs from the snapshot it was loaded
// from, by part.
std::vector<PartWords> DocumentChanges(const Session& s);
// One step, "Revert Screens": the part's regions as the document was loaded.
ActionResult RevertPart(Session& s, ModPart part);

// One step, "Import Levels"; a refusal (LevelsRefused, naming the pattern and
// item; `name` names the file) changes nothing.
ActionResult ImportLevels(Session& s, const LevelsEdit& edit, const std::string& name);

// Edit > Paste Pattern: the ticked parts (PatternPart) of `clip` into the
// pattern shown, as one step "Paste Pattern 9 into 4", which says what did
// not fit (": 4 of 8 platforms"); the note adds the lists another pattern
// shares. A clip that breaks a rule is refused (PasteRefused) unchanged.
ActionResult PastePattern(Session& s, const PatternEdit& clip, unsigned parts);
// Why a clip cannot be pasted at all (a pattern the game does not have),
// or "": the window asks before showing the parts to paste.
std::string PasteRefusal(const PatternEdit& clip);
// Edit > Swap Patterns...: the ticked parts of the pattern shown and `other`
// exchanged, as one step.
ActionResult SwapPatterns(Session& s, int other, unsigned parts);

}  // namespace actions
}  // namespace fuzelon
