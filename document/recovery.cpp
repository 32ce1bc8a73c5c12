// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/recovery.h"

#include <cstring>
#include <string_view>

#include "image/game_image.h"

namespace fuzelon {

namespace {

// Packs a recovery copy into one run of bytes and unpacks it again, and builds and reads the names
// of such files. After a first line that tells the kind come the fields, three whole snapshots and
// a checksum over everything before it. No field is tagged, so WriteRecovery and ReadRecovery have
// to go through them in the same order and with the same widths.
constexpr std::string_view Start = "recovery-";
constexpr std::string_view End = ".fzrec";
// A file name longer than any system allows is not a copy's.
constexpr uint32_t MaxFileName = 1 << 16;

uint64_t Checksum(std::span<const uint8_t> bytes) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

// Low byte first, whatever the machine's own order: 0x1234 in 4 bytes becomes 34 12 00 00.
void Put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
}

// A read past the end clears ok for good and leaves `at` where it was, so a caller can take many
// fields in a row and test ok once.
struct Reader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  bool ok = true;
  uint64_t Take(int count) {
    uint64_t value = 0;
    if (at + static_cast<size_t>(count) > bytes.size()) {
      ok = false;
      return 0;
    }
    for (int k = 0; k < count; ++k) value |= uint64_t{bytes[at + static_cast<size_t>(k)]} << (8 * k);
    at += static_cast<size_t>(count);
    return value;
  }
  void Take(std::span<uint8_t> out) {
    if (at + out.size() > bytes.size()) {
      ok = false;
      return;
    }
    std::memcpy(out.data(), bytes.data() + at, out.size());
    at += out.size();
  }
};

}  // namespace

std::vector<uint8_t> WriteRecovery(const RecoveryCopy& copy) {
  std::vector<uint8_t> out(RecoveryFirstLine, RecoveryFirstLine + std::strlen(RecoveryFirstLine));
  out.push_back('\n');
  Put(out, copy.file.size(), 4);
  out.insert(out.end(), copy.file.begin(), copy.file.end());
  Put(out, static_cast<uint64_t>(copy.time), 8);
  Put(out, copy.onDisk.exists, 1);
  Put(out, copy.onDisk.size, 8);
  Put(out, static_cast<uint64_t>(copy.onDisk.time), 8);
  Put(out, copy.onDisk.hash, 8);
  for (const Snapshot* image : {&copy.origin, &copy.saved, &copy.current}) out.insert(out.end(), image->begin(), image->end());
  // The sum is taken before Put appends to `out`, so it covers exactly what precedes it.
  Put(out, Checksum(out), 8);
  return out;
}

std::string ReadRecovery(std::span<const uint8_t> bytes, RecoveryCopy& copy) {
  const size_t first = std::strlen(RecoveryFirstLine) + 1;
  if (bytes.size() < first || std::memcmp(bytes.data(), RecoveryFirstLine, first - 1) != 0 || bytes[first - 1] != '\n')
    return "it is not a recovery copy of this version";
  // From here on the 8 checksum bytes lie wholly after the first line, so the subtraction below
  // cannot wrap.
  if (bytes.size() < first + 8) return "it is cut short";
  const std::span<const uint8_t> body = bytes.first(bytes.size() - 8);
  Reader sum{bytes, bytes.size() - 8};
  if (Checksum(body) != sum.Take(8)) return "it is cut short or damaged (its checksum does not match)";
  Reader in{body, first};
  const uint32_t length = static_cast<uint32_t>(in.Take(4));
  if (!in.ok || length > MaxFileName || in.at + length > body.size()) return "it is damaged (the file name)";
  RecoveryCopy read;
  read.file.assign(reinterpret_cast<const char*>(body.data() + in.at), length);
  in.at += length;
  read.time = static_cast<int64_t>(in.Take(8));
  read.onDisk.exists = in.Take(1) != 0;
  read.onDisk.size = in.Take(8);
  read.onDisk.time = static_cast<int64_t>(in.Take(8));
  read.onDisk.hash = in.Take(8);
  for (Snapshot* image : {&read.origin, &read.saved, &read.current}) in.Take(*image);
  // Bytes left over are refused just as missing ones are.
  if (!in.ok || in.at != body.size()) return "it is damaged (its length)";
  for (const Snapshot* image : {&read.origin, &read.saved, &read.current})
    if (CheckSnapshot(*image) != LoadError::None) return "it holds no snapshot of the game";
  // `copy` is assigned only after the last check, so a refusal leaves the caller's value as it
  // was.
  copy = std::move(read);
  return "";
}

std::string RecoveryFileName(long pid, unsigned window) {
  return std::string(Start) + std::to_string(pid) + "-" + std::to_string(window) + std::string(End);
}

// Of "recovery-4321-2.fzrec" the middle "4321-2" remains, with its dash at 4, and 4321 is
// returned. A second dash is refused because it is no digit.
long RecoveryFilePid(const std::string& name) {
  std::string_view rest(name);
  if (!rest.starts_with(Start) || !rest.ends_with(End)) return 0;
  rest.remove_prefix(Start.size());
  rest.remove_suffix(End.size());
  const size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) return 0;
  long pid = 0;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (i == dash) continue;
    if (rest[i] < '0' || rest[i] > '9') return 0;
    // Tested before the digit is added: the largest value let through, 99,999,999, grows to at
    // most 999,999,999, which fits in 32 bits.
    if (i < dash && pid >= 100'000'000) return 0;  // more than a long holds everywhere
    if (i < dash) pid = pid * 10 + (rest[i] - '0');
  }
  return pid;
}

}  // namespace fuzelon
