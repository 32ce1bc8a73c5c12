// Writes the seed corpora of the fuzzers, all made from the built-in image:
// make_seeds <folder> fills <folder>/snapshot, import, editing, text and formats.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/background_store.h"
#include "image/game_image.h"
#include "resources/builtin_image.h"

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
  fs::path snapshots = out / "snapshot";
  Save(snapshots, "builtin.sna", Of(builtIn));
  Snapshot odd = builtIn;
  for (int s = 0; s < ScreenCount; ++s) PokeWord(odd, ScreenPointerTable + 2 * s, 0xFFFF - 977 * s);
  Save(snapshots, "odd-pointers.sna", Of(odd));
  odd = builtIn;
  for (int p = 1; p <= PatternCount; ++p) {
    std::fill_n(At(odd, BombListAddresses[p]), BombsPerPattern, 0xFF);
    if (PlatformListLengths[p]) std::fill_n(At(odd, PlatformListAddresses[p]), PlatformListLengths[p], 0xEE);
    std::fill_n(At(odd, SpawnListAddresses[p]), 2 * EnemyCounts[p], 0xFE);
  }
  Save(snapshots, "odd-tables.sna", Of(odd));
  Save(snapshots, "short.sna", Bytes(builtIn.begin(), builtIn.begin() + 40000));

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
  return 0;
}
