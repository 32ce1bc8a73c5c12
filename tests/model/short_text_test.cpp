// SPDX-License-Identifier: GPL-3.0-or-later
// Text from a file as messages and menus show it, and the readers that
// quote a file's text in their refusals.
#include <gtest/gtest.h>

#include <string>

#include "image/outcome.h"
#include "image/short_text.h"
#include "mods/levels_edit.h"
#include "mods/mod_file.h"
#include "level/level_tables.h"
#include "resources/builtin_image.h"

namespace fuzelon {
namespace {

// Characters as shown, counting a multi-byte one once.
size_t Shown(const std::string& text) {
  size_t count = 0;
  for (const char c : text) count += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
  return count;
}

TEST(ShortText, KeepsShortTextAndShowsWhatWouldBeInvisible) {
  struct Case {
    std::string text, shown;
  } cases[] = {
      {"", ""},
      {"snail", "snail"},
      {"Fuzelon \u00e9t\u00e9 \u2603", "Fuzelon \u00e9t\u00e9 \u2603"},
      {"two\nlines", "two\u240alines"},
      {"tab\there", "tab\u2409here"},
      {std::string("nul\0x", 5), "nul\u2400x"},
      {"del\x7f", "del\u2421"},
      {"\xc2\x85next", "\\u0085next"},
      {"left\u202eright", "left\\u202Eright"},
      {"bad\xff byte", "bad\\xFF byte"},
      {"cut \xe2\x98", "cut \\xE2\\x98"},
      {"overlong \xc0\xaf", "overlong \\xC0\\xAF"},
      {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortText(c.text), c.shown) << c.text;
}

TEST(ShortText, ElidesTheMiddleOfLongTextToTheLimit) {
  const std::string forty(40, 'a');
  EXPECT_EQ(ShortText(forty), forty);
  EXPECT_EQ(ShortText(forty + "b"), std::string(19, 'a') + "\u2026" + std::string(19, 'a') + "b");
  const std::string digits = "0123456789";
  EXPECT_EQ(ShortText(digits, 5), "01\u202689");
  EXPECT_EQ(ShortText(digits, 1), "0\u20269");  // three at least
  // A huge text, with multi-byte characters and bad bytes at both ends.
  const std::string huge = "\u00e9\xff" + std::string(3'500'000, 'x') + "\u2603\n";
  const std::string shown = ShortText(huge);
  EXPECT_EQ(Shown(shown), 40u);  // "\xFF" is four of them
  EXPECT_TRUE(shown.starts_with("\u00e9\\xFFxx")) << shown;
  EXPECT_TRUE(shown.ends_with("xx\u2603\u240a")) << shown;
  for (size_t limit : {size_t{3}, size_t{10}, size_t{64}}) EXPECT_LE(Shown(ShortText(huge, limit)), limit);
  // Escapes are never cut: five of four characters each side.
  std::string five;
  for (int k = 0; k < 5; ++k) five += "\\xFF";
  EXPECT_EQ(ShortText(std::string(1000, '\xff'), 41), five + "\u2026" + five);
}

// The refusals that quote what a file holds: the quote is short, and so is
// every line of a message, whatever a reason holds.
TEST(ShortText, RefusalsQuoteAFewDozenCharactersOfAFile) {
  const std::string value(3'500'000, 'v');
  LevelsEdit edit;
  PatternEdit pattern;
  pattern.pattern = 1;
  Snapshot image = BuiltInImage();
  pattern.platforms = std::vector<PlatformEdit>(static_cast<size_t>(SnapshotPlatformCount(image, 1)),
                                                PlatformEdit{1, 1, "horizontal", 4, 0, 0, std::nullopt});
  pattern.platforms->front().orientation = value;
  edit.patterns = {pattern};
  const std::string platforms = WriteLevels(edit, image);
  EXPECT_TRUE(platforms.find("orientation \"vvv") != std::string::npos) << platforms.substr(0, 300);
  EXPECT_LT(platforms.size(), 200u) << platforms.substr(0, 300);

  pattern.platforms.reset();
  pattern.enemies = std::vector<EnemyEdit>(static_cast<size_t>(EnemyCounts[1]), EnemyEdit{"snail", std::nullopt, 50, 50});
  pattern.enemies->front().kind = value;
  edit.patterns = {pattern};
  const std::string kinds = WriteLevels(edit, image);
  EXPECT_TRUE(kinds.find("kind \"vvv") != std::string::npos) << kinds.substr(0, 300);
  EXPECT_LT(kinds.size(), 200u) << kinds.substr(0, 300);

  for (const std::string& text :
       {"fuzelon-mod " + std::string(500'000, '9') + "\n", std::string(ModFirstLine) + "\n[" + value.substr(0, 900'000) + "]\n"}) {
    const ModRead read = ReadModText({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    ASSERT_FALSE(read.Ok());
    EXPECT_LT(read.Message().size(), 200u) << read.Message().substr(0, 300);
  }

  const Message message = MessageFor({Outcome::LevelsRefused, "levels.json", "first\n" + value + "\nlast"});
  EXPECT_LT(message.text.size(), 400u);
  EXPECT_TRUE(message.text.ends_with("\nfirst\n" + ShortText(value, 160) + "\nlast")) << message.text.substr(0, 300);
}

}  // namespace
}  // namespace fuzelon
