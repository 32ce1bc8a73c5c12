// SPDX-License-Identifier: GPL-3.0-or-later
#include "actions/recovery_actions.h"

#include "level/enemy_kinds.h"
#include "level/spawn_editor.h"

namespace fuzelon::actions {

ActionResult Recover(Session& s, const RecoveryCopy& copy) {
  ActionResult refused;
  for (const Snapshot* image : {&copy.origin, &copy.saved, &copy.current})
    if (CheckSnapshot(*image) != LoadError::None) {
      refused.report = {Outcome::NotTheGame, copy.file, {}};
      return refused;
    }
  // A drag does not go on into another document.
  ReleaseMainView(s.Level);
  PixelEditorMouseUp(s.Graphics);
  AcceptSnapshot(s.Doc.Game, copy.current);
  s.Doc.Recovered(copy.file, copy.origin, copy.saved, copy.onDisk);
  ResetGraphicsSelection(s.Graphics, s.Doc.Game.WorkImage);
  RebuildTextMenus(s.Doc.Game.WorkImage, s.Captions);
  s.Screen = 1;
  ActionResult result = ShowAll(s);
  result.spawnCaption = fuzelon::SpawnDisplayOff(s.Level);
  ShowEnemyKinds(s.Level, s.Pattern);
  return result;
}

}  // namespace fuzelon::actions
