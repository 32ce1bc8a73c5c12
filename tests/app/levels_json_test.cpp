// SPDX-License-Identifier: GPL-3.0-or-later
// The levels JSON reader: what it takes from the text levels --json prints,
// and what it refuses, naming the pattern and item.
#include "app/levels_json.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "actions/actions.h"
#include "actions/mod_actions.h"
#include "level/level_tables.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

// Views the text's bytes in place as a pointer and a length, so no terminator is relied on. Gives
// back the reader's reason for refusing, which is empty when the text was taken.
std::string Read(const std::string& text, LevelsEdit& edit) {
  return ReadLevelsJson({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, edit);
}

// Feeds two patterns that each leave some lists out. The entries of edit.patterns stand in the
// order of the text, not by pattern number: pattern 3 is at index 0 and pattern 7 at index 1.
TEST(LevelsJson, TakesOnlyTheListsGivenAndTheKindAddressAsPrinted) {
  LevelsEdit edit;
  ASSERT_EQ(Read(R"({"patterns": [{"pattern": 3, "bombsFromPattern": 3,
      "enemies": [{"kind": "snail", "kindAddress": "0xD005", "spawn": {"x": 4, "y": 8}},
                  {"kindAddress": 53197, "spawn": {"x": 5, "y": 9}}]},
    {"pattern": 7, "platforms": [{"column": 1, "row": 2, "orientation": "vertical", "orientationCode": 0,
                                  "length": 5, "firstTile": 2, "lastTile": 3}]}]})",
                 edit),
            "");
  ASSERT_EQ(edit.patterns.size(), 2u);
  EXPECT_EQ(edit.patterns[0].pattern, 3);
  // "bombsFromPattern" alone gives no bomb list. A list left out stays unset, which differs from a
  // list that is present but empty.
  EXPECT_FALSE(edit.patterns[0].bombs);
  EXPECT_FALSE(edit.patterns[0].platforms);
  ASSERT_EQ(edit.patterns[0].enemies->size(), 2u);
  EXPECT_EQ((*edit.patterns[0].enemies)[0].kindAddress, 0xD005);
  // This address came as a plain JSON number and without a kind name; 53197 is 0xCFCD. The enemy
  // before it gave its address as hexadecimal text.
  EXPECT_EQ((*edit.patterns[0].enemies)[1].kindAddress, 53197);
  EXPECT_EQ((*edit.patterns[0].enemies)[1].y, 9);
  EXPECT_EQ((*edit.patterns[1].platforms)[0].orientation, "vertical");
  EXPECT_EQ((*edit.patterns[1].platforms)[0].lastTile, 3);
}

TEST(LevelsJson, RefusesWhatIsNotTheLevelsText) {
  const struct {
    std::string text, reason;
  } cases[] = {
      {"", "not JSON"},
      {"{\"patterns\": [", "not JSON"},
      {"[1, 2]", "no \"patterns\" list"},
      {"{\"patterns\": {}}", "no \"patterns\" list"},
      {"{\"patterns\": [3]}", "entry 1 of \"patterns\" is not an object"},
      {"{\"patterns\": [{\"bombs\": []}]}", "entry 1 of \"patterns\": \"pattern\" is missing"},
      {"{\"patterns\": [{\"pattern\": 2.5}]}", "\"pattern\" is missing or not a whole number"},
      {"{\"patterns\": [{\"pattern\": 2, \"bombs\": 4}]}", "pattern 2: bombs is not a list"},
      {"{\"patterns\": [{\"pattern\": 2, \"bombs\": [{\"column\": 1}]}]}", "pattern 2, bomb 1: row is missing"},
      {"{\"patterns\": [{\"pattern\": 2, \"bombs\": [{\"column\": \"1\", \"row\": 1}]}]}",
       "pattern 2, bomb 1: column is not a whole number"},
      {"{\"patterns\": [{\"pattern\": 4, \"platforms\": [{\"column\": 1, \"row\": 1, \"orientation\": 8}]}]}",
       "pattern 4, platform 1: orientation is missing or not text"},
      {"{\"patterns\": [{\"pattern\": 5, \"enemies\": [{\"kind\": \"snail\"}]}]}", "pattern 5, enemy 1: spawn is not an object"},
      {"{\"patterns\": [{\"pattern\": 5, \"enemies\": [{\"kindAddress\": \"CFZZ\", \"spawn\": {\"x\": 1, \"y\": 1}}]}]}",
       "pattern 5, enemy 1: kindAddress is not an address"},
      {"{\"patterns\": [{\"pattern\": 5, \"enemies\": [{\"kind\": \"snail\", \"spawn\": {\"x\": 1}}]}]}",
       "pattern 5, enemy 1: spawn y is missing"},
      // A key given twice in one object: which one counts would be the reader's whim.
      {"{\"patterns\": [{\"pattern\": 2, \"pattern\": 3}]}", "the key \"pattern\" is given twice in one object"},
      {"{\"patterns\": [], \"patterns\": []}", "the key \"patterns\" is given twice"},
      {"{\"patterns\": [{\"pattern\": 2, \"bombs\": [{\"column\": 1, \"row\": 1, \"c\\u006flumn\": 2}]}]}",
       "the key \"column\" is given twice"},
      {"{\"patterns\": [{\"pattern\": 2, \"a\\\"b\": 1, \"a\\\"b\": 2}]}", "the key \"a\"b\" is given twice"},
  };
  for (const auto& c : cases) {
    LevelsEdit edit;
    const std::string why = Read(c.text, edit);
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << "\ngot: " << why;
    // A refusal leaves no pattern behind, even when the fault lies deep in an entry whose number
    // was already read, so a caller cannot apply half a text.
    EXPECT_TRUE(edit.patterns.empty()) << c.text;
  }
}

