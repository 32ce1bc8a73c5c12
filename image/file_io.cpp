// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "image/file_io_system.h"

namespace fuzelon {
namespace fs = std::filesystem;

namespace {

size_t DefaultWriteChunk(const void* data, size_t size, std::FILE* file) { return std::fwrite(data, 1, size, file); }
WriteChunkFunction writeChunk = DefaultWriteChunk;
SizeTakenFunction sizeTaken = nullptr;

std::string SystemReason() { return std::strerror(errno); }

constexpr const char* UnusableNameReason = "The file name is not valid UTF-8.";

struct FileCloser {
  std::FILE* file;
  ~FileCloser() {
    if (file) std::fclose(file);
  }
};

ReadResult Read(const std::string& path, size_t maxBytes, bool whole) {
  ReadResult result;
  const std::optional<fs::path> native = file_system::NativePath(path);
  if (!native) {
    result.error = UnusableNameReason;
    return result;
  }
  bool notRegular = false;
  std::FILE* file = file_system::OpenForReading(*native, notRegular);
  if (!file) {
    result.error = notRegular ? NotRegularFileReason : SystemReason();
    return result;
  }
  FileCloser closer{file};
  // Unbuffered: a buffer filled while the size is taken would hand back
  // bytes the file no longer holds.
  std::setvbuf(file, nullptr, _IONBF, 0);
  const std::optional<uint64_t> size = file_system::SizeAndRewind(file);
  if (!size) {
    result.error = SystemReason();
    return result;
  }
  if (whole && *size > result.bytes.max_size()) {
    result.error = std::strerror(EFBIG);
    return result;
  }
  if (sizeTaken) sizeTaken(path);
  const size_t wanted = whole ? static_cast<size_t>(*size) : static_cast<size_t>(std::min<uint64_t>(*size, maxBytes));
  // Meant to reach the end: then no byte may follow, or the file grew.
  const bool toTheEnd = wanted == *size;
  result.bytes.resize(wanted);
  size_t got = wanted ? std::fread(result.bytes.data(), 1, wanted, file) : 0;
  if (std::ferror(file)) {
    result.error = SystemReason();
    result.bytes.clear();
    return result;
  }
  // A file that shrank or grew since its size was taken must not become a
  // partial image, nor pass a size check it no longer meets.
  if (got != wanted || (toTheEnd && std::fgetc(file) != EOF)) {
    result.error = FileChangedReason;
    result.bytes.clear();
    return result;
  }
  result.ok = true;
  return result;
}

// The file a save replaces: a symbolic link, or a chain of them, is
// followed to the name it ends at, so the link stays and its file changes.
std::optional<fs::path> FollowLinks(fs::path path, std::string& reason) {
  // The limit of links most systems follow before they give up.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) {
      reason = ec.message();
      return std::nullopt;
    }
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  reason = std::make_error_code(std::errc::too_many_symbolic_link_levels).message();
  return std::nullopt;
}

}  // namespace

ReadResult ReadWholeFile(const std::string& path) { return Read(path, 0, true); }
ReadResult ReadFilePrefix(const std::string& path, size_t maxBytes) { return Read(path, maxBytes, false); }

bool FileExists(const std::string& path) {
  const std::optional<fs::path> native = file_system::NativePath(path);
  std::error_code ec;
  return native && fs::exists(fs::symlink_status(*native, ec));
}

void SetWriteChunkFunction(WriteChunkFunction function) { writeChunk = function ? function : DefaultWriteChunk; }
void SetSizeTakenFunction(SizeTakenFunction function) { sizeTaken = function; }

std::string WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes) {
  const std::optional<fs::path> native = file_system::NativePath(path);
  if (!native) return UnusableNameReason;
  std::string reason;
  const std::optional<fs::path> named = FollowLinks(*native, reason);
  if (!named) return reason;
  const fs::path& target = *named;
  std::error_code ec;
  const fs::file_status status = fs::status(target, ec);
  if (fs::is_directory(status)) return std::strerror(EISDIR);
  // Renamed over, a device or FIFO would be gone for every other user of it.
  if (file_system::IsSpecialFile(target)) return NotRegularFileReason;
  const bool exists = fs::exists(status);
  // Checked here, not left to the create and the replace: see file_io.h.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (file_system::FolderIsReadOnly(folder)) return ReadOnlyFolderReason;
  if (file_system::FileIsReadOnly(target)) return ReadOnlyFileReason;

  // Created exclusively, so a leftover of a crashed save is never reused.
  fs::path temp;
  std::FILE* file = nullptr;
  for (int attempt = 0; attempt < 100 && !file; ++attempt) {
    temp = target;
    temp += ".saving" + std::to_string(attempt);
    file = file_system::CreateNew(temp);
    if (!file && errno != EEXIST) return SystemReason();
  }
  if (!file) return SystemReason();

  // Before any byte: a private file's new bytes are never open to others.
  reason = exists ? file_system::KeepAccessOf(file, target) : "";
  bool ok = reason.empty();
  errno = 0;
  if (ok && writeChunk(bytes.data(), bytes.size(), file) != bytes.size()) {
    ok = false;
    reason = errno ? SystemReason() : "The file could not be written completely.";
  }
  if (std::fflush(file) != 0 && ok) {
    ok = false;
    reason = SystemReason();
  }
  if (ok) {
    reason = file_system::FlushToDisk(file);
    ok = reason.empty();
  }
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    reason = SystemReason();
  }
  if (ok) {
    reason = file_system::ReplaceWith(temp, target);
    ok = reason.empty();
  }
  if (!ok) fs::remove(temp, ec);
  return reason;
}

}  // namespace fuzelon
