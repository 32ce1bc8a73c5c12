// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/snapshot_file.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "image/file_io.h"
#include "image/file_kind.h"

namespace fuzelon {

// Loads bytes already read into the game being edited, settles the name and format of a save, and
// writes an image to disk, answering with a Report that names the file. CheckSnapshot comes first,
// so a refused file leaves the game untouched.
Report OpenSnapshotBytes(GameImage& game, std::span<const uint8_t> bytes, const std::string& file) {
  switch (CheckSnapshot(bytes)) {
    case LoadError::InvalidSize: return {Outcome::InvalidSize, file, {}};
    case LoadError::NotTheGame: return {Outcome::NotTheGame, file, {}};
    case LoadError::None: break;
  }
  // 48 KB: off the stack, which a window's handler shares with the toolkit.
  auto loaded = std::make_unique<Snapshot>();
  // Fits the fixed-size array only because CheckSnapshot has already refused every other length.
  std::copy(bytes.begin(), bytes.end(), loaded->begin());
  AcceptSnapshot(game, *loaded);
  return {Outcome::Done, file, {}};
}

const char* FormatExtension(SnapshotFormat format) {
  for (const FileType& t : FileTypes)
    if (t.kind == FileKind::Snapshot && t.format == format) return t.extension;
  return ".sna";
}

SnapshotFormat FormatOfName(const std::string& path, SnapshotFormat otherwise) {
  const FileType* type = TypeOfName(path);
  return type && type->kind == FileKind::Snapshot ? type->format : otherwise;
}

Report ChooseSaveName(const std::string& chosen, SnapshotFormat filterFormat, std::string& name) {
  const FileType* typed = TypeOfName(chosen);
  // A name of a known type that is not a snapshot gets the extension too. The name is set before
  // the check below, so a refusal can quote it.
  name = typed && typed->kind == FileKind::Snapshot ? chosen : chosen + FormatExtension(filterFormat);
  if (IsUnusableSaveName(name)) return {Outcome::UnusableSaveName, name, {}};
  return {Outcome::Done, name, {}};
}

Report WriteSnapshotFile(const Snapshot& image, const std::string& path) {
  // An empty string means success; anything else becomes the report's reason.
  const std::string error = WriteFileSafely(path, image);
  if (!error.empty()) return {Outcome::SnapshotUnwritable, path, error};
  return {Outcome::Done, path, {}};
}

}  // namespace fuzelon
