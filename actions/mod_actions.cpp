#include "actions/mod_actions.h"

#include <memory>

#include "gfx/graphics_editor.h"
#include "level/enemy_kinds.h"
#include "level/spawn_editor.h"
#include "level/level_editor.h"
#include "text/game_text.h"

namespace fuzelon {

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
  result.spawnCaption = fuzelon::SpawnDisplayOff(s.Level);
  s.Doc.Change(label, {0, s.Pattern, 0}, [&] { TakePatchedBytes(s.Doc.Game, patched); });
  RebuildTextMenus(s.Doc.Game.WorkImage, s.Captions);
  ShowEnemyKinds(s.Level, s.Pattern);
  return result;
}

}  // namespace

Mod DocumentMod(const Session& s, int* outside) { return MakeMod(s.Doc.Origin(), s.Doc.SaveBytes(), outside); }

ActionResult ApplyMod(Session& s, const Mod& mod, const std::string& name, bool reverse) {
  ActionResult refused;
  refused.report.file = name;
  if (s.Doc.StepOpen()) {
    refused.report.outcome = Outcome::Cancelled;
    return refused;
  }
  const auto patched = std::make_unique<Snapshot>(s.Doc.SaveBytes());
  const ModCheck check = CheckMod(mod, *patched, reverse);
  if (check.fit == ModCheck::Fit::AlreadyApplied) {
    refused.report.outcome = Outcome::ModAlreadyApplied;
    return refused;
  }
  if (check.fit == ModCheck::Fit::Mismatch) {
    refused.report.outcome = Outcome::ModMismatch;
    refused.report.reason = check.Message();
    return refused;
  }
  PatchMod(mod, *patched, reverse);
  const std::string title = mod.title.empty() ? name : mod.title;
  ActionResult result = TakeAsStep(s, (reverse ? "Reverse Mod " : "Apply Mod ") + title, *patched);
  result.report.file = name;
  return result;
}

ActionResult ApplyModFile(Session& s, const std::string& path, bool reverse) {
  Mod mod;
  ActionResult refused;
  refused.report = ReadModFile(path, mod);
  if (!refused.report.Ok()) return refused;
  // The step is labelled with the file's name, not its folders.
  const size_t slash = path.find_last_of("/\\");
  return ApplyMod(s, mod, slash == std::string::npos ? path : path.substr(slash + 1), reverse);
}

ActionResult ImportLevels(Session& s, const LevelsEdit& edit, const std::string& name) {
  ActionResult refused;
  refused.report.file = name;
  if (s.Doc.StepOpen()) {
    refused.report.outcome = Outcome::Cancelled;
    return refused;
  }
  const auto patched = std::make_unique<Snapshot>(s.Doc.SaveBytes());
  if (std::string bad = WriteLevels(edit, *patched); !bad.empty()) {
    refused.report.outcome = Outcome::LevelsRefused;
    refused.report.reason = bad;
    return refused;
  }
  ActionResult result = TakeAsStep(s, "Import Levels", *patched);
  result.report.file = name;
  return result;
}

}  // namespace actions
}  // namespace fuzelon
