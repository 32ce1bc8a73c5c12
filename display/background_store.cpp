// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/background_store.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "display/screen_renderer.h"

namespace fuzelon {

uint8_t SidePanelColour(const Snapshot& work, int screen, int graphic) {
  if (screen == 1) return Peek(work, SidePanelAttribute(graphic - 1));
  // The other screens have fixed colours: bright ink s + 1 for the two small
  // graphics, paper s + 1 for the three large ones.
  return graphic <= 2 ? static_cast<uint8_t>(screen + 65) : static_cast<uint8_t>(8 * (screen + 1));
}

static int PanelGraphic(int panelLine) {
  if (panelLine < 8) return 1;
  if (panelLine < 16) return 2;
  if (panelLine < 48) return 3;
  if (panelLine < 80) return 4;
  return 5;
}

namespace {

// Unpacks records into the 26 stored columns of a screen buffer. Stops when
// the screen is full or the store ends; never reads outside the store.
// Records are written a row segment at a time, not byte by byte.
struct Unpacker {
  uint8_t* out;  // may be null: only counts
  int i = 0, k = 0;
  // Puts n bytes: copies of `value`, or those at `bytes` when not null.
  void Put(const uint8_t* bytes, uint8_t value, int n) {
    while (n > 0 && i < ScreenSize) {
      const int m = std::min(n, PackedColumns - k);
      if (out) {
        if (bytes)
          std::memcpy(out + i, bytes, m);
        else
          std::memset(out + i, value, m);
      }
      if (bytes) bytes += m;
      i += m;
      n -= m;
      k += m;
      if (k == PackedColumns) {
        i += 32 - PackedColumns;
        k = 0;
      }
    }
  }
  // Returns the store index after the stream.
  int Run(std::span<const uint8_t> store, int p) {
    const int size = static_cast<int>(store.size());
    if (p < 0) return p;  // a pointer before the store: an empty stream
    while (i < ScreenSize && p < size) {
      const int c = store[p];
      if (c <= 128) {
        if (p + 1 >= size) return size;
        Put(nullptr, store[p + 1], c);
        p += 2;
      } else {
        const int n = c - 128;
        Put(store.data() + p + 1, 0, std::min(n, size - p - 1));
        p += n + 1;
      }
    }
    return p;
  }
};

}  // namespace

void DecodeScreen(const GameImage& game, ScreenScratch& scratch, int screen) {
  DecodeScreenApart(game, scratch, screen);
  scratch.Screen = scratch.DecodeBuffer;
}

void DecodeScreenApart(const GameImage& game, ScreenScratch& scratch, int screen) {
  ScreenMemory& out = scratch.DecodeBuffer;
  Unpacker unpacker{out.data()};
  unpacker.Run(ScreenStore(game), ScreenOffset(game, screen));

  const uint8_t* graphics = At(game.WorkImage, SidePanelGraphics);
  for (int y = 0; y < ScreenHeight; ++y) {
    const int panelLine = (y + 8) % 112;
    const uint8_t colour = SidePanelColour(game.WorkImage, screen, PanelGraphic(panelLine));
    for (int j = 0; j < 6; ++j) {
      const int o = LineTable[y] + PackedColumns + j;
      out[o] = graphics[6 * panelLine + j];
      out[AttrTable[o]] = colour;
    }
  }
}

StreamScan ScanStream(std::span<const uint8_t> store, int offset) {
  Unpacker unpacker{nullptr};
  const int end = unpacker.Run(store, offset);
  const bool complete = unpacker.i >= ScreenSize && end <= static_cast<int>(store.size());
  return {complete, end - offset};
}

GameUnpack UnpackAsGame(std::span<const uint8_t> store, int offset, int dataLength, PackedPicture* out) {
  GameUnpack got;
  const int size = static_cast<int>(store.size());
  // n bytes: copies of `value`, or those at `bytes` when not null.
  auto put = [&](const uint8_t* bytes, uint8_t value, int n) {
    if (out && got.produced < PackedSize) {
      const int m = std::min(n, PackedSize - got.produced);
      if (bytes)
        std::memcpy(out->data() + got.produced, bytes, m);
      else
        std::memset(out->data() + got.produced, value, m);
    }
    got.produced += n;
  };
  if (offset < 0 || dataLength < 0) {
    got.insideStore = false;
    return got;
  }
  const int end = offset + dataLength;
  int p = offset;
  while (p < end) {
    if (p >= size) {
      got.insideStore = false;
      return got;
    }
    const int c = store[p];
    const int n = (c & 0x7F) ? c & 0x7F : 256;
    const bool literal = c & 0x80;
    const int record = literal ? 1 + n : 2;
    if (p + record > size) {
      got.insideStore = false;
      return got;
    }
    put(literal ? &store[p + 1] : nullptr, store[p + 1], n);
    p += record;
  }
  got.endsOnRecord = p == end;
  return got;
}

bool GameReadsBlock(std::span<const uint8_t> store, int index) {
  if (index < 0 || index + BlockHeaderSize > static_cast<int>(store.size())) return false;
  const int length = store[index + 1] | (store[index + 2] << 8);
  return length >= 1 && UnpackAsGame(store, index + BlockHeaderSize, length - 1).Sound();
}

PackedPicture PackScreen(std::span<const uint8_t, ScreenSize> screen) {
  PackedPicture packed;
  for (int r = 0; r < PackedRows; ++r) std::memcpy(&packed[PackedColumns * r], &screen[32 * r], PackedColumns);
  return packed;
}

int EncodeScreen(const PackedPicture& d, Stream& stream) {
  auto runStarts = [&](int q) { return q + 2 < PackedSize && d[q] == d[q + 1] && d[q] == d[q + 2]; };
  int out = 0, p = 0;
  while (p < PackedSize) {
    if (runStarts(p)) {
      int n = 1;
      while (p + n < PackedSize && d[p + n] == d[p]) ++n;
      const uint8_t v = d[p];
      p += n;
      for (; n > 127; n -= 127) {
        stream[out++] = 127;
        stream[out++] = v;
      }
      stream[out++] = static_cast<uint8_t>(n);
      stream[out++] = v;
    } else {
      int m = 0;
      while (m < 127 && p + m < PackedSize && !runStarts(p + m)) ++m;
      stream[out++] = static_cast<uint8_t>(128 + m);
      std::memcpy(&stream[out], &d[p], m);
      out += m;
      p += m;
    }
  }
  return out;
}

void WriteBlock(std::span<uint8_t> out, std::span<const uint8_t> stream) {
  const int length = static_cast<int>(stream.size()) + 1;
  out[0] = BlockType;
  out[1] = static_cast<uint8_t>(length & 0xFF);
  out[2] = static_cast<uint8_t>(length >> 8);
  std::copy(stream.begin(), stream.end(), out.begin() + BlockHeaderSize);
}

int WritePictureBlock(Snapshot& image, int address, const PackedPicture& picture) {
  Stream stream;
  const int n = EncodeScreen(picture, stream);
  WriteBlock(std::span(At(image, address), static_cast<size_t>(BlockHeaderSize + n)), std::span(stream.data(), n));
  return BlockHeaderSize + n;
}

namespace {

// Where each screen's room ends (exclusive), by memory order.
int RoomEnd(const std::array<int, ScreenCount + 1>& block, int screen) {
  return screen == 4 ? StoreEnd + 1 : block[NextInMemory(screen)];
}

// Imports rely on the game's layout: blocks in memory order, all inside the
// store. A loaded snapshot may have anything there.
bool LayoutIsSound(const std::array<int, ScreenCount + 1>& block) {
  int previous = StoreStart - 1;
  for (int screen : MemoryOrder) {
    if (block[screen] <= previous) return false;
    previous = block[screen];
  }
  return previous <= StoreEnd;
}

void WriteStoreBlock(GameImage& game, int address, const uint8_t* stream, int n) {
  WriteBlock(ScreenStore(game).subspan(address - StoreStart), std::span(stream, n));
}

// A screen that gave up room gets a block the game can always unpack: an
// all-zero picture, which fits in the least room any screen keeps.
void WriteBlankBlock(GameImage& game, int address) {
  static const auto blank = [] {
    Stream stream{};
    int n = EncodeScreen(PackedPicture{}, stream);
    return std::pair{stream, n};
  }();
  WriteStoreBlock(game, address, blank.first.data(), blank.second);
}

}  // namespace

int BlockAddress(const GameImage& game, int screen) { return ScreenOffset(game, screen) + StoreOffsetBase; }

int ScreenRoom(const GameImage& game, int screen) {
  return screen == 4 ? LastSlotCapacity(game) : BlockAddress(game, NextInMemory(screen)) - BlockAddress(game, screen);
}

namespace {

// Screens that give up room when a block is too large for its own: the first
// row that holds for the target applies, x giving up room first, then z.
// Each screen that gives up room keeps at least a smallest block.
struct TakingRow {
  int screen, x, z;
};
constexpr TakingRow TakingTable[] = {{5, 4, 0}, {3, 5, 0}, {3, 5, 4}, {2, 3, 0}, {2, 3, 5}, {1, 2, 0}, {1, 2, 3}};

std::array<int, ScreenCount + 1> BlockAddresses(const GameImage& game) {
  std::array<int, ScreenCount + 1> block{};
  for (int s = 1; s <= ScreenCount; ++s) block[s] = BlockAddress(game, s);
  return block;
}

// The bytes of each block (L + 2). A length that runs past the block's room
// cannot be believed, so such a block keeps its whole room.
std::array<int, ScreenCount + 1> BlockSizes(const GameImage& game, const std::array<int, ScreenCount + 1>& block) {
  const std::span<const uint8_t, StoreSize> store = ScreenStore(game);
  std::array<int, ScreenCount + 1> size{};
  for (int s = 1; s <= ScreenCount; ++s) {
    const int room = RoomEnd(block, s) - block[s];
    const int at = block[s] - StoreStart;
    const int length = at + 2 < StoreSize ? store[at + 1] | (store[at + 2] << 8) : 0;
    size[s] = length >= 1 && length + 2 <= room ? length + 2 : room;
  }
  return size;
}

// The addresses of the blocks laid tight around screen s: those before it in
// memory from the store's start, those after it against the store's end.
std::array<int, ScreenCount + 1> Repacked(const std::array<int, ScreenCount + 1>& size, int screen) {
  std::array<int, ScreenCount + 1> at{};
  const auto self = std::find(MemoryOrder.begin(), MemoryOrder.end(), screen);
  int front = StoreStart;
  for (auto s = MemoryOrder.begin(); s != self; ++s) {
    at[*s] = front;
    front += size[*s];
  }
  at[screen] = front;
  int back = StoreEnd + 1;
  for (auto s = MemoryOrder.end(); s != self + 1;) {
    --s;
    back -= size[*s];
    at[*s] = back;
  }
  return at;
}

}  // namespace

Placement PlanImport(const GameImage& game, int screen, int blockSize) {
  const std::array<int, ScreenCount + 1> block = BlockAddresses(game);
  Placement plan;
  if (!LayoutIsSound(block)) {
    plan.result = ImportResult::BrokenLayout;
    return plan;
  }
  auto room = [&](int s) { return RoomEnd(block, s) - block[s]; };
  plan.room = room(screen);
  const std::array<int, ScreenCount + 1> size = BlockSizes(game, block);
  plan.free = StoreSize;
  for (int s = 1; s <= ScreenCount; ++s)
    if (s != screen) plan.free -= size[s];
  plan.most = std::max(plan.room, plan.free);
  bool placed = blockSize <= plan.room;
  if (!placed && blockSize <= plan.free) placed = plan.repack = true;
  for (const TakingRow& row : TakingTable) {
    if (row.screen != screen) continue;
    const int limit = plan.room + room(row.x) - SmallestBlock + (row.z ? room(row.z) - SmallestBlock : 0);
    plan.most = std::max(plan.most, limit);
    if (!placed && blockSize <= limit) {
      placed = true;
      plan.x = row.x;
      plan.z = row.z;
    }
  }
  plan.result = placed ? ImportResult::Placed : ImportResult::WillNotFit;
  return plan;
}

ImportResult ImportPicture(GameImage& game, int screen, const PackedPicture& packed, const MayTakeRoom& mayTakeRoom) {
  Stream stream;
  const int n = EncodeScreen(packed, stream);
  const int r = n + BlockHeaderSize;
  const Placement plan = PlanImport(game, screen, r);
  if (plan.result != ImportResult::Placed) return plan.result;
  if (plan.x && !(mayTakeRoom && mayTakeRoom(plan.x, plan.z))) return ImportResult::TakesRoom;

  if (plan.repack) {
    // Every other block moves whole to its tight place, then the own-room
    // way below applies. Blocks move toward the store's ends, so taking those
    // before s from the front and those after it from the back never writes
    // over a block not yet moved.
    const std::array<int, ScreenCount + 1> from = BlockAddresses(game);
    const std::array<int, ScreenCount + 1> size = BlockSizes(game, from);
    const std::array<int, ScreenCount + 1> to = Repacked(size, screen);
    const std::span<uint8_t, StoreSize> store = ScreenStore(game);
    const auto self = std::find(MemoryOrder.begin(), MemoryOrder.end(), screen);
    for (auto s = MemoryOrder.begin(); s != self; ++s)
      std::memmove(&store[to[*s] - StoreStart], &store[from[*s] - StoreStart], size[*s]);
    for (auto s = MemoryOrder.end(); s != self + 1;) {
      --s;
      std::memmove(&store[to[*s] - StoreStart], &store[from[*s] - StoreStart], size[*s]);
    }
    for (int s = 1; s <= ScreenCount; ++s) PokeWord(game.WorkImage, ScreenPointerTable + 2 * (s - 1), to[s]);
  }

  const std::array<int, ScreenCount + 1> block = BlockAddresses(game);
  std::array<int, ScreenCount + 1> moved = block;
  const int room = RoomEnd(block, screen) - block[screen];
  if (!plan.x) {
    if (screen != 4 && r < room) {
      // The next block slides down to follow the new one; its room keeps its end.
      const int next = NextInMemory(screen);
      const int nextRoom = RoomEnd(block, next) - block[next];
      const std::span<uint8_t, StoreSize> store = ScreenStore(game);
      std::memmove(&store[block[screen] + r - StoreStart], &store[block[next] - StoreStart], nextRoom);
      moved[next] = block[screen] + r;
    }
    WriteStoreBlock(game, block[screen], stream.data(), n);
  } else {
    const int e = block[screen] + r;
    WriteStoreBlock(game, block[screen], stream.data(), n);
    moved[plan.x] = e;
    if (plan.z) {
      // The bytes from the new block's end to z's room's end are shared out.
      const int t = RoomEnd(block, plan.z) - e;
      const int roomX = screen == 1 ? t / 2 : t - t / 2;
      moved[plan.z] = e + roomX;
      WriteBlankBlock(game, moved[plan.z]);
    }
    WriteBlankBlock(game, moved[plan.x]);
  }

  for (int s = 1; s <= ScreenCount; ++s) PokeWord(game.WorkImage, ScreenPointerTable + 2 * (s - 1), moved[s]);
  return ImportResult::Placed;
}

std::string TakeRoomQuestion(int screen, int x, int z) {
  std::string text = "Screen " + std::to_string(screen) + " will not fit in its room. Importing it will blank screen " +
                     std::to_string(x);
  if (z) text += " and screen " + std::to_string(z);
  return text + ". Import anyway?";
}

std::string TakeRoomRefusal(int screen, int x, int z) {
  return "Screen " + std::to_string(screen) + " will not fit in its room; importing it would blank " +
         (z ? "screens " + std::to_string(x) + " and " + std::to_string(z) : "screen " + std::to_string(x));
}

void RedrawThumbnails(const GameImage& game, ScreenScratch& scratch, Bitmap32& dib,
                      const std::array<Bitmap32*, ScreenCount>& thumbnails) {
  if (dib.Width() != ScreenWidth || dib.Height() != ScreenHeight) dib.SetSize(ScreenWidth, ScreenHeight);
  for (int n = 1; n <= ScreenCount; ++n) {
    if (!thumbnails[n - 1]) continue;
    DecodeScreen(game, scratch, n);
    RenderScreen(scratch.Screen, dib);
    BilinearCopy(dib, *thumbnails[n - 1]);
  }
  // The scratch ends as after all five, whichever were drawn.
  if (!thumbnails[ScreenCount - 1]) DecodeScreen(game, scratch, ScreenCount);
}

std::string MemoryText(const GameImage& game, int screen) {
  const int start = BlockAddress(game, screen);
  const int lengthIndex = start + 1 - StoreStart;
  const std::span<const uint8_t, StoreSize> store = ScreenStore(game);
  const int length =
      lengthIndex >= 0 && lengthIndex + 1 < StoreSize ? store[lengthIndex] | (store[lengthIndex + 1] << 8) : 0;
  const int end = start + length + 1;
  const int size = length + 2;
  char text[160];
  if (screen == 4)
    std::snprintf(text, sizeof text, "Screen 4 %d - %d ($%04X - $%04X) %d bytes. Available: %d bytes", start, end,
                  start, end, size, LastSlotCapacity(game));
  else
    std::snprintf(text, sizeof text, "Screen %d Occupies Memory %d - %d ($%04X - $%04X) %d bytes", screen, start, end,
                  start, end, size);
  return text;
}

}  // namespace fuzelon
