#include "image/snapshot_file.h"

#include <algorithm>
#include <memory>

#include "image/file_io.h"

namespace fuzelon {

Report OpenSnapshotFile(GameImage& game, const std::string& path) {
  const ReadResult file = ReadFilePrefix(path, SnapshotSize + 1);
  if (!file.ok) return {Outcome::SnapshotUnreadable, path, file.error};
  return OpenSnapshotBytes(game, file.bytes, path);
}

Report OpenSnapshotBytes(GameImage& game, std::span<const uint8_t> bytes, const std::string& file) {
  switch (CheckSnapshot(bytes)) {
    case LoadError::InvalidSize: return {Outcome::InvalidSize, file, {}};
    case LoadError::NotTheGame: return {Outcome::NotTheGame, file, {}};
    case LoadError::None: break;
  }
  // 48 KB: off the stack, which a window's handler shares with the toolkit.
  auto loaded = std::make_unique<Snapshot>();
  std::copy(bytes.begin(), bytes.end(), loaded->begin());
  AcceptSnapshot(game, *loaded);
  return {Outcome::Done, file, {}};
}

Report ChooseSaveName(const std::string& chosen, std::string& name) {
  name = ForceSnaExtension(chosen);
  if (IsUnusableSaveName(name)) return {Outcome::UnusableSaveName, name, {}};
  return {Outcome::Done, name, {}};
}

Report WriteSnapshotFile(const Snapshot& image, const std::string& path) {
  const std::string error = WriteFileSafely(path, image);
  if (!error.empty()) return {Outcome::SnapshotUnwritable, path, error};
  return {Outcome::Done, path, {}};
}

}  // namespace fuzelon
