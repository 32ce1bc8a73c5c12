// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy of a document with unsaved changes: what an editor that
// dies (a crash, kill -9, a power cut) leaves for the next start to offer.
// It holds the unsaved bytes and what Export Mod and the restore commands
// need: the file, the snapshot the document came from and what its file
// held. One file per running editor, named by its process id.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/file_io.h"
#include "image/snapshot.h"

namespace fuzelon {

inline constexpr const char* RecoveryFirstLine = "fuzelon-recovery 1";

struct RecoveryCopy {
  std::string file;  // the document's file, "" for the built-in game
  int64_t time = 0;  // when the copy was written, seconds since 1970 (UTC)
  FileStamp onDisk;  // the file when it was loaded or last saved
  Snapshot origin{};
  Snapshot saved{};
  Snapshot current{};
};

std::vector<uint8_t> WriteRecovery(const RecoveryCopy& copy);
// "" and the copy, else why it cannot be used: cut short, damaged (its
// checksum), of another version, or holding no snapshot of the game.
std::string ReadRecovery(std::span<const uint8_t> bytes, RecoveryCopy& copy);

// "recovery-PID-N.fzrec": the copy of editor PID's window N.
std::string RecoveryFileName(long pid, unsigned window);
// The process id in such a name, else 0.
long RecoveryFilePid(const std::string& name);

}  // namespace fuzelon
