// SPDX-License-Identifier: GPL-3.0-or-later
// Mods: made from two snapshots, written, read back, applied and reversed;
// the POKE file; the levels written from text; what each reader refuses.
#include "mods/mod_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actions/mod_actions.h"
#include "level/enemy_kinds.h"
#include "level/level_tables.h"
#include "mods/levels_edit.h"
#include "resources/builtin_image.h"
#include "tests/model/mod_fixture.h"

namespace fuzelon {
namespace {

using test::Bytes;
using test::SessionOn;

// A screen whose bytes change with the chance detail / 256 at each byte.
std::vector<uint8_t> ScreenBytes(std::mt19937& rng, int detail) {
  // One distribution serves as both the dice and the byte source. With detail 0 the test below
  // cannot be true, so the whole screen is one repeated value. With 40 a new value is drawn at
  // about one byte in six, and it may happen to equal the old one.
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<uint8_t> bytes(ScreenSize);
  uint8_t current = static_cast<uint8_t>(byte(rng));
  for (uint8_t& b : bytes) {
    if (byte(rng) < detail) current = static_cast<uint8_t>(byte(rng));
    b = current;
  }
  return bytes;
}

// A snapshot edited at random through the actions (imports that move the
// store's blocks, enemy kinds) and byte by byte in every region.
Snapshot RandomlyEdited(const Snapshot& base, std::mt19937& rng) {
  // The session works on the base and the caller's snapshot is only read. Imports and enemy clicks
  // go through it; the pokes further down go straight into the saved bytes, which the session no
  // longer sees.
  auto s = SessionOn(base);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int n = pick(1, 4); n > 0; --n) {
    // The four densities run from a screen of a single value to a busy one, so that imported
    // screens differ in how well they pack and the blocks after them can shift.
    static constexpr int Details[] = {0, 3, 10, 40};
    actions::ImportScreen(*s, pick(1, ScreenCount), ScreenBytes(rng, Details[pick(0, 3)]), "x.scr",
                          [](const std::string&) { return true; });
  }
  for (int n = pick(0, 6); n > 0; --n) {
    actions::ChoosePattern(*s, pick(1, PatternCount));
    actions::ClickEnemy(*s, pick(1, MaxEnemies));
  }
  // Saving comes before the byte edits because those are made on the file image by address.
  // Platform counts are then read from this image, not from the base.
  Snapshot edited = s->Doc.SaveBytes();
  for (int n = pick(1, 40); n > 0; --n) {
    const MemoryRegion& r = MemoryRegions[pick(0, static_cast<int>(MemoryRegions.size()) - 1)];
    // Skipping still uses up one of the edits, so a snapshot may get fewer than the number drawn.
    // Random bytes here would leave pointers that lead to no block.
    if (r.id == RegionId::BackgroundPointers) continue;  // the store's blocks move through imports
    // The first PatternCount region ids stand for the patterns in order, so id 0 is pattern 1. The
    // address tables are indexed by pattern number, hence the + 1 below.
    if (static_cast<int>(r.id) < PatternCount) {
      // Level data as the editor leaves it: values on the grid and in range.
      const int p = static_cast<int>(r.id) + 1;
      const int k = pick(0, EnemyCounts[p] - 1);
      static constexpr int KindAddresses[] = {0xD005, 0xCFEE, 0xCFC8};
      // An enemy's kind is a two-byte address, so entry k lies at 2 * k. Only the three known
      // kinds are written here, which LevelsOf can name.
      PokeWord(edited, EnemyListAddresses[p] + 2 * k, KindAddresses[pick(0, 2)]);
      if (p == SharedBombPattern) continue;  // its bombs and spawns are patterns 1's and 5's
      // Column in the high four bits, row in the low four: column 3, row 7 gives 0x37. Both stay
      // within 0..8.
      Poke(edited, BombListAddresses[p] + pick(0, BombsPerPattern - 1), static_cast<uint8_t>(pick(0, 8) << 4 | pick(0, 8)));
      Poke(edited, SpawnListAddresses[p] + 2 * k, static_cast<uint8_t>(pick(2, 194)));
      Poke(edited, SpawnListAddresses[p] + 2 * k + 1, static_cast<uint8_t>(pick(0, 166)));
      // A pattern may have no platforms, as pattern 5 in the built-in game. The guard keeps pick
      // from being called with the range 0..-1, which the distribution does not allow.
      if (const int platforms = SnapshotPlatformCount(edited, p); platforms > 0) {
        const int a = PlatformListAddresses[p] + 3 * pick(0, platforms - 1);
        Poke(edited, a, static_cast<uint8_t>(pick(0, 15) << 4 | pick(0, 15)));
        // The second byte of a platform's three holds the orientation code above and the length
        // below. Horizontal is code 8, so a horizontal platform of length 5 is 0x85.
        Poke(edited, a + 1, static_cast<uint8_t>((pick(0, 1) ? Horizontal : Vertical) << 4 | pick(2, 15)));
        Poke(edited, a + 2, static_cast<uint8_t>(pick(0, 255)));
      }
      continue;
    }
    const int a = pick(r.first, r.last);
    // Writes from a + k down to a + 1 and leaves a itself alone. If the topmost address is already
    // past the region, the loop ends at once and nothing is written, so no edit spills into a
    // neighbouring region.
    for (int k = pick(1, 20); k > 0 && r.Holds(a + k); --k) Poke(edited, a + k, static_cast<uint8_t>(pick(0, 255)));
  }
  return edited;
}

// Fuse's POKE format as written down: N starts a trainer, "M|Z bank address
// value original" a poke (Z the trainer's last), Y ends the file.
std::vector<std::tuple<int, int, int>> ReadPok(const std::string& text, std::string& trainer) {
  // Each poke is kept as address, value and original, in file order. The two flags below follow
  // the structure: a poke outside a trainer, a trainer opened inside another, or text after the
  // end line fails the test.
  std::vector<std::tuple<int, int, int>> pokes;
  std::istringstream in(text);
  std::string line;
  bool ended = false, inTrainer = false;
  while (std::getline(in, line)) {
    EXPECT_FALSE(ended) << "a line after Y";
    if (line == "Y") {
      // An empty line also ends up in the poke branch, since line[0] of an empty string is the
      // null character, and fails there.
      ended = true;
    } else if (line[0] == 'N') {
      EXPECT_FALSE(inTrainer);
      trainer = line.substr(1);
      inTrainer = true;
    } else {
      EXPECT_TRUE(inTrainer);
      char kind;
      int bank, address, value, original;
      std::istringstream poke(line);
      EXPECT_TRUE(poke >> kind >> bank >> address >> value >> original) << line;
      EXPECT_TRUE(kind == 'M' || kind == 'Z') << line;
      EXPECT_EQ(bank, 8);
      pokes.emplace_back(address, value, original);
      // Z closes the trainer, after which only another N or the final Y is accepted. A file whose
      // last poke is M leaves the flag set and fails the check after the loop.
      if (kind == 'Z') inTrainer = false;
    }
  }
  EXPECT_TRUE(ended);
  EXPECT_FALSE(inTrainer) << "the trainer's last poke is not Z";
  return pokes;
}

// The levels as a snapshot holds them, as the levels text lists them.
LevelsEdit LevelsOf(const Snapshot& image) {
  // The opposite direction to WriteLevels, built from the addresses alone and without the
  // production text writer, so that a write and a read can be compared independently.
  static const std::map<int, std::string> Names{{0xD005, "snail"}, {0xCFEE, "sphere"}, {0xCFC8, "saucer"}};
  LevelsEdit edit;
  for (int p = 1; p <= PatternCount; ++p) {
    // The three lists are given as empty vectors, not left absent, so that the push_back calls
    // have a list to fill even where a pattern has no platforms.
    PatternEdit e{p, std::vector<BombEdit>{}, std::vector<PlatformEdit>{}, std::vector<EnemyEdit>{}};
    for (int i = 0; i < BombsPerPattern; ++i) {
      const uint8_t b = Peek(image, BombListAddresses[p] + i);
      e.bombs->push_back({b >> 4, b & 15});
    }
    for (int i = 0; i < SnapshotPlatformCount(image, p); ++i) {
      // Three bytes per platform. The bytes 24 85 3A read as column 2, row 4, horizontal, length
      // 5, tiles 3 and 10, orientation code 8. The code is stored beside its name, so an
      // orientation without a name of its own keeps its value.
      const int a = PlatformListAddresses[p] + 3 * i;
      e.platforms->push_back({Peek(image, a) >> 4, Peek(image, a) & 15, OrientationName(Peek(image, a + 1) >> 4),
                              Peek(image, a + 1) & 15, Peek(image, a + 2) >> 4, Peek(image, a + 2) & 15, Peek(image, a + 1) >> 4});
    }
    for (int k = 0; k < EnemyCounts[p]; ++k) {
      // The address goes into the entry even when no name fits. An entry of 0x1205 becomes "none"
      // with 0x1205, and WriteLevels can then put the same two bytes back.
      const int kind = PeekWord(image, EnemyListAddresses[p] + 2 * k);
      e.enemies->push_back({Names.count(kind) ? Names.at(kind) : "none", kind,
                            Peek(image, SpawnListAddresses[p] + 2 * k), Peek(image, SpawnListAddresses[p] + 2 * k + 1)});
    }
    edit.patterns.push_back(e);
  }
  return edit;
}

// Each round checks one random edit along every route: the list of bytes, the text, apply,
// reverse, undo and redo, the POKE file and the levels. The fixed seed repeats the same edits from
// run to run with the same standard library.
TEST(Mod, MadeFromRandomEditsListsExactlyTheDifferingRegionBytesAndAppliesBothWays) {
  std::mt19937 rng(2312);
  Snapshot base = BuiltInImage();
  std::set<RegionId> regionsSeen;
  int blocksMoved = 0;
  for (int round = 0; round < 12; ++round) {
    const Snapshot edited = RandomlyEdited(base, rng);
    const Mod mod = MakeMod(base, edited);
    for (const ModByte& b : mod.bytes) regionsSeen.insert(RegionOf(b.address)->id);
    // Looks at one pointer of the table as a sample. If it differs, an import has changed where
    // that screen's block starts, which the last check of the test needs to see at least once.
    blocksMoved += PeekWord(base, ScreenPointerTable + 6) != PeekWord(edited, ScreenPointerTable + 6);
    // What differs, by comparing the images.
    std::set<int> differing;
    // Goes over the whole RAM, not just the regions. The sets can match only if the edits stayed
    // inside the regions, because MakeMod leaves other bytes out.
    for (int a = RamStart; a <= 0xFFFF; ++a)
      if (Peek(base, a) != Peek(edited, a)) differing.insert(a);
    std::set<int> listed;
    for (const ModByte& b : mod.bytes) {
      listed.insert(b.address);
      EXPECT_EQ(b.before, Peek(base, b.address));
      EXPECT_EQ(b.after, Peek(edited, b.address));
    }
    EXPECT_EQ(listed, differing) << "round " << round;

    // From here on the mod read back from text is the one applied, so an error in writing or
    // reading also shows up as a wrong snapshot.
    const ModRead read = ReadModText(Bytes(WriteModText(mod)));
    ASSERT_TRUE(read.Ok()) << read.Message() << "\n" << WriteModText(mod);
    EXPECT_EQ(read.mod.bytes, mod.bytes);

    auto s = SessionOn(base);
    actions::ApplyMod(*s, read.mod, "random.fzmod");
    ASSERT_TRUE(s->Doc.SaveBytes() == edited) << "round " << round;
    EXPECT_EQ(s->Doc.UndoLabel(), "Apply Mod random.fzmod");
    // As a load of the edited bytes makes it.
    GameImage loaded = s->Doc.Game;
    // The copy already carries the applied mod; loading the edited bytes over it must leave the
    // tables as they are. This shows that ApplyMod updates the working tables and not only the
    // saved image.
    AcceptSnapshot(loaded, edited);
    EXPECT_EQ(s->Doc.Game.BombTable, loaded.BombTable);
    EXPECT_EQ(s->Doc.Game.PlatformTable, loaded.PlatformTable);
    EXPECT_EQ(s->Doc.Game.EnemyTable, loaded.EnemyTable);
    // A second apply finds the new bytes in place and changes nothing, so it adds no undo step.
    // The two undos below depend on that.
    EXPECT_EQ(actions::ApplyMod(*s, read.mod, "again").report.outcome, Outcome::ModAlreadyApplied);
    actions::ApplyMod(*s, read.mod, "random.fzmod", true);
    EXPECT_TRUE(s->Doc.SaveBytes() == base) << "reverse, round " << round;
    // The history holds two steps, the apply and the reverse. The first undo brings the edited
    // bytes back, the second the base, and the redo repeats the apply.
    actions::Undo(*s);
    actions::Undo(*s);
    EXPECT_TRUE(s->Doc.SaveBytes() == base);
    actions::Redo(*s);
    EXPECT_TRUE(s->Doc.SaveBytes() == edited);

    // The POKE file, applied to the base's memory, gives the edited memory in every region.
    std::string trainer;
    // Plain pokes on a copy of the base stand in for the emulator, without using ApplyMod. Only
    // region bytes are compared afterwards.
    Snapshot poked = base;
    for (auto [address, value, original] : ReadPok(WritePokText(mod, "Random"), trainer)) {
      EXPECT_EQ(original, Peek(base, address));
      Poke(poked, address, static_cast<uint8_t>(value));
    }
    // A mod without bytes need not open a trainer, so the name is checked only when there is
    // something to poke.
    if (!mod.bytes.empty()) { EXPECT_EQ(trainer, "Random"); }
    for (const MemoryRegion& r : MemoryRegions)
      for (int a = r.first; a <= r.last; ++a) ASSERT_EQ(Peek(poked, a), Peek(edited, a)) << r.name;
    // The levels read back from the edited game write the same bytes.
    Snapshot levels = edited;
    // WriteLevels returns the reason for a refusal, and an empty string means success. The target
    // already holds the edited bytes, so a correct write changes nothing.
    EXPECT_EQ(WriteLevels(LevelsOf(edited), levels), "");
    EXPECT_TRUE(levels == edited);
    // Rounds 0 to 2 start from the built-in game, 3 to 5 from the result of round 2, and so on.
    // Mods are thus also made from a base whose blocks have already moved.
    if (round % 3 == 2) base = edited;  // later rounds start from an edited game
  }
  // These two checks guard the test itself: if the random edits missed a region or moved no block,
  // the rounds above would pass without covering it.
  EXPECT_EQ(regionsSeen.size(), MemoryRegions.size()) << "the edits reach every region";
  EXPECT_GT(blocksMoved, 0) << "no import moved a block";
}

TEST(Mod, BytesOutsideTheRegionsAreLeftOutAndCounted) {
  const Snapshot& base = BuiltInImage();
  Snapshot edited = base;
  // Indexes the file directly, because the header has no memory address; Poke takes addresses. The
  // header byte counts as outside just like the two RAM bytes, which makes three.
  edited[3] ^= 1;                                  // the header
  Poke(edited, ScreenAddress + 100, 0x55);         // screen memory
  Poke(edited, 0x5C00, Peek(base, 0x5C00) ^ 0xFF);  // game variables
  Poke(edited, FontAddress + 9, Peek(base, FontAddress + 9) ^ 0x18);
  int outside = 0;
  const Mod mod = MakeMod(base, edited, &outside);
  ASSERT_EQ(mod.bytes.size(), 1u);
  EXPECT_EQ(mod.bytes[0].address, FontAddress + 9);
  EXPECT_EQ(outside, 3);
  EXPECT_TRUE(MakeMod(base, base).bytes.empty());
  // Fixes the exact text of an empty mod: no title, author or region lines, and a check line all
  // the same. The CRC-32 of no data is 0.
  EXPECT_EQ(WriteModText(MakeMod(base, base)), "fuzelon-mod 1\ncheck: 0 bytes, CRC-32 00000000\n");
}

TEST(Mod, TextRunsOfSixteenContinueAtTheNextAddressUnderTheirRegions) {
  const Snapshot& base = BuiltInImage();
  Snapshot edited = base;
  // Eighteen neighbouring bytes need two runs, 16 and 2. XOR with FF makes sure each one differs
  // from the base, so no gap splits the run earlier.
  for (int a = 0; a < 18; ++a) Poke(edited, FontAddress + a, static_cast<uint8_t>(Peek(base, FontAddress + a) ^ 0xFF));
  Poke(edited, BombListAddresses[1], 0x88);
  Mod mod = MakeMod(base, edited);
  mod.title = "Test";
  const std::string text = WriteModText(mod);
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // Nineteen bytes in all: eighteen of the font and one bomb. Pattern 1 is listed before the font
  // although its address is higher, since the regions keep the order of the region table, not of
  // memory.
  ASSERT_EQ(lines.size(), 10u) << text;
  EXPECT_EQ(lines[0], "fuzelon-mod 1");
  EXPECT_EQ(lines[1].substr(0, 24), "check: 19 bytes, CRC-32 ");
  EXPECT_EQ(lines[2], "title: Test");
  EXPECT_EQ(lines[4], "[pattern 1]");
  EXPECT_EQ(lines[5].substr(0, 6), "FA95: ");
  EXPECT_EQ(lines[7], "[font]");
  EXPECT_EQ(lines[8].substr(0, 6), "8FFA: ");
  // A full run has 1 space after the colon, 15 between the old bytes, 2 around the arrow and 15
  // between the new ones, 33 in all.
  EXPECT_EQ(std::count(lines[8].begin(), lines[8].end(), ' '), 2 * 15 + 3);
  // The second run starts 16 bytes after the first: 8FFA + 10 hex is 900A.
  EXPECT_EQ(lines[9].substr(0, 6), "900A: ");
}

TEST(Mod, ApplyRefusesMismatchesListingTheFirstTenAndChangesNothing) {
  const Snapshot& base = BuiltInImage();
  Snapshot edited = base, other = base;
  // The mod expects x and writes x ^ 11 hex, while the other game below holds x ^ 22 hex. That is
  // neither the old nor the new value, so these bytes count as mismatches in both directions.
  for (int i = 0; i < 12; ++i) Poke(edited, BombListAddresses[1] + i, static_cast<uint8_t>(Peek(base, BombListAddresses[1] + i) ^ 0x11));
  Poke(other, BombListAddresses[1], 0x88);
  for (int i = 1; i < 12; ++i) Poke(other, BombListAddresses[1] + i, static_cast<uint8_t>(Peek(base, BombListAddresses[1] + i) ^ 0x22));
  const Mod mod = MakeMod(base, edited);
  auto s = SessionOn(other);
  const ActionResult result = actions::ApplyMod(*s, mod, "m.fzmod");
  EXPECT_EQ(result.report.outcome, Outcome::ModMismatch);
  EXPECT_TRUE(s->Doc.SaveBytes() == other);
  EXPECT_FALSE(s->Doc.CanUndo());
  const std::string& why = result.report.reason;
  char first[40];
  // The line breaks on both sides make the search match a whole line of the message, not a part of
  // one.
  std::snprintf(first, sizeof first, "\nFA95: expected %02X, found 88\n", Peek(base, BombListAddresses[1]));
  EXPECT_NE(why.find(first), std::string::npos) << why;
  EXPECT_NE(why.find("12 bytes"), std::string::npos) << why;
  // The part's words first, then the count, ten listed and "... and 2 more".
  EXPECT_EQ(why.substr(0, why.find('\n')), "pattern 1 differs from the pattern this mod was made from");
  // Thirteen lines have twelve breaks between them: the heading, the count, ten bytes and the
  // closing line, with no break at the end.
  EXPECT_EQ(std::count(why.begin(), why.end(), '\n'), 12) << why;
  // Reversing expects the mod's new bytes in the game. They are not there either, so the outcome
  // is a mismatch and not ModNotApplied.
  EXPECT_EQ(actions::ApplyMod(*s, mod, "m.fzmod", true).report.outcome, Outcome::ModMismatch);
}

TEST(ModReader, RefusesBadTextWithItsLineAndReason) {
  const std::string head = "fuzelon-mod 1\n";
  struct Case {
    std::string text;
    int line;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"", 1, "first line"},
      {"fuzelon-mod 2\n", 1, "version"},
      {"mod 1\n", 1, "first line"},
      {head + "[font]\nzzz\n", 3, "malformed"},
      {head + "[font]\n8FFA 00 -> 01\n", 3, "malformed"},
      {head + "[font]\n8ffa: 00 -> 01\n", 3, "upper-case"},
      {head + "[font]\n8FFA: 00 -> 011\n", 3, "odd number"},
      {head + "[font]\n8FFA: 0 -> 01\n", 3, "odd number"},
      {head + "[font]\n8FFA: 00 01 -> 01\n", 3, "OLD has 2 bytes and NEW 1"},
      {head + "[font]\n8FFA: 00 G1 -> 01 02\n", 3, "not hex"},
      {head + "[font]\n8FFA: 00 -> \n", 3, "NEW has no bytes"},
      {head + "[font]\n8FFA: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 -> "
              "01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01\n", 3, "more than 16"},
      {head + "[font]\n4000: 00 -> 01\n", 3, "outside [font]"},
      {head + "[font]\nFA95: 00 -> 01\n", 3, "outside [font]"},
      {head + "[font]\n92F9: 00 00 -> 01 01\n", 3, "crosses the end of [font]"},
      {head + "[font]\n8FFA: 00 00 -> 01 01\n8FFB: 00 -> 01\n", 4, "given twice"},
      {head + "[font]\n8FFC: 00 -> 01\n8FFA: 00 -> 01\n", 4, "must rise"},
      {head + "8FFA: 00 -> 01\n", 2, "before any region"},
      {head + "[fonts]\n", 2, "unknown region"},
      {head + "[font]\n[pattern 1]\n", 3, "out of order"},
      {head + "[font]\n[font]\n", 3, "out of order"},
      {head + "[pattern 13]\n", 2, "unknown region"},
      {head + "title: a\ntitle: b\n", 3, "second title"},
      {head + "[font]\ntitle: late\n", 3, "before the first region"},
      {head + "# caf\xC3\n", 2, "not UTF-8"},
      {head + "title: \xC0\xAF\n", 2, "not UTF-8"},
      {head + "# " + std::string(MaxModFileSize, 'x') + "\n", 0, "over 1 MiB"},
  };
  for (const Case& c : cases) {
    const ModRead read = ReadModText(Bytes(c.text));
    EXPECT_FALSE(read.Ok()) << c.text.substr(0, 200);
    EXPECT_EQ(read.line, c.line) << read.Message();
    EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.Message();
    // A refused text must hand over no bytes, not even those of good lines before the bad one.
    EXPECT_TRUE(read.mod.bytes.empty());
  }
  // What the format allows: comments, blank lines, CRLF, a byte order mark, lower-case bytes.
  const ModRead good = ReadModText(Bytes("\xEF\xBB\xBF" + head + "# note\r\ntitle: Café\r\nauthor: Me\n\n[pattern 1]\r\n"
                                         "FA95: 02 -> 8a\n[font]\n8FFA: 00 -> 18\n"));
  ASSERT_TRUE(good.Ok()) << good.Message();
  EXPECT_EQ(good.mod.title, "Café");
  EXPECT_EQ(good.mod.author, "Me");
  // The bytes stay in the order of the text, FA95 before 8FFA. The lower-case 8a is accepted as a
  // value, though addresses must be in upper case.
  EXPECT_EQ(good.mod.bytes, (std::vector<ModByte>{{0xFA95, 0x02, 0x8A}, {0x8FFA, 0x00, 0x18}}));
}

