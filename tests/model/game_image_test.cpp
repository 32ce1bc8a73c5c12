// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>

#include "image/game_image.h"
#include "image/snapshot_file.h"

namespace fuzelon {
namespace {

// The same seed gives the same image, and tests use different seeds so that bytes left from one
// image show up against another. The identity byte is poked after the random fill, which would
// otherwise overwrite it; one matching identity byte is enough for CheckSnapshot.
Snapshot RandomGameImage(unsigned seed) {
  std::mt19937 rng(seed);
  Snapshot image;
  for (auto& b : image) b = static_cast<uint8_t>(rng());
  Poke(image, IdentityAddress1, IdentityValue1);
  return image;
}

TEST(GameImage, AddressesMapPastTheHeader) {
  // RAM starts at 0x4000 behind a 27-byte header, so offset = address - 0x4000 + 27. The last
  // address, 0xFFFF, gives 65535 - 16384 + 27 = 49178, the final byte of the 49179-byte file.
  EXPECT_EQ(ImageOffset(0x4000), 27);
  EXPECT_EQ(ImageOffset(0xFFFF), SnapshotSize - 1);
  EXPECT_EQ(ImageOffset(IdentityAddress1), 33643);
  EXPECT_EQ(ImageOffset(IdentityAddress2), 33661);
  EXPECT_EQ(SpectrumAddress(27), 0x4000);
  Snapshot image{};
  PokeWord(image, 0xF880, 0xA3C9);
  // Words are stored low byte first: 0xC9 of 0xA3C9 sits at the lower address.
  EXPECT_EQ(image[ImageOffset(0xF880)], 0xC9);
  EXPECT_EQ(PeekWord(image, 0xF880), 0xA3C9);
}

// A wrong size is reported even when both identity bytes would match. At the right size either
// byte alone passes, and only when both differ is the image refused.
TEST(GameImage, CheckSnapshotJudgesSizeThenIdentity) {
  struct Case {
    size_t size;
    int byte1, byte2;
    LoadError expected;
  } cases[] = {
      {49178, 0xF4, 0x11, LoadError::InvalidSize}, {49180, 0xF4, 0x11, LoadError::InvalidSize},
      {0, 0, 0, LoadError::InvalidSize},           {49179, 0xF4, 0x00, LoadError::None},
      {49179, 0x00, 0x11, LoadError::None},        {49179, 0x00, 0x00, LoadError::NotTheGame},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes(c.size, 0);
    // The identity bytes are written only at the full size, as the empty vector has no such
    // elements.
    if (c.size == SnapshotSize) {
      bytes[ImageOffset(IdentityAddress1)] = static_cast<uint8_t>(c.byte1);
      bytes[ImageOffset(IdentityAddress2)] = static_cast<uint8_t>(c.byte2);
    }
    EXPECT_EQ(CheckSnapshot(bytes), c.expected) << c.size << " " << c.byte1 << " " << c.byte2;
  }
}

TEST(GameImage, LoadThenSaveGivesTheFileBackByteForByte) {
  GameImage game;
  // Starting from a different image means that any byte the load failed to replace breaks the
  // comparison at the end.
  StartUp(game, RandomGameImage(1));
  const Snapshot file = RandomGameImage(2);
  AcceptSnapshot(game, file);
  // Whatever WorkImage's screen memory holds, the save has the file's.
  std::fill_n(At(game.WorkImage, ScreenAddress), ScreenSize, 0xAA);
  PrepareSave(game);
  EXPECT_EQ(game.FileImage, file);
}

TEST(GameImage, EditTablesTravelToTheirAddresses) {
  GameImage game;
  StartUp(game, RandomGameImage(3));
  const Snapshot file = RandomGameImage(4);
  AcceptSnapshot(game, file);

  // Pattern 10 takes pattern 1's bombs; slot bytes past each list stay.
  EXPECT_TRUE(std::equal(&game.BombTable[BombSlot(10)], &game.BombTable[BombSlot(11)], &game.BombTable[BombSlot(1)]));
  EXPECT_EQ(game.PlatformTable[PlatformSlot(4) + 12], game.DefaultPlatformTable[PlatformSlot(4) + 12]);
  EXPECT_EQ(game.PlatformTable[PlatformSlot(5)], 0xFF);
  // Slot 10 of the enemy table is filled from 0xFCB7 of the loaded file.
  EXPECT_EQ(game.EnemyTable[EnemySlot(10)], Peek(file, 0xFCB7));

  game.BombTable[BombSlot(2) + 5] = 0x42;
  game.PlatformTable[PlatformSlot(9) + 23] = 0x17;
  game.EnemyTable[EnemySlot(12) + 9] = 0xC8;
  game.BombTable[BombSlot(10)] = 0x99;  // slot 10 is never written: slot 1 is
  PrepareSave(game);
  // Expected starts as the loaded file and gets just three pokes, so comparing whole images also
  // proves that no neighbouring byte moved and that the 0x99 put in slot 10 went nowhere.
  Snapshot expected = file;
  Poke(expected, 0xFAD2 + 5, 0x42);
  Poke(expected, 0xFC78 + 23, 0x17);
  Poke(expected, 0xFD00 + 9, 0xC8);
  EXPECT_EQ(game.FileImage, expected);
}

TEST(GameImage, DefaultsComeFromTheBuiltInImageAndSurviveLoads) {
  const Snapshot builtIn = RandomGameImage(5);
  GameImage game;
  StartUp(game, builtIn);
  EXPECT_EQ(game.DefaultBombTable[BombSlot(3)], Peek(builtIn, 0xFB10));
  EXPECT_EQ(game.DefaultBombTable[BombSlot(10) + 23], Peek(builtIn, 0xFA95 + 23));
  // Pattern 1's platform list holds 15 bytes, offsets 0 to 14; the rest of its slot is 0xFF filler
  // and not the bytes that follow in memory.
  EXPECT_EQ(game.DefaultPlatformTable[PlatformSlot(1) + 14], Peek(builtIn, 0xFA85 + 14));
  EXPECT_EQ(game.DefaultPlatformTable[PlatformSlot(1) + 15], 0xFF);
  // Patterns 5 and 10 have no platform bytes taken from the image, so their whole slots are
  // filler.
  for (int i = 0; i < PlatformSlotSize; ++i) {
    EXPECT_EQ(game.DefaultPlatformTable[PlatformSlot(5) + i], 0xFF);
    EXPECT_EQ(game.DefaultPlatformTable[PlatformSlot(10) + i], 0xFF);
  }
  // The enemy list of pattern 1 is 8 bytes, 0xFA7D to 0xFA84. The next address, 0xFA85, already
  // belongs to its platforms, hence the filler at offset 8.
  EXPECT_EQ(game.DefaultEnemyTable[EnemySlot(1) + 7], Peek(builtIn, 0xFA7D + 7));
  EXPECT_EQ(game.DefaultEnemyTable[EnemySlot(1) + 8], 0xFF);
  EXPECT_EQ(game.BombTable, game.DefaultBombTable);

  // A copy, taken before the load, so the check below compares old contents with new.
  const auto defaults = game.DefaultBombTable;
  AcceptSnapshot(game, RandomGameImage(6));
  EXPECT_EQ(game.DefaultBombTable, defaults);
  EXPECT_NE(game.BombTable, defaults);
}

TEST(GameImage, ScreenOffsetsFollowThePointerTable) {
  Snapshot image{};
  const int pointers[] = {0x99BA, 0xA3C9, 0xA9BA, 0xB965, 0xB33B};
  // Entries are two bytes apart, one word for each screen, and screen numbers start at 1 while n
  // starts at 0.
  for (int n = 0; n < 5; ++n) PokeWord(image, ScreenPointerTable + 2 * n, pointers[n]);
  GameImage game;
  game.WorkImage = image;
  EXPECT_EQ(ScreenOffset(game, 1), 3);
  // Offsets count from a base three bytes below the first pointer: 0xA3C9 - 0x99BA = 2575, plus 3
  // is 2578. Screen 4 lies above screen 5 here, so offsets need not rise with the number.
  EXPECT_EQ(ScreenOffset(game, 2), 2578);
  EXPECT_EQ(ScreenOffset(game, 3), 4099);
  EXPECT_EQ(ScreenOffset(game, 4), 8110);
  EXPECT_EQ(ScreenOffset(game, 5), 6532);
  EXPECT_EQ(LastSlotCapacity(game), 2022);
}

// A name is kept as typed: a snapshot extension (any case) stays and picks
// the format, anything else gets the dialog's filter's extension appended,
// so no dot of the name or its folders cuts it.
TEST(GameImage, SaveNamesAreKeptAsTyped) {
  struct Case {
    const char* chosen;
    SnapshotFormat filter;
    const char* saved;
    // Set when nothing stands before the snapshot extension in the last path part, as in dir/.SNA.
    // By contrast .hidden is usable, because its ending is no snapshot extension and becomes the
    // stem of .hidden.sna.
    bool unusable;
  } cases[] = {
      {"level", SnapshotFormat::Sna, "level.sna", false},
      {"plain", SnapshotFormat::Szx, "plain.szx", false},
      {"mylevels-v1.2", SnapshotFormat::Sna, "mylevels-v1.2.sna", false},
      {"mylevels-v1.2.sna", SnapshotFormat::Z80, "mylevels-v1.2.sna", false},
      {"saved.v2.z80", SnapshotFormat::Sna, "saved.v2.z80", false},
      {"a.b.c", SnapshotFormat::Sna, "a.b.c.sna", false},
      {"LEVEL.SZX", SnapshotFormat::Sna, "LEVEL.SZX", false},
      {"level.z80.bak", SnapshotFormat::Szx, "level.z80.bak.szx", false},
      {"level.sna.", SnapshotFormat::Sna, "level.sna..sna", false},
      {"/home/a.b/level", SnapshotFormat::Sna, "/home/a.b/level.sna", false},
      {"my.z80/level", SnapshotFormat::Z80, "my.z80/level.z80", false},
      {"C:\\my.games\\level.x", SnapshotFormat::Sna, "C:\\my.games\\level.x.sna", false},
      {".hidden", SnapshotFormat::Sna, ".hidden.sna", false},
      {".z80", SnapshotFormat::Sna, ".z80", true},
      {"dir/.SNA", SnapshotFormat::Z80, "dir/.SNA", true},
      {"", SnapshotFormat::Sna, ".sna", true},
      {"dir/", SnapshotFormat::Szx, "dir/.szx", true},
  };
  for (const Case& c : cases) {
    std::string name;
    const Report report = ChooseSaveName(c.chosen, c.filter, name);
    // The name is filled in even when the report calls it unusable.
    EXPECT_EQ(name, c.saved) << c.chosen;
    EXPECT_EQ(report.outcome == Outcome::UnusableSaveName, c.unusable) << c.chosen;
    if (!c.unusable) {
      EXPECT_EQ(FormatOfName(name), FormatOfName(c.saved)) << c.chosen;
    }
  }
}

}  // namespace
}  // namespace fuzelon
