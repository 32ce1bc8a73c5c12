// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "display/background_store.h"
#include "level/level_tables.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

std::unique_ptr<GameImage> BuiltIn() {
  auto game = std::make_unique<GameImage>();
  StartUp(*game, BuiltInImage());
  return game;
}

TEST(Check, TheBuiltInGameGivesNoWarning) {
  const std::vector<Warning> warnings = CheckGame(*BuiltIn());
  for (const Warning& w : warnings) ADD_FAILURE() << w.text;
}

// One change of one byte, and the one warning it gives.
TEST(Check, EachSingleChangeGivesItsOneWarning) {
  const struct {
    const char* what;
    std::function<void(GameImage&)> change;
    std::string text;
    int pattern;
    Warning::Item item;
    int index;
  } cases[] = {
      {"two bombs on one place",
       [](GameImage& g) { g.BombTable[BombSlot(2) + 5] = g.BombTable[BombSlot(2) + 3]; },
       "pattern 2 bomb 6: on the same place as bomb 4", 2, Warning::Item::Bomb, 6},
      {"pattern 1's bombs are pattern 10's",
       [](GameImage& g) {
         g.BombTable[BombSlot(1) + 1] = g.BombTable[BombSlot(1)];
         g.BombTable[BombSlot(10) + 1] = g.BombTable[BombSlot(10)];
       },
       "pattern 1 bomb 2: on the same place as bomb 1", 1, Warning::Item::Bomb, 2},
      {"length code 1", [](GameImage& g) { g.PlatformTable[PlatformSlot(3) + 1] = (Horizontal << 4) | 1; },
       "pattern 3 platform 1: length 1 is shorter than 2", 3, Warning::Item::Platform, 1},
      {"orientation 5", [](GameImage& g) { g.PlatformTable[PlatformSlot(4) + 4] = 0x55; },
       "pattern 4 platform 2: orientation 5 is neither horizontal (8) nor vertical (0)", 4, Warning::Item::Platform, 2},
      {"spawn x 1", [](GameImage& g) { Poke(g.WorkImage, SpawnListAddresses[6] + 2, 1); },
       "pattern 6 spawn point 2: x 1, y " + std::to_string(Peek(BuiltInImage(), SpawnListAddresses[6] + 3)) +
           " is outside x 2..194, y 0..166",
       6, Warning::Item::SpawnPoint, 2},
      {"an unknown kind", [](GameImage& g) { g.EnemyTable[EnemySlot(7) + 2] = 0x12; },
       "pattern 7 enemy 2: bytes 12 D0 are not a snail, sphere or saucer", 7, Warning::Item::Enemy, 2},
      // A snail's first byte with another second: the address 0x1205, in ROM.
      {"a kind's first byte only",
       [](GameImage& g) {
         g.EnemyTable[EnemySlot(7) + 2] = 0x05;
         g.EnemyTable[EnemySlot(7) + 3] = 0x12;
       },
       "pattern 7 enemy 2: bytes 05 12 are not a snail, sphere or saucer", 7, Warning::Item::Enemy, 2},
      {"an FF before the list's end",
       [](GameImage& g) { g.PlatformTable[PlatformSlot(1) + 6] = ListEnd; },
       "pattern 1 platform 3: its position byte FF ends the list, so the game sees none of platforms 3..5", 1,
       Warning::Item::Platform, 3},
      {"an FF in the last platform",
       [](GameImage& g) { g.PlatformTable[PlatformSlot(4) + 9] = ListEnd; },
       "pattern 4 platform 4: its position byte FF ends the list, so the game sees no platform 4", 4,
       Warning::Item::Platform, 4},
      {"a message byte the font lacks", [](GameImage& g) { Poke(g.WorkImage, Messages[1].address + 3, 0xC9); },
       "message 2: a character the game's font does not have", 0, Warning::Item::None, 0},
      {"a name byte the font lacks", [](GameImage& g) { Poke(g.WorkImage, HighScoreName(4), 0x0A); },
       "high score 4: a name character the game's font does not have", 0, Warning::Item::None, 0},
      {"a score digit that is no digit", [](GameImage& g) { Poke(g.WorkImage, HighScoreScore(9) + 1, 0x3A); },
       "high score 9: a score digit that is not 0..9", 0, Warning::Item::None, 0},
      {"a block type 3", [](GameImage& g) { Poke(g.WorkImage, BlockAddress(g, 3), 3); },
       "screen 3: block type 3, not 2", 0, Warning::Item::None, 0},
      {"a length one short",
       [](GameImage& g) { PokeWord(g.WorkImage, BlockAddress(g, 5) + 1, PeekWord(g.WorkImage, BlockAddress(g, 5) + 1) - 1); },
       "screen 5: its block does not unpack to a whole screen in exactly its length", 0, Warning::Item::None, 0},
      {"one identity byte", [](GameImage& g) { Poke(g.WorkImage, IdentityAddress2, 0x12); },
       "identity bytes: only one of the two is the game's", 0, Warning::Item::None, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto game = BuiltIn();
    c.change(*game);
    const std::vector<Warning> warnings = CheckGame(*game);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text, c.text);
    EXPECT_EQ(warnings[0].pattern, c.pattern);
    EXPECT_EQ(warnings[0].item, c.item);
    EXPECT_EQ(warnings[0].index, c.index);
  }
}

