// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/file_io.h"

#include <algorithm>
#include <atomic>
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

// A name's bytes as the temporary names hash them.
std::string PathBytes(const fs::path& name) {
  const auto text = name.u8string();
  return std::string(text.begin(), text.end());
}

constexpr std::string_view TemporaryStart = ".fuzelon-";
constexpr std::string_view TemporaryEnd = ".tmp";

uint32_t NameHash(std::string_view name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return hash;
}

std::string Hex8(uint32_t value) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = digits[value & 15];
  return text;
}

// The process id in a temporary name of `leaf`'s, or 0 when it is none.
long TemporaryPid(std::string_view name, std::string_view leaf) {
  const std::string start = std::string(TemporaryStart) + Hex8(NameHash(leaf)) + "-";
  if (!name.starts_with(start) || !name.ends_with(TemporaryEnd)) return 0;
  name.remove_prefix(start.size());
  name.remove_suffix(TemporaryEnd.size());
  long pid = 0;
  size_t i = 0;
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && pid < 100'000'000; ++i) pid = pid * 10 + (name[i] - '0');
  if (i == 0 || i >= name.size() || name[i] != '-') return 0;
  for (++i; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return 0;
  return pid;
}

}  // namespace

namespace {

uint64_t BytesHash(const std::vector<uint8_t>& bytes) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

// Size and time without reading.
FileStamp Stat(const std::string& path) {
  FileStamp stamp;
  const std::optional<fs::path> native = file_system::NativePath(path);
  std::error_code ec;
  if (!native || !fs::is_regular_file(*native, ec)) return stamp;
  stamp.size = fs::file_size(*native, ec);
  if (ec) return {};
  const std::optional<int64_t> time = file_system::WriteTime(*native);
  if (!time) return {};
  stamp.time = *time;
  stamp.exists = true;
  return stamp;
}

}  // namespace

FileStamp StampOf(const std::string& path) {
  FileStamp stamp = Stat(path);
  if (!stamp.exists) return stamp;
  const ReadResult read = ReadWholeFile(path);
  if (!read.ok) return {};
  stamp.size = read.bytes.size();
  stamp.hash = BytesHash(read.bytes);
  return stamp;
}

bool ChangedSince(const std::string& path, const FileStamp& stamp) {
  if (!stamp.exists) return false;
  const FileStamp now = Stat(path);
  if (!now.exists) return false;
  if (now.size == stamp.size && now.time == stamp.time) return false;
  const FileStamp read = StampOf(path);
  return read.exists && (read.size != stamp.size || read.hash != stamp.hash);
}

bool LeftByEndedProcess(const std::string& path, long pid) {
  const std::optional<fs::path> native = file_system::NativePath(path);
  std::error_code ec;
  if (!native) return false;
  const fs::file_time_type made = fs::last_write_time(*native, ec);
  return !ec && file_system::MadeByEndedProcess(pid, made);
}

long ThisProcessId() { return file_system::ProcessId(); }

std::string TemporaryName(const std::string& leaf, long pid, unsigned serial) {
  return std::string(TemporaryStart) + Hex8(NameHash(leaf)) + "-" + std::to_string(pid) + "-" + std::to_string(serial) +
         std::string(TemporaryEnd);
}

int SweepTemporaries(const fs::path& folder, const std::string& leaf) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const long pid = TemporaryPid(PathBytes(it->path().filename()), leaf);
    if (!pid || !it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    const fs::file_time_type made = it->last_write_time(ec);
    if (ec || !file_system::MadeByEndedProcess(pid, made)) continue;
    if (fs::remove(it->path(), ec)) ++removed;
  }
  return removed;
}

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

  // Created exclusively, so a leftover of a crashed save is never reused;
  // leftovers of saves that died are swept first.
  const std::string leaf = PathBytes(target.filename());
  SweepTemporaries(folder, leaf);
  fs::path temp;
  std::FILE* file = nullptr;
  static std::atomic<unsigned> made{0};
  for (int attempt = 0; attempt < 1000 && !file; ++attempt) {
    temp = folder / file_system::NativePath(TemporaryName(leaf, file_system::ProcessId(), made++)).value_or("x");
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