// The built-in game with every byte of the level data random: positions,
// lengths and orientations no editor move makes, unknown kinds, spawns past
// the play area and lists ended early by a position byte 0xFF.
Snapshot RandomLevels(std::mt19937& rng) {
  Snapshot image = BuiltInImage();
  // The distribution is over int because the standard does not allow a byte-sized type here; each
  // draw from 0 to 255 then fits the cast.
  std::uniform_int_distribution<int> byte(0, 255);
  for (int a = LevelDataStart; a <= LevelDataEnd; ++a) Poke(image, a, static_cast<uint8_t>(byte(rng)));
  return image;
}

// Starts a game on the built-in image, lays the given image over it and returns the levels text of
// the result.
std::string Export(const Snapshot& image) {
  auto game = std::make_unique<GameImage>();
  StartUp(*game, BuiltInImage());
  AcceptSnapshot(*game, image);
  return LevelsJsonText(*game);
}

// Checks the round trip in two ways: into the same game, where nothing may change, and into a
// different one, where the values must really be written.
TEST(LevelsJson, WhatExportWritesImportGivesBackByteForByte) {
  // The fixed seed repeats the same sequence on each run, so the round named in a failure can be
  // reproduced.
  std::mt19937 rng(37);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const Snapshot loaded = RandomLevels(rng);
    const std::string text = Export(loaded);
    LevelsEdit edit;
    ASSERT_EQ(Read(text, edit), "") << text;

    // Into the game it came from: accepted as one step, and saved unchanged.
    auto s = std::make_unique<Session>();
    actions::Start(*s, BuiltInImage());
    AcceptSnapshot(s->Doc.Game, loaded);
    s->Doc.Reset("random.sna");
    const ActionResult imported = actions::ImportLevels(*s, edit, "levels.json");
    ASSERT_TRUE(imported.report.Ok()) << imported.report.reason;
    // Compares the whole snapshot, so an import that clamped an odd value or touched a byte
    // outside the lists would fail here.
    EXPECT_TRUE(s->Doc.SaveBytes() == loaded);

    // Into another game with the same platform counts: every value written.
    Snapshot other = RandomLevels(rng);
    // Entries are three bytes long with the position first, so offsets 0, 3, 6 and so on copy only
    // the positions. That puts any 0xFF end marker in the same place, while the other two bytes of
    // each entry stay random.
    for (int p = 1; p <= PatternCount; ++p)
      for (int i = 0; i < PlatformListLengths[p]; i += 3)
        Poke(other, PlatformListAddresses[p] + i, Peek(loaded, PlatformListAddresses[p] + i));
    ASSERT_EQ(WriteLevels(edit, other), "");
    // The texts are compared, not the bytes, because bytes the text does not carry, such as those
    // behind an end marker, may still differ.
    EXPECT_EQ(Export(other), text);
  }
}

TEST(LevelsJson, OrientationCodeDecidesTheShapeAndMustAgreeWithTheName) {
  // Left open after the last comma: a case's fields and a closing brace complete the object.
  const std::string platform = R"({"column": 1, "row": 2, "length": 5, "firstTile": 2, "lastTile": 3, )";
  const struct {
    std::string fields;
    int code;  // the shape byte's high nibble written, -1 for a refusal
    std::string reason;
  } cases[] = {
      {R"("orientation": "vertical")", 0, ""},
      {R"("orientation": "horizontal", "orientationCode": 8)", 8, ""},
      {R"("orientation": "other", "orientationCode": 5)", 5, ""},
      {R"("orientation": "vertical", "orientationCode": 8)", -1,
       "pattern 7, platform 1: orientation \"vertical\" disagrees with orientationCode 8 (horizontal)"},
      {R"("orientation": "horizontal", "orientationCode": 3)", -1, "orientationCode 3 (other)"},
      {R"("orientation": "other")", -1, "orientation \"other\" is neither horizontal nor vertical"},
      {R"("orientation": "vertical", "orientationCode": "0")", -1, "pattern 7, platform 1: orientationCode is not a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    const Snapshot built = BuiltInImage();
    std::string list;
    // Repeats the same entry once for each platform pattern 7 has in the built-in game, so the
    // count agrees and only the orientation fields decide the outcome.
    for (int i = 0; i < SnapshotPlatformCount(built, 7); ++i) list += std::string(i ? ", " : "") + platform + c.fields + "}";
    LevelsEdit edit;
    std::string why = Read(R"({"patterns": [{"pattern": 7, "platforms": [)" + list + "]}]}", edit);
    Snapshot image = built;
    // Either step may refuse. Writing is skipped after a failed read, which keeps the reader's
    // reason.
    if (why.empty()) why = WriteLevels(edit, image);
    if (c.code < 0) {
      EXPECT_NE(why.find(c.reason), std::string::npos) << why;
      // A refusal by the writer must also leave the image as it was.
      EXPECT_TRUE(image == built);
    } else {
      EXPECT_EQ(why, "");
      // The second byte of the first entry holds the code in its high nibble and the length, 5, in
      // its low one. The shift binds before the or, so code 8 gives 0x85 and code 0 gives 0x05.
      EXPECT_EQ(Peek(image, PlatformListAddresses[7] + 1), c.code << 4 | 5);
    }
  }
}

}  // namespace
}  // namespace fuzelon
