// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing whole files. Writes never destroy the old file before
// the new one is complete: bytes go to a temporary file beside the target,
// which replaces the target only after a complete write that is on the disk.
// Reads and writes take regular files only: a FIFO, a device or a socket is
// refused at once with NotRegularFileReason, never waited on or replaced.
#pragma once

#include <cstdint>
#include <cstdio>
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
