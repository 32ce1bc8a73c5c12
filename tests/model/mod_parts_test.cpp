// SPDX-License-Identifier: GPL-3.0-or-later
// A mod's title, author and description; what it changes told by part; a
// copy it does not fit explained by part and the parts that fit applied
// alone; File > Changes...'s parts and their Revert.
#include "mods/mod_parts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "actions/mod_actions.h"
#include "display/background_store.h"
#include "display/screen_scratch.h"
#include "resources/builtin_image.h"
#include "tests/model/mod_fixture.h"

namespace fuzelon {
namespace {

using test::Bytes;
using test::DifferingParts;
using test::Flip;
using test::SameIn;
using test::SessionOn;
using test::Stripes;

TEST(ModDetails, TitleAuthorAndDescriptionComeBackAsWritten) {
  Snapshot edited = BuiltInImage();
  Flip(edited, FontAddress + 5);
  const struct {
    std::string title, author, description;
    std::string readTitle, readAuthor, readDescription;
  } cases[] = {
      {"Harder levels", "Ann Example", "Faster snails.\nMore bombs.", "Harder levels", "Ann Example",
       "Faster snails.\nMore bombs."},
      {"  Café \r", "\tMe", "\n\nFirst line\r\n\n  indented  \n\n", "Café", "Me", "First line\n\nindented"},
      {"Two\nlines", "", "", "Two lines", "", ""},
      {"", "", "only a description", "", "", "only a description"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Mod mod = MakeMod(BuiltInImage(), edited);
    mod.title = c.title;
    mod.author = c.author;
    mod.description = c.description;
    const std::string text = WriteModText(mod);
    const ModRead read = ReadModText(Bytes(text));
    ASSERT_TRUE(read.Ok()) << read.Message() << "\n" << text;
    EXPECT_EQ(read.mod.title, c.readTitle);
    EXPECT_EQ(read.mod.author, c.readAuthor);
    EXPECT_EQ(read.mod.description, c.readDescription) << text;
    EXPECT_EQ(read.mod.bytes, mod.bytes);
    EXPECT_EQ(WriteModText(read.mod), text) << "written again, the same text";
  }
  // A description after the first region is refused like a late title.
  const ModRead late = ReadModText(Bytes("fuzelon-mod 1\n[font]\ndescription: late\n"));
  EXPECT_FALSE(late.Ok());
  EXPECT_NE(late.reason.find("before the first region"), std::string::npos) << late.Message();
}

// A mod written by the editor before mods had an author and a description
// (tests/model/data): it still reads, names its parts and applies.
TEST(ModDetails, AModMadeBeforeDescriptionsStillApplies) {
  std::ifstream in(std::filesystem::path(FUZELON_SOURCE_DIR) / "tests/model/data/made-before-details.fzmod",
                   std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(text.empty());
  const ModRead read = ReadModText(Bytes(text));
  ASSERT_TRUE(read.Ok()) << read.Message();
  EXPECT_TRUE(read.mod.checked);
  EXPECT_EQ(read.mod.title, "Bombs, font and screen 3");
  EXPECT_EQ(read.mod.author, "");
  EXPECT_EQ(read.mod.description, "");

  const Snapshot& base = BuiltInImage();
  const ModFit fit = FitByParts(read.mod, base);
  EXPECT_TRUE(fit.Whole()) << fit.Explanation();
  EXPECT_EQ(fit.Touched(), PartBit(ModPart::Levels) | PartBit(ModPart::Screens) | PartBit(ModPart::Font));
  // Screen 5's block moved up with screen 3's new size: its pointer changed.
  EXPECT_EQ(fit.Changes(), "levels of patterns 2 and 9; screens 3 and 5; font");

  auto s = SessionOn(base);
  ASSERT_TRUE(actions::ApplyMod(*s, read.mod, "old.fzmod").report.Ok());
  EXPECT_EQ(s->Doc.UndoLabel(), "Apply Mod Bombs, font and screen 3");
  const Snapshot& applied = s->Doc.SaveBytes();
  EXPECT_EQ(MakeMod(base, applied).bytes, read.mod.bytes);
  // The first bombs of patterns 2 and 9 one column on; every screen but 3 as it was, though blocks moved.
  EXPECT_EQ(Peek(applied, BombListAddresses[2]), Peek(base, BombListAddresses[2]) + 0x10);
  EXPECT_EQ(Peek(applied, BombListAddresses[9]), Peek(base, BombListAddresses[9]) + 0x10);
  GameImage before, after;
  StartUp(before, base);
  StartUp(after, applied);
  ScreenScratch a, b;
  for (int n = 1; n <= ScreenCount; ++n) {
    DecodeScreenApart(before, a, n);
    DecodeScreenApart(after, b, n);
    EXPECT_EQ(a.DecodeBuffer == b.DecodeBuffer, n != 3) << "screen " << n;
  }
}

TEST(ModParts, WordsNameEachPieceAsTheGameNumbersIt) {
  const Snapshot& base = BuiltInImage();
  const int screen3 = PeekWord(base, ScreenPointerTable + 4);
  const struct {
    const char* words;
    std::vector<int> addresses;
  } cases[] = {
      {"levels of patterns 2, 3 and 9; font; 2 messages",
       {BombListAddresses[2], BombListAddresses[3] + 4, SpawnListAddresses[9], FontAddress + 700, Messages[0].address,
        Messages[3].address + 2, Messages[3].address + 3}},
      {"levels of pattern 1", {BombListAddresses[10]}},  // pattern 10's bombs are pattern 1's
      {"levels of pattern 5", {SpawnListAddresses[10]}},  // and its spawns pattern 5's
      {"screen 3", {screen3 + 20, screen3 + 21}},
      {"screen 5", {ScreenPointerTable + 9}},
      {"side-panel graphics 1 and 4; side-panel colours",
       {SidePanelGraphic1, SidePanelGraphic4 + 191, SidePanelAttribute(3)}},
      {"platform tiles 0 and 12", {PlatformTiles, PlatformTiles + 12 * PlatformTileSize + 5}},
      {"1 message; 3 high scores", {Messages[1].address, HighScoreName(1), HighScoreScore(1), HighScoreName(4),
                                    HighScoreName(10) + 12}},
  };
  for (const auto& c : cases) {
    Snapshot edited = base;
    for (int a : c.addresses) Flip(edited, a, 0x01);
    const Mod mod = MakeMod(base, edited);
    EXPECT_EQ(ChangeWords(DescribeChanges(mod.bytes, base)), c.words);
    EXPECT_EQ(FitByParts(mod, base).Changes(), c.words);
  }
  // --only's words.
  std::string bad;
  EXPECT_EQ(ParseParts("levels,font"), PartBit(ModPart::Levels) | PartBit(ModPart::Font));
  EXPECT_EQ(ParseParts("screens, graphics,tiles,texts"),
            PartBit(ModPart::Screens) | PartBit(ModPart::Graphics) | PartBit(ModPart::Tiles) | PartBit(ModPart::Texts));
  EXPECT_EQ(ParseParts("levels,level", &bad), std::nullopt);
  EXPECT_EQ(bad, "level");
  EXPECT_EQ(ParseParts("", &bad), std::nullopt);
  EXPECT_EQ(ModPartNames(AllParts), "levels, screens, graphics, tiles, font, texts");
}

// A friend's copy whose screen 3 differs from the one the mod was made
// from: the refusal says so by part, keeps the byte lines, and the parts
// that fit apply alone as one step.
TEST(ModParts, ACopyWhoseScreen3DiffersTakesTheOtherParts) {
  const Snapshot& base = BuiltInImage();
  auto maker = SessionOn(base);
  ASSERT_TRUE(actions::ImportScreen(*maker, 3, Stripes(1), "stripes.scr", [](const std::string&) { return true; })
                  .report.Ok());
  Snapshot edited = maker->Doc.SaveBytes();
  Flip(edited, BombListAddresses[4] + 3, 0x10);
  Flip(edited, FontAddress + 80);
  Flip(edited, Messages[2].address, 0x02);
  Mod mod = MakeMod(base, edited);
  mod.title = "Stripes";
  ASSERT_EQ(PartsOf(mod), PartBit(ModPart::Levels) | PartBit(ModPart::Screens) | PartBit(ModPart::Font) |
                              PartBit(ModPart::Texts));

  // The friend's screen 3 has other bytes inside its block; the pointers are the game's.
  Snapshot friendCopy = base;
  const int block3 = PeekWord(base, ScreenPointerTable + 4);
  for (int k = 0; k < 12; ++k) Flip(friendCopy, block3 + 40 + k, 0x81);
  const ModFit fit = FitByParts(mod, friendCopy);
  EXPECT_EQ(fit.Fitting(), PartBit(ModPart::Levels) | PartBit(ModPart::Font) | PartBit(ModPart::Texts));
  EXPECT_EQ(fit.Explanation(), "screen 3 differs from the screen this mod was made from");

  const Report report = ModApplyReport(mod, friendCopy, "stripes.fzmod");
  ASSERT_EQ(report.outcome, Outcome::ModMismatch);
  const std::string& why = report.reason;
  EXPECT_EQ(why.substr(0, why.find('\n')), "screen 3 differs from the screen this mod was made from") << why;
  EXPECT_NE(why.find("\nThese parts fit and may be applied alone: levels, font, texts.\n"), std::string::npos) << why;
  char line[40];
  std::snprintf(line, sizeof line, "\n%04X: expected %02X, found %02X", block3 + 40, Peek(base, block3 + 40),
                Peek(friendCopy, block3 + 40));
  EXPECT_NE(why.find("bytes do not hold what the mod expects:"), std::string::npos) << why;
  EXPECT_NE(why.find(line), std::string::npos) << why;

  auto s = SessionOn(friendCopy);
  // The whole mod, or one naming the screens, is refused unchanged.
  EXPECT_EQ(actions::ApplyMod(*s, mod, "stripes.fzmod").report.outcome, Outcome::ModMismatch);
  EXPECT_EQ(actions::ApplyModParts(*s, mod, "stripes.fzmod", AllParts).report.outcome, Outcome::ModMismatch);
  const PartSet fontAndScreens = PartBit(ModPart::Font) | PartBit(ModPart::Screens);
  EXPECT_EQ(actions::ApplyModParts(*s, mod, "stripes.fzmod", fontAndScreens).report.outcome, Outcome::ModMismatch);
  EXPECT_FALSE(s->Doc.CanUndo());
  EXPECT_TRUE(s->Doc.SaveBytes() == friendCopy);

  const ActionResult part = actions::ApplyModParts(*s, mod, "stripes.fzmod", fit.Fitting());
  ASSERT_TRUE(part.report.Ok()) << part.report.reason;
  EXPECT_EQ(s->Doc.UndoLabel(), "Apply Mod Stripes (part)");
  EXPECT_EQ(part.note, "Applied mod Stripes (part): levels, font, texts");
  const Snapshot after = s->Doc.SaveBytes();
  EXPECT_TRUE(SameIn(fit.Fitting(), after, edited));
  EXPECT_TRUE(SameIn(AllParts & ~fit.Fitting(), after, friendCopy));
  actions::Undo(*s);
  EXPECT_TRUE(s->Doc.SaveBytes() == friendCopy);

  // A part already there is said to be, and the rest still goes alone.
  Snapshot fontDone = base;
  Flip(fontDone, FontAddress + 80);
  const ModFit done = FitByParts(mod, fontDone);
  EXPECT_EQ(done.Explanation(), "font: already applied");
  EXPECT_EQ(done.Fitting(), PartBit(ModPart::Levels) | PartBit(ModPart::Screens) | PartBit(ModPart::Texts));
  // Taken back from the friend's copy, which never had it: its own screen 3 is not what the mod makes.
  EXPECT_EQ(FitByParts(mod, friendCopy, true).Explanation(),
            "levels of pattern 4: not applied\nscreens 3 and 5 differ from the screens this mod makes\n"
            "font: not applied\n1 message: not applied");
}

// A mod whose levels would end a platform list early: refused with the
// platform named, and its other parts still go alone.
TEST(ModParts, APlatformListEndedEarlyLeavesTheOtherPartsFree) {
  const Snapshot& base = BuiltInImage();
  Snapshot edited = base;
  Poke(edited, PlatformListAddresses[1] + 6, 0xFF);  // pattern 1's third platform at column 15, row 15
  Flip(edited, FontAddress + 8);
  const Mod mod = MakeMod(base, edited);
  const Report report = ModApplyReport(mod, base, "corner.fzmod");
  EXPECT_EQ(report.outcome, Outcome::ModBreaksLevels);
  EXPECT_NE(report.reason.find("pattern 1, platform 3: column 15, row 15"), std::string::npos) << report.reason;
  EXPECT_TRUE(report.reason.ends_with("\nThese parts fit and may be applied alone: font.")) << report.reason;
  auto s = SessionOn(base);
  ASSERT_TRUE(actions::ApplyModParts(*s, mod, "corner.fzmod", PartBit(ModPart::Font)).report.Ok());
  EXPECT_EQ(Peek(s->Doc.SaveBytes(), FontAddress + 8), Peek(edited, FontAddress + 8));
  EXPECT_EQ(Peek(s->Doc.SaveBytes(), PlatformListAddresses[1] + 6), Peek(base, PlatformListAddresses[1] + 6));
}

// File > Changes...: the parts listed are exactly those whose regions
// differ byte by byte from the snapshot loaded; Revert puts one back
// exactly, touching no other, and undo brings the change back.
TEST(Changes, ListTheDifferingPartsAndRevertEachExactly) {
  std::mt19937 rng(38);
  const Snapshot& base = BuiltInImage();
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    auto s = SessionOn(base);
    // Some parts changed, a byte here and there in their regions, and a screen imported in half the rounds.
    if (round % 2) {
      ASSERT_TRUE(actions::ImportScreen(*s, 1 + round % ScreenCount, Stripes(round), "s.scr",
                                        [](const std::string&) { return true; })
                      .report.Ok());
    }
    Snapshot edited = s->Doc.SaveBytes();
    for (const MemoryRegion& r : MemoryRegions) {
      if (r.id == RegionId::BackgroundStore || r.id == RegionId::BackgroundPointers || rng() % 3) continue;
      // A position byte of FF would end a platform list; the low bit keeps clear of that.
      const int a = r.first + static_cast<int>(rng() % r.Size());
      Poke(edited, a, Peek(edited, a) == 0xFE ? 0xFC : Peek(edited, a) ^ 0x01);
    }
    if (const Mod edits = MakeMod(s->Doc.SaveBytes(), edited); !edits.bytes.empty()) {
      ASSERT_TRUE(actions::ApplyMod(*s, edits, "edits").report.Ok());
    }

    const Snapshot changed = s->Doc.SaveBytes();
    PartSet listed = 0;
    for (const PartWords& p : actions::DocumentChanges(*s)) {
      listed |= PartBit(p.part);
      EXPECT_FALSE(p.words.empty());
      EXPECT_GT(p.bytes, 0);
    }
    EXPECT_EQ(listed, DifferingParts(base, changed));
    ASSERT_NE(listed, 0u);
    for (const ModPartRow& row : ModParts) {
      if (!(listed & PartBit(row.part))) continue;
      SCOPED_TRACE(row.name);
      const Snapshot before = s->Doc.SaveBytes();
      ASSERT_TRUE(actions::RevertPart(*s, row.part).report.Ok());
      EXPECT_EQ(s->Doc.UndoLabel(), std::string("Revert ") + row.caption);
      EXPECT_TRUE(SameIn(PartBit(row.part), s->Doc.SaveBytes(), base));
      EXPECT_TRUE(SameIn(AllParts & ~PartBit(row.part), s->Doc.SaveBytes(), before));
      actions::Undo(*s);
      EXPECT_TRUE(s->Doc.SaveBytes() == before);
      actions::Redo(*s);
    }
    EXPECT_TRUE(actions::DocumentChanges(*s).empty());
    EXPECT_EQ(DifferingParts(base, s->Doc.SaveBytes()), 0u);
  }
}

}  // namespace
}  // namespace fuzelon
