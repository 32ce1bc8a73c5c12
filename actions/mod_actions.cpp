// SPDX-License-Identifier: GPL-3.0-or-later
#include "actions/mod_actions.h"

#include <memory>

#include "gfx/graphics_editor.h"
#include "image/short_text.h"
#include "level/level_tables.h"
#include "level/enemy_kinds.h"
#include "level/spawn_editor.h"
#include "level/level_editor.h"
#include "text/game_text.h"

namespace fuzelon {

// Changes the game by whole snapshots: a patch works on a copy of the bytes a save would write,
// and the copy enters the document as one step only when the patch reports success. Mods, reverted
// parts, imported levels, pastes and swaps differ in their patch and label but share PatchAsStep,
// which hands the finished copy to TakeAsStep. This function then takes the copy into the game and
// puts FileImage back as it was, so the restore point survives AcceptSnapshot.
void TakePatchedBytes(GameImage& game, const Snapshot& patched) {
  const auto restorePoint = std::make_unique<Snapshot>(game.FileImage);
  AcceptSnapshot(game, patched);
  game.FileImage = *restorePoint;
}

namespace actions {

namespace {

// The new bytes taken as one step; everything they may touch is shown again.
ActionResult TakeAsStep(Session& s, const std::string& label, const Snapshot& patched) {
  ReleaseMainView(s.Level);
  ActionResult result = ShowAll(s);
  // Set after ShowAll, whose result would overwrite the caption.
  result.spawnCaption = fuzelon::SpawnDisplayOff(s.Level);
  s.Doc.Change(label, {0, s.Pattern, 0}, [&] { TakePatchedBytes(s.Doc.Game, patched); });
  // Has to follow the Change, because the menus are built from the WorkImage it has just patched.
  RebuildTextMenus(s.Doc.Game.WorkImage, s.Captions);
  ShowEnemyKinds(s.Level, s.Pattern);
  return result;
}

// A change to what a save would write, taken as one step labelled `label`.
// `patch` changes the bytes or refuses with its report, and then nothing
// changes; nothing starts while a gesture's step is open.
template <typename Patch>
ActionResult PatchAsStep(Session& s, const std::string& name, const std::string& label, Patch&& patch) {
  ActionResult refused;
  refused.report.file = name;
  if (s.Doc.StepOpen()) {
    refused.report.outcome = Outcome::Cancelled;
    return refused;
  }
  // The patch gets its own copy, so one that fails halfway leaves the document untouched.
  const auto patched = std::make_unique<Snapshot>(s.Doc.SaveBytes());
  refused.report = patch(*patched);
  if (!refused.report.Ok()) return refused;
  ActionResult result = TakeAsStep(s, label, *patched);
  // TakeAsStep returns a new result without the file name, so it is filled in again here.
  result.report.file = name;
  return result;
}

}  // namespace

Mod DocumentMod(const Session& s, int* outside) { return MakeMod(s.Doc.Origin(), s.Doc.SaveBytes(), outside); }

ActionResult ApplyMod(Session& s, const Mod& mod, const std::string& name, bool reverse) {
  return ApplyModParts(s, mod, name, AllParts, reverse);
}

// Narrows the mod to the chosen parts, checks that it fits the current bytes, and patches only
// then. The title falls back on `name` when the mod has none.
ActionResult ApplyModParts(Session& s, const Mod& mod, const std::string& name, PartSet parts, bool reverse) {
  const std::string title = ShortText(mod.title.empty() ? name : mod.title);
  const PartSet touched = PartsOf(mod);
  // True only when the mod touches a part that was not chosen. A mod touching A and B with only A
  // chosen is partial; with A, B and C chosen it is applied whole and the label has no "(part)".
  const bool part = (touched & parts) != touched;
  const Mod chosen = part ? OnlyParts(mod, parts) : mod;
  const std::string label = (reverse ? "Reverse Mod " : "Apply Mod ") + title + (part ? " (part)" : "");
  ActionResult result = PatchAsStep(s, name, label, [&](Snapshot& patched) {
    Report fit = ModApplyReport(chosen, patched, name, reverse);
    // Parts chosen together each pass their own check too.
    if (fit.Ok() && part)
      if (const ModFit byPart = FitByParts(chosen, patched, reverse); !byPart.Whole())
        fit = {Outcome::ModMismatch, name, byPart.Explanation()};
    // The bytes are written only after the checks pass; otherwise the failed report goes back and
    // PatchAsStep drops the copy.
    if (fit.Ok()) PatchMod(chosen, patched, reverse);
    return fit;
  });
  if (result.report.Ok())
    result.note = (reverse ? "Reversed mod " : "Applied mod ") + title +
                  (part ? " (part): " + ModPartNames(PartsOf(chosen)) : std::string());
  return result;
}

std::vector<PartWords> DocumentChanges(const Session& s) {
  const Mod mod = DocumentMod(s);
  return DescribeChanges(mod.bytes, s.Doc.Origin());
}

// Copies the part's memory regions back from Origin and leaves changes in other parts alone. It is
// a new step, not a return to an earlier one. `last` belongs to its region, so 10 to 12 copies
// three bytes.
ActionResult RevertPart(Session& s, ModPart part) {
  const std::string caption = PartRow(part).caption;
  ActionResult result = PatchAsStep(s, {}, "Revert " + caption, [&](Snapshot& patched) {
    for (const MemoryRegion& r : MemoryRegions)
      if (PartOf(r.id) == part)
        for (int a = r.first; a <= r.last; ++a) Poke(patched, a, Peek(s.Doc.Origin(), a));
    return Report{};
  });
  if (result.report.Ok()) result.note = "Reverted " + std::string(PartRow(part).name);
  return result;
}

ActionResult ApplyModFile(Session& s, const std::string& path, bool reverse) {
  Mod mod;
  ActionResult refused;
  refused.report = ReadModFile(path, mod);
  if (!refused.report.Ok()) return refused;
  // The step is labelled with the file's name, not its folders.
  const size_t slash = path.find_last_of("/\\");
  // Either slash ends a folder, so "mods\new/one.mod" becomes "one.mod"; a path without one is
  // used whole.
  return ApplyMod(s, mod, slash == std::string::npos ? path : path.substr(slash + 1), reverse);
}

// WriteLevels answers with the reason it refused, or an empty string on success. A refusal
// discards the copy, so levels already written to it do not reach the game.
ActionResult ImportLevels(Session& s, const LevelsEdit& edit, const std::string& name) {
  return PatchAsStep(s, name, "Import Levels", [&](Snapshot& patched) {
    const std::string bad = WriteLevels(edit, patched);
    return bad.empty() ? Report{Outcome::Done, name, {}} : Report{Outcome::LevelsRefused, name, bad};
  });
}

namespace {

// Gives pastes and swaps the same check as ImportLevels, but refuses with PasteRefused and no file
// name.
Report LevelsWritten(const LevelsEdit& edit, Snapshot& patched) {
  const std::string bad = WriteLevels(edit, patched);
  return bad.empty() ? Report{} : Report{Outcome::PasteRefused, {}, bad};
}

std::string WithFit(std::string label, const std::string& fit) { return fit.empty() ? label : label + ": " + fit; }

}  // namespace

std::string PasteRefusal(const PatternEdit& clip) {
  if (ValidPattern(clip.pattern)) return "";
  return "the text copied is of pattern " + std::to_string(clip.pattern) + "; the game has patterns 1 to " +
         std::to_string(PatternCount);
}

// A clip with a bad pattern number is refused with a report even when no part is chosen; a good
// clip with no known part gives an empty result and no step.
ActionResult PastePattern(Session& s, const PatternEdit& clip, unsigned parts) {
  if (const std::string refusal = PasteRefusal(clip); !refusal.empty()) {
    ActionResult refused;
    refused.report = {Outcome::PasteRefused, {}, refusal};
    return refused;
  }
  if (!(parts & AllPatternParts)) return {};
  // Planned before the step because the label needs plan.fit. The document does not change before
  // PatchAsStep takes its own copy, so the plan still matches the bytes it is written to.
  const PastePlan plan = PlanPaste(clip, s.Pattern, parts, s.Doc.SaveBytes());
  const std::string label =
      WithFit("Paste Pattern " + std::to_string(clip.pattern) + " into " + std::to_string(s.Pattern), plan.fit);
  ActionResult result = PatchAsStep(s, {}, label, [&](Snapshot& patched) {
    return LevelsWritten(LevelsEdit{{plan.edit}}, patched);
  });
  // What the plan says in `shared` goes into the note only, not into the step's label.
  if (result.report.Ok()) result.note = plan.shared.empty() ? label : label + "; " + plan.shared;
  return result;
}

ActionResult SwapPatterns(Session& s, int other, unsigned parts) {
  // Swapping a pattern with itself is turned away here, so it leaves no empty step behind.
  if (!ValidPattern(other) || other == s.Pattern || !(parts & AllPatternParts)) return {};
  std::string fit;
  const LevelsEdit edit = PlanSwap(s.Doc.SaveBytes(), s.Pattern, other, parts, &fit);
  const std::string label =
      WithFit("Swap Patterns " + std::to_string(s.Pattern) + " and " + std::to_string(other), fit);
  ActionResult result = PatchAsStep(s, {}, label, [&](Snapshot& patched) { return LevelsWritten(edit, patched); });
  if (result.report.Ok()) result.note = label;
  return result;
}

}  // namespace actions
}  // namespace fuzelon