// Geometry: a bomb on a platform's tiles, and a platform past the play area.
TEST(Check, BombsOverPlatformsAndPlatformsPastThePlayArea) {
  auto game = BuiltIn();
  // Pattern 2's third platform (column 6, horizontal) moved to row 4, whose
  // tiles (lines 49..54) lie on bomb row 2 (lines 44..59): the game's own
  // odd rows fall between bomb rows. Bomb 24 goes to column 3, row 2, which
  // no other bomb of the pattern holds.
  const int slot = PlatformSlot(2) + 6;
  game->PlatformTable[slot] = 16 * 6 + 4;
  const PlatformEntry first = DecodePlatform(&game->PlatformTable[slot]);
  ASSERT_EQ(first.o, Horizontal);
  // The moved platform alone has to give no warning, so that the one below can only come from the
  // bomb.
  EXPECT_TRUE(CheckGame(*game).empty());
  game->BombTable[BombSlot(2) + 23] = 0x32;
  std::vector<Warning> warnings = CheckGame(*game);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].text, "pattern 2 bomb 24: over platform 3");

  game = BuiltIn();
  // The decoded entry is a copy, so it outlives the game it was read from and still holds row 4.
  // Column 15 starts at cell (180 + 5) / 8 = 23 and the play area ends with cell 25, so a platform
  // wider than 3 cells runs past it.
  game->PlatformTable[slot] = static_cast<uint8_t>(16 * 15 + first.r);  // column 15, its length unchanged
  warnings = CheckGame(*game);
  // The move may bring other warnings as well, so the expected text is searched for instead of
  // being the only one.
  ASSERT_FALSE(warnings.empty());
  bool past = false;
  for (const Warning& w : warnings) past |= w.text == "pattern 2 platform 3: reaches past the play area";
  EXPECT_TRUE(past);
}

// Screen 4's block (the last, its room running to the store's end) replaced
// by a crafted stream, with L its length + 1.
void PutBlock(GameImage& g, const std::vector<uint8_t>& stream) {
  const int at = BlockAddress(g, 4);
  ASSERT_LE(at + BlockHeaderSize + static_cast<int>(stream.size()) - 1, StoreEnd);
  Poke(g.WorkImage, at, BlockType);
  PokeWord(g.WorkImage, at + 1, static_cast<int>(stream.size()) + 1);
  for (size_t i = 0; i < stream.size(); ++i) Poke(g.WorkImage, at + BlockHeaderSize + static_cast<int>(i), stream[i]);
}

// Records of `value` covering n bytes by count bytes 1..127.
void Repeats(std::vector<uint8_t>& s, int n, uint8_t value) {
  for (; n > 0; n -= std::min(n, 127)) s.insert(s.end(), {static_cast<uint8_t>(std::min(n, 127)), value});
}

// The game takes count 0 as 256 copies and 0x80 as a literal of 256 bytes,
// where the display's decoder reads nothing and 128 copies. Check goes by
// the game.
TEST(Check, ScreensAreJudgedByTheGamesUnpacking) {
  std::vector<uint8_t> zeros;  // 21 records of 256 zeros, then 240 more
  for (int k = 0; k < 21; ++k) zeros.insert(zeros.end(), {0x00, 0x00});
  Repeats(zeros, PackedSize - 21 * 256, 0);
  std::vector<uint8_t> eighty{0x80, 0x00};  // to the display 128 zeros, then the rest: a whole screen
  Repeats(eighty, PackedSize - 128, 0);
  std::vector<uint8_t> literal{0x80};  // to the game a literal of 256 bytes
  for (int i = 0; i < 256; ++i) literal.push_back(static_cast<uint8_t>(i));
  Repeats(literal, PackedSize - 256, 0x55);
  const struct {
    const char* what;
    const std::vector<uint8_t>& stream;
    bool displayWhole;  // the display's decoder fills the screen in exactly L - 1 bytes
    bool warned;
  } cases[] = {
      {"counts 0 of 256 copies", zeros, false, false},
      {"0x80 as 128 copies", eighty, true, true},
      {"0x80 as a literal of 256", literal, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto game = BuiltIn();
    PutBlock(*game, c.stream);
    const StreamScan scan = ScanStream(ScreenStore(*game), BlockAddress(*game, 4) - StoreStart + BlockHeaderSize);
    EXPECT_EQ(scan.complete && scan.consumed == static_cast<int>(c.stream.size()), c.displayWhole);
    const std::vector<Warning> warnings = CheckGame(*game);
    if (c.warned) {
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_EQ(warnings[0].text, "screen 4: its block does not unpack to a whole screen in exactly its length");
    } else {
      for (const Warning& w : warnings) ADD_FAILURE() << w.text;
    }
  }
}

}  // namespace
}  // namespace fuzelon
