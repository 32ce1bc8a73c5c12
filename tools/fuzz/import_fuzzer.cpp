// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes imported as a .scr into any screen of an image whose store and
// pointer table may be the game's, another sound layout, or anything at
// all. An import either leaves a store the game can unpack, or changes
// nothing; it never writes outside the store and the pointer table.
#include <array>
#include <span>

#include "display/screen_file.h"
#include "fuzz_support.h"
#include "resources/builtin_image.h"

using namespace fuzelon;
using fuzz::BlockAt;
using fuzz::BlockIsSound;
using fuzz::RoomEndOf;

namespace {

// Another sound layout: rooms of fuzzed sizes, each holding either a picture
// of one colour or, where it fits, one of the game's own blocks, the rest of
// the room filled with a fuzzed byte.
void SoundLayout(fuzz::Reader& in, Snapshot& image) {
  const Snapshot& builtIn = BuiltInImage();
  const int gap = in.U8() % 4;
  int spare = StoreSize - gap - ScreenCount * SmallestBlock;
  std::array<int, ScreenCount + 1> room{};
  for (int i = 0; i < 4; ++i) {
    const int share = in.U16() % (spare + 1);
    room[MemoryOrder[i]] = SmallestBlock + share;
    spare -= share;
  }
  room[4] = SmallestBlock + spare;
  int address = StoreStart + gap;
  for (int s : MemoryOrder) {
    std::memset(At(image, address), in.U8(), room[s]);
    const int own = PeekWord(builtIn, ScreenPointerTable + 2 * (s - 1));
    const int ownSize = PeekWord(builtIn, own + 1) + 2;
    if ((in.U8() & 1) && ownSize <= room[s]) {
      std::memcpy(At(image, address), At(builtIn, own), ownSize);
    } else {
      PackedPicture picture;
      picture.fill(in.U8());
      WritePictureBlock(image, address, picture);
    }
    PokeWord(image, ScreenPointerTable + 2 * (s - 1), address);
    address += room[s];
  }
}

bool LayoutInOrder(const GameImage& game) {
  int previous = StoreStart - 1;
  for (int s : MemoryOrder) {
    if (BlockAt(game, s) <= previous) return false;
    previous = BlockAt(game, s);
  }
  return previous <= StoreEnd;
}

ScreenScratch& Scratch() {
  static auto* scratch = new ScreenScratch;
  return *scratch;
}

PackedPicture Decoded(const GameImage& game, int screen) {
  DecodeScreen(game, Scratch(), screen);
  return PackScreen(Scratch().Screen);
}

bool InStoreOrTable(int offset) {
  const int address = SpectrumAddress(offset);
  return (address >= StoreStart && address <= StoreEnd) ||
         (address >= ScreenPointerTable && address < ScreenPointerTable + 2 * ScreenCount);
}

void CheckImport(GameImage& game, int target, const std::vector<uint8_t>& file, bool soundStart, bool mayTakeRoom) {
  // The picture a file of any length stands for: what it lacks is zero.
  ScreenMemory scr{};
  std::copy_n(file.begin(), std::min<size_t>(file.size(), ScreenSize), scr.begin());
  const PackedPicture picture = PackScreen(scr);

  const bool ordered = LayoutInOrder(game);
  std::array<bool, ScreenCount + 1> sound{};
  std::array<PackedPicture, ScreenCount + 1> before{};
  for (int s = 1; s <= ScreenCount; ++s) {
    sound[s] = ordered && BlockIsSound(game, BlockAt(game, s), RoomEndOf(game, s));
    if (sound[s]) before[s] = Decoded(game, s);
    FUZZ_CHECK(!soundStart || sound[s], "screen %d unsound in a sound layout", s);
  }
  const int ownRoom = ordered ? RoomEndOf(game, target) - BlockAt(game, target) : 0;
  const Snapshot work = game.WorkImage;
  std::array<int, ScreenCount + 1> offsets{};
  for (int s = 1; s <= ScreenCount; ++s) offsets[s] = ScreenOffset(game, s);

  // The window's import of the file's bytes, with the user's answer to
  // blanking other screens.
  bool asked = false;
  const Report report = ImportScreenBytes(game, target, file, "fuzz.scr", [&](int x, int z) {
    FUZZ_CHECK(x != target && z != target && (z == 0 || z != x), "asked to blank screens %d and %d for %d", x, z, target);
    asked = true;
    return mayTakeRoom;
  });

  if (!report.Ok()) {
    FUZZ_CHECK(game.WorkImage == work, "a refused import (%d) changed something", static_cast<int>(report.outcome));
    FUZZ_CHECK((report.outcome == Outcome::BrokenLayout) == !ordered, "layout judged wrongly");
    FUZZ_CHECK(report.outcome == Outcome::BrokenLayout || report.outcome == Outcome::ScreenWillNotFit ||
                   (report.outcome == Outcome::ScreenTakesRoom && asked && !mayTakeRoom),
               "an import of bytes refused with outcome %d", static_cast<int>(report.outcome));
    Stream stream;
    const int r = EncodeScreen(picture, stream) + BlockHeaderSize;
    FUZZ_CHECK(report.outcome != Outcome::ScreenWillNotFit || r > ownRoom, "a block of %d refused a room of %d", r,
               ownRoom);
    return;
  }

  FUZZ_CHECK(ordered, "placed into a layout out of order");
  // Outside the store and the pointer table nothing changed: compared a
  // stretch at a time, byte by byte only to name the address.
  const auto same = [&](int from, int to) {
    return std::equal(game.WorkImage.begin() + from, game.WorkImage.begin() + to, work.begin() + from);
  };
  if (!same(0, ImageOffset(StoreStart)) || !same(ImageOffset(StoreEnd) + 1, ImageOffset(ScreenPointerTable)) ||
      !same(ImageOffset(ScreenPointerTable) + 2 * ScreenCount, SnapshotSize))
    for (int i = 0; i < SnapshotSize; ++i)
      FUZZ_CHECK(InStoreOrTable(i) || game.WorkImage[i] == work[i], "import wrote address 0x%04X",
                 SpectrumAddress(i));
  for (int s = 1; s <= ScreenCount; ++s)
    FUZZ_CHECK(PeekWord(game.WorkImage, ScreenPointerTable + 2 * (s - 1)) == BlockAt(game, s),
               "pointer of screen %d disagrees with ScreenOffset", s);
  FUZZ_CHECK(LastSlotCapacity(game) == StoreEnd + 1 - BlockAt(game, 4), "LastSlotCapacity %d is off",
             LastSlotCapacity(game));
  FUZZ_CHECK(LayoutInOrder(game), "the rooms no longer tile the store in order");
  const int placedSize = PeekWord(game.WorkImage, BlockAt(game, target) + 1) + 2;
  // Screen 1's block moves only when room is gathered, to the store's start.
  FUZZ_CHECK(BlockAt(game, 1) == offsets[1] + StoreOffsetBase || (placedSize > ownRoom && BlockAt(game, 1) == StoreStart),
             "screen 1's block moved");
  // Only a block too large for its own room moves (the others gathering room).
  FUZZ_CHECK(placedSize > ownRoom || BlockAt(game, target) == offsets[target] + StoreOffsetBase,
             "the target's block moved");

  FUZZ_CHECK(BlockIsSound(game, BlockAt(game, target), RoomEndOf(game, target)), "the new block is unsound");
  FUZZ_CHECK(Decoded(game, target) == picture, "the new block does not decode to the picture");
  const bool ownRoomWay = placedSize <= ownRoom;
  for (int s = 1; s <= ScreenCount; ++s) {
    if (s == target) continue;
    const bool moved = BlockAt(game, s) != offsets[s] + StoreOffsetBase;
    const bool soundNow = BlockIsSound(game, BlockAt(game, s), RoomEndOf(game, s));
    if (moved && !ownRoomWay && Decoded(game, s) == PackedPicture{} && (!sound[s] || before[s] != PackedPicture{})) {
      // A screen that gave up room, which only a yes allows, holds a blank
      // picture the game can unpack.
      FUZZ_CHECK(asked && mayTakeRoom, "screen %d was blanked without a yes", s);
      FUZZ_CHECK(soundNow, "screen %d gave up room and is left unsound", s);
      continue;
    }
    FUZZ_CHECK(!ownRoomWay || !moved || s == NextInMemory(target), "screen %d moved though it was not next to %d", s,
               target);
    if (sound[s]) {
      FUZZ_CHECK(soundNow, "screen %d was sound and is not any more", s);
      FUZZ_CHECK(Decoded(game, s) == before[s], "screen %d changed its picture", s);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static GameImage* game = [] {
    auto* g = new GameImage;
    StartUp(*g, BuiltInImage());
    return g;
  }();
  fuzz::Reader in(data, size);
  Snapshot image = BuiltInImage();
  const int mode = in.U8() % 3;
  if (mode == 1) {
    SoundLayout(in, image);
  } else if (mode == 2) {
    for (int s = 0; s < ScreenCount; ++s) PokeWord(image, ScreenPointerTable + 2 * s, in.U16());
  }
  AcceptSnapshot(*game, image);

  const int imports = 1 + in.U8() % 3;
  for (int i = 0; i < imports; ++i) {
    // The high bit of the target's byte says no to blanking other screens.
    const uint8_t targetByte = in.U8();
    const int target = 1 + targetByte % ScreenCount;
    const bool mayTakeRoom = (targetByte & 0x80) == 0;
    const uint8_t kind = in.U8();
    std::vector<uint8_t> file;
    if (kind < 0xC0) {
      file = i + 1 < imports ? in.Bytes(in.U16() % 7200) : in.Rest();
    } else {
      // A picture of chosen detail, so that blocks of every size come up:
      // noise in the first `detail` stored bytes, one value after them.
      const int detail = in.U16() % (PackedSize + 1);
      uint32_t noise = in.U16() | 1;
      file.assign(ScreenSize, in.U8());
      for (int q = 0; q < ScreenSize; ++q) {
        noise = noise * 1103515245u + 12345u;
        if (q % 32 >= PackedColumns || (q / 32) * PackedColumns + q % 32 < detail)
          file[q] = static_cast<uint8_t>(noise >> 16);
      }
    }
    CheckImport(*game, target, file, mode != 2, mayTakeRoom);
  }
  // The redraw after an import decodes every screen, sound or not, and the
  // thumbnails' status texts read the blocks' lengths.
  for (int s = 1; s <= ScreenCount; ++s) {
    DecodeScreen(*game, Scratch(), s);
    FUZZ_CHECK(!MemoryText(*game, s).empty(), "no memory text for screen %d", s);
  }
  return 0;
}
