// SPDX-License-Identifier: GPL-3.0-or-later
// Every system but Windows: names are bytes, a rename replaces.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

#include "image/file_io_system.h"

namespace fuzelon::file_system {
namespace fs = std::filesystem;

std::optional<fs::path> NativePath(const std::string& utf8) { return fs::path(utf8); }

std::FILE* OpenForReading(const fs::path& path, bool& notRegular) {
  notRegular = false;
  // Without O_NONBLOCK the open of a FIFO waits for a writer, for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (S_ISDIR(st.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    notRegular = true;
    error = EINVAL;
  } else {
    // A regular file never blocks; reads go on as usual without the flag.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) error = errno;
  }
  std::FILE* file = error ? nullptr : ::fdopen(fd, "rb");
  if (!file) {
    if (!error) error = errno;
    ::close(fd);
    errno = error;
  }
  return file;
}

std::FILE* CreateNew(const fs::path& path) { return std::fopen(path.c_str(), "wbx"); }

bool IsSpecialFile(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

std::string KeepAccessOf(std::FILE* file, const fs::path& old) {
  struct stat st {};
  if (::stat(old.c_str(), &st) != 0) return errno == ENOENT ? "" : std::strerror(errno);
  const int fd = ::fileno(file);
  // Only root gives a file away; a member of the old group may still set it.
  const bool ownerKept = ::fchown(fd, st.st_uid, st.st_gid) == 0;
  if (!ownerKept) (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
  // Set-ID bits only on a file that kept its owner: never ours with them.
  // After the owner, whose change would clear them.
  const mode_t mode = st.st_mode & (ownerKept ? 07777 : 0777);
  return ::fchmod(fd, mode) == 0 ? "" : std::strerror(errno);
}

std::string FlushToDisk(std::FILE* file) { return ::fsync(::fileno(file)) == 0 ? "" : std::strerror(errno); }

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

long ProcessId() { return static_cast<long>(::getpid()); }

std::optional<int64_t> WriteTime(const fs::path& path) {
  std::error_code ec;
  const fs::file_time_type time = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return static_cast<int64_t>(time.time_since_epoch().count());
}

namespace {

// When a running process started, from Linux's /proc; nullopt elsewhere or
// when it cannot be told.
std::optional<std::chrono::system_clock::time_point> StartOf(long pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The name in parentheses may hold spaces; the fields after it do not.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  unsigned long long ticks = 0;
  // Field 22 is the start in clock ticks after boot; the state is field 3.
  for (int n = 3; n <= 22 && fields >> field; ++n)
    if (n == 22) ticks = std::stoull(field);
  if (!ticks) return std::nullopt;
  std::ifstream boot("/proc/stat");
  std::string key;
  long long bootTime = 0;
  while (boot >> key)
    if (key == "btime" && boot >> bootTime) break;
  const long perSecond = ::sysconf(_SC_CLK_TCK);
  if (bootTime <= 0 || perSecond <= 0) return std::nullopt;
  return std::chrono::system_clock::time_point(std::chrono::seconds(bootTime)) +
         std::chrono::milliseconds(static_cast<long long>(ticks * 1000 / static_cast<unsigned long long>(perSecond)));
}

}  // namespace

bool MadeByEndedProcess(long pid, fs::file_time_type madeAt) {
  if (pid <= 0 || static_cast<long>(static_cast<pid_t>(pid)) != pid) return false;
  // Another user's process (EPERM) may have taken the id as well as ours.
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
  const std::optional<std::chrono::system_clock::time_point> start = StartOf(pid);
  // The boot time has whole seconds: a file must be clearly older.
  return start && std::chrono::file_clock::to_sys(madeAt) < *start - std::chrono::seconds(2);
}

}  // namespace fuzelon::file_system

#endif
