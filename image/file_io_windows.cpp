// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: names are UTF-16, a rename onto an existing file needs the call
// that replaces, and only a file's read-only attribute means anything.
#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <climits>

#include "image/file_io_system.h"

namespace fuzelon::file_system {
namespace fs = std::filesystem;

namespace {

std::string Utf8(const wchar_t* text, int length) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(n > 0 ? n : 0, '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

std::string SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length ? Utf8(text, static_cast<int>(length)) : "";
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
    message.pop_back();
  return message.empty() ? "Windows error " + std::to_string(code) + "." : message;
}

}  // namespace

std::optional<fs::path> NativePath(const std::string& utf8) {
  if (utf8.empty()) return fs::path();
  if (utf8.size() > INT_MAX) return std::nullopt;
  const int size = static_cast<int>(utf8.size());
  // Strict: a name that is not UTF-8 must not quietly become another name.
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), n);
  return fs::path(wide);
}

// Opening never waits here (a pipe with no server fails at once, a folder
// with EACCES); reading a console, a device or a pipe would, so anything
// that is not a file on a disk is refused before a byte is read.
std::FILE* OpenForReading(const fs::path& path, bool& notRegular) {
  notRegular = false;
  std::FILE* file = _wfopen(path.c_str(), L"rb");
  if (!file) {
    // A folder opens with EACCES here: say what it is, as POSIX does.
    const int error = errno;
    std::error_code ec;
    errno = error == EACCES && fs::is_directory(path, ec) ? EISDIR : error;
    return nullptr;
  }
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK) {
    std::fclose(file);
    notRegular = true;
    errno = EINVAL;
    return nullptr;
  }
  return file;
}

// The C runtime's fopen knows no "x", so the exclusive create is done below it.
std::FILE* CreateNew(const fs::path& path) {
  const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = _fdopen(fd, "wb");
  if (!file) {
    const int error = errno;
    _close(fd);
    _wunlink(path.c_str());
    errno = error;
  }
  return file;
}

// Device names (NUL, CON, COM1, ...) are no files in any folder, so only an
// open tells them.
bool IsSpecialFile(const fs::path& path) {
  const HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(handle);
  CloseHandle(handle);
  return type != FILE_TYPE_DISK;
}

// Windows has no mode to copy: a new file takes its folder's inherited
// access, and a read-only target is refused before this.
std::string KeepAccessOf(std::FILE*, const fs::path&) { return ""; }

std::string FlushToDisk(std::FILE* file) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (handle == INVALID_HANDLE_VALUE) return "The file could not be written to the disk.";
  return FlushFileBuffers(handle) ? "" : SystemMessage(GetLastError());
}

// long is 32 bits here: ftell cannot give the size of a large file.
std::optional<uint64_t> SizeAndRewind(std::FILE* file) {
  if (_fseeki64(file, 0, SEEK_END) != 0) return std::nullopt;
  const __int64 size = _ftelli64(file);
  if (size < 0 || _fseeki64(file, 0, SEEK_SET) != 0) return std::nullopt;
  return static_cast<uint64_t>(size);
}

// A plain rename fails onto an existing file; this one replaces it in one
// step and returns only once the move is on disk. It fails (and changes
// nothing) when the target is open elsewhere without shared delete access.
std::string ReplaceWith(const fs::path& from, const fs::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return "";
  return SystemMessage(GetLastError());
}

bool FileIsReadOnly(const fs::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & FILE_ATTRIBUTE_READONLY);
}

// Windows does not honour the read-only attribute on folders (Explorer sets
// it to mark customised ones such as Documents), and no user bypasses a
// folder's access rights the way root does: the system's own refusal of
// the create stands, with its reason.
bool FolderIsReadOnly(const fs::path&) { return false; }

long ProcessId() { return static_cast<long>(GetCurrentProcessId()); }

std::optional<int64_t> WriteTime(const fs::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  // 100 ns steps since 1601.
  return static_cast<int64_t>((static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                              data.ftLastWriteTime.dwLowDateTime);
}

bool MadeByEndedProcess(long pid, fs::file_time_type madeAt) {
  if (pid <= 0) return false;  // a long is 32 bits here: every other value is a DWORD
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
  DWORD code = 0;
  FILETIME created{}, exited{}, kernel{}, user{};
  const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  const bool timed = GetProcessTimes(process, &created, &exited, &kernel, &user);
  CloseHandle(process);
  if (!running) return true;
  if (!timed) return false;
  // 100 ns steps since 1601; the Unix epoch is 11,644,473,600 s later.
  const long long steps = (static_cast<long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
  const std::chrono::system_clock::time_point start(std::chrono::seconds(steps / 10'000'000 - 11'644'473'600LL));
  return std::chrono::file_clock::to_sys(madeAt) < start - std::chrono::seconds(2);
}

}  // namespace fuzelon::file_system

#endif
