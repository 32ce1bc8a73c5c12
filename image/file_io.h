// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing whole files. Writes never destroy the old file before
// the new one is complete: bytes go to a temporary file beside the target,
// which replaces the target only after a complete write that is on the disk.
// Reads and writes take regular files only: a FIFO, a device or a socket is
// refused at once with NotRegularFileReason, never waited on or replaced.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace fuzelon {

struct ReadResult {
  bool ok = false;
  std::vector<uint8_t> bytes;
  std::string error;  // the system's reason, when !ok
};

// Reads the whole file; a file that changes size while it is read is an error.
ReadResult ReadWholeFile(const std::string& path);
// Reads at most maxBytes from the start of the file.
ReadResult ReadFilePrefix(const std::string& path, size_t maxBytes);

// Returns an empty string on success, else the reason; the target is then
// unchanged (or still absent). A read-only target is refused even where the
// user could write it anyway (root, or replacing by rename), so a read-only
// file is never replaced: on POSIX a file or folder without any write
// permission bit, on Windows a file with the read-only attribute (folders
// there carry no such meaning, and the system refuses what it must).
// A symbolic link is written through: the file it names (made if missing)
// gets the bytes and the link stays. The new file keeps the old one's mode
// and, where permitted, its owner (POSIX). A hard-linked target becomes a
// new file under this name; its other names keep the old bytes.
std::string WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes);

// The temporary a save of the file named `leaf` writes first: short
// whatever the target's length, since the file system limits a name to 255
// bytes. It holds a hash of `leaf`, the writer's process id and a serial.
std::string TemporaryName(const std::string& leaf, long pid, unsigned serial);
// Removes from `folder` the temporaries of `leaf` that a process left when
// it died mid-save (its id no longer runs, or was taken by a process
// started after the file was written); returns how many went. Every save
// runs it, so leftovers neither pile up nor stop a save.
int SweepTemporaries(const std::filesystem::path& folder, const std::string& leaf);

// What a file was when it was read or written, to tell later whether
// another program has changed it since.
struct FileStamp {
  bool exists = false;
  uint64_t size = 0;
  int64_t time = 0;   // the last write, in the system's finest ticks
  uint64_t hash = 0;  // of the bytes
  bool operator==(const FileStamp&) const = default;
};
// Reads the file for its hash; a file that cannot be read has no stamp.
FileStamp StampOf(const std::string& path);
// Whether another program has written other bytes to the file since
// `stamp` was taken: a new time with the same bytes is no change, nor is a
// file that has gone (nothing of it would be lost), nor one never stamped.
bool ChangedSince(const std::string& path, const FileStamp& stamp);

// Whether the file at `path` was left by process `pid`, which has ended
// since it wrote it (or whose id a later process took).
bool LeftByEndedProcess(const std::string& path, long pid);
long ThisProcessId();

// Whether the name is taken, by anything: a symbolic link that names no file
// counts, since a save would make that file.
bool FileExists(const std::string& path);

// The seam through which every write passes, so tests can make a write fail
// part way. Same contract as fwrite.
using WriteChunkFunction = size_t (*)(const void* data, size_t size, std::FILE* file);
void SetWriteChunkFunction(WriteChunkFunction function);  // nullptr restores fwrite

// Called by every read after the file's size is taken and before its bytes
// are read, so tests can change the file in between. nullptr: nothing.
using SizeTakenFunction = void (*)(const std::string& path);
void SetSizeTakenFunction(SizeTakenFunction function);

inline constexpr const char* FileChangedReason = "The file changed while it was being read.";
inline constexpr const char* ReadOnlyFileReason = "The file is read-only.";
inline constexpr const char* ReadOnlyFolderReason = "The folder is read-only.";
// Not a file with bytes of its own: a FIFO, a device or a socket. The
// messages of image/outcome.h show it as "NAME is not a regular file".
inline constexpr const char* NotRegularFileReason = "The file is not a regular file.";

}  // namespace fuzelon
