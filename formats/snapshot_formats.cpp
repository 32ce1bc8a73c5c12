// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/snapshot_formats.h"

#include <libspectrum.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "image/file_io.h"

namespace fuzelon {

namespace {

// No 48K snapshot is larger than these; a larger file is refused unread.
// .z80: a 30-byte header, the 2-byte length and 55 bytes of the version 3
// header, then the three 16K pages, each a 3-byte block header and at most
// 0xFFFF bytes (a block's length is 16 bits; 0xFFFF means 16,384 bytes
// uncompressed): 30 + 2 + 55 + 3 * (3 + 65,535) = 196,701. Version 1 holds
// at most one 48K stream, which no writer doubles.
constexpr size_t Z80Bound = 30 + 2 + 55 + 3 * (3 + 0xFFFF);
// .szx: the three RAM pages uncompressed are 3 * (8 + 3 + 16,384) = 49,185;
// a custom 16K ROM, the interface ROMs (Interface 1 8K, Interface 2 16K, +D
// and Opus 8K each), a DivIDE or DivMMC memory of up to 512K and the small
// state chunks come to under 640K. 1 MiB leaves room for what that misses.
constexpr size_t SzxBound = size_t{1} << 20;
// What a file read takes: enough for the largest bound, plus one byte to
// tell a larger file.
constexpr size_t ReadBound = std::max(Z80Bound, SzxBound);

constexpr const char* TooLarge = "it is larger than any 48K snapshot.";

// libspectrum reports through one global function; its last complaint on
// this thread goes into the reason of a refusal.
thread_local std::string lastComplaint;

libspectrum_error Capture(libspectrum_error error, const char* format, va_list ap) {
  char text[256];
  std::vsnprintf(text, sizeof text, format, ap);
  lastComplaint = text;
  return error;
}

bool Ready() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    libspectrum_error_function = Capture;
    ready = libspectrum_init() == LIBSPECTRUM_ERROR_NONE;
  });
  return ready;
}

std::string Complaint() {
  std::string text = lastComplaint;
  lastComplaint.clear();
  return text.empty() ? std::string() : " (libspectrum: " + text + ")";
}

struct SnapFree {
  void operator()(libspectrum_snap* snap) const { libspectrum_snap_free(snap); }
};
using SnapPtr = std::unique_ptr<libspectrum_snap, SnapFree>;
struct BufferFree {
  void operator()(libspectrum_byte* bytes) const { libspectrum_free(bytes); }
};
using BufferPtr = std::unique_ptr<libspectrum_byte, BufferFree>;
struct CreatorFree {
  void operator()(libspectrum_creator* creator) const { libspectrum_creator_free(creator); }
};
using CreatorPtr = std::unique_ptr<libspectrum_creator, CreatorFree>;

Report Damaged(const std::string& file, const std::string& reason) {
  return {Outcome::SnapshotDamaged, file, reason};
}

// The format a name's extension asks for, if any: FormatOfName falls back
// on `otherwise` only for a name of none of the three.
std::optional<SnapshotFormat> NamedFormat(const std::string& file) {
  const SnapshotFormat format = FormatOfName(file, SnapshotFormat::Sna);
  if (format != FormatOfName(file, SnapshotFormat::Z80)) return std::nullopt;
  return format;
}

// Memory paging of a 128K, +2A/+3, Pentagon, Scorpion, Timex or SE: its RAM
// is not the 48K map the game lives in.
bool PagesMemory(libspectrum_machine machine) {
  const int paging = LIBSPECTRUM_MACHINE_CAPABILITY_128_MEMORY | LIBSPECTRUM_MACHINE_CAPABILITY_PLUS3_MEMORY |
                     LIBSPECTRUM_MACHINE_CAPABILITY_TIMEX_MEMORY | LIBSPECTRUM_MACHINE_CAPABILITY_SCORP_MEMORY |
                     LIBSPECTRUM_MACHINE_CAPABILITY_SE_MEMORY | LIBSPECTRUM_MACHINE_CAPABILITY_PENT512_MEMORY |
                     LIBSPECTRUM_MACHINE_CAPABILITY_PENT1024_MEMORY;
  return (libspectrum_machine_capabilities(machine) & paging) != 0;
}

