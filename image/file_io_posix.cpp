// Every system but Windows: names are bytes, a rename replaces.
#ifndef _WIN32

#include <sys/types.h>

#include "image/file_io_system.h"

namespace fuzelon::file_system {
namespace fs = std::filesystem;

std::optional<fs::path> NativePath(const std::string& utf8) { return fs::path(utf8); }

std::FILE* OpenForReading(const fs::path& path) { return std::fopen(path.c_str(), "rb"); }

std::FILE* CreateNew(const fs::path& path) { return std::fopen(path.c_str(), "wbx"); }

std::optional<uint64_t> SizeAndRewind(std::FILE* file) {
  if (::fseeko(file, 0, SEEK_END) != 0) return std::nullopt;
  const off_t size = ::ftello(file);
  if (size < 0 || ::fseeko(file, 0, SEEK_SET) != 0) return std::nullopt;
  return static_cast<uint64_t>(size);
}

std::string ReplaceWith(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return ec ? ec.message() : "";
}

namespace {

// Root writes anywhere and a rename replaces a file whatever its own bits
// say, so no write bit for anyone is what makes it read-only.
bool HasNoWriteBit(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return false;
  constexpr fs::perms anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & anyWrite) == fs::perms::none;
}

}  // namespace

bool FileIsReadOnly(const fs::path& path) { return HasNoWriteBit(path); }
bool FolderIsReadOnly(const fs::path& path) { return HasNoWriteBit(path); }

}  // namespace fuzelon::file_system

#endif
