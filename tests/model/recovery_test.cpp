// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy's file: read back exactly as written, and refused
// whole when any part of it is damaged.
#include <gtest/gtest.h>

#include <memory>

#include "actions/mod_actions.h"
#include "actions/recovery_actions.h"
#include "document/recovery.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

std::unique_ptr<RecoveryCopy> Example() {
  auto copy = std::make_unique<RecoveryCopy>();
  copy->file = "/home/u/games/f\xc3\xbczelon \xff.sna";
  copy->time = 1'798'000'000;
  copy->onDisk = {true, 49'179, 1'234'567'890'123, 0x0123456789ABCDEFull};
  copy->origin = BuiltInImage();
  copy->saved = BuiltInImage();
  Poke(copy->saved, FontAddress + 100, 0x11);
  copy->current = copy->saved;
  Poke(copy->current, FontAddress + 101, 0x22);
  return copy;
}

TEST(RecoveryCopy, ReadsBackWhatWasWritten) {
  const auto copy = Example();
  const std::vector<uint8_t> bytes = WriteRecovery(*copy);
  auto read = std::make_unique<RecoveryCopy>();
  ASSERT_EQ(ReadRecovery(bytes, *read), "");
  EXPECT_EQ(read->file, copy->file);
  EXPECT_EQ(read->time, copy->time);
  EXPECT_EQ(read->onDisk, copy->onDisk);
  EXPECT_TRUE(read->origin == copy->origin);
  EXPECT_TRUE(read->saved == copy->saved);
  EXPECT_TRUE(read->current == copy->current);
}

TEST(RecoveryCopy, ADamagedCopyIsRefusedWhole) {
  const auto copy = Example();
  const std::vector<uint8_t> good = WriteRecovery(*copy);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases{{"empty", {}},
                          {"another file", {'h', 'e', 'l', 'l', 'o', '\n'}},
                          {"cut after its first line", {good.begin(), good.begin() + 19}},
                          {"cut in the middle", {good.begin(), good.begin() + 70'000}},
                          {"one byte short", {good.begin(), good.end() - 1}},
                          {"one byte more", good}};
  cases.back().bytes.push_back(0);
  for (size_t at : {size_t{5}, size_t{21}, good.size() / 2, good.size() - 1}) {
    Case flipped{"a byte flipped", good};
    flipped.bytes[at] ^= 0x40;
    cases.push_back(flipped);
  }
  // Sound as a file, but not of the game: the checksum cannot tell that.
  auto other = Example();
  Poke(other->current, 0xC350, 0);
  Poke(other->current, 0xC362, 0);
  cases.push_back({"no snapshot of the game", WriteRecovery(*other)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto read = Example();
    read->file = "untouched";
    EXPECT_NE(ReadRecovery(c.bytes, *read), "");
    EXPECT_EQ(read->file, "untouched");
  }
}

TEST(RecoveryCopy, NamesCarryTheProcessThatWroteThem) {
  EXPECT_EQ(RecoveryFileName(4321, 0), "recovery-4321-0.fzrec");
  EXPECT_EQ(RecoveryFilePid(RecoveryFileName(4321, 3)), 4321);
  for (const char* name : {"recovery-.fzrec", "recovery-12.fzrec", "recovery-12-.fzrec", "recovery-1x-0.fzrec",
                           "recovery-12-0.fzrec.damaged", "other-12-0.fzrec", "recovery-12-0-1.fzrec"})
    EXPECT_EQ(RecoveryFilePid(name), 0) << name;
}

// Recovered, the document is modified against what its file held, mods are
// made against the snapshot it came from, and a save has its file to ask about.
TEST(RecoveryCopy, RecoverMakesTheDocumentItWas) {
  const auto copy = Example();
  auto s = std::make_unique<Session>();
  actions::Start(*s, BuiltInImage());
  const ActionResult result = actions::Recover(*s, *copy);
  ASSERT_TRUE(result.report.Ok());
  EXPECT_TRUE(s->Doc.SaveBytes() == copy->current);
  EXPECT_TRUE(s->Doc.Modified());
  EXPECT_EQ(s->Doc.File(), copy->file);
  EXPECT_EQ(s->Doc.OnDisk(), copy->onDisk);
  EXPECT_TRUE(s->Doc.Origin() == copy->origin);
  EXPECT_TRUE(s->Doc.Game.FileImage == copy->saved);
  EXPECT_FALSE(s->Doc.CanUndo());
  const Mod mod = actions::DocumentMod(*s);
  ASSERT_EQ(mod.bytes.size(), 2u);  // both changes since the snapshot it came from
  EXPECT_EQ(mod.bytes[0], (ModByte{FontAddress + 100, Peek(copy->origin, FontAddress + 100), 0x11}));
  EXPECT_EQ(mod.bytes[1], (ModByte{FontAddress + 101, Peek(copy->origin, FontAddress + 101), 0x22}));
}

}  // namespace
}  // namespace fuzelon
