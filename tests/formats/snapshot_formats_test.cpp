// SPDX-License-Identifier: GPL-3.0-or-later
// .z80 and .szx files at the file's edge: what a load makes of them, what a
// save writes, and what is refused. Fixtures are made with libspectrum from
// the built-in game or from chosen registers and memory, never taken from
// elsewhere.
#include "formats/snapshot_formats.h"

#include <gtest/gtest.h>
#include <libspectrum.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "resources/builtin_image.h"
#include "tests/model/special_files.h"
#include "tests/model/temp_folder.h"

namespace fuzelon {
namespace {

using Bytes = std::vector<uint8_t>;
using fuzelon::testing::TempFolder;

struct SnapFree {
  void operator()(libspectrum_snap* snap) const { libspectrum_snap_free(snap); }
};
using SnapPtr = std::unique_ptr<libspectrum_snap, SnapFree>;

struct Registers {
  int a, f, bc, de, hl, a_, f_, bc_, de_, hl_, ix, iy, sp, pc, i, r, iff1, iff2, im;
  bool operator==(const Registers&) const = default;
};

// Every register different, R with bit 7 set (a .z80 keeps it apart), IM 2.
constexpr Registers Chosen{0x12, 0x34, 0x5678, 0x9ABC, 0xDEF0, 0x21, 0x43, 0x6587, 0xA9CB, 0xEDFF,
                           0x1357, 0x2468, 0x9F00, 0x8123, 0x3F, 0xB7, 1, 1, 2};

Registers RegistersOf(libspectrum_snap* s) {
  return {libspectrum_snap_a(s),   libspectrum_snap_f(s),   libspectrum_snap_bc(s),  libspectrum_snap_de(s),
          libspectrum_snap_hl(s),  libspectrum_snap_a_(s),  libspectrum_snap_f_(s),  libspectrum_snap_bc_(s),
          libspectrum_snap_de_(s), libspectrum_snap_hl_(s), libspectrum_snap_ix(s),  libspectrum_snap_iy(s),
          libspectrum_snap_sp(s),  libspectrum_snap_pc(s),  libspectrum_snap_i(s),   libspectrum_snap_r(s),
          libspectrum_snap_iff1(s), libspectrum_snap_iff2(s), libspectrum_snap_im(s)};
}

void SetRegisters(libspectrum_snap* s, const Registers& r) {
  libspectrum_snap_set_a(s, r.a);
  libspectrum_snap_set_f(s, r.f);
  libspectrum_snap_set_bc(s, r.bc);
  libspectrum_snap_set_de(s, r.de);
  libspectrum_snap_set_hl(s, r.hl);
  libspectrum_snap_set_a_(s, r.a_);
  libspectrum_snap_set_f_(s, r.f_);
  libspectrum_snap_set_bc_(s, r.bc_);
  libspectrum_snap_set_de_(s, r.de_);
  libspectrum_snap_set_hl_(s, r.hl_);
  libspectrum_snap_set_ix(s, r.ix);
  libspectrum_snap_set_iy(s, r.iy);
  libspectrum_snap_set_sp(s, r.sp);
  libspectrum_snap_set_pc(s, r.pc);
  libspectrum_snap_set_i(s, r.i);
  libspectrum_snap_set_r(s, r.r);
  libspectrum_snap_set_iff1(s, r.iff1);
  libspectrum_snap_set_iff2(s, r.iff2);
  libspectrum_snap_set_im(s, r.im);
}

// RAM 0x4000..0xFFFF: the 48K pages in address order.
constexpr std::array<int, 3> Pages48{5, 2, 0};
using Ram = std::array<uint8_t, 0xC000>;

Ram GameRam() {
  Ram ram;
  std::copy(BuiltInImage().begin() + HeaderSize, BuiltInImage().end(), ram.begin());
  return ram;
}

Ram RamOf(libspectrum_snap* s) {
  Ram ram{};
  for (size_t k = 0; k < Pages48.size(); ++k) {
    const uint8_t* page = libspectrum_snap_pages(s, Pages48[k]);
    EXPECT_NE(page, nullptr) << "page " << Pages48[k];
    if (page) std::copy(page, page + 0x4000, ram.begin() + 0x4000 * k);
  }
  return ram;
}

// A snapshot of `machine` with its RAM pages filled: the 48K ones from
// `ram`, any others with their number.
SnapPtr MakeSnap(libspectrum_machine machine, const Registers& r, const Ram& ram) {
  static const bool ready = libspectrum_init() == LIBSPECTRUM_ERROR_NONE;
  EXPECT_TRUE(ready);
  SnapPtr snap(libspectrum_snap_alloc());
  libspectrum_snap_set_machine(snap.get(), machine);
  SetRegisters(snap.get(), r);
  const int pages = machine == LIBSPECTRUM_MACHINE_48 ? 0 : 8;
  for (int p = 0; p < 8; ++p) {
    const auto at = std::find(Pages48.begin(), Pages48.end(), p);
    if (at == Pages48.end() && p >= pages) continue;
    auto* page = static_cast<libspectrum_byte*>(libspectrum_malloc(0x4000));
    if (at != Pages48.end())
      std::copy_n(ram.begin() + 0x4000 * (at - Pages48.begin()), 0x4000, page);
    else
      std::fill_n(page, 0x4000, static_cast<uint8_t>(p));
    libspectrum_snap_set_pages(snap.get(), p, page);
  }
  return snap;
}

Bytes Write(libspectrum_snap* snap, libspectrum_id_t type) {
  libspectrum_byte* out = nullptr;
  size_t length = 0;
  int flags = 0;
  EXPECT_EQ(libspectrum_snap_write(&out, &length, &flags, snap, type, nullptr, 0), LIBSPECTRUM_ERROR_NONE);
  Bytes bytes(out, out + length);
  libspectrum_free(out);
  return bytes;
}

SnapPtr Read(const Bytes& bytes, libspectrum_id_t type) {
  SnapPtr snap(libspectrum_snap_alloc());
  EXPECT_EQ(libspectrum_snap_read(snap.get(), bytes.data(), bytes.size(), type, nullptr), LIBSPECTRUM_ERROR_NONE);
  return snap;
}

void Add16(Bytes& b, int v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

// The 30-byte header every .z80 starts with; `pc` 0 announces version 2 or 3.
Bytes Z80Header(const Registers& r, int pc, bool compressed) {
  Bytes b{static_cast<uint8_t>(r.a), static_cast<uint8_t>(r.f)};
  Add16(b, r.bc);
  Add16(b, r.hl);
  Add16(b, pc);
  Add16(b, r.sp);
  b.push_back(static_cast<uint8_t>(r.i));
  b.push_back(static_cast<uint8_t>(r.r & 0x7F));
  b.push_back(static_cast<uint8_t>((r.r >> 7) | (compressed ? 0x20 : 0)));
  Add16(b, r.de);
  Add16(b, r.bc_);
  Add16(b, r.de_);
  Add16(b, r.hl_);
  b.push_back(static_cast<uint8_t>(r.a_));
  b.push_back(static_cast<uint8_t>(r.f_));
  Add16(b, r.iy);
  Add16(b, r.ix);
  b.push_back(static_cast<uint8_t>(r.iff1));
  b.push_back(static_cast<uint8_t>(r.iff2));
  b.push_back(static_cast<uint8_t>(r.im));
  return b;
}

// Version 1: the header and the 48K as they are.
Bytes Z80Version1(const Registers& r, const Ram& ram) {
  Bytes b = Z80Header(r, r.pc, false);
  b.insert(b.end(), ram.begin(), ram.end());
  return b;
}

// The .z80 packing at its plainest: each ED as the run "ED ED 01 ED", every
// other byte as it is.
Bytes PackRuns(const uint8_t* data, size_t size) {
  Bytes packed;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0xED)
      packed.insert(packed.end(), {0xED, 0xED, 0x01, 0xED});
    else
      packed.push_back(data[i]);
  }
  return packed;
}

// Version 1 packed: the memory, meant to be the 48K, then the end mark.
Bytes Z80Version1Packed(const Registers& r, const Bytes& memory) {
  Bytes b = Z80Header(r, r.pc, true);
  const Bytes packed = PackRuns(memory.data(), memory.size());
  b.insert(b.end(), packed.begin(), packed.end());
  b.insert(b.end(), {0x00, 0xED, 0xED, 0x00});
  return b;
}

struct Z80Page {
  int number;
  Bytes bytes;  // packed unless `plain`, which a length of 0xFFFF announces
  bool plain = false;
};

// Version 2 (a 23-byte extension) or 3 (54 bytes) of a 48K machine with
// these blocks.
Bytes Z80Blocks(const Registers& r, const std::vector<Z80Page>& pages, int extension = 23) {
  Bytes b = Z80Header(r, 0, false);
  Add16(b, extension);
  Add16(b, r.pc);
  b.resize(b.size() + extension - 2, 0);  // 48K hardware, no paging, no Interface 1, no AY
  for (const Z80Page& page : pages) {
    Add16(b, page.plain ? 0xFFFF : static_cast<int>(page.bytes.size()));
    b.push_back(static_cast<uint8_t>(page.number));
    b.insert(b.end(), page.bytes.begin(), page.bytes.end());
  }
  return b;
}

// 48K pages in a .z80: 8 at 0x4000, 4 at 0x8000, 5 at 0xC000.
constexpr std::array<int, 3> Z80Numbers{8, 4, 5};

std::vector<Z80Page> Z80Pages(const Ram& ram) {
  std::vector<Z80Page> pages;
  for (size_t k = 0; k < Z80Numbers.size(); ++k)
    pages.push_back({Z80Numbers[k], PackRuns(ram.data() + 0x4000 * k, 0x4000)});
  return pages;
}

Bytes Z80Version2(const Registers& r, const Ram& ram) { return Z80Blocks(r, Z80Pages(ram)); }

// An .szx as its header and its chunks, each kept whole (name, length, data).
struct Szx {
  Bytes header;
  std::vector<Bytes> chunks;
  Bytes File() const {
    Bytes b = header;
    for (const Bytes& c : chunks) b.insert(b.end(), c.begin(), c.end());
    return b;
  }
};

Szx SplitSzx(const Bytes& file) {
  Szx szx{Bytes(file.begin(), file.begin() + 8), {}};
  for (size_t at = 8; at + 8 <= file.size();) {
    const size_t length = file[at + 4] | (file[at + 5] << 8) | (file[at + 6] << 16) | (file[at + 7] << 24);
    szx.chunks.emplace_back(file.begin() + at, file.begin() + at + 8 + length);
    at += 8 + length;
  }
  return szx;
}

Bytes Chunk(const char (&name)[5], const Bytes& data) {
  Bytes b(name, name + 4);
  Add16(b, static_cast<int>(data.size() & 0xFFFF));
  Add16(b, static_cast<int>(data.size() >> 16));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

Bytes Deflate(const Bytes& bytes) {
  libspectrum_byte* out = nullptr;
  size_t length = 0;
  EXPECT_EQ(libspectrum_zlib_compress(bytes.data(), bytes.size(), &out, &length), LIBSPECTRUM_ERROR_NONE);
  Bytes packed(out, out + length);
  libspectrum_free(out);
  return packed;
}

// A RAMP chunk: flags (bit 0: deflated), the page number, the page.
Bytes Ramp(int page, const Bytes& bytes, bool deflated) {
  Bytes data{static_cast<uint8_t>(deflated ? 1 : 0), 0, static_cast<uint8_t>(page)};
  const Bytes stored = deflated ? Deflate(bytes) : bytes;
  data.insert(data.end(), stored.begin(), stored.end());
  return Chunk("RAMP", data);
}

bool IsRamp(const Bytes& chunk, int page) {
  return chunk.size() > 10 && std::equal(chunk.begin(), chunk.begin() + 4, "RAMP") && chunk[10] == page;
}

Bytes Tap() {
  // A header block for a 3-byte CODE file, then its data block.
  Bytes header{0x00, 0x03, 'f', 'u', 'z', 'e', 'l', 'o', 'n', ' ', ' ', ' ', 0x03, 0x00, 0x00, 0x40, 0x00, 0x80};
  Bytes data{0xFF, 1, 2, 3};
  Bytes tap;
  for (Bytes* block : {&header, &data}) {
    uint8_t parity = 0;
    for (uint8_t v : *block) parity ^= v;
    block->push_back(parity);
    Add16(tap, static_cast<int>(block->size()));
    tap.insert(tap.end(), block->begin(), block->end());
  }
  return tap;
}

Bytes Tzx() {
  // TZX 1.20 with one standard-speed block holding the .tap's data block.
  Bytes tzx{'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20, 0x10};
  Add16(tzx, 1000);
  Add16(tzx, 5);
  tzx.insert(tzx.end(), {0xFF, 1, 2, 3, 0xFF ^ 1 ^ 2 ^ 3});
  return tzx;
}

TEST(SnapshotFormats, BuiltInGameSavedInEachFormatLoadsAsTheSameImage) {
  const Snapshot& game = BuiltInImage();
  for (SnapshotFormat format : {SnapshotFormat::Sna, SnapshotFormat::Z80, SnapshotFormat::Szx}) {
    SCOPED_TRACE(FormatExtension(format));
    Bytes file;
    ASSERT_TRUE(EncodeSnapshot(game, format, file).Ok());
    if (format == SnapshotFormat::Sna) {
      EXPECT_EQ(file, Bytes(game.begin(), game.end()));
    }
    // The name does not matter to .z80 and .szx: libspectrum knows them by content.
    for (const std::string& name : {std::string("game") + FormatExtension(format), std::string("game")}) {
      GameImage loaded;
      StartUp(loaded, Snapshot{});
      const Report report = OpenAnySnapshotBytes(loaded, file, name);
      ASSERT_TRUE(report.Ok()) << name << ": " << MessageLine(report);
      EXPECT_EQ(loaded.FileImage, game) << name;
    }
  }
}

// Loaded and saved at once in its own format, a snapshot keeps its
// registers and memory; only the two bytes below SP, where the image keeps
// PC, may change.
TEST(SnapshotFormats, SnapshotSavedInItsOwnFormatKeepsRegistersAndMemory) {
  const Ram ram = GameRam();
  const SnapPtr made = MakeSnap(LIBSPECTRUM_MACHINE_48, Chosen, ram);
  struct Case {
    const char* name;
    Bytes file;
    libspectrum_id_t type;
  };
  // Pages stored as they are, as an .szx may and a .z80 does when packing
  // does not pay.
  auto page = [&](size_t k) { return Bytes(ram.begin() + 0x4000 * k, ram.begin() + 0x4000 * (k + 1)); };
  Szx plain = SplitSzx(Write(made.get(), LIBSPECTRUM_ID_SNAPSHOT_SZX));
  for (Bytes& chunk : plain.chunks)
    for (size_t k = 0; k < Pages48.size(); ++k)
      if (IsRamp(chunk, Pages48[k])) chunk = Ramp(Pages48[k], page(k), false);
  std::vector<Z80Page> plainPages;
  for (size_t k = 0; k < Z80Numbers.size(); ++k) plainPages.push_back({Z80Numbers[k], page(k), true});
  const Case cases[] = {
      {"v1.z80", Z80Version1(Chosen, ram), LIBSPECTRUM_ID_SNAPSHOT_Z80},
      {"v1-packed.z80", Z80Version1Packed(Chosen, Bytes(ram.begin(), ram.end())), LIBSPECTRUM_ID_SNAPSHOT_Z80},
      {"v2.z80", Z80Version2(Chosen, ram), LIBSPECTRUM_ID_SNAPSHOT_Z80},
      {"v2-plain.z80", Z80Blocks(Chosen, plainPages), LIBSPECTRUM_ID_SNAPSHOT_Z80},
      {"v3.z80", Write(made.get(), LIBSPECTRUM_ID_SNAPSHOT_Z80), LIBSPECTRUM_ID_SNAPSHOT_Z80},
      {"game.szx", Write(made.get(), LIBSPECTRUM_ID_SNAPSHOT_SZX), LIBSPECTRUM_ID_SNAPSHOT_SZX},
      {"plain.szx", plain.File(), LIBSPECTRUM_ID_SNAPSHOT_SZX},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture itself holds what was chosen.
    const SnapPtr fixture = Read(c.file, c.type);
    ASSERT_EQ(RegistersOf(fixture.get()), Chosen);
    ASSERT_EQ(RamOf(fixture.get()), ram);

    GameImage game;
    StartUp(game, BuiltInImage());
    const std::string in = folder.Write(c.name, c.file);
    const Report loaded = OpenAnySnapshotFile(game, in);
    ASSERT_TRUE(loaded.Ok()) << MessageLine(loaded);
    // The image keeps PC below SP, as an .sna does.
    EXPECT_EQ(PeekWord(game.FileImage, Chosen.sp - 2), Chosen.pc);
    EXPECT_EQ(game.FileImage[23] | (game.FileImage[24] << 8), Chosen.sp - 2);

    PrepareSave(game);
    const std::string out = folder.Path(std::string("saved-") + c.name);
    ASSERT_TRUE(WriteAnySnapshotFile(game.FileImage, out).Ok());
    std::ifstream saved(out, std::ios::binary);
    const Bytes written{std::istreambuf_iterator<char>(saved), {}};
    const SnapPtr back = Read(written, c.type);
    EXPECT_EQ(RegistersOf(back.get()), Chosen);
    Ram expected = ram;
    const Ram got = RamOf(back.get());
    for (int a : {Chosen.sp - 2, Chosen.sp - 1}) expected[a - RamStart] = got[a - RamStart];
    EXPECT_EQ(got, expected);
  }
}

struct Refusal {
  std::string name;
  Bytes file;
  Outcome outcome;
  std::string text;  // the message's text, or its start for the long ones
};

std::string TextOf(const Report& report) { return MessageFor(report).text; }

TEST(SnapshotFormats, RefusesWhatIsNotA48KSnapshotOfTheGameWithItsMessage) {
  const Ram ram = GameRam();
  const SnapPtr spectrum128 = MakeSnap(LIBSPECTRUM_MACHINE_128, Chosen, ram);
  const SnapPtr plus3 = MakeSnap(LIBSPECTRUM_MACHINE_PLUS3, Chosen, ram);
  const SnapPtr pentagon = MakeSnap(LIBSPECTRUM_MACHINE_PENT, Chosen, ram);
  Registers lowStack = Chosen;
  lowStack.sp = 0x4001;
  Ram other = ram;
  other[IdentityAddress1 - RamStart] ^= 0xFF;
  other[IdentityAddress2 - RamStart] ^= 0xFF;
  const Bytes v3 = Write(MakeSnap(LIBSPECTRUM_MACHINE_48, Chosen, ram).get(), LIBSPECTRUM_ID_SNAPSHOT_Z80);
  const Bytes szx = Write(MakeSnap(LIBSPECTRUM_MACHINE_48, Chosen, ram).get(), LIBSPECTRUM_ID_SNAPSHOT_SZX);
  const Bytes v1 = Z80Version1(Chosen, ram);
  Bytes garbled = v3;
  for (size_t i = 90; i < garbled.size(); i += 7) garbled[i] ^= 0x5A;
  Bytes bigZ80 = Z80Version1(Chosen, ram);
  bigZ80.resize(30 + 2 + 55 + 3 * (3 + 0xFFFF) + 1, 0);
  Bytes bigSzx = szx;
  bigSzx.resize((size_t{1} << 20) + 1, 0);
  const Snapshot& game = BuiltInImage();
  Bytes sna128(game.begin(), game.end());
  sna128.resize(131103, 0);

  const std::string is128 = "\"%\" is a snapshot of a 128K Spectrum.";
  const std::string isTape = "\"%\" is a tape file, not a snapshot.";
  const std::string damaged = "\"%\" cannot be read as a snapshot: ";
  const std::string tooLarge = damaged + "it is larger than any 48K snapshot.\n";
  const Refusal cases[] = {
      {"128.z80", Write(spectrum128.get(), LIBSPECTRUM_ID_SNAPSHOT_Z80), Outcome::Snapshot128K, is128},
      {"plus3.szx", Write(plus3.get(), LIBSPECTRUM_ID_SNAPSHOT_SZX), Outcome::Snapshot128K, is128},
      {"pentagon.z80", Write(pentagon.get(), LIBSPECTRUM_ID_SNAPSHOT_Z80), Outcome::Snapshot128K, is128},
      {"game.tap", Tap(), Outcome::TapeFile, isTape},
      {"game.tzx", Tzx(), Outcome::TapeFile, isTape},
      {"game", Tzx(), Outcome::TapeFile, isTape},
      {"cut.z80", Bytes(v3.begin(), v3.begin() + 5000), Outcome::SnapshotDamaged,
       damaged + "page 4 is damaged or cut short.\n"},
      {"header.z80", Bytes(v1.begin(), v1.begin() + 30), Outcome::SnapshotDamaged,
       damaged + "it is cut short: part of its memory is missing.\n"},
      {"tiny.z80", {'d'}, Outcome::SnapshotDamaged, damaged + "it is cut short or damaged: its header is incomplete.\n"},
      {"v3-header.z80", Bytes(v3.begin(), v3.begin() + 40), Outcome::SnapshotDamaged,
       damaged + "it is cut short or damaged: its header is incomplete.\n"},
      {"cut.szx", Bytes(szx.begin(), szx.end() - 1), Outcome::SnapshotDamaged, damaged + "it is damaged or cut short"},
      {"garbled.z80", garbled, Outcome::SnapshotDamaged, damaged},
      {"big.z80", bigZ80, Outcome::SnapshotDamaged, tooLarge},
      {"big.szx", bigSzx, Outcome::SnapshotDamaged, tooLarge},
      {"low-stack.z80", Z80Version1(lowStack, ram), Outcome::SnapshotDamaged,
       damaged + "its stack pointer lies too low to keep the program counter on the stack"},
      {"packed.gz", {0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0, 0, 3}, Outcome::SnapshotDamaged,
       damaged + "it is a compressed file; unpack it first.\n"},
      {"other.z80", Z80Version1(Chosen, other), Outcome::NotTheGame, "Not a Fuzelon Snapshot!"},
      {"short.sna", Bytes(game.begin(), game.end() - 1), Outcome::InvalidSize, "Invalid Size"},
      {"128.sna", sna128, Outcome::InvalidSize, "Invalid Size"},
      {"game.sna", Tap(), Outcome::InvalidSize, "Invalid Size"},
  };
  GameImage loaded;
  StartUp(loaded, BuiltInImage());
  Poke(loaded.WorkImage, 0x9000, 0x5A);  // unsaved work a refusal must keep
  const Snapshot work = loaded.WorkImage;
  const Snapshot file = loaded.FileImage;
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    const Report report = OpenAnySnapshotBytes(loaded, c.file, c.name);
    EXPECT_EQ(report.outcome, c.outcome) << MessageLine(report);
    std::string text = c.text;
    if (const size_t at = text.find('%'); at != std::string::npos) text.replace(at, 1, c.name);
    EXPECT_EQ(TextOf(report).substr(0, text.size()), text);
    EXPECT_EQ(loaded.WorkImage, work);
    EXPECT_EQ(loaded.FileImage, file);
  }
}

// Every page must unpack to exactly 16 KiB and come once. libspectrum would
// take a short page as it is, and the image would carry whatever memory
// lies after it into the next save. Nothing is taken from such a file.
TEST(SnapshotFormats, RefusesAPageThatUnpacksShortOrLongOrComesTwice) {
  const Ram ram = GameRam();
  const SnapPtr made = MakeSnap(LIBSPECTRUM_MACHINE_48, Chosen, ram);
  const Szx szx = SplitSzx(Write(made.get(), LIBSPECTRUM_ID_SNAPSHOT_SZX));
  // `size` bytes of the RAM from 0x8000: page 2 of an .szx, 4 of a .z80.
  auto middle = [&](size_t size) { return Bytes(ram.begin() + 0x4000, ram.begin() + 0x4000 + size); };
  auto szxWithPage2 = [&](const Bytes& chunk) {
    Szx changed = szx;
    for (Bytes& c : changed.chunks)
      if (IsRamp(c, 2)) c = chunk;
    return changed.File();
  };
  auto damaged = [](int page) { return "page " + std::to_string(page) + " is damaged or cut short."; };

  struct Case {
    std::string name;
    Bytes file;
    std::string reason;
  };
  std::vector<Case> cases;
  for (size_t size : {0, 1, 1000, 0x3FFF, 0x4001}) {
    const std::string n = std::to_string(size);
    std::vector<Z80Page> pages = Z80Pages(ram);
    pages[1].bytes = PackRuns(middle(size).data(), size);
    Bytes memory(ram.begin(), ram.begin() + 0x8000);
    const Bytes last = size > 0x4000 ? Bytes(ram.begin() + 0x8000, ram.end()) : middle(size);
    memory.insert(memory.end(), last.begin(), last.end());
    if (size > 0x4000) memory.push_back(0);
    cases.push_back({n + "-deflated.szx", szxWithPage2(Ramp(2, middle(size), true)), damaged(2)});
    cases.push_back({n + "-plain.szx", szxWithPage2(Ramp(2, middle(size), false)), damaged(2)});
    cases.push_back({n + "-v1.z80", Z80Version1Packed(Chosen, memory), damaged(5)});
    cases.push_back({n + "-v2.z80", Z80Blocks(Chosen, pages), damaged(4)});
    cases.push_back({n + "-v3.z80", Z80Blocks(Chosen, pages, 54), damaged(4)});
  }
  // A page stored as it is (length 0xFFFF) that the file cuts short.
  std::vector<Z80Page> cut = Z80Pages(ram);
  cut[2] = {5, Bytes(ram.begin() + 0x8000, ram.begin() + 0x9000), true};
  cases.push_back({"cut-plain.z80", Z80Blocks(Chosen, cut, 54), damaged(5)});
  Szx twice = szx;
  twice.chunks.push_back(Ramp(5, Bytes(0x4000, 0x77), true));
  cases.push_back({"twice.szx", twice.File(), "page 5 is given twice."});
  std::vector<Z80Page> again = Z80Pages(ram);
  again.push_back(again[0]);
  cases.push_back({"twice.z80", Z80Blocks(Chosen, again, 54), "page 8 is given twice."});

  TempFolder folder;
  GameImage game;
  StartUp(game, BuiltInImage());
  Poke(game.WorkImage, 0x9000, 0x5A);  // unsaved work a refusal must keep
  const Snapshot work = game.WorkImage;
  const Snapshot file = game.FileImage;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> image{1};
    const Report read = ReadAnySnapshotBytes(c.file, c.name, image);
    EXPECT_EQ(read.outcome, Outcome::SnapshotDamaged);
    EXPECT_EQ(read.reason, c.reason);
    EXPECT_TRUE(image.empty());
    const std::string path = folder.Write(c.name, c.file);
    const Report loaded = OpenAnySnapshotFile(game, path);
    const std::string text = "\"" + path + "\" cannot be read as a snapshot: " + c.reason + "\n";
    EXPECT_EQ(TextOf(loaded).substr(0, text.size()), text);
    EXPECT_EQ(game.WorkImage, work);
    EXPECT_EQ(game.FileImage, file);
  }
}

// The largest block libspectrum is asked for while `work` runs.
size_t largestBlock = 0;

size_t LargestLibspectrumBlock(const std::function<void()>& work) {
  static libspectrum_mem_vtable_t counting{
      [](size_t size) {
        largestBlock = std::max(largestBlock, size);
        return std::malloc(size);
      },
      [](size_t count, size_t size) {
        largestBlock = std::max(largestBlock, count * size);
        return std::calloc(count, size);
      },
      [](void* block, size_t size) {
        largestBlock = std::max(largestBlock, size);
        return std::realloc(block, size);
      },
      [](void* block) { std::free(block); }};
  static libspectrum_mem_vtable_t plain{[](size_t size) { return std::malloc(size); },
                                        [](size_t count, size_t size) { return std::calloc(count, size); },
                                        [](void* block, size_t size) { return std::realloc(block, size); },
                                        [](void* block) { std::free(block); }};
  largestBlock = 0;
  libspectrum_mem_set_vtable(&counting);
  work();
  libspectrum_mem_set_vtable(&plain);
  return largestBlock;
}

// A chunk a 48K image does not need is skipped unread, whatever it holds or
// declares: a custom ROM that inflates to 16 MiB costs no memory, and one
// whose stream is garbage does not spoil the file. A page is inflated no
// further than 16 KiB.
TEST(SnapshotFormats, ChunksAnImageDoesNotNeedAreSkippedUnreadAndPagesInflateNoFurther) {
  const Ram ram = GameRam();
  const Bytes file = Write(MakeSnap(LIBSPECTRUM_MACHINE_48, Chosen, ram).get(), LIBSPECTRUM_ID_SNAPSHOT_SZX);
  std::vector<uint8_t> expected;
  ASSERT_TRUE(ReadAnySnapshotBytes(file, "game.szx", expected).Ok());

  constexpr size_t bombSize = size_t{16} << 20;
  const Bytes zeros(bombSize, 0);
  // A ROM chunk: flags (bit 0: deflated), the length it declares, the data.
  Bytes rom{1, 0, 0, 0, 0, bombSize >> 24};
  const Bytes deflated = Deflate(zeros);
  rom.insert(rom.end(), deflated.begin(), deflated.end());
  Bytes garbage{1, 0, 0, 0, 0, 0x40, 0x78, 0x9C};  // 1 GiB declared, then a broken stream
  garbage.resize(4096, 0xFF);
  auto with = [&](const Bytes& chunk, bool replacePage2) {
    Szx szx = SplitSzx(file);
    if (replacePage2) {
      for (Bytes& c : szx.chunks)
        if (IsRamp(c, 2)) c = chunk;
    } else {
      szx.chunks.insert(szx.chunks.begin() + 2, chunk);
    }
    return szx.File();
  };
  struct Case {
    const char* name;
    Bytes file;
    const char* reason;  // nullptr: it loads
  } cases[] = {
      {"rom.szx", with(Chunk("ROM\0", rom), false), nullptr},
      {"garbled-rom.szx", with(Chunk("ROM\0", garbage), false), nullptr},
      {"page-bomb.szx", with(Ramp(2, zeros, true), true), "page 2 is damaged or cut short."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_LT(c.file.size(), size_t{1} << 20);
    std::vector<uint8_t> image;
    Report report;
    const size_t largest = LargestLibspectrumBlock([&] { report = ReadAnySnapshotBytes(c.file, c.name, image); });
    EXPECT_LT(largest, size_t{1} << 20);
    if (c.reason) {
      EXPECT_EQ(report.outcome, Outcome::SnapshotDamaged);
      EXPECT_EQ(report.reason, c.reason);
    } else {
      EXPECT_TRUE(report.Ok()) << MessageLine(report);
      EXPECT_EQ(image, expected);
    }
  }
}

// Header bytes that look like an archive's start are registers all the same.
TEST(SnapshotFormats, ImageStartingLikeAnArchiveSavesAndLoadsBack) {
  for (const Bytes& start : {Bytes{'P', 'K', 3, 4}, Bytes{0x1F, 0x8B, 8, 0}, Bytes{'B', 'Z', 'h', '9'}}) {
    Snapshot image = BuiltInImage();
    std::copy(start.begin(), start.end(), image.begin());
    for (SnapshotFormat format : {SnapshotFormat::Z80, SnapshotFormat::Szx}) {
      SCOPED_TRACE(FormatExtension(format));
      Bytes file, back;
      ASSERT_TRUE(EncodeSnapshot(image, format, file).Ok());
      ASSERT_TRUE(ReadAnySnapshotBytes(file, std::string("a") + FormatExtension(format), back).Ok());
      EXPECT_EQ(back, Bytes(image.begin(), image.end()));
    }
  }
}

// A file larger than any 48K snapshot is not read whole.
TEST(SnapshotFormats, ReadsNoMoreOfAFileThanTheLargestSnapshot) {
  TempFolder folder;
  Bytes huge(64 << 20, 0);
  const Bytes szx = Write(MakeSnap(LIBSPECTRUM_MACHINE_48, Chosen, GameRam()).get(), LIBSPECTRUM_ID_SNAPSHOT_SZX);
  std::copy(szx.begin(), szx.end(), huge.begin());
  const std::string path = folder.Write("huge.szx", huge);
  huge = {};
  std::vector<uint8_t> image;
  const Report report = ReadAnySnapshotFile(path, image);
  EXPECT_EQ(report.outcome, Outcome::SnapshotDamaged);
  EXPECT_EQ(report.reason, "it is larger than any 48K snapshot.");
  EXPECT_TRUE(image.empty());
}

// A FIFO with no writer, whatever its name, is refused at once and by name.
// Windows has no FIFO in its folders: its null device stands in.
TEST(SnapshotFormats, AFifoIsRefusedAtOnceAsNotARegularFile) {
  TempFolder folder;
  GameImage game;
  StartUp(game, BuiltInImage());
#ifdef _WIN32
  for (const char* name : {"NUL"}) {
    SCOPED_TRACE(name);
    const std::string path = name;
    const Report report = OpenAnySnapshotFile(game, path);
#else
  for (const char* name : {"pipe.sna", "pipe.z80", "pipe.szx", "pipe"}) {
    SCOPED_TRACE(name);
    const std::string path = folder.Path(name);
    ASSERT_TRUE(fuzelon::testing::MakeFifo(path));
    bool inTime = false;
    const Report report = fuzelon::testing::WithoutWaitingOn<Report>(
        path, [&] { return OpenAnySnapshotFile(game, path); }, inTime);
    EXPECT_TRUE(inTime);
#endif
    EXPECT_EQ(report.outcome, Outcome::SnapshotUnreadable);
    EXPECT_EQ(TextOf(report), "\"" + path + "\" is not a regular file.");
    EXPECT_EQ(game.FileImage, BuiltInImage());
  }
}

TEST(SnapshotFormats, SaveGoesByTheExtensionAndKeepsTheOldFileOnFailure) {
  TempFolder folder;
  const Snapshot& game = BuiltInImage();
  for (const char* name : {"a.z80", "a.SZX", "a.sna", "a"}) {
    SCOPED_TRACE(name);
    const std::string path = folder.Path(name);
    ASSERT_TRUE(WriteAnySnapshotFile(game, path).Ok());
    std::ifstream in(path, std::ios::binary);
    const Bytes written{std::istreambuf_iterator<char>(in), {}};
    Bytes expected;
    ASSERT_TRUE(EncodeSnapshot(game, FormatOfName(path), expected).Ok());
    EXPECT_EQ(written, expected);
  }
  const std::string missing = folder.Path("no/such/folder/a.z80");
  const Report failed = WriteAnySnapshotFile(game, missing);
  EXPECT_EQ(failed.outcome, Outcome::SnapshotUnwritable);
  EXPECT_EQ(failed.file, missing);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

#ifndef _WIN32
// Fuse, given a snapshot the editor saved, reads its registers and memory
// through its debugger and answers by its exit status: 1 when they are what
// was saved. A file Fuse cannot load never answers 1.
class FuseRun {
 public:
  static std::string Find() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin";
    for (size_t start = 0; start <= dirs.size();) {
      const size_t end = std::min(dirs.find(':', start), dirs.size());
      const std::string candidate = dirs.substr(start, end - start) + "/fuse-sdl";
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
      start = end + 1;
    }
    return {};
  }
  // Fuse's own 48K ROM when there is one, else the open one.
  static std::string Rom() {
    for (const char* own : {"/usr/share/spectrum-roms/48.rom", "/usr/share/fuse/48.rom"})
      if (std::filesystem::exists(own)) return {};
    const char* open = "/usr/share/spectrum-roms/opense.rom";
    return std::filesystem::exists(open) ? open : "-";
  }
  // The exit status, or -1 when Fuse was still running after `seconds`.
  static int Run(const std::string& fuse, const std::string& rom, const std::string& snapshot,
                 const std::string& check, const std::string& home, double seconds) {
    std::vector<std::string> words{fuse, "--no-sound", "--machine", "48", "--snapshot", snapshot,
                                   "--debugger-command", "exit " + check};
    if (!rom.empty()) words.insert(words.end(), {"--rom-48", rom});
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("SDL_VIDEODRIVER", "dummy", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("HOME", home.c_str(), 1);
      std::freopen("/dev/null", "w", stdout);
      std::freopen((home + "/stderr").c_str(), "w", stderr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    if (child < 0) return -2;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

std::string Hex(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", v);
  return text;
}

#endif

TEST(SnapshotFormats, FuseLoadsWhatTheEditorSavesInEachFormat) {
#ifdef _WIN32
  GTEST_SKIP() << "no Fuse for Windows to run under wine here (Debian has none); the Linux suite runs this check "
                  "on the same saved bytes";
#else
  const std::string fuse = FuseRun::Find();
  if (fuse.empty()) GTEST_SKIP() << "fuse-sdl is not installed";
  const std::string rom = FuseRun::Rom();
  if (rom == "-") GTEST_SKIP() << "no 48K ROM for Fuse";
  TempFolder folder;
  // The game with a byte of each 16K page changed, as an edit would.
  Snapshot edited = BuiltInImage();
  const std::array<std::pair<int, int>, 3> pokes{{{0x5ABC, 0x3C}, {0x9123, 0xA5}, {0xF00D, 0x77}}};
  for (auto [address, value] : pokes) Poke(edited, address, static_cast<uint8_t>(value));
  const int sp = edited[23] | (edited[24] << 8);
  const int pc = PeekWord(edited, sp);
  std::string check = "(z80:pc == " + Hex(pc) + ") && (z80:sp == " + Hex(sp + 2) + ") && (z80:i == " +
                      Hex(edited[0]) + ") && ([" + Hex(IdentityAddress1) + "] == " + Hex(IdentityValue1) + ")";
  for (auto [address, value] : pokes) check += " && ([" + Hex(address) + "] == " + Hex(value) + ")";

  for (SnapshotFormat format : {SnapshotFormat::Sna, SnapshotFormat::Z80, SnapshotFormat::Szx}) {
    SCOPED_TRACE(FormatExtension(format));
    const std::string path = folder.Path(std::string("edited") + FormatExtension(format));
    ASSERT_TRUE(WriteAnySnapshotFile(edited, path).Ok());
    EXPECT_EQ(FuseRun::Run(fuse, rom, path, check, folder.Path(""), 5), 1);
  }
  // The same check on a file Fuse cannot load: it must not pass.
  Bytes saved;
  ASSERT_TRUE(EncodeSnapshot(edited, SnapshotFormat::Z80, saved).Ok());
  saved.resize(saved.size() / 2);
  const std::string cut = folder.Write("cut.z80", saved);
  EXPECT_NE(FuseRun::Run(fuse, rom, cut, check, folder.Path(""), 2), 1);
#endif
}

}  // namespace
}  // namespace fuzelon
