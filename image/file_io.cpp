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
  if (std::fseek(file, 0, SEEK_END) != 0) {
    result.error = SystemReason();
    return result;
  }
  long size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    result.error = SystemReason();
    return result;
  }
  size_t wanted = whole ? static_cast<size_t>(size) : std::min(static_cast<size_t>(size), maxBytes);
  result.bytes.resize(wanted);
  size_t got = wanted ? std::fread(result.bytes.data(), 1, wanted, file) : 0;
  if (std::ferror(file)) {
    result.error = SystemReason();
    result.bytes.clear();
    return result;
  }
  // A file that shrank since its size was taken must not become a partial image.
  if (got != wanted || (whole && std::fgetc(file) != EOF)) {
    result.error = "The file changed while it was being read.";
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

std::string WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes) {
  fs::path target(path);
  std::error_code ec;
  if (fs::is_directory(target, ec)) return std::strerror(EISDIR);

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
