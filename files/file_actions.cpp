// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_actions.h"

#include "formats/snapshot_formats.h"

namespace fuzelon::actions {

ActionResult Load(Session& s, const std::string& path) {
  ActionResult refused;
  refused.report = OpenAnySnapshotFile(s.Doc.Game, path);
  if (!refused.report.Ok()) return refused;
  LetGoGestures(s);
  s.Doc.Reset(path);
  s.Doc.SetOnDisk(StampOf(path));
  ActionResult result = ShowNewDocument(s);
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
