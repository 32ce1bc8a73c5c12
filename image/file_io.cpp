#include "image/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fuzelon {
namespace fs = std::filesystem;

namespace {

size_t DefaultWriteChunk(const void* data, size_t size, std::FILE* file) { return std::fwrite(data, 1, size, file); }
WriteChunkFunction writeChunk = DefaultWriteChunk;
SizeTakenFunction sizeTaken = nullptr;

std::string SystemReason() { return std::strerror(errno); }

struct FileCloser {
  std::FILE* file;
  ~FileCloser() {
    if (file) std::fclose(file);
  }
};

ReadResult Read(const std::string& path, size_t maxBytes, bool whole) {
  ReadResult result;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    result.error = SystemReason();
    return result;
  }
  FileCloser closer{file};
  // Unbuffered: a buffer filled while the size is taken would hand back
  // bytes the file no longer holds.
  std::setvbuf(file, nullptr, _IONBF, 0);
  if (std::fseek(file, 0, SEEK_END) != 0) {
    result.error = SystemReason();
    return result;
  }
  long size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    result.error = SystemReason();
    return result;
  }
  if (sizeTaken) sizeTaken(path);
  const size_t wanted = whole ? static_cast<size_t>(size) : std::min(static_cast<size_t>(size), maxBytes);
  // Meant to reach the end: then no byte may follow, or the file grew.
  const bool toTheEnd = wanted == static_cast<size_t>(size);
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

}  // namespace

ReadResult ReadWholeFile(const std::string& path) { return Read(path, 0, true); }
ReadResult ReadFilePrefix(const std::string& path, size_t maxBytes) { return Read(path, maxBytes, false); }

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::path(path), ec);
}

void SetWriteChunkFunction(WriteChunkFunction function) { writeChunk = function ? function : DefaultWriteChunk; }
void SetSizeTakenFunction(SizeTakenFunction function) { sizeTaken = function; }

namespace {

bool HasNoWriteBit(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return false;
  constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & anyWrite) == fs::perms::none;
}

}  // namespace

std::string WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes) {
  fs::path target(path);
  std::error_code ec;
  if (fs::is_directory(target, ec)) return std::strerror(EISDIR);
  // The permission bits decide, also for a user they do not bind: the new
  // file would replace the target by rename, which its own bits never stop.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (HasNoWriteBit(folder)) return ReadOnlyFolderReason;
  if (HasNoWriteBit(target)) return ReadOnlyFileReason;

  // "x" opens exclusively, so a leftover of a crashed save is never reused.
  fs::path temp;
  std::FILE* file = nullptr;
  for (int attempt = 0; attempt < 100 && !file; ++attempt) {
    temp = target;
    temp += ".saving" + std::to_string(attempt);
    file = std::fopen(temp.string().c_str(), "wbx");
    if (!file && errno != EEXIST) return SystemReason();
  }
  if (!file) return SystemReason();

  errno = 0;
  bool ok = writeChunk(bytes.data(), bytes.size(), file) == bytes.size();
  std::string reason = ok ? "" : (errno ? SystemReason() : "The file could not be written completely.");
  if (std::fflush(file) != 0 && ok) {
    ok = false;
    reason = SystemReason();
  }
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    reason = SystemReason();
  }
  if (ok) {
    fs::rename(temp, target, ec);
    if (ec) {
      ok = false;
      reason = ec.message();
    }
  }
  if (!ok) fs::remove(temp, ec);
  return reason;
}

}  // namespace fuzelon