// The memory pages of a .z80 or .szx, walked before libspectrum sees the
// file. libspectrum 1.5.0 keeps a page that unpacks short as it is (its
// .sna writer then reads 16 KiB from it, past its end, and the image takes
// whatever memory follows), keeps a page given twice without freeing the
// first, and inflates an .szx chunk to whatever size it declares. So the
// file is rebuilt first from what a 48K image needs: the header, the
// registers and the memory pages, each unpacked here within a 16 KiB cap
// and handed on unpacked. Nothing else of the file reaches libspectrum.
constexpr size_t PageSize = 0x4000;

constexpr const char* CutShort = "it is damaged or cut short.";

std::string PageDamaged(int page) { return "page " + std::to_string(page) + " is damaged or cut short."; }
std::string PageTwice(int page) { return "page " + std::to_string(page) + " is given twice."; }

void Add16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Add32(std::vector<uint8_t>& out, uint32_t v) {
  Add16(out, v & 0xFFFF);
  Add16(out, v >> 16);
}

uint32_t Dword(std::span<const uint8_t> bytes, size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

struct Unpacked {
  size_t size = 0;    // bytes written
  bool whole = true;  // false: more than fits, or a run cut off
};

// A .z80's packing: "ED ED n b" is n copies of b, any other byte itself.
// Never writes past `out`.
Unpacked UnpackRuns(std::span<const uint8_t> packed, std::span<uint8_t> out) {
  size_t size = 0;
  for (size_t i = 0; i < packed.size();) {
    if (packed[i] == 0xED && i + 1 < packed.size() && packed[i + 1] == 0xED) {
      if (packed.size() - i < 4 || packed[i + 2] > out.size() - size) return {size, false};
      std::fill_n(out.begin() + size, packed[i + 2], packed[i + 3]);
      size += packed[i + 2];
      i += 4;
    } else {
      if (size == out.size()) return {size, false};
      out[size++] = packed[i++];
    }
  }
  return {size, true};
}

// An .szx page's zlib stream, inflated into one page at most: a stream that
// holds more stops there, the rest unread.
bool InflatePage(std::span<const uint8_t> packed, uint8_t* page) {
  libspectrum_byte* out = nullptr;
  size_t length = PageSize;
  // On an error libspectrum has freed its buffer already.
  if (libspectrum_zlib_inflate(packed.data(), packed.size(), &out, &length) != LIBSPECTRUM_ERROR_NONE) return false;
  BufferPtr owned(out);
  if (!out || length != PageSize) return false;
  std::copy_n(out, PageSize, page);
  return true;
}

// .z80. Version 1 is one 48K stream after the 30-byte header, packed when
// bit 5 of byte 12 says so and then ended by 00 ED ED 00; it goes on
// unpacked. Versions 2 and 3 hold blocks of a length word (0xFFFF: 16 KiB
// as they are), a page number and the page; each goes on as an unpacked
// block. The ROM pages 1 and 2 and the levels of an .slt file after the
// memory are left out: no image keeps them.
Report CleanZ80(std::span<const uint8_t> bytes, const std::string& file, std::vector<uint8_t>& out) {
  if (bytes[6] || bytes[7]) {
    out.assign(bytes.begin(), bytes.begin() + 30);
    const std::span<const uint8_t> data = bytes.subspan(30);
    // No memory at all is the check of missing pages' to tell.
    if (data.empty()) return {};
    // The three 16K pages, named by the numbers later versions give them.
    constexpr std::array<int, 3> numbers{8, 4, 5};
    constexpr size_t ram = numbers.size() * PageSize;
    out.resize(30 + ram);
    const std::span<uint8_t> memory(out.data() + 30, ram);
    Unpacked got;
    size_t used = 0;
    if (bytes[12] & 0x20) {
      out[12] &= ~0x20;
      constexpr std::array<uint8_t, 4> endMark{0x00, 0xED, 0xED, 0x00};
      const auto end = std::search(data.begin(), data.end(), endMark.begin(), endMark.end());
      if (end == data.end()) return Damaged(file, CutShort);
      used = static_cast<size_t>(end - data.begin());
      got = UnpackRuns(data.first(used), memory);
      used += endMark.size();
    } else {
      used = std::min(data.size(), ram);
      got.size = used;
      std::copy_n(data.begin(), used, memory.begin());
    }
    if (!got.whole || got.size != ram)
      return Damaged(file, PageDamaged(numbers[std::min(got.size / PageSize, numbers.size() - 1)]));
    // libspectrum would take what follows for the 48K again.
    if (used != data.size()) return Damaged(file, CutShort);
    return {};
  }

  const size_t header = 32 + (bytes[30] | (bytes[31] << 8));
  out.assign(bytes.begin(), bytes.begin() + header);
  std::array<bool, 256> seen{};
  std::vector<uint8_t> page(PageSize);
  for (size_t at = header; at < bytes.size();) {
    if (bytes.size() - at < 3) return Damaged(file, CutShort);
    const size_t length = bytes[at] | (bytes[at + 1] << 8);
    const int number = bytes[at + 2];
    const std::span<const uint8_t> rest = bytes.subspan(at + 3);
    constexpr std::array<uint8_t, 6> sltMark{0, 0, 0, 'S', 'L', 'T'};
    if (rest.size() > 5 && std::equal(sltMark.begin(), sltMark.end(), bytes.begin() + at)) break;
    // Page 0 (a ROM for libspectrum to refuse) and pages past 18 are no
    // machine's.
    if (number == 0 || number > 18) return Damaged(file, CutShort);
    if (seen[number]) return Damaged(file, PageTwice(number));
    seen[number] = true;
    Unpacked got;
    if (length == 0xFFFF) {
      got.size = std::min(rest.size(), PageSize);
      std::copy_n(rest.begin(), got.size, page.begin());
      at += 3 + PageSize;
    } else {
      got = length <= rest.size() ? UnpackRuns(rest.first(length), page) : Unpacked{0, false};
      at += 3 + length;
    }
    if (!got.whole || got.size != PageSize) return Damaged(file, PageDamaged(number));
    if (number < 3) continue;
    out.insert(out.end(), {0xFF, 0xFF, static_cast<uint8_t>(number)});
    out.insert(out.end(), page.begin(), page.end());
  }
  return {};
}

// .szx: an 8-byte header, then chunks of a 4-byte name, a 4-byte length and
// the data. Kept: the registers (Z80R), the ports with the border (SPCR) and
// the pages of the 48K map (RAMP 5, 2 and 0), unpacked. Every other chunk
// (ROMs, other RAM, the memories of interfaces) is skipped unread, however
// large it says it unpacks.
Report CleanSzx(std::span<const uint8_t> bytes, const std::string& file, std::vector<uint8_t>& out) {
  if (bytes.size() < 8) return Damaged(file, CutShort);
  out.assign(bytes.begin(), bytes.begin() + 8);
  std::array<bool, 8> seen{};
  std::vector<uint8_t> page(PageSize);
  for (size_t at = 8; at < bytes.size();) {
    if (bytes.size() - at < 8) return Damaged(file, CutShort);
    const std::string name(bytes.begin() + at, bytes.begin() + at + 4);
    const uint32_t length = Dword(bytes, at + 4);
    const std::span<const uint8_t> data = bytes.subspan(at + 8, std::min<size_t>(length, bytes.size() - at - 8));
    const bool isPage = name == "RAMP" && data.size() >= 3 && (data[2] == 0 || data[2] == 2 || data[2] == 5);
    if (data.size() < length) return Damaged(file, isPage ? PageDamaged(data[2]) : CutShort);
    if (name == "Z80R" || name == "SPCR") out.insert(out.end(), bytes.begin() + at, bytes.begin() + at + 8 + length);
    at += 8 + length;
    if (!isPage) continue;
    const int number = data[2];
    if (seen[number]) return Damaged(file, PageTwice(number));
    seen[number] = true;
    const std::span<const uint8_t> stored = data.subspan(3);
    const bool packed = data[0] & 0x01;
    const bool whole = packed ? InflatePage(stored, page.data()) : stored.size() == PageSize;
    if (!whole) return Damaged(file, PageDamaged(number));
    if (!packed) std::copy(stored.begin(), stored.end(), page.begin());
    out.insert(out.end(), {'R', 'A', 'M', 'P'});
    Add32(out, 3 + PageSize);
    Add16(out, 0);  // flags: not packed
    out.push_back(static_cast<uint8_t>(number));
    out.insert(out.end(), page.begin(), page.end());
  }
  return {};
}

// A .z80 or .szx read by libspectrum, written back as the .sna image.
Report Convert(std::span<const uint8_t> bytes, libspectrum_id_t type, const std::string& file,
               std::vector<uint8_t>& image) {
  SnapPtr snap(libspectrum_snap_alloc());
  lastComplaint.clear();
  const libspectrum_error read = libspectrum_snap_read(snap.get(), bytes.data(), bytes.size(), type, file.c_str());
  if (read != LIBSPECTRUM_ERROR_NONE && read != LIBSPECTRUM_ERROR_WARNING)
    return Damaged(file, "it is damaged or cut short" + Complaint() + ".");
  const libspectrum_machine machine = libspectrum_snap_machine(snap.get());
  if (PagesMemory(machine)) return {Outcome::Snapshot128K, file, {}};
  if (machine == LIBSPECTRUM_MACHINE_16) return Damaged(file, "it is a snapshot of a 16K Spectrum.");
  if (machine == LIBSPECTRUM_MACHINE_UNKNOWN) return Damaged(file, "it is of a machine libspectrum does not know.");
  // libspectrum leaves out the pages a short file lacks without complaint.
  for (int page : {5, 2, 0})
    if (!libspectrum_snap_pages(snap.get(), page)) return Damaged(file, "it is cut short: part of its memory is missing.");

  libspectrum_byte* out = nullptr;
  size_t length = 0;
  int flags = 0;
  const libspectrum_error written =
      libspectrum_snap_write(&out, &length, &flags, snap.get(), LIBSPECTRUM_ID_SNAPSHOT_SNA, nullptr, 0);
  BufferPtr owned(out);
  if (written != LIBSPECTRUM_ERROR_NONE) {
    // The one refusal a sound 48K snapshot meets: no room below SP for PC.
    if (libspectrum_snap_sp(snap.get()) < 0x4002)
      return Damaged(file, "its stack pointer lies too low to keep the program counter on the stack, as a 48K image "
                           "does" + Complaint() + ".");
    return Damaged(file, "it cannot be turned into a 48K image" + Complaint() + ".");
  }
  if (length != static_cast<size_t>(SnapshotSize))
    return Damaged(file, "it does not give a 48K image of " + std::to_string(SnapshotSize) + " bytes.");
  image.assign(out, out + length);
  return {Outcome::Done, file, {}};
}

// libspectrum 1.5.0 reads a .z80's header without checking the file holds
// it (a 1-byte file crashed the fuzzer): 30 bytes, and for versions 2 and 3
// (PC 0) the length word and an extension of 23, 54 or 55 bytes.
bool Z80HeaderComplete(std::span<const uint8_t> bytes) {
  if (bytes.size() < 30) return false;
  if (bytes[6] != 0 || bytes[7] != 0) return true;
  if (bytes.size() < 32) return false;
  const size_t extension = bytes[30] | (bytes[31] << 8);
  return (extension == 23 || extension == 54 || extension == 55) && bytes.size() >= 32 + extension;
}

// The .sna image as a libspectrum snapshot, built here: libspectrum's own
// reader looks inside any buffer that starts like an archive, even when told
// it is an .sna (the fuzzer found an image starting "PK" refused).
SnapPtr SnapOfImage(const Snapshot& image) {
  SnapPtr snap(libspectrum_snap_alloc());
  libspectrum_snap* s = snap.get();
  auto word = [&](int at) { return static_cast<libspectrum_word>(image[at] | (image[at + 1] << 8)); };
  // The stack's bytes where the image has RAM; below 0x4000 is ROM, not kept.
  auto peek = [&](int address) { return address >= RamStart ? Peek(image, address) : uint8_t{0}; };
  libspectrum_snap_set_machine(s, LIBSPECTRUM_MACHINE_48);
  libspectrum_snap_set_i(s, image[0]);
  libspectrum_snap_set_hl_(s, word(1));
  libspectrum_snap_set_de_(s, word(3));
  libspectrum_snap_set_bc_(s, word(5));
  libspectrum_snap_set_f_(s, image[7]);
  libspectrum_snap_set_a_(s, image[8]);
  libspectrum_snap_set_hl(s, word(9));
  libspectrum_snap_set_de(s, word(11));
  libspectrum_snap_set_bc(s, word(13));
  libspectrum_snap_set_iy(s, word(15));
  libspectrum_snap_set_ix(s, word(17));
  // An .sna keeps IFF2 only; IFF1 equals it but for a moment of an NMI.
  libspectrum_snap_set_iff1(s, (image[19] & 0x04) ? 1 : 0);
  libspectrum_snap_set_iff2(s, (image[19] & 0x04) ? 1 : 0);
  libspectrum_snap_set_r(s, image[20]);
  libspectrum_snap_set_f(s, image[21]);
  libspectrum_snap_set_a(s, image[22]);
  const int sp = word(23);
  libspectrum_snap_set_pc(s, static_cast<libspectrum_word>(peek(sp) | (peek((sp + 1) & 0xFFFF) << 8)));
  libspectrum_snap_set_sp(s, static_cast<libspectrum_word>((sp + 2) & 0xFFFF));
  libspectrum_snap_set_im(s, image[25] & 0x03);
  libspectrum_snap_set_out_ula(s, image[26] & 0x07);
  for (int k = 0; k < 3; ++k) {
    auto* page = static_cast<libspectrum_byte*>(libspectrum_malloc(0x4000));
    std::copy_n(image.begin() + HeaderSize + 0x4000 * k, 0x4000, page);
    libspectrum_snap_set_pages(s, k == 0 ? 5 : k == 1 ? 2 : 0, page);
  }
  return snap;
}

libspectrum_id_t IdOf(SnapshotFormat format) {
  return format == SnapshotFormat::Z80 ? LIBSPECTRUM_ID_SNAPSHOT_Z80 : LIBSPECTRUM_ID_SNAPSHOT_SZX;
}

const char* KindName(libspectrum_class_t kind) {
  switch (kind) {
    case LIBSPECTRUM_CLASS_SNAPSHOT: return "a snapshot of a kind the editor does not read";
    case LIBSPECTRUM_CLASS_RECORDING: return "an input recording";
    case LIBSPECTRUM_CLASS_COMPRESSED: return "a compressed file; unpack it first";
    case LIBSPECTRUM_CLASS_SCREENSHOT: return "a screen picture";
    case LIBSPECTRUM_CLASS_DISK_PLUS3:
    case LIBSPECTRUM_CLASS_DISK_TRDOS:
    case LIBSPECTRUM_CLASS_DISK_OPUS:
    case LIBSPECTRUM_CLASS_DISK_PLUSD:
    case LIBSPECTRUM_CLASS_DISK_GENERIC:
    case LIBSPECTRUM_CLASS_DISK_DIDAKTIK: return "a disk image";
    default: break;
  }
  return "not a snapshot";
}

}  // namespace