// The check line: a mod cut at any line's end, or with a byte changed, is
// refused on line 2; one made before the line reads, marked unchecked.
TEST(ModReader, TheCheckLineTellsACutOrChangedModFromAWholeOne) {
  Snapshot edited = BuiltInImage();
  // Every third byte is written, so changed bytes do not touch and each gets a run of its own.
  // That gives the text many lines to cut at.
  for (int a = 0; a < 40; ++a) Poke(edited, FontAddress + 3 * a, static_cast<uint8_t>(a));
  Poke(edited, BombListAddresses[2], 0x88);
  const Mod mod = MakeMod(BuiltInImage(), edited);
  const std::string text = WriteModText(mod);
  const ModRead whole = ReadModText(Bytes(text));
  ASSERT_TRUE(whole.Ok()) << whole.Message();
  EXPECT_TRUE(whole.mod.checked);
  EXPECT_EQ(whole.mod.bytes, mod.bytes);

  const size_t second = text.find('\n') + 1, third = text.find('\n', second) + 1;
  int cuts = 0;
  // Walks back over the line ends, starting before the final one so that the first cut really
  // drops a line. The break at third - 1 is always there to be found, so rfind does not fail
  // before the loop ends.
  for (size_t end = text.rfind('\n', text.size() - 2); end > third; end = text.rfind('\n', end - 1)) {
    const std::string cut = text.substr(0, end + 1);
    // A cut that loses no bytes still matches the count and CRC-32 and is rightly read as whole.
    if (ReadModText(Bytes(cut)).mod.bytes == mod.bytes) continue;  // only blank lines or a region line cut off
    const ModRead read = ReadModText(Bytes(cut));
    ++cuts;
    EXPECT_FALSE(read.Ok()) << cut;
    EXPECT_EQ(read.line, 2);
    EXPECT_NE(read.reason.find("cut short or damaged"), std::string::npos) << read.Message();
  }
  // Makes sure the loop did not skip every cut and pass without testing one.
  EXPECT_GE(cuts, 4);
  // The changed byte is the first digit after the last arrow. The values written are at most 27
  // hex, so it is 0, 1 or 2, and flipping its lowest bit gives another digit. The line stays well
  // formed and only the checksum can tell. A line of 0 means that the number is not compared.
  const struct {
    const char* what;
    std::string text;
    int line;
    std::string reason;
  } refused[] = {
      {"a NEW byte changed", [&] { std::string t = text; t[t.rfind("-> ") + 3] ^= 1; return t; }(), 2, "cut short or damaged"},
      {"a count that is not the mod's", text.substr(0, second) + "check: 3 bytes, CRC-32 00000000\n" + text.substr(third), 2,
       "cut short or damaged"},
      {"a check line later", text.substr(0, second) + text.substr(third) + text.substr(second, third - second), 0,
       "right after the first line"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    const ModRead read = ReadModText(Bytes(r.text));
    EXPECT_FALSE(read.Ok());
    if (r.line) {
      EXPECT_EQ(read.line, r.line);
    }
    EXPECT_NE(read.reason.find(r.reason), std::string::npos) << read.Message();
    EXPECT_TRUE(read.mod.bytes.empty());
  }
  // Made before the line: read as it is, marked unchecked (the window says so before applying it).
  const ModRead old = ReadModText(Bytes(text.substr(0, second) + text.substr(third)));
  ASSERT_TRUE(old.Ok()) << old.Message();
  EXPECT_FALSE(old.mod.checked);
  EXPECT_EQ(old.mod.bytes, mod.bytes);
}

// What an apply says when it changes nothing, and a mod that would end a
// platform list early.
TEST(Mod, ApplySaysWhatIsTrueWhenItChangesNothing) {
  const Snapshot& base = BuiltInImage();
  Snapshot edited = base;
  Poke(edited, FontAddress + 1, Peek(base, FontAddress + 1) ^ 0x18);
  const Mod font = MakeMod(base, edited);
  Snapshot corner = base;
  // Three bytes per platform put the third one at offset 6. Column 15 and row 15 make FF, the same
  // byte that ends the list, so the game would see two platforms.
  Poke(corner, PlatformListAddresses[1] + 6, ListEnd);  // pattern 1's third platform at column 15, row 15
  const Mod cornerMod = MakeMod(base, corner);
  Snapshot tiles = base;
  // Offset 8 is the third byte of the same platform. The end of the list is looked for only at
  // position bytes, so FF is an ordinary value here and the mod applies.
  Poke(tiles, PlatformListAddresses[1] + 8, ListEnd);  // its end tiles, no position byte
  const struct {
    const char* what;
    Mod mod;
    const Snapshot& on;
    bool reverse;
    Outcome outcome;
    std::string says;
  } cases[] = {
      {"applied", font, base, false, Outcome::Done, ""},
      {"applied again", font, edited, false, Outcome::ModAlreadyApplied, "is already applied"},
      {"taken back", font, edited, true, Outcome::Done, ""},
      {"taken back where it is not applied", font, base, true, Outcome::ModNotApplied, "is not applied"},
      {"an empty mod", MakeMod(base, base), base, false, Outcome::ModEmpty, "changes no byte"},
      {"an empty mod taken back", MakeMod(base, base), base, true, Outcome::ModEmpty, "changes no byte"},
      {"an FF position byte", cornerMod, base, false, Outcome::ModBreaksLevels, "pattern 1, platform 3: column 15, row 15"},
      {"an FF tile byte", MakeMod(base, tiles), base, false, Outcome::Done, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = SessionOn(c.on);
    const ActionResult r = actions::ApplyMod(*s, c.mod, "m.fzmod", c.reverse);
    EXPECT_EQ(r.report.outcome, c.outcome);
    // An empty text is found in every message, so the cases that succeed check only the outcome
    // and the undo state.
    EXPECT_NE(MessageFor(r.report).text.find(c.says), std::string::npos) << MessageFor(r.report).text;
    // Undo is possible exactly when something was applied; refusals and applies without effect
    // leave the history empty.
    EXPECT_EQ(s->Doc.CanUndo(), c.outcome == Outcome::Done);
  }
}

// The levels text names a kind only when both bytes are that kind's; the
// picture goes by the first byte.
TEST(Levels, KindsAreNamedByBothBytes) {
  // The bytes are in memory order, low byte first: 05 D0 is the address D005. The row CF C8 has a
  // saucer's two bytes the wrong way round, and neither lookup takes it for one.
  const struct {
    uint8_t first, second;
    EnemyKind named, picture;
    const char* json;
  } cases[] = {
      {0x05, 0xD0, EnemyKind::Snail, EnemyKind::Snail, "\"kind\": \"snail\", \"kindAddress\": \"0xD005\""},
      {0x05, 0x12, EnemyKind::Blank, EnemyKind::Snail, "\"kind\": \"none\", \"kindAddress\": \"0x1205\""},
      {0xEE, 0xCF, EnemyKind::Sphere, EnemyKind::Sphere, "\"kind\": \"sphere\""},
      {0xEE, 0xD0, EnemyKind::Blank, EnemyKind::Sphere, "\"kind\": \"none\", \"kindAddress\": \"0xD0EE\""},
      {0xC8, 0xCF, EnemyKind::Saucer, EnemyKind::Saucer, "\"kind\": \"saucer\""},
      {0xCF, 0xC8, EnemyKind::Blank, EnemyKind::Blank, "\"kind\": \"none\", \"kindAddress\": \"0xC8CF\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.first) << " " << int(c.second));
    GameImage game;
    StartUp(game, BuiltInImage());
    game.EnemyTable[EnemySlot(3)] = c.first;
    game.EnemyTable[EnemySlot(3) + 1] = c.second;
    EXPECT_EQ(NamedKindOfEntry(game, 3, 1), c.named);
    EXPECT_EQ(KindOfEntry(game, 3, 1), c.picture);
    const std::string json = LevelsJsonText(game, 3);
    EXPECT_NE(json.find(c.json), std::string::npos) << json;
    // What the text says writes the same two bytes back.
    PrepareSave(game);
    Snapshot image = game.FileImage;
    Snapshot written = BuiltInImage();
    ASSERT_EQ(WriteLevels(LevelsOf(image), written), "");
    EXPECT_EQ(Peek(written, EnemyListAddresses[3]), c.first);
    EXPECT_EQ(Peek(written, EnemyListAddresses[3] + 1), c.second);
  }
}

TEST(ModRegions, CoverEveryPatternsLevelDataAndNoScreenMemory) {
  // The patterns' regions lie back to back over the level data.
  EXPECT_EQ(MemoryRegions[0].first, LevelDataStart);
  // Each region starts one byte after the last of the one before, so no level byte is left without
  // a region.
  for (int p = 1; p < PatternCount; ++p) EXPECT_EQ(MemoryRegions[p - 1].last + 1, MemoryRegions[p].first);
  EXPECT_EQ(MemoryRegions[PatternCount - 1].last, LevelDataEnd);
  for (int p = 1; p <= PatternCount; ++p) {
    // Pattern 10 uses pattern 1's bomb list, so its address belongs to pattern 1's region. The
    // other patterns have region id p - 1.
    EXPECT_EQ(RegionOf(BombListAddresses[p])->id, BombListAddresses[p] == BombListAddresses[1] ? RegionId::Pattern1 : static_cast<RegionId>(p - 1));
    // Spawns take two bytes per enemy, so the last byte is at 2 * count - 1. Both ends must lie in
    // one region.
    EXPECT_EQ(RegionOf(SpawnListAddresses[p] + 2 * EnemyCounts[p] - 1), RegionOf(SpawnListAddresses[p]));
  }
  EXPECT_EQ(RegionOf(SpawnListAddresses[10])->id, RegionId::Pattern5);
  // Covers everything below RAM and the screen bytes at its start. RegionOf answers with null
  // there, so callers must check before using the result.
  for (int a = 0; a < RamStart + ScreenSize; ++a) ASSERT_EQ(RegionOf(a), nullptr);
  // Compares each pair once. Without overlaps an address has one region, which RegionOf relies on
  // to give a single answer.
  for (size_t i = 0; i < MemoryRegions.size(); ++i)
    for (size_t j = i + 1; j < MemoryRegions.size(); ++j)
      EXPECT_TRUE(MemoryRegions[i].last < MemoryRegions[j].first || MemoryRegions[j].last < MemoryRegions[i].first);
}

TEST(Levels, WrittenBackGiveTheSameBytesAndOneBombChangesOneByte) {
  Snapshot image = BuiltInImage();
  ASSERT_EQ(WriteLevels(LevelsOf(image), image), "");
  EXPECT_TRUE(image == BuiltInImage());

  // The whole levels with one bomb of pattern 1 moved: pattern 10 lists the old place, and follows.
  LevelsEdit one = LevelsOf(image);
  // A reference, so the change goes into the edit itself. The column becomes 3, or 4 if it was 3
  // already, so it differs whatever the built-in value is.
  BombEdit& bomb = (*one.patterns[0].bombs)[5];
  bomb.column = bomb.column == 3 ? 4 : 3;
  ASSERT_EQ(WriteLevels(one, image), "");
  // Pattern 10's entry still gives the old byte. An entry that only repeats what the image holds
  // gives way to the one that changes it; two different changes are refused, as the next test
  // shows.
  for (int a = RamStart; a <= 0xFFFF; ++a)
    if (a != BombListAddresses[1] + 5) { ASSERT_EQ(Peek(image, a), Peek(BuiltInImage(), a)) << a; }
  EXPECT_EQ(Peek(image, BombListAddresses[1] + 5) >> 4, bomb.column);
  // Pattern 10 follows pattern 1: its table slot after a load.
  GameImage game;
  StartUp(game, BuiltInImage());
  // In memory the two patterns share one list, but the game's table has a slot for each. Loading
  // must fill pattern 10's slot from pattern 1's bytes.
  AcceptSnapshot(game, image);
  EXPECT_EQ(game.BombTable[BombSlot(SharedBombPattern) + 5] >> 4, bomb.column);
  // Through the action: one step.
  auto s = SessionOn(BuiltInImage());
  EXPECT_TRUE(actions::ImportLevels(*s, one, "l.json").report.Ok());
  EXPECT_EQ(s->Doc.UndoLabel(), "Import Levels");
  EXPECT_TRUE(s->Doc.SaveBytes() == image);
}

TEST(Levels, RefusesWrongCountsRangesAndDisagreeingSharedBytesNamingPatternAndItem) {
  const LevelsEdit all = LevelsOf(BuiltInImage());
  // Returns a copy, so the cases can change their pattern without touching the levels the others
  // start from.
  auto pattern = [&](int p) { return all.patterns[p - 1]; };
  struct Case {
    std::function<void(LevelsEdit&)> change;
    std::string reason;
  };
  // Items in messages count from 1 while the vectors count from 0, so bombs[4] is bomb 5.
  const std::vector<Case> cases = {
      {[&](LevelsEdit& e) { e.patterns = {pattern(2)}; e.patterns[0].bombs->pop_back(); }, "pattern 2: 23 bombs"},
      {[&](LevelsEdit& e) { e.patterns = {pattern(2)}; e.patterns[0].platforms->pop_back(); }, "pattern 2: 5 platforms"},
      {[&](LevelsEdit& e) { e.patterns = {pattern(5)}; e.patterns[0].platforms->push_back({}); }, "pattern 5: 1 platforms"},
      {[&](LevelsEdit& e) { e.patterns = {pattern(3)}; e.patterns[0].enemies->pop_back(); }, "pattern 3: 5 enemies"},
      // The ranges are the bytes' own: what a byte cannot hold.
      {[&](LevelsEdit& e) { e.patterns = {pattern(4)}; (*e.patterns[0].bombs)[4].column = 16; }, "pattern 4, bomb 5: column 16 is outside 0..15"},
      {[&](LevelsEdit& e) { e.patterns = {pattern(4)}; (*e.patterns[0].bombs)[0].row = -1; }, "pattern 4, bomb 1: row -1"},
      {[&](LevelsEdit& e) { e.patterns = {pattern(1)}; (*e.patterns[0].platforms)[1].column = 16; }, "pattern 1, platform 2: column 16"},
      {[&](LevelsEdit& e) { e.patterns = {pattern(1)}; (*e.patterns[0].platforms)[0].length = 16; }, "pattern 1, platform 1: length 16 is outside 0..15"},
      {[&](LevelsEdit& e) { e.patterns = {pattern(1)}; (*e.patterns[0].platforms)[0].lastTile = 16; }, "last tile 16"},
      {[&](LevelsEdit& e) {
         // The code is removed as well, since with it present the writer would have a second
         // source for the orientation. Here the unknown name has to be refused by itself.
         e.patterns = {pattern(1)};
         (*e.patterns[0].platforms)[0].orientation = "diagonal";
         (*e.patterns[0].platforms)[0].orientationCode.reset();
       }, "pattern 1, platform 1: orientation \"diagonal\" is neither"},
      {[&](LevelsEdit& e) { e.patterns = {pattern(1)}; (*e.patterns[0].platforms)[2].orientation = "vertical"; },
       "pattern 1, platform 3: orientation \"vertical\" disagrees with orientationCode 8 (horizontal)"},
      {[&](LevelsEdit& e) { e.patterns = {pattern(2)}; (*e.patterns[0].platforms)[0].orientationCode = 5; },
       "pattern 2, platform 1: orientation \"vertical\" disagrees with orientationCode 5 (other)"},
      {[&](LevelsEdit& e) { e.patterns = {pattern(2)}; (*e.patterns[0].platforms)[0].orientationCode = 16; },
       "pattern 2, platform 1: orientationCode 16 is outside 0..15"},
      {[&](LevelsEdit& e) { e.patterns = {pattern(6)}; (*e.patterns[0].enemies)[2].x = 256; }, "pattern 6, enemy 3: spawn x 256 is outside 0..255"},
      {[&](LevelsEdit& e) { e.patterns = {pattern(6)}; (*e.patterns[0].enemies)[0].y = -1; }, "pattern 6, enemy 1: spawn y -1"},
      {[&](LevelsEdit& e) { e.patterns = {pattern(6)}; (*e.patterns[0].enemies)[0] = {"dragon", std::nullopt, 10, 10}; }, "kind \"dragon\""},
      {[&](LevelsEdit& e) { e.patterns = {pattern(6)}; (*e.patterns[0].enemies)[0] = {"", std::nullopt, 10, 10}; }, "pattern 6, enemy 1: no kind"},
      {[&](LevelsEdit& e) {
         // Both rows must differ from the built-in one and from each other, or one entry would
         // simply give way. Pattern 1 gets 1 or 2 and pattern 10 gets 3 or 4.
         e.patterns = {pattern(1), pattern(10)};
         (*e.patterns[0].bombs)[0].row = (*e.patterns[0].bombs)[0].row == 1 ? 2 : 1;
         (*e.patterns[1].bombs)[0].row = (*e.patterns[1].bombs)[0].row == 3 ? 4 : 3;
       }, "pattern 10, bomb 1: pattern 1 gives another value for the shared byte at FA95"},
      {[&](LevelsEdit& e) {
         // The same rule for the spawns that patterns 5 and 10 share. Pattern 10 comes first here,
         // so the later entry, pattern 5, is the one named.
         e.patterns = {pattern(10), pattern(5)};
         (*e.patterns[0].enemies)[6].x += 1;
         (*e.patterns[1].enemies)[6].x += 2;
       }, "pattern 5, enemy 7: pattern 10 gives another value"},
      {[&](LevelsEdit& e) { e.patterns = {pattern(1)}; e.patterns[0].pattern = 13; }, "pattern 13 is outside 1..12"},
      {[&](LevelsEdit& e) {
         // Each value is within 0..15 and passes the range check. Only together do they make 15 *
         // 16 + 15 = 255, the byte that ends the list.
         e.patterns = {pattern(1)};
         (*e.patterns[0].platforms)[2].column = 15;
         (*e.patterns[0].platforms)[2].row = 15;
       }, "pattern 1, platform 3: column 15, row 15 would make its position byte FF"},
      {[&](LevelsEdit& e) { e.patterns = {pattern(6)}; (*e.patterns[0].enemies)[1] = {"snail", 0x1205, 10, 10}; },
       "pattern 6, enemy 2: kind \"snail\" is 0xD005, not kindAddress 0x1205"},
      {[&](LevelsEdit& e) { e.patterns = {pattern(2), pattern(3), pattern(2)}; }, "pattern 2 is given twice (entries 2 and 4"},
  };
  for (const Case& c : cases) {
    LevelsEdit edit;
    c.change(edit);
    // A refusal after other patterns were written leaves nothing of them either.
    edit.patterns.insert(edit.patterns.begin(), pattern(7));
    (*edit.patterns[0].bombs)[0].row = (*edit.patterns[0].bombs)[0].row ^ 1;
    // A fresh image for each case. Pattern 7, put in front with a changed bomb, is valid, so an
    // image equal to the built-in one afterwards shows that a refused edit writes nothing. It also
    // moves the entry numbers up by one, hence entries 2 and 4 in the last case.
    Snapshot image = BuiltInImage();
    const std::string why = WriteLevels(edit, image);
    EXPECT_NE(why.find(c.reason), std::string::npos) << "got: " << why << "\nwanted: " << c.reason;
    EXPECT_TRUE(image == BuiltInImage()) << c.reason;
  }
}

}  // namespace
}  // namespace fuzelon
