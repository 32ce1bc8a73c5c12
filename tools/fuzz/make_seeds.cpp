// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpora of the fuzzers, all made from the built-in image:
// make_seeds <folder> fills <folder>/snapshot, import, editing, text, mod, formats, levels and sheet.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QBuffer>
#include <QImage>

#include "app/picture_file.h"
#include "display/background_store.h"
#include "image/game_image.h"
#include "gfx/graphics_files.h"
#include "mods/levels_edit.h"
#include "mods/mod_file.h"
#include "resources/builtin_image.h"
#include "snapshot_input.h"

using namespace fuzelon;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

void Save(const fs::path& folder, const std::string& name, const Bytes& bytes) {
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Of(const Snapshot& image) { return {image.begin(), image.end()}; }

void Add16(Bytes& b, int v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Add32(Bytes& b, uint32_t v) {
  Add16(b, static_cast<int>(v & 0xFFFF));
  Add16(b, static_cast<int>(v >> 16));
}

// The .z80 packing at its plainest: each ED as the run "ED ED 01 ED".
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

uint32_t Adler32(const Bytes& bytes) {
  uint32_t a = 1, b = 0;
  for (uint8_t v : bytes) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void AddAdler(Bytes& out, uint32_t adler) {
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(adler >> shift));
}

// A zlib stream of stored blocks: what .szx pages hold, without a deflater.
Bytes Stored(const Bytes& bytes) {
  Bytes out{0x78, 0x01};
  size_t at = 0;
  do {
    const size_t n = std::min<size_t>(bytes.size() - at, 0xFFFF);
    out.push_back(at + n == bytes.size() ? 1 : 0);
    Add16(out, static_cast<int>(n));
    Add16(out, static_cast<int>(~n & 0xFFFF));
    out.insert(out.end(), bytes.begin() + at, bytes.begin() + at + n);
    at += n;
  } while (at < bytes.size());
  AddAdler(out, Adler32(bytes));
  return out;
}

// A zlib bomb: one zero, then `copies` copies of 258 bytes from one back,
// in fixed Huffman codes of 13 bits each.
Bytes ZeroBomb(size_t copies) {
  Bytes out{0x78, 0x01};
  uint32_t bits = 0;
  int count = 0;
  auto put = [&](uint32_t value, int n) {  // least significant bit first
    for (int i = 0; i < n; ++i) {
      bits |= ((value >> i) & 1) << count;
      if (++count == 8) {
        out.push_back(static_cast<uint8_t>(bits));
        bits = 0;
        count = 0;
      }
    }
  };
  auto code = [&](uint32_t value, int n) {  // Huffman codes go most significant bit first
    for (int i = n - 1; i >= 0; --i) put((value >> i) & 1, 1);
  };
  put(1, 1);           // the last block
  put(1, 2);           // of fixed codes
  code(0x30, 8);       // literal 0
  for (size_t k = 0; k < copies; ++k) {
    code(0xC5, 8);     // length 258
    code(0, 5);        // distance 1
  }
  code(0, 7);          // end of block
  if (count) out.push_back(static_cast<uint8_t>(bits));
  const uint32_t size = static_cast<uint32_t>(1 + 258 * copies);
  AddAdler(out, (size % 65521) << 16 | 1);
  return out;
}

Bytes Chunk(const char* name, const Bytes& data) {
  Bytes b(name, name + 4);
  Add32(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// An .szx RAMP chunk: flags (bit 0: a zlib stream), the page, its bytes.
Bytes Ramp(int page, const Bytes& stored, bool deflated) {
  Bytes data{static_cast<uint8_t>(deflated ? 1 : 0), 0, static_cast<uint8_t>(page)};
  data.insert(data.end(), stored.begin(), stored.end());
  return Chunk("RAMP", data);
}

// A coordinate the editing fuzzer reads as a plain pixel position.
void AddPosition(Bytes& b, int v) {
  b.push_back(3);
  Add16(b, v + 64);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const fs::path out(argv[1]);
  const Snapshot& builtIn = BuiltInImage();

  // Snapshots: the game, and the game with the things a load must survive.
  // In the snapshot fuzzer's form (snapshot_input.h): patches over the game,
  // each seed on another screen and pattern, and two whole files.
  fs::path snapshots = out / "snapshot";
  for (int s = 1; s <= ScreenCount; ++s) Save(snapshots, "builtin-screen" + std::to_string(s), fuzz::PatchSeed(s, 2 * s, s & 1, builtIn, builtIn));
  Save(snapshots, "builtin.sna", fuzz::RawSeed(3, 7, Of(builtIn)));
  Snapshot odd = builtIn;
  for (int s = 0; s < ScreenCount; ++s) PokeWord(odd, ScreenPointerTable + 2 * s, 0xFFFF - 977 * s);
  Save(snapshots, "odd-pointers", fuzz::PatchSeed(2, 1, false, builtIn, odd));
  odd = builtIn;
  for (int p = 1; p <= PatternCount; ++p) {
    std::fill_n(At(odd, BombListAddresses[p]), BombsPerPattern, 0xFF);
    if (PlatformListLengths[p]) std::fill_n(At(odd, PlatformListAddresses[p]), PlatformListLengths[p], 0xEE);
    std::fill_n(At(odd, SpawnListAddresses[p]), 2 * EnemyCounts[p], 0xFE);
  }
  Save(snapshots, "odd-tables", fuzz::PatchSeed(4, 8, true, builtIn, odd));
  odd = builtIn;
  Poke(odd, PlatformListAddresses[2] + 3, 0xFF);  // a list an FF ends early
  Save(snapshots, "cut-list", fuzz::PatchSeed(1, 2, false, builtIn, odd));
  Save(snapshots, "short.sna", fuzz::RawSeed(5, 12, Bytes(builtIn.begin(), builtIn.begin() + 40000)));

  // Snapshot files of any format; the first byte picks the name (0 .z80,
  // 1 .szx, 2 .sna, 3 none). The .z80 is a version 1 file: the .sna's
  // registers in their places, PC taken off the stack, the 48K as it is.
  fs::path formats = out / "formats";
  Bytes sna{2};
  sna.insert(sna.end(), builtIn.begin(), builtIn.end());
  Save(formats, "builtin-sna", sna);
  const int sp = builtIn[23] | (builtIn[24] << 8);
  const uint8_t* h = builtIn.data();
  Bytes z80{0, h[22], h[21], h[13], h[14], h[9], h[10], builtIn[ImageOffset(sp)], builtIn[ImageOffset(sp + 1)],
            static_cast<uint8_t>(sp + 2), static_cast<uint8_t>((sp + 2) >> 8), h[0], static_cast<uint8_t>(h[20] & 0x7F),
            static_cast<uint8_t>((h[20] >> 7) | ((h[26] & 7) << 1)), h[11], h[12], h[5], h[6], h[3], h[4], h[1], h[2],
            h[8], h[7], h[15], h[16], h[17], h[18], static_cast<uint8_t>((h[19] >> 2) & 1),
            static_cast<uint8_t>((h[19] >> 2) & 1), static_cast<uint8_t>(h[25] & 3)};
  z80.insert(z80.end(), builtIn.begin() + HeaderSize, builtIn.end());
  Save(formats, "builtin-z80", z80);
  Save(formats, "short-z80", Bytes(z80.begin(), z80.begin() + 20000));
  // Version 1 packed, whole and with its last page 1,000 bytes short.
  auto v1Packed = [&](size_t size) {
    Bytes b(z80.begin(), z80.begin() + 31);  // the name's byte and the header
    b[1 + 12] |= 0x20;
    const Bytes packed = PackRuns(builtIn.data() + HeaderSize, size);
    b.insert(b.end(), packed.begin(), packed.end());
    b.insert(b.end(), {0x00, 0xED, 0xED, 0x00});
    return b;
  };
  Save(formats, "packed-z80", v1Packed(3 * 0x4000));
  Save(formats, "short-page-packed-z80", v1Packed(2 * 0x4000 + 1000));
  // Version 2: the header with PC 0 and its 23 bytes after, then blocks of
  // pages 8, 4 and 5 (0x4000, 0x8000, 0xC000), packed or (0xFFFF) as they are.
  struct Block {
    int page;
    size_t size;
    bool plain;
  };
  auto v2 = [&](const std::vector<Block>& blocks) {
    Bytes b(z80.begin(), z80.begin() + 31);
    b[1 + 6] = b[1 + 7] = 0;
    Add16(b, 23);
    b.push_back(z80[1 + 6]);
    b.push_back(z80[1 + 7]);
    b.resize(b.size() + 21, 0);
    for (const Block& block : blocks) {
      const uint8_t* page = builtIn.data() + HeaderSize + 0x4000 * (block.page == 8 ? 0 : block.page == 4 ? 1 : 2);
      const Bytes bytes = block.plain ? Bytes(page, page + block.size) : PackRuns(page, block.size);
      Add16(b, block.plain ? 0xFFFF : static_cast<int>(bytes.size()));
      b.push_back(static_cast<uint8_t>(block.page));
      b.insert(b.end(), bytes.begin(), bytes.end());
    }
    return b;
  };
  Save(formats, "v2-z80", v2({{8, 0x4000, false}, {4, 0x4000, true}, {5, 0x4000, false}}));
  Save(formats, "short-page-v2-z80", v2({{8, 0x4000, false}, {4, 1000, false}, {5, 0x4000, false}}));
  Save(formats, "twice-v2-z80", v2({{8, 0x4000, false}, {4, 0x4000, false}, {5, 0x4000, false}, {8, 0x4000, true}}));

  // .szx: the header of a 48K, the registers (Z80R) and ports (SPCR), then
  // the pages; with a short page, a page twice, and bombs: a ROM chunk
  // that inflates to 1 MB and declares 1 GiB, and a page that inflates
  // past its 16 KiB.
  Bytes z80r(37, 0);
  // AF BC DE HL AF' BC' DE' HL' IX IY, as .sna offsets.
  const std::array<int, 10> pairs{21, 13, 11, 9, 7, 5, 3, 1, 17, 15};
  for (size_t k = 0; k < pairs.size(); ++k) {
    z80r[2 * k] = h[pairs[k]];
    z80r[2 * k + 1] = h[pairs[k] + 1];
  }
  z80r[20] = static_cast<uint8_t>(sp + 2);
  z80r[21] = static_cast<uint8_t>((sp + 2) >> 8);
  z80r[22] = builtIn[ImageOffset(sp)];
  z80r[23] = builtIn[ImageOffset(sp + 1)];
  z80r[24] = h[0];
  z80r[25] = h[20];
  z80r[26] = z80r[27] = static_cast<uint8_t>((h[19] >> 2) & 1);
  z80r[28] = h[25] & 3;
  const Bytes spcr{static_cast<uint8_t>(h[26] & 7), 0, 0, 0, 0, 0, 0, 0};
  auto szx = [&](const std::vector<Bytes>& more) {
    Bytes b{'Z', 'X', 'S', 'T', 1, 4, 1, 0};
    for (const Bytes& chunk : {Chunk("Z80R", z80r), Chunk("SPCR", spcr)}) b.insert(b.end(), chunk.begin(), chunk.end());
    for (const Bytes& chunk : more) b.insert(b.end(), chunk.begin(), chunk.end());
    return b;
  };
  auto page = [&](int number, size_t size) {
    const uint8_t* at = builtIn.data() + HeaderSize + 0x4000 * (number == 5 ? 0 : number == 2 ? 1 : 2);
    return Bytes(at, at + size);
  };
  auto deflated = [&](int number, size_t size) { return Ramp(number, Stored(page(number, size)), true); };
  auto withSzx = [](const std::string& name, const Bytes& file) {
    Bytes b{1};
    b.insert(b.end(), file.begin(), file.end());
    return std::make_pair(name, b);
  };
  Bytes rom{1, 0};
  Add32(rom, 1u << 30);
  const Bytes bomb = ZeroBomb(4096);
  rom.insert(rom.end(), bomb.begin(), bomb.end());
  for (const auto& [name, file] : {
           withSzx("szx", szx({deflated(5, 0x4000), deflated(2, 0x4000), deflated(0, 0x4000)})),
           withSzx("plain-szx", szx({Ramp(5, page(5, 0x4000), false), Ramp(2, page(2, 0x4000), false),
                                     Ramp(0, page(0, 0x4000), false)})),
           withSzx("short-page-szx", szx({deflated(5, 0x4000), deflated(2, 1000), deflated(0, 0x4000)})),
           withSzx("twice-szx",
                   szx({deflated(5, 0x4000), deflated(2, 0x4000), deflated(0, 0x4000), deflated(5, 0x4000)})),
           withSzx("rom-bomb-szx",
                   szx({Chunk("ROM\0", rom), deflated(5, 0x4000), deflated(2, 0x4000), deflated(0, 0x4000)})),
           withSzx("page-bomb-szx", szx({deflated(5, 0x4000), Ramp(2, bomb, true), deflated(0, 0x4000)})),
       })
    Save(formats, name, file);

  // Imports: each screen's own picture back into it and into its neighbour,
  // a blank picture, and the three kinds of layout.
  GameImage game;
  StartUp(game, builtIn);
  ScreenScratch scratch;
  fs::path imports = out / "import";
  for (int s = 1; s <= ScreenCount; ++s) {
    DecodeScreen(game, scratch, s);
    Bytes scr(scratch.Screen.begin(), scratch.Screen.end());
    for (int target : {s, 1 + s % ScreenCount}) {
      Bytes b{0, 0, static_cast<uint8_t>(target - 1)};
      b.insert(b.end(), scr.begin(), scr.end());
      Save(imports, "screen" + std::to_string(s) + "-into" + std::to_string(target), b);
    }
  }
  Save(imports, "blank-into3", Bytes{0, 0, 2});
  // Pictures of chosen detail: blocks from the smallest to the largest, so
  // every fit rule, taking room from one screen or two, comes up.
  for (int target = 1; target <= ScreenCount; ++target)
    for (int detail : {0, 1500, 2600, 4100, PackedSize}) {
      Bytes b{0, 0, static_cast<uint8_t>(target - 1), 0xC0};
      Add16(b, detail);
      b.insert(b.end(), {0x34, 0x12, 0x00});
      Save(imports, "detail" + std::to_string(detail) + "-into" + std::to_string(target), b);
    }
  Bytes layout{1, 0};
  for (int i = 0; i < 4; ++i) Add16(layout, 1500 + 300 * i);
  for (int s = 0; s < ScreenCount; ++s) layout.insert(layout.end(), {0x55, 1, static_cast<uint8_t>(s)});
  layout.insert(layout.end(), {1, 4, 0x00, 0x10});
  Save(imports, "sound-layout-two", layout);
  Bytes pointers{2};
  for (int s = 0; s < ScreenCount; ++s) Add16(pointers, PeekWord(builtIn, ScreenPointerTable + 2 * s) + 7 * s);
  pointers.insert(pointers.end(), {0, 1});
  Save(imports, "odd-pointers", pointers);

  // Editing: a bomb dragged, a platform moved and resized, spawn points
  // dragged, pixels painted, colours picked, kinds clicked.
  fs::path editing = out / "editing";
  for (int p = 1; p <= PatternCount; ++p) {
    Bytes b{6, 1, static_cast<uint8_t>(p - 1)};
    for (int y = 0; y < 384; y += 24)
      for (int x = 0; x < 416; x += 32) {
        b.insert(b.end(), {0, static_cast<uint8_t>(y % 3)});
        AddPosition(b, x + 5);
        AddPosition(b, y + 5);
        for (int d = 0; d < 3; ++d) {
          b.push_back(1);
          AddPosition(b, x + 40 * d);
          AddPosition(b, y + 30 * d);
        }
        b.push_back(4);
      }
    Save(editing, "grid-pattern" + std::to_string(p), b);
  }
  Bytes spawn{5};
  for (int y = 0; y < 384; y += 20)
    for (int x = 0; x < 416; x += 20) {
      spawn.push_back(1);
      AddPosition(spawn, x);
      AddPosition(spawn, y);
      spawn.insert(spawn.end(), {0, 0});
      AddPosition(spawn, x);
      AddPosition(spawn, y);
      spawn.push_back(1);
      AddPosition(spawn, x + 100);
      AddPosition(spawn, y + 100);
      spawn.push_back(4);
    }
  Save(editing, "spawn-drags", spawn);
  Bytes graphics;
  auto pixel = [&](int v) {
    graphics.push_back(0);
    Add16(graphics, v + 32);
  };
  for (int id = 0; id < 6; ++id) {
    for (int button = 0; button < 2; ++button) {
      graphics.insert(graphics.end(), {7, static_cast<uint8_t>(id), static_cast<uint8_t>(button)});
      pixel(40 + 20 * button);
      pixel(10);
      for (int step = 0; step < 6; ++step) {
        graphics.insert(graphics.end(), {8, static_cast<uint8_t>(id)});
        pixel(40 + 9 * step);
        pixel(10 + 3 * step);
      }
      graphics.push_back(10);
    }
    graphics.push_back(11);
    pixel(5 + 30 * (id % 2));
    pixel(20 + 30 * id);
  }
  graphics.insert(graphics.end(), {15, 90, 0, 0, 0, 14, 0, 14, 1});
  for (int k = 0; k < 9; ++k) graphics.insert(graphics.end(), {12, static_cast<uint8_t>(k), 13});
  Save(editing, "graphics", graphics);

  // Texts: each command with a valid entry, with entries it must refuse
  // first, and with characters above ASCII.
  fs::path text = out / "text";
  auto entry = [](uint8_t command, uint8_t k, std::initializer_list<std::string> answers) {
    Bytes b{command, k};
    for (const std::string& a : answers) {
      b.push_back(static_cast<uint8_t>(a.size()));
      b.insert(b.end(), a.begin(), a.end());
    }
    return b;
  };
  Save(text, "name", entry(0, 3, {"         ", "ABCDEFGHI", " AB"}));
  Save(text, "score", entry(1, 10, {"0", "-5", "100000000", "12a", "1.5", " 000000012\t"}));
  Save(text, "message", entry(2, 1, {"\xC3\xA9t\xC3\xA9 \xC2\x85", "\xE2\x82\xAC", "GAME OVER"}));
  Save(text, "message4", entry(2, 4, {"\x01\x02", "0123456789012345678"}));

  // Mods: one made from the built-in game with bytes changed in several
  // regions (a run longer than a line among them), and a few it refuses.
  fs::path mods = out / "mod";
  {
    Snapshot edited = BuiltInImage();
    for (int i = 0; i < 20; ++i) Poke(edited, FontAddress + 40 + i, static_cast<uint8_t>(i * 37));
    Poke(edited, BombListAddresses[1] + 3, 0x44);
    Poke(edited, SpawnListAddresses[5] + 1, 0x50);
    Poke(edited, HighScoreName(1), 'Z');
    Mod mod = MakeMod(BuiltInImage(), edited);
    mod.title = "Seed";
    mod.author = "Fuzz";
    mod.description = "Changes in five regions.\n\nA second paragraph.";
    const std::string text = WriteModText(mod);
    Save(mods, "made", Bytes(text.begin(), text.end()));
    // Without its check line, as mods were made before it: mutations of the
    // body then read, where the line's checksum would refuse nearly all.
    const size_t second = text.find('\n') + 1;
    const std::string old = text.substr(0, second) + text.substr(text.find('\n', second) + 1);
    Save(mods, "made-unchecked", Bytes(old.begin(), old.end()));
    const std::string bad = "fuzelon-mod 1\n# note\n[pattern 1]\nFA95: 02 03 -> 8\n[font]\n9000: 00 -> 01\n";
    Save(mods, "refused", Bytes(bad.begin(), bad.end()));
    // Parts that do not fit the built-in game beside those that do.
    const std::string parts = "fuzelon-mod 1\ntitle: Parts\n[pattern 2]\nFAD2: 00 -> 10\n[font]\n8FFA: 55 -> 00\n"
                              "[background store]\nA9C0: 00 -> 01\n[messages]\nEEE3: 00 -> 41\n";
    Save(mods, "parts", Bytes(parts.begin(), parts.end()));
  }

  // Levels files: the game's whole levels text, one pattern as Copy Pattern
  // puts it on the clipboard, and texts the reader or the rules refuse.
  fs::path levels = out / "levels";
  {
    GameImage game;
    StartUp(game, builtIn);
    auto save = [&](const std::string& name, const std::string& text) { Save(levels, name, Bytes(text.begin(), text.end())); };
    save("all", LevelsJsonText(game));
    save("pattern3", LevelsJsonText(game, 3));
    save("pattern10", LevelsJsonText(game, 10));
    std::string corner = LevelsJsonText(game, 1);
    const size_t from = corner.find("{\"column\": ", corner.find("\"platforms\""));
    corner.replace(from, corner.find(", \"orientation\"", from) - from, "{\"column\": 15, \"row\": 15");
    save("corner", corner);
    save("twice", R"({"patterns": [{"pattern": 2, "pattern": 3}]})");
    save("kinds", R"({"patterns": [{"pattern": 1, "enemies": [{"kind": "snail", "kindAddress": "0x1205", "spawn": {"x": 4, "y": 8}}]}]})");
  }

  // Sheets: the game's font and graphics as the exports write them, and the
  // font as white ink on transparent paper. The first byte picks the sheet.
  fs::path sheets = out / "sheet";
  {
    auto save = [&](const std::string& name, uint8_t font, const std::vector<uint8_t>& png) {
      Bytes b{font};
      b.insert(b.end(), png.begin(), png.end());
      Save(sheets, name, b);
    };
    save("font", 1, FontFileContents(builtIn, "font.png"));
    save("graphics", 0, GraphicsFileContents(builtIn));
    const Sheet fontSheet = FontSheet(builtIn);
    QImage clear(fontSheet.width, fontSheet.height, QImage::Format_ARGB32);
    for (int y = 0; y < fontSheet.height; ++y)
      for (int x = 0; x < fontSheet.width; ++x) clear.setPixel(x, y, fontSheet.At(x, y) ? 0xFFFFFFFFu : 0x00000000u);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    clear.save(&buffer, "PNG");
    save("font-on-nothing", 1, std::vector<uint8_t>(png.begin(), png.end()));
    // As pixels: white on transparent black, two inks on transparency, and a
    // picture a pixel too narrow.
    save("pixels-white-on-nothing", 3, {1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 1, 1, 0, 1});
    save("pixels-three", 2, {2, 0xFF, 0xFF, 0xFF, 0xFF, 0x30, 0x20, 0x10, 0xFF, 0, 0, 0, 0, 0, 1, 2});
    save("pixels-narrow", 3, {0x81, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 1});
  }

  // Pictures: the first byte the format (PNG, JPEG, GIF, BMP), then one
  // small whole file of each, and each cut short.
  fs::path pictures = out / "picture";
  auto be32 = [](Bytes& b, uint32_t v) {
    for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<uint8_t>(v >> shift));
  };
  auto pngChunk = [&](const char* type, const Bytes& data) {
    Bytes c;
    be32(c, static_cast<uint32_t>(data.size()));
    c.insert(c.end(), type, type + 4);
    c.insert(c.end(), data.begin(), data.end());
    be32(c, 0);  // the check is the decoder's to read
    return c;
  };
  Bytes png{0, 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes ihdr;
  be32(ihdr, 2);
  be32(ihdr, 2);
  ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});
  for (const Bytes& c : {pngChunk("IHDR", ihdr), pngChunk("IDAT", Stored(Bytes{0, 1, 2, 0, 3, 4})), pngChunk("IEND", {})})
    png.insert(png.end(), c.begin(), c.end());
  Bytes jpeg{1, 0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xDA, 0, 3, 1, 0x12, 0xFF, 0x00, 0x34,
             0xFF, 0xD0, 0x56, 0xFF, 0xDA, 0, 3, 1, 0x78, 0xFF, 0xD9};
  Bytes gif{2, 'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF,
            0x21, 0xF9, 4, 0, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 2, 0x84, 0x51, 0, 0x3B};
  Bytes bmp{3, 'B', 'M'};
  Add32(bmp, 62);
  Add32(bmp, 0);
  Add32(bmp, 54);
  Add32(bmp, 40);
  Add32(bmp, 2);
  Add32(bmp, static_cast<uint32_t>(-2));
  Add16(bmp, 1);
  Add16(bmp, 24);
  for (int i = 0; i < 6; ++i) Add32(bmp, 0);
  for (int i = 0; i < 16; ++i) bmp.push_back(static_cast<uint8_t>(i * 16));
  const std::pair<const char*, const Bytes*> whole[] = {{"png", &png}, {"jpeg", &jpeg}, {"gif", &gif}, {"bmp", &bmp}};
  for (const auto& [name, bytes] : whole) {
    Save(pictures, name, *bytes);
    Save(pictures, std::string("short-") + name, Bytes(bytes->begin(), bytes->end() - 3));
  }
  return 0;
}