Report ReadAnySnapshotBytes(std::span<const uint8_t> bytes, const std::string& file, std::vector<uint8_t>& image) {
  image.clear();
  const std::optional<SnapshotFormat> named = NamedFormat(file);
  const bool namedSna = named == SnapshotFormat::Sna;
  const bool namedZ80 = named == SnapshotFormat::Z80;
  const bool namedSzx = named == SnapshotFormat::Szx;
  // An .sna is the image itself; the load's checks say what is wrong with it.
  auto asSna = [&] {
    image.assign(bytes.begin(), bytes.begin() + std::min(bytes.size(), static_cast<size_t>(SnapshotSize) + 1));
    return Report{Outcome::Done, file, {}};
  };
  if (namedSna || bytes.empty()) return asSna();
  if (!Ready()) return Damaged(file, "libspectrum, which reads .z80 and .szx files, could not start.");

  // Identified without unpacking: a compressed file is not opened.
  libspectrum_id_t type = LIBSPECTRUM_ID_UNKNOWN;
  libspectrum_class_t kind = LIBSPECTRUM_CLASS_UNKNOWN;
  const size_t looked = std::min(bytes.size(), ReadBound);
  if (libspectrum_identify_file_raw(&type, file.c_str(), bytes.data(), looked) != LIBSPECTRUM_ERROR_NONE ||
      libspectrum_identify_class(&kind, type) != LIBSPECTRUM_ERROR_NONE)
    return Damaged(file, "libspectrum cannot tell what it is" + Complaint() + ".");
  if (kind == LIBSPECTRUM_CLASS_TAPE) return {Outcome::TapeFile, file, {}};
  // libspectrum takes a nameless file of exactly the .sna's size for a .z80
  // by its length alone; the editor has always read it as an .sna.
  const bool z80ByLengthOnly =
      type == LIBSPECTRUM_ID_SNAPSHOT_Z80 && !namedZ80 && bytes.size() == static_cast<size_t>(SnapshotSize);
  if (type == LIBSPECTRUM_ID_SNAPSHOT_SNA || z80ByLengthOnly) return asSna();
  if (type == LIBSPECTRUM_ID_UNKNOWN)
    return namedZ80 || namedSzx ? Damaged(file, "libspectrum does not recognise its contents.") : asSna();
  if (type == LIBSPECTRUM_ID_SNAPSHOT_Z80) {
    if (bytes.size() > Z80Bound) return Damaged(file, TooLarge);
    if (!Z80HeaderComplete(bytes)) return Damaged(file, "it is cut short or damaged: its header is incomplete.");
  } else if (type == LIBSPECTRUM_ID_SNAPSHOT_SZX) {
    if (bytes.size() > SzxBound) return Damaged(file, TooLarge);
  } else {
    return Damaged(file, std::string("it is ") + KindName(kind) + ".");
  }
  std::vector<uint8_t> clean;
  const Report walked =
      type == LIBSPECTRUM_ID_SNAPSHOT_Z80 ? CleanZ80(bytes, file, clean) : CleanSzx(bytes, file, clean);
  if (!walked.Ok()) return walked;
  return Convert(clean, type, file, image);
}

