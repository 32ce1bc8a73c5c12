// SPDX-License-Identifier: GPL-3.0-or-later
// The game's compressed background store: five blocks in 0x99BA..0xC14A,
// each a type byte 2, a length L (data + 1) and a run-length stream of
// columns 0..25 of a screen. Decoding, encoding and fitting new blocks in.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <span>
#include <string>

#include "display/bitmap.h"
#include "display/screen_scratch.h"
#include "image/game_image.h"

namespace fuzelon {

inline constexpr int PackedColumns = 26;  // columns 26..31 are the side panel
inline constexpr int PackedRows = 216;    // 192 bitmap rows, then 24 attribute rows
inline constexpr int PackedSize = PackedColumns * PackedRows;  // 5,616
inline constexpr int BlockHeaderSize = 3;
inline constexpr uint8_t BlockType = 2;
// The block of a picture whose packed bytes are all equal: 44 x 127 + 28,
// two bytes a record. No picture packs smaller, so every screen keeps this much room.
inline constexpr int SmallestBlock = 93;
// Worst case: all literals, one count byte per 127 data bytes.
inline constexpr int MaxStreamSize = PackedSize + (PackedSize + 126) / 127;

using PackedPicture = std::array<uint8_t, PackedSize>;
using Stream = std::array<uint8_t, MaxStreamSize>;

// The order in which the game lays its blocks out in the store; imports rely on it.
inline constexpr std::array<int, ScreenCount> MemoryOrder{1, 2, 3, 5, 4};
// The screen whose block follows screen s's in memory; 0 after the last (4):
// its room runs to the end of the store.
constexpr int NextInMemory(int screen) {
  for (size_t i = 0; i + 1 < MemoryOrder.size(); ++i)
    if (MemoryOrder[i] == screen) return MemoryOrder[i + 1];
  return 0;
}

// The side-panel attribute of a graphic (1..5) on screen s.
uint8_t SidePanelColour(const Snapshot& work, int screen, int graphic);

// Writes background s with its side panel into the scratch's Screen (through
// its DecodeBuffer).
void DecodeScreen(const GameImage& game, ScreenScratch& scratch, int screen);
// The same into the DecodeBuffer only, leaving the screen the view shows alone.
void DecodeScreenApart(const GameImage& game, ScreenScratch& scratch, int screen);

// How a stream at a store index unpacks: whether it fills a screen and how
// many bytes it read to do so.
struct StreamScan {
  bool complete = false;
  int consumed = 0;
};
StreamScan ScanStream(std::span<const uint8_t> store, int offset);

// How the game itself unpacks a stream: it reads exactly `dataLength` bytes
// of records, a count byte with bit 7 clear being a repeat of c copies and
// one with bit 7 set a literal of c & 0x7F bytes, a count of 0 standing for
// 256 in both (the editor's decoder reads 0 and 0x80 otherwise, and writes
// neither). The game writes on past the screen when a stream says so, so
// `produced` counts every byte; `out`, when given, gets the first PackedSize.
struct GameUnpack {
  int produced = 0;
  bool endsOnRecord = false;  // the last record ends exactly at dataLength
  bool insideStore = true;    // no record reads past the store
  bool Sound() const { return produced == PackedSize && endsOnRecord && insideStore; }
};
GameUnpack UnpackAsGame(std::span<const uint8_t> store, int offset, int dataLength, PackedPicture* out = nullptr);
// Whether the game unpacks the block at a store index to exactly one
// screen: its header in the store, L >= 1, its L - 1 bytes read as above.
bool GameReadsBlock(std::span<const uint8_t> store, int index);

// Columns 0..25 of each of the 216 rows of a 6,912-byte screen.
PackedPicture PackScreen(std::span<const uint8_t, ScreenSize> screen);
// Returns the stream length; uses count bytes 1..127 and 129..255 only.
int EncodeScreen(const PackedPicture& packed, Stream& stream);

// A block: the type byte, L = stream bytes + 1 (low byte first), the stream.
// `out` holds at least BlockHeaderSize + stream.size() bytes.
void WriteBlock(std::span<uint8_t> out, std::span<const uint8_t> stream);
// Encodes the picture and writes its block at a Spectrum address of the
// image (the pointer table is left alone); returns the block's size.
int WritePictureBlock(Snapshot& image, int address, const PackedPicture& picture);

// TakesRoom: the block fits only by blanking other screens, which was not allowed.
enum class ImportResult { Placed, WillNotFit, BrokenLayout, TakesRoom };

// Where a block of `blockSize` bytes would go if imported into screen s,
// without changing anything. The ways, in the order they are tried:
//  a. its own room;
//  b. the store's free room: the other blocks are laid tight (in their
//     memory order, those before s from the store's start, those after it
//     against its end) and s gets all the room between (`repack`);
//  c. taking room from screen x and then z, which are left blank, judged on
//     the layout as it is.
// `room` is the own room, `free` what (b) gives and `most` the largest block
// any way takes.
struct Placement {
  ImportResult result = ImportResult::WillNotFit;
  bool repack = false;
  int x = 0, z = 0;
  int room = 0, free = 0, most = 0;
  // Fits with every other picture kept: (a) or (b).
  bool KeepsOtherScreens() const { return result == ImportResult::Placed && x == 0; }
};
Placement PlanImport(const GameImage& game, int screen, int blockSize);
// Whether the user lets a block blank screen x (and z, when not 0).
using MayTakeRoom = std::function<bool(int x, int z)>;
// Encodes the picture and fits it into screen s by the ways above; (c) only
// when `mayTakeRoom` (null: never) says yes, else TakesRoom. Writes the store
// and the pointer table of WorkImage, nothing else, and changes nothing
// unless it returns Placed.
ImportResult ImportPicture(GameImage& game, int screen, const PackedPicture& packed,
                           const MayTakeRoom& mayTakeRoom = nullptr);
// The question before (c), and the refusal where nobody can be asked:
// "Screen 3 will not fit in its room. Importing it will blank screen 5 and
// screen 4. Import anyway?", "Screen 3 will not fit in its room; importing it
// would blank screens 5 and 4".
std::string TakeRoomQuestion(int screen, int x, int z);
std::string TakeRoomRefusal(int screen, int x, int z);

// Where screen s's block starts, as a Spectrum address, and its room: the
// bytes up to the next block in memory (for screen 4, to the store's end).
int BlockAddress(const GameImage& game, int screen);
int ScreenRoom(const GameImage& game, int screen);

// The thumbnails: each screen decoded, rendered into `dib` and copied into
// its thumbnail (null ones are neither decoded nor drawn). Leaves screen 5
// decoded in the scratch's Screen, so the main view must be redrawn after it.
void RedrawThumbnails(const GameImage& game, ScreenScratch& scratch, Bitmap32& dib,
                      const std::array<Bitmap32*, ScreenCount>& thumbnails);

// The status text of a thumbnail: where screen s's block lies and its size.
std::string MemoryText(const GameImage& game, int screen);

}  // namespace fuzelon
