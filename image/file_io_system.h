// SPDX-License-Identifier: GPL-3.0-or-later
// The few file calls that differ between systems, under file_io.cpp. Names
// arrive as UTF-8; Windows wants UTF-16 and other calls for replacing and
// read-only checks. One of file_io_posix.cpp and file_io_windows.cpp builds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace fuzelon::file_system {

// The name as the system's calls take it; nullopt when it cannot be one
// (not UTF-8 where the system needs UTF-16).
std::optional<std::filesystem::path> NativePath(const std::string& utf8);

// Opens without waiting on a FIFO with no writer or a device: anything but
// a regular file (or a link to one) is refused at once with `notRegular`
// set; a folder fails with EISDIR where the system tells. Otherwise nullptr
// with errno set on failure.
std::FILE* OpenForReading(const std::filesystem::path& path, bool& notRegular);
// nullptr with errno set on failure; fails with EEXIST when the name is
// taken, so a leftover is never reused.
std::FILE* CreateNew(const std::filesystem::path& path);

// Gives a new file the mode (and, where the system permits, the owner and
// group) of the file it is to replace, so a save keeps who may read it.
// Empty on success, else the system's reason.
std::string KeepAccessOf(std::FILE* file, const std::filesystem::path& old);
// Pushes a written and flushed file's bytes to the disk, so a crash after
// the replace cannot leave an empty or partial file under the old name.
// Empty on success, else the system's reason.
std::string FlushToDisk(std::FILE* file);

// The size of an open file, leaving it positioned at its start; nullopt
// with errno set on failure.
std::optional<uint64_t> SizeAndRewind(std::FILE* file);

// Puts `from` in place of `to` in one step, replacing a file already there.
// Empty on success, else the system's reason; `to` is then unchanged.
std::string ReplaceWith(const std::filesystem::path& from, const std::filesystem::path& to);

// Whether the name is something other than a file or a folder, such as a
// FIFO or a device (following links), which a save must not replace.
bool IsSpecialFile(const std::filesystem::path& path);

// Whether a save must refuse this existing file or folder as read-only,
// whatever the system would let this user do.
bool FileIsReadOnly(const std::filesystem::path& path);
bool FolderIsReadOnly(const std::filesystem::path& path);

// This process's id, as temporary names carry it.
long ProcessId();
// The file's last write in the finest ticks the system keeps, nullopt when
// it cannot be read. (libstdc++'s last_write_time has whole seconds on
// Windows: two same-size writes in one second would look alike.)
std::optional<int64_t> WriteTime(const std::filesystem::path& path);

// Whether a file written at `madeAt` by process `pid` is a leftover: no such
// process runs, or the one that does started after the file was written
// (the id was reused). Unsure is not gone.
bool MadeByEndedProcess(long pid, std::filesystem::file_time_type madeAt);

}  // namespace fuzelon::file_system
