// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_actions.h"

#include "formats/snapshot_formats.h"
#include "level/enemy_kinds.h"
#include "level/spawn_editor.h"

namespace fuzelon::actions {

ActionResult Load(Session& s, const std::string& path) {
  ActionResult refused;
  refused.report = OpenAnySnapshotFile(s.Doc.Game, path);
  if (!refused.report.Ok()) return refused;
  // A drag does not go on into another document.
  ReleaseMainView(s.Level);
  PixelEditorMouseUp(s.Graphics);
  s.Doc.Reset(path);
  s.Doc.SetOnDisk(StampOf(path));
  ResetGraphicsSelection(s.Graphics, s.Doc.Game.WorkImage);
  RebuildTextMenus(s.Doc.Game.WorkImage, s.Captions);
  s.Screen = 1;
  ActionResult result = ShowAll(s);
  result.spawnCaption = fuzelon::SpawnDisplayOff(s.Level);
  ShowEnemyKinds(s.Level, s.Pattern);
  result.report = refused.report;
  return result;
}

ActionResult Save(Session& s, const std::string& path) {
  // The restore point moves only with a written file: a failed save must
  // keep the way back to what was loaded.
  const Snapshot& bytes = s.Doc.SaveBytes();
  ActionResult result;
  result.report = WriteAnySnapshotFile(bytes, path);
  if (result.report.Ok()) {
    s.Doc.SetOnDisk(StampOf(path));
    s.Doc.Saved(bytes, path);
  }
  return result;
}

}  // namespace fuzelon::actions
