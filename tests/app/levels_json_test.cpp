// SPDX-License-Identifier: GPL-3.0-or-later
// The levels JSON reader: what it takes from the text levels --json prints,
// and what it refuses, naming the pattern and item.
#include "app/levels_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fuzelon {
namespace {

std::string Read(const std::string& text, LevelsEdit& edit) {
  return ReadLevelsJson({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, edit);
}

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
  EXPECT_FALSE(edit.patterns[0].bombs);
  EXPECT_FALSE(edit.patterns[0].platforms);
  ASSERT_EQ(edit.patterns[0].enemies->size(), 2u);
  EXPECT_EQ((*edit.patterns[0].enemies)[0].kindAddress, 0xD005);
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
    EXPECT_TRUE(edit.patterns.empty()) << c.text;
  }
}

}  // namespace
}  // namespace fuzelon
