#include "image/snapshot_file.h"

#include <algorithm>
#include <cctype>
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

const char* FormatExtension(SnapshotFormat format) {
  switch (format) {
    case SnapshotFormat::Z80: return ".z80";
    case SnapshotFormat::Szx: return ".szx";
    case SnapshotFormat::Sna: break;
  }
  return ".sna";
}

SnapshotFormat FormatOfName(const std::string& path, SnapshotFormat otherwise) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return otherwise;
  std::string extension = path.substr(dot);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (SnapshotFormat format : {SnapshotFormat::Sna, SnapshotFormat::Z80, SnapshotFormat::Szx})
    if (extension == FormatExtension(format)) return format;
  return otherwise;
}

Report ChooseSaveName(const std::string& chosen, SnapshotFormat filterFormat, std::string& name) {
  name = ForceExtension(chosen, FormatExtension(FormatOfName(chosen, filterFormat)));
  if (IsUnusableSaveName(name)) return {Outcome::UnusableSaveName, name, {}};
  return {Outcome::Done, name, {}};
}

Report WriteSnapshotFile(const Snapshot& image, const std::string& path) {
  const std::string error = WriteFileSafely(path, image);
  if (!error.empty()) return {Outcome::SnapshotUnwritable, path, error};
  return {Outcome::Done, path, {}};
}

}  // namespace fuzelon
