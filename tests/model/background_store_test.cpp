// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "resources/builtin_image.h"
#include "store_fixture.h"

namespace fuzelon {
namespace {

using testing::Decoded;
using testing::EncodedBlockSize;
using testing::ExactBlockPicture;
using testing::LoadedGame;
using testing::MakeStoreImage;
using testing::PictureOfStreamSize;
using testing::RandomPicture;

// Screen s's pointer, so that its stream starts at store index `offset`.
void PointScreenAt(GameImage& game, int screen, int offset) {
  PokeWord(game.WorkImage, ScreenPointerTable + 2 * (screen - 1), StoreOffsetBase + offset);
}

GameImage GameWithStream(std::initializer_list<uint8_t> stream) {
  GameImage game;
  std::copy(stream.begin(), stream.end(), ScreenStore(game).begin());
  PointScreenAt(game, 1, 0);
  return game;
}

TEST(DecodeScreen, RecordsFillTheStoredColumnsRowByRow) {
  ScreenScratch repeat;
  DecodeScreen(GameWithStream({30, 0xAB}), repeat, 1);
  for (int c = 0; c < 26; ++c) EXPECT_EQ(repeat.Screen[c], 0xAB);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(repeat.Screen[32 + c], 0xAB);  // line 8
  EXPECT_EQ(repeat.Screen[36], 0);

  // Count 0 writes nothing but takes two bytes; 128 writes 128 copies.
  ScreenScratch counts;
  DecodeScreen(GameWithStream({0, 0x11, 128, 0x22, 1, 0x33}), counts, 1);
  EXPECT_EQ(counts.Screen[0], 0x22);
  EXPECT_EQ(counts.Screen[4 * 32 + 23], 0x22);  // the 128th byte: row 4, column 23
  EXPECT_EQ(counts.Screen[4 * 32 + 24], 0x33);

  // A literal crossing the end of a row continues at column 0 of the next.
  ScreenScratch literal;
  DecodeScreen(GameWithStream({24, 0, 128 + 4, 1, 2, 3, 4}), literal, 1);
  EXPECT_EQ(literal.Screen[24], 1);
  EXPECT_EQ(literal.Screen[25], 2);
  EXPECT_EQ(literal.Screen[32], 3);
  EXPECT_EQ(literal.Screen[33], 4);
}

TEST(DecodeScreen, DrawsTheSidePanelInEachScreensColours) {
  GameImage game;
  for (int i = 0; i < SidePanelGraphicsSize; ++i) Poke(game.WorkImage, SidePanelGraphics + i, static_cast<uint8_t>(i));
  for (int k = 0; k < 5; ++k) Poke(game.WorkImage, SidePanelAttribute(k), static_cast<uint8_t>(0x10 + k));

  ScreenScratch scratch;
  auto attribute = [&](int row) { return scratch.Screen[ScreenBitmapSize + 32 * row + 26]; };
  DecodeScreen(game, scratch, 3);
  for (int j = 0; j < 6; ++j) {
    EXPECT_EQ(scratch.Screen[ScreenBitmapSize + 26 + j], 0x44);
    EXPECT_EQ(scratch.Screen[ScreenBitmapSize + 32 + 26 + j], 0x20);
  }
  // Line 0 shows panel line 8 (graphic 2); line 104 shows panel line 0 (graphic 1).
  EXPECT_EQ(scratch.Screen[LineTable[0] + 26], 48);
  EXPECT_EQ(scratch.Screen[LineTable[104] + 27], 1);

  DecodeScreen(game, scratch, 1);
  const uint8_t rowGraphic[24] = {2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 1, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5};
  for (int row = 0; row < 24; ++row) EXPECT_EQ(attribute(row), 0x10 + rowGraphic[row] - 1) << row;
  for (int s = 2; s <= 5; ++s) {
    DecodeScreen(game, scratch, s);
    EXPECT_EQ(attribute(13), s + 65);
    EXPECT_EQ(attribute(1), 8 * (s + 1));
  }
}

TEST(DecodeScreen, NeverLeavesTheStore) {
  GameImage game;
  std::ranges::fill(ScreenStore(game), 0x81);  // literals of one byte, up to the last store byte
  ScreenScratch scratch;
  // From the lowest pointer a word can hold to the highest.
  for (int offset : {-StoreOffsetBase, -1, StoreSize - 1, StoreSize, 0xFFFF - StoreOffsetBase}) {
    PointScreenAt(game, 2, offset);
    ASSERT_EQ(ScreenOffset(game, 2), offset);
    DecodeScreen(game, scratch, 2);
    EXPECT_FALSE(ScanStream(ScreenStore(game), offset).complete) << offset;
  }
}

// The game's own reading: bit 7 picks repeat or literal, the rest is the
// count, 0 standing for 256; exactly the length given is read.
TEST(UnpackAsGame, ReadsCountsAsTheGameDoes) {
  std::vector<uint8_t> literal256{0x80};
  for (int i = 0; i < 256; ++i) literal256.push_back(static_cast<uint8_t>(i));
  const struct {
    const char* what;
    std::vector<uint8_t> stream;
    int length;  // of data read
    int produced;
    bool endsOnRecord;
    std::vector<uint8_t> first;  // the first bytes produced
  } cases[] = {
      {"a repeat of 0 is 256", {0x00, 0x07}, 2, 256, true, {7, 7, 7}},
      {"a repeat of 127", {0x7F, 0x09}, 2, 127, true, {9, 9}},
      {"0x80 is a literal of 256", literal256, 257, 256, true, {0, 1, 2}},
      {"0x81 is a literal of 1", {0x81, 0x42, 0x02, 0x01}, 4, 3, true, {0x42, 1, 1}},
      {"a record across the length", {0x83, 1, 2, 3}, 3, 3, false, {1, 2, 3}},
      {"nothing read", {0x05, 0x01}, 0, 0, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PackedPicture out{};
    const GameUnpack got = UnpackAsGame(c.stream, 0, c.length, &out);
    EXPECT_EQ(got.produced, c.produced);
    EXPECT_EQ(got.endsOnRecord, c.endsOnRecord);
    EXPECT_TRUE(got.insideStore);
    EXPECT_FALSE(got.Sound());
    for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(out[i], c.first[i]) << i;
  }
  // A length past the store's end stops there.
  EXPECT_FALSE(UnpackAsGame(std::vector<uint8_t>{0x02, 0x01, 0x85}, 0, 8).insideStore);
}

// Streams the editor writes (no count 0 or 0x80) read the same both ways:
// every block of the game's own image and random pictures.
TEST(UnpackAsGame, AgreesWithTheDecoderOnTheEditorsStreams) {
  const GameImage game = LoadedGame(BuiltInImage());
  for (int s = 1; s <= ScreenCount; ++s) {
    const int index = BlockAddress(game, s) - StoreStart;
    ASSERT_TRUE(GameReadsBlock(ScreenStore(game), index)) << s;
    PackedPicture out{};
    UnpackAsGame(ScreenStore(game), index + BlockHeaderSize, PeekWord(game.WorkImage, BlockAddress(game, s) + 1) - 1, &out);
    EXPECT_EQ(out, Decoded(game, s)) << s;
  }
  std::mt19937 rng(33);
  for (int detail : {0, 20, 255}) {
    const PackedPicture picture = RandomPicture(rng, detail);
    Stream stream;
    const int n = EncodeScreen(picture, stream);
    PackedPicture out{};
    EXPECT_TRUE(UnpackAsGame(std::span(stream.data(), n), 0, n, &out).Sound()) << detail;
    EXPECT_EQ(out, picture) << detail;
  }
}

TEST(EncodeScreen, WritesTheShortestRecordsTheRulesAllow) {
  struct Case {
    const char* name;
    std::vector<uint8_t> data;          // the start of the picture; the rest is all 0x55
    std::vector<uint8_t> streamStart;   // what the stream must begin with
  };
  std::vector<uint8_t> noThree(300);
  for (int i = 0; i < 300; ++i) noThree[i] = static_cast<uint8_t>(i % 2 ? 0x10 + i % 7 : i / 2 % 200);
  const Case cases[] = {
      {"run of 128", std::vector<uint8_t>(128, 7), {127, 7, 1, 7}},
      {"run of 129", std::vector<uint8_t>(129, 7), {127, 7, 2, 7}},
      {"run of 130", std::vector<uint8_t>(130, 7), {127, 7, 3, 7}},
      {"two equal stay literal", {1, 1, 2, 3}, {128 + 4, 1, 1, 2, 3}},
      {"three equal make a run", {9, 9, 9, 2}, {3, 9, 129, 2}},
  };
  for (const Case& c : cases) {
    PackedPicture picture;
    picture.fill(0x55);
    std::copy(c.data.begin(), c.data.end(), picture.begin());
    Stream stream;
    const int n = EncodeScreen(picture, stream);
    ASSERT_GE(n, int(c.streamStart.size()));
    EXPECT_TRUE(std::equal(c.streamStart.begin(), c.streamStart.end(), stream.begin())) << c.name;
  }
  PackedPicture literal;
  literal.fill(0x55);
  std::copy(noThree.begin(), noThree.end(), literal.begin());
  literal[300] = 0x66;  // keeps the run of 0x55 from starting inside the stretch
  literal[301] = 0x67;
  Stream stream;
  EncodeScreen(literal, stream);
  EXPECT_EQ(stream[0], 255);
  EXPECT_EQ(stream[128], 255);
  EXPECT_EQ(stream[256], 128 + 48);  // 46 + the two breakers

  PackedPicture flat;
  flat.fill(0);
  EXPECT_EQ(EncodeScreen(flat, stream), 90);
  EXPECT_EQ(stream[88], 28);
  EXPECT_EQ(EncodedBlockSize(flat), SmallestBlock);
}

TEST(EncodeScreen, DecodesBackToThePicture) {
  std::mt19937 rng(11);
  for (int detail : {0, 3, 40, 128, 255}) {
    const PackedPicture picture = RandomPicture(rng, detail);
    Stream stream;
    const int n = EncodeScreen(picture, stream);
    for (int i = 0; i < n; i += stream[i] < 128 ? 2 : stream[i] - 127)
      ASSERT_TRUE(stream[i] != 0 && stream[i] != 128) << i;
    GameImage game;
    std::copy_n(stream.begin(), n, ScreenStore(game).begin());
    PointScreenAt(game, 1, 0);
    EXPECT_EQ(Decoded(game, 1), picture) << detail;
    EXPECT_EQ(ScanStream(ScreenStore(game), 0).consumed, n);
  }
}

// The fit-rule tests below stand on pictures of exact sizes.
TEST(ExactSizePicture, PacksToTheSizeAsked) {
  Stream stream;
  for (int n = 90; n <= MaxStreamSize; ++n) {
    if (n == 91) continue;  // out of the helper's reach: its every step up from 90 adds two bytes
    ASSERT_EQ(EncodeScreen(PictureOfStreamSize(n, static_cast<uint8_t>(n)), stream), n);
  }
  const PackedPicture plain = PictureOfStreamSize(700), salted = PictureOfStreamSize(700, 0x5A);
  EXPECT_NE(plain, salted);
  EXPECT_EQ(EncodeScreen(salted, stream), 700);
}

// The user's yes to taking room from other screens.
const MayTakeRoom Yes = [](int, int) { return true; };

// Import fixtures: pictures of known block sizes laid out with chosen spare room.
struct Layout {
  std::array<PackedPicture, 6> pictures;
  GameImage game;
};

Layout MakeLayout(std::array<int, 6> spare, unsigned seed = 1) {
  std::mt19937 rng(seed);
  Layout layout;
  for (int s = 1; s <= 5; ++s) layout.pictures[s] = RandomPicture(rng, 8 + 4 * s);
  layout.game = LoadedGame(MakeStoreImage(layout.pictures, spare));
  return layout;
}

int Pointer(const GameImage& game, int s) { return PeekWord(game.WorkImage, ScreenPointerTable + 2 * (s - 1)); }
int Room(const GameImage& game, int s) {
  return s == 4 ? StoreEnd + 1 - Pointer(game, 4) : Pointer(game, NextInMemory(s)) - Pointer(game, s);
}

// Every block decodes completely after exactly L - 1 data bytes inside its
// room, the rooms tile the store, and the offsets and the last slot's
// capacity agree with the table.
void ExpectSoundStore(const GameImage& game) {
  EXPECT_EQ(Pointer(game, 1), StoreStart);
  const std::span<const uint8_t, StoreSize> store = ScreenStore(game);
  for (int s = 1; s <= 5; ++s) {
    EXPECT_EQ(ScreenOffset(game, s), Pointer(game, s) - StoreOffsetBase);
    const int index = Pointer(game, s) - StoreStart;
    const int length = store[index + 1] | (store[index + 2] << 8);
    EXPECT_EQ(store[index], BlockType);
    EXPECT_LE(length + 2, Room(game, s)) << s;
    const StreamScan scan = ScanStream(store, index + 3);
    EXPECT_TRUE(scan.complete) << s;
    EXPECT_EQ(scan.consumed, length - 1) << s;
  }
  EXPECT_EQ(LastSlotCapacity(game), Room(game, 4));
}

PackedPicture PictureOfBlockSize(int wanted, std::mt19937& rng) {
  // Detail grows the block; search for one of the wanted size or just above.
  for (int detail = 0; detail <= 255; ++detail)
    for (int tries = 0; tries < 4; ++tries) {
      PackedPicture picture = RandomPicture(rng, detail);
      if (EncodedBlockSize(picture) >= wanted) return picture;
    }
  return RandomPicture(rng, 255);
}

TEST(ImportPicture, FitsInItsOwnRoomAndTheNextBlockFollows) {
  Layout layout = MakeLayout({0, 0, 0, 0, 0, 0});
  GameImage& game = layout.game;
  const int room1 = Room(game, 1), room2 = Room(game, 2);
  PackedPicture smaller{};
  ASSERT_EQ(ImportPicture(game, 1, smaller), ImportResult::Placed);
  EXPECT_EQ(Pointer(game, 2), StoreStart + SmallestBlock);
  EXPECT_EQ(Room(game, 2), room2 + room1 - SmallestBlock);
  EXPECT_EQ(Decoded(game, 1), smaller);
  for (int s = 2; s <= 5; ++s) EXPECT_EQ(Decoded(game, s), layout.pictures[s]) << s;
  ExpectSoundStore(game);

  // The same picture again writes the same block: nothing moves.
  const Snapshot before = game.WorkImage;
  ASSERT_EQ(ImportPicture(game, 3, layout.pictures[3]), ImportResult::Placed);
  EXPECT_EQ(game.WorkImage, before);
}

TEST(ImportPicture, ScreenFourGrowsInPlaceUpToItsRoom) {
  Layout layout = MakeLayout({0, 0, 0, 0, 600, 0});
  GameImage& game = layout.game;
  std::mt19937 rng(5);
  const PackedPicture bigger = PictureOfBlockSize(Room(game, 4) - 300, rng);
  ASSERT_LE(EncodedBlockSize(bigger), LastSlotCapacity(game));
  const int capacity = LastSlotCapacity(game);
  ASSERT_EQ(ImportPicture(game, 4, bigger), ImportResult::Placed);
  EXPECT_EQ(LastSlotCapacity(game), capacity);
  EXPECT_EQ(Decoded(game, 4), bigger);
  ExpectSoundStore(game);
}

// Pictures that fill their rooms: the store has no free room to gather, so
// a block too large for its own room can only take room.
Layout FullLayout() {
  constexpr std::array<int, 6> blocks{0, 2000, 2200, 1900, 2029, 2000};
  static_assert(blocks[1] + blocks[2] + blocks[3] + blocks[4] + blocks[5] == StoreSize);
  Layout layout;
  for (int s = 1; s <= 5; ++s) layout.pictures[s] = ExactBlockPicture(blocks[s], static_cast<uint8_t>(s));
  layout.game = LoadedGame(MakeStoreImage(layout.pictures, {}));
  return layout;
}

TEST(ImportPicture, TakesRoomFromTheScreensThatFollow) {
  struct Case {
    int target;
    int taken1, taken2;  // screens that give up room (0: none)
  } cases[] = {{5, 4, 0}, {3, 5, 0}, {3, 5, 4}, {2, 3, 0}, {2, 3, 5}, {1, 2, 0}, {1, 2, 3}};
  for (const Case& c : cases) {
    Layout layout = FullLayout();
    GameImage& game = layout.game;
    const int own = Room(game, c.target), first = Room(game, c.taken1);
    // Just too large for the room plus one donor, when two donors are used.
    const int wanted = c.taken2 ? own + first - SmallestBlock + 1 : own + 1;
    std::mt19937 rng(c.target * 10 + c.taken2);
    const PackedPicture picture = PictureOfBlockSize(wanted, rng);
    const int r = EncodedBlockSize(picture);
    const int end = c.taken2 ? (c.taken2 == 4 ? StoreEnd + 1 : Pointer(game, NextInMemory(c.taken2)))
                             : (c.taken1 == 4 ? StoreEnd + 1 : Pointer(game, NextInMemory(c.taken1)));
    ASSERT_LE(r, end - Pointer(game, c.target) - (c.taken2 ? 186 : 93)) << "fixture too small for " << c.target;

    ASSERT_EQ(ImportPicture(game, c.target, picture), ImportResult::TakesRoom) << c.target;
    ASSERT_EQ(ImportPicture(game, c.target, picture, Yes), ImportResult::Placed) << c.target;
    const int e = Pointer(game, c.target) + r;
    EXPECT_EQ(Pointer(game, c.taken1), e);
    if (c.taken2) {
      const int t = end - e;
      const int firstShare = c.target == 1 ? t / 2 : t - t / 2;
      EXPECT_EQ(Room(game, c.taken1), firstShare);
      EXPECT_EQ(Pointer(game, c.taken2), e + firstShare);
    }
    EXPECT_EQ(Decoded(game, c.target), picture);
    for (int s = 1; s <= 5; ++s)
      if (s != c.target && s != c.taken1 && s != c.taken2) {
        EXPECT_EQ(Decoded(game, s), layout.pictures[s]);
      }
    ExpectSoundStore(game);
  }
}

// ---- The fit rule at its edges ----
// Every limit of the rule is met by a block of exactly that size, and a block
// one byte larger must go to the next way of fitting it, or be refused.

// Rooms where every limit is a block size a picture can have (all at most
// 5,664) and, one byte over a one-donor limit, the two donors split an odd
// remainder: T = room(z) + 92 with room(3), room(5), room(4) odd.
// Room 4 is what is left of the store; index 0, no screen, has no room.
constexpr std::array<int, 6> EdgeRooms{0, 2000, 2500, 1001, 2627, 2001};
constexpr std::array<int, 6> EdgeBlocks{0, 400, 450, 300, 500, 350};  // the pictures there at first
constexpr int MemoryOrderOfBlocks[] = {1, 2, 3, 5, 4};
static_assert(EdgeRooms[1] + EdgeRooms[2] + EdgeRooms[3] + EdgeRooms[4] + EdgeRooms[5] == StoreSize);

int Following(int s) {
  for (int i = 0; i < 4; ++i)
    if (MemoryOrderOfBlocks[i] == s) return MemoryOrderOfBlocks[i + 1];
  return 0;
}

// Screens that give up room, x then z; none: the picture goes in its own room.
struct Donors {
  int x = 0, z = 0;
};

struct EdgeLayout {
  std::array<PackedPicture, 6> pictures;
  std::array<int, 6> pointer{};
  GameImage game;
};

EdgeLayout MakeEdgeLayout(const std::array<int, 6>& blocks) {
  EdgeLayout layout;
  std::array<int, 6> spare{};
  for (int s = 1; s <= 5; ++s) {
    layout.pictures[s] = ExactBlockPicture(blocks[s], static_cast<uint8_t>(s));
    spare[s] = s == 4 ? 0 : EdgeRooms[s] - blocks[s];
  }
  int address = StoreStart;
  for (int s : MemoryOrderOfBlocks) {
    layout.pointer[s] = address;
    address += EdgeRooms[s];
  }
  layout.game = LoadedGame(MakeStoreImage(layout.pictures, spare));
  return layout;
}

// Small pictures in large rooms: the store has free room to gather.
const EdgeLayout& Edges() {
  static const EdgeLayout layout = MakeEdgeLayout(EdgeBlocks);
  return layout;
}
// Every picture fills its room: nothing to gather, so room can only be taken.
const EdgeLayout& FullEdges() {
  static const EdgeLayout layout = MakeEdgeLayout(EdgeRooms);
  return layout;
}


int EdgeLimit(int s, Donors d) {
  const int donors = (d.x != 0) + (d.z != 0);
  return EdgeRooms[s] + EdgeRooms[d.x] + EdgeRooms[d.z] - donors * SmallestBlock;
}

// The pointers after a block of size r goes to screen s the way d says.
std::array<int, 6> PointersAfter(int s, int r, Donors d) {
  const std::array<int, 6>& p = FullEdges().pointer;
  auto roomEnd = [&](int t) { return t == 4 ? StoreEnd + 1 : p[Following(t)]; };
  std::array<int, 6> q = p;
  if (!d.x) {
    if (s != 4 && r < EdgeRooms[s]) q[Following(s)] = p[s] + r;
    return q;
  }
  const int e = p[s] + r;
  q[d.x] = e;
  if (d.z) {
    const int t = roomEnd(d.z) - e;
    q[d.z] = e + (s == 1 ? t / 2 : t - t / 2);
  }
  return q;
}

void ExpectPlaced(int s, int r, Donors d) {
  SCOPED_TRACE(::testing::Message() << "screen " << s << ", block " << r << ", donors " << d.x << " " << d.z);
  GameImage game = FullEdges().game;
  const PackedPicture picture = ExactBlockPicture(r, static_cast<uint8_t>(0x40 + s));
  ASSERT_EQ(EncodedBlockSize(picture), r);
  if (d.x) {
    // Taking room needs a yes; without one nothing changes.
    ASSERT_EQ(ImportPicture(game, s, picture), ImportResult::TakesRoom);
    ASSERT_EQ(game.WorkImage, FullEdges().game.WorkImage);
  }
  ASSERT_EQ(ImportPicture(game, s, picture, Yes), ImportResult::Placed);

  const std::array<int, 6> q = PointersAfter(s, r, d);
  for (int t = 1; t <= 5; ++t) {
    const int address = ScreenPointerTable + 2 * (t - 1);
    EXPECT_EQ(Peek(game.WorkImage, address) | Peek(game.WorkImage, address + 1) << 8, q[t]) << "pointer " << t;
    EXPECT_EQ(ScreenOffset(game, t), q[t] - StoreOffsetBase) << "offset " << t;
  }
  EXPECT_EQ(LastSlotCapacity(game), StoreEnd + 1 - q[4]);
  EXPECT_EQ(Peek(game.WorkImage, q[s]), BlockType);
  EXPECT_EQ(PeekWord(game.WorkImage, q[s] + 1), r - BlockHeaderSize + 1);

  ExpectSoundStore(game);
  EXPECT_EQ(Decoded(game, s), picture);
  for (int t = 1; t <= 5; ++t) {
    if (t == s || t == d.x || t == d.z) continue;
    EXPECT_EQ(Decoded(game, t), FullEdges().pictures[t]) << "screen " << t << " kept";
  }
}

void ExpectRefused(const EdgeLayout& layout, int s, int r) {
  SCOPED_TRACE(::testing::Message() << "screen " << s << ", block " << r << " refused");
  GameImage game = layout.game;
  const PackedPicture picture = ExactBlockPicture(r, static_cast<uint8_t>(0x40 + s));
  ASSERT_EQ(EncodedBlockSize(picture), r);
  EXPECT_EQ(ImportPicture(game, s, picture, Yes), ImportResult::WillNotFit);
  EXPECT_EQ(game.WorkImage, layout.game.WorkImage);
}

TEST(ImportPicture, EdgeLayoutIsTheOneTheFitRuleTestsAssume) {
  const EdgeLayout& layout = Edges();
  for (int s = 1; s <= 5; ++s) {
    EXPECT_EQ(Pointer(layout.game, s), layout.pointer[s]) << s;
    EXPECT_EQ(Pointer(FullEdges().game, s), layout.pointer[s]) << s;
    EXPECT_EQ(EncodedBlockSize(layout.pictures[s]), EdgeBlocks[s]) << s;
    EXPECT_EQ(EncodedBlockSize(FullEdges().pictures[s]), EdgeRooms[s]) << s;
  }
  EXPECT_EQ(LastSlotCapacity(layout.game), EdgeRooms[4]);
}

// For each screen of a store with no free room, the ways of fitting in the
// order they are tried. A block of exactly a way's limit goes that way; one
// byte more goes the next way, and past the last one it is refused.
TEST(ImportPicture, EachWayOfFittingHoldsUpToItsLimitExactly) {
  struct Ways {
    int screen;
    std::vector<Donors> ways;
  };
  const Ways table[] = {
      {1, {{}, {2}, {2, 3}}},
      {2, {{}, {3}, {3, 5}}},
      {3, {{}, {5}, {5, 4}}},
      {5, {{}, {4}}},
      {4, {{}}},  // screen 4 never takes room
  };
  for (const Ways& w : table) {
    // Below its room's end the next block follows the new one down.
    ExpectPlaced(w.screen, EdgeRooms[w.screen] - 1, {});
    for (size_t i = 0; i < w.ways.size(); ++i) {
      const int limit = EdgeLimit(w.screen, w.ways[i]);
      ExpectPlaced(w.screen, limit, w.ways[i]);
      if (i + 1 < w.ways.size())
        ExpectPlaced(w.screen, limit + 1, w.ways[i + 1]);
      else
        ExpectRefused(FullEdges(), w.screen, limit + 1);
    }
  }
}

// With free room in the store, a block too large for its own room gathers
// it: every other block keeps its bytes and its memory order, those before
// the screen laid tight from the store's start, those after it against the
// store's end; then the own-room rule (the next block follows the new one).
// The free room is the store less the other blocks; one byte more is not
// placed without taking room.
TEST(ImportPicture, FreeRoomIsGatheredBeforeAnyScreenIsBlanked) {
  // Pictures of about three quarters of their rooms, so the free room stays
  // within what one picture can pack to.
  constexpr std::array<int, 6> blocks{0, 1500, 1800, 800, 2000, 1500};
  const EdgeLayout layout = MakeEdgeLayout(blocks);
  for (int s : MemoryOrderOfBlocks) {
    int others = 0;
    for (int t = 1; t <= 5; ++t)
      if (t != s) others += blocks[t];
    const int free = StoreSize - others;
    for (int r : {EdgeRooms[s] + 1, free - 1, free}) {
      SCOPED_TRACE(::testing::Message() << "screen " << s << ", block " << r);
      GameImage game = layout.game;
      const PackedPicture picture = ExactBlockPicture(r, static_cast<uint8_t>(0x40 + s));
      ASSERT_EQ(EncodedBlockSize(picture), r);
      const Placement plan = PlanImport(game, s, r);
      EXPECT_TRUE(plan.repack);
      EXPECT_EQ(plan.free, free);
      // No question: nothing is lost.
      ASSERT_EQ(ImportPicture(game, s, picture), ImportResult::Placed);

      // The layout the rule gives, worked out here.
      std::array<int, 6> expected{};
      int front = StoreStart, at = 0;
      while (MemoryOrderOfBlocks[at] != s) {
        expected[MemoryOrderOfBlocks[at]] = front;
        front += blocks[MemoryOrderOfBlocks[at++]];
      }
      expected[s] = front;
      int back = StoreEnd + 1;
      for (int i = 4; i > at; --i) {
        back -= blocks[MemoryOrderOfBlocks[i]];
        expected[MemoryOrderOfBlocks[i]] = back;
      }
      if (s != 4 && r < back - front) expected[Following(s)] = front + r;
      for (int t = 1; t <= 5; ++t) EXPECT_EQ(Pointer(game, t), expected[t]) << "pointer " << t;
      ExpectSoundStore(game);
      EXPECT_EQ(Decoded(game, s), picture);
      for (int t = 1; t <= 5; ++t)
        if (t != s) { EXPECT_EQ(Decoded(game, t), layout.pictures[t]) << "screen " << t << " kept"; }
    }
    GameImage game = layout.game;
    const PackedPicture larger = ExactBlockPicture(free + 1, static_cast<uint8_t>(0x40 + s));
    EXPECT_NE(ImportPicture(game, s, larger), ImportResult::Placed) << "screen " << s;
    EXPECT_EQ(game.WorkImage, layout.game.WorkImage);
  }
}

TEST(ImportPicture, RefusesWhatDoesNotFitAndChangesNothing) {
  Layout layout = FullLayout();
  GameImage& game = layout.game;
  std::mt19937 rng(9);
  const PackedPicture noise = RandomPicture(rng, 255);
  // Screen 4 never takes room, and a full store has none to gather.
  ASSERT_GT(EncodedBlockSize(noise), Room(game, 4));
  const GameImage before = game;
  EXPECT_EQ(ImportPicture(game, 4, noise, Yes), ImportResult::WillNotFit);
  EXPECT_EQ(game.WorkImage, before.WorkImage);
}

TEST(ImportPicture, RefusesAStoreOfAnotherShape) {
  Layout layout = MakeLayout({0, 0, 0, 0, 0, 0});
  const std::pair<int, int> brokenPointers[] = {{2, 0x99BA}, {4, 0xC14B}, {5, 0x1000}, {1, 0xFFFF}, {3, 0xB965}};
  for (auto [screen, pointer] : brokenPointers) {
    GameImage game = layout.game;
    PokeWord(game.WorkImage, ScreenPointerTable + 2 * (screen - 1), pointer);
    const Snapshot before = game.WorkImage;
    EXPECT_EQ(ImportPicture(game, 1, PackedPicture{}), ImportResult::BrokenLayout) << screen;
    EXPECT_EQ(game.WorkImage, before);
    MemoryText(game, screen);  // reads inside the store whatever the pointer
  }
}

TEST(ImportPicture, RandomImportsKeepTheStoreSound) {
  std::mt19937 rng(2024);
  Layout layout = MakeLayout({0, 0, 0, 0, 0, 0}, 17);
  GameImage& game = layout.game;
  std::array<PackedPicture, 6> expected = layout.pictures;
  for (int step = 0; step < 300; ++step) {
    const int target = 1 + static_cast<int>(rng() % 5);
    const PackedPicture picture = RandomPicture(rng, static_cast<int>(rng() % 256));
    const int ownRoom = Room(game, target);
    const ImportResult result = ImportPicture(game, target, picture, Yes);
    ASSERT_NE(result, ImportResult::BrokenLayout);
    if (result == ImportResult::Placed) {
      expected[target] = picture;
      // Taking room from others leaves them the blank block; in its own room
      // an import keeps every other picture.
      if (EncodedBlockSize(picture) > ownRoom)
        for (int s = 1; s <= 5; ++s)
          if (s != target) {
            const PackedPicture now = Decoded(game, s);
            if (now != expected[s]) expected[s] = PackedPicture{};
          }
    }
    ExpectSoundStore(game);
    for (int s = 1; s <= 5; ++s) {
      ASSERT_EQ(Decoded(game, s), expected[s]) << "step " << step << " screen " << s;
    }
  }
}

TEST(MemoryText, TellsWhereABlockLies) {
  GameImage game;
  const int pointers[] = {0x99BA, 0xA3C9, 0xA9BA, 0xB965, 0xB33B};
  for (int n = 0; n < 5; ++n) PokeWord(game.WorkImage, ScreenPointerTable + 2 * n, pointers[n]);
  PokeWord(game.WorkImage, 0x99BA + 1, 2573);
  PokeWord(game.WorkImage, 0xB965 + 1, 2020);
  EXPECT_EQ(MemoryText(game, 1), "Screen 1 Occupies Memory 39354 - 41928 ($99BA - $A3C8) 2575 bytes");
  EXPECT_EQ(MemoryText(game, 4), "Screen 4 47461 - 49482 ($B965 - $C14A) 2022 bytes. Available: 2022 bytes");
}

}  // namespace
}  // namespace fuzelon

namespace fuzelon {
namespace {

// The plan of an import in the built-in game's layout, whose rooms are
// 2,575, 1,521, 2,433, 1,578 (screen 5) and 2,022 (screen 4) bytes.
TEST(PlanImport, TellsTheWayAndTheLargestBlockAnyWayTakes) {
  GameImage game;
  StartUp(game, BuiltInImage());
  const struct {
    int screen, room, most, x, z;
  } cases[] = {
      {1, 2575, 2575 + 1521 + 2433 - 186, 2, 3}, {2, 1521, 1521 + 2433 + 1578 - 186, 3, 5},
      {3, 2433, 2433 + 1578 + 2022 - 186, 5, 4}, {5, 1578, 1578 + 2022 - 93, 4, 0},
      {4, 2022, 2022, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    const Placement own = PlanImport(game, c.screen, c.room);
    EXPECT_EQ(own.result, ImportResult::Placed);
    EXPECT_EQ(own.x, 0);
    EXPECT_EQ(own.room, c.room);
    EXPECT_EQ(own.most, c.most);
    const Placement most = PlanImport(game, c.screen, c.most);
    EXPECT_EQ(most.result, ImportResult::Placed);
    EXPECT_EQ(most.x, c.x);
    EXPECT_EQ(most.z, c.z);
    EXPECT_EQ(PlanImport(game, c.screen, c.most + 1).result, ImportResult::WillNotFit);
  }
  EXPECT_EQ(game.WorkImage, BuiltInImage());
}

}  // namespace
}  // namespace fuzelon