Report ReadAnySnapshotFile(const std::string& path, std::vector<uint8_t>& image) {
  image.clear();
  const ReadResult file = ReadFilePrefix(path, ReadBound + 1);
  if (!file.ok) return {Outcome::SnapshotUnreadable, path, file.error};
  return ReadAnySnapshotBytes(file.bytes, path, image);
}

Report OpenAnySnapshotBytes(GameImage& game, std::span<const uint8_t> bytes, const std::string& file) {
  std::vector<uint8_t> image;
  const Report read = ReadAnySnapshotBytes(bytes, file, image);
  if (!read.Ok()) return read;
  return OpenSnapshotBytes(game, image, file);
}

Report OpenAnySnapshotFile(GameImage& game, const std::string& path) {
  std::vector<uint8_t> image;
  const Report read = ReadAnySnapshotFile(path, image);
  if (!read.Ok()) return read;
  return OpenSnapshotBytes(game, image, path);
}

Report EncodeSnapshot(const Snapshot& image, SnapshotFormat format, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (format == SnapshotFormat::Sna) {
    bytes.assign(image.begin(), image.end());
    return {};
  }
  auto failed = [&](const std::string& what) {
    return Report{Outcome::SnapshotUnwritable, {}, "libspectrum could not " + what + Complaint() + "."};
  };
  if (!Ready()) return failed("start");
  lastComplaint.clear();
  const SnapPtr snap = SnapOfImage(image);
  // Recorded in the .szx, so a reader can tell who wrote it.
  CreatorPtr creator(libspectrum_creator_alloc());
  if (libspectrum_creator_set_program(creator.get(), "Fuzelon Editor") != LIBSPECTRUM_ERROR_NONE ||
      libspectrum_creator_set_major(creator.get(), 1) != LIBSPECTRUM_ERROR_NONE ||
      libspectrum_creator_set_minor(creator.get(), 0) != LIBSPECTRUM_ERROR_NONE)
    return failed("name the editor in the file");
  libspectrum_byte* out = nullptr;
  size_t length = 0;
  int flags = 0;
  const libspectrum_error written =
      libspectrum_snap_write(&out, &length, &flags, snap.get(), IdOf(format), creator.get(), 0);
  BufferPtr owned(out);
  if (written != LIBSPECTRUM_ERROR_NONE || !out || length == 0)
    return failed(std::string("write the ") + FormatExtension(format) + " file");
  bytes.assign(out, out + length);
  return {};
}

Report WriteAnySnapshotFile(const Snapshot& image, const std::string& path) {
  std::vector<uint8_t> bytes;
  Report encoded = EncodeSnapshot(image, FormatOfName(path), bytes);
  if (!encoded.Ok()) {
    encoded.file = path;
    return encoded;
  }
  const std::string error = WriteFileSafely(path, bytes);
  if (!error.empty()) return {Outcome::SnapshotUnwritable, path, error};
  return {Outcome::Done, path, {}};
}

}  // namespace fuzelon
