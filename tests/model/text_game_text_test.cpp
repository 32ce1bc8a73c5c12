// SPDX-License-Identifier: GPL-3.0-or-later
// High-score names, scores and game messages: captions, and entries driven
// through the input-box loop with scripted replies.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "resources/builtin_image.h"
#include "text/game_text.h"

namespace fuzelon {
namespace {

// Script replies that press a button instead of typing.
const std::string Cancel = "\x01<cancel>";
// The leading byte 1 keeps both markers apart from every typed reply in the tables below.
const std::string Accept = "\x01<ok>";  // OK on the text the box opened with

// Replies in order; records what each box showed.
struct Script {
  // With the default empty list, every opening of the box counts as a failure, which the
  // out-of-range test relies on.
  explicit Script(std::vector<std::string> r = {}) : replies(std::move(r)) {}
  std::vector<std::string> replies;
  std::vector<std::string> titles, prompts, texts;
  // Counts the replies handed out. Tests compare it with replies.size(): a smaller value means the
  // loop ended before it had used them all.
  size_t next = 0;
  Ask AsAsk() {
    // The lambda captures this, so the Script must outlive the Ask made from it and stay where it
    // is.
    return [this](const std::string& title, const std::string& prompt,
                  const std::string& text) -> std::optional<std::string> {
      // Recorded before the check for a missing reply, so an unscripted opening shows up in these
      // lists too.
      titles.push_back(title);
      prompts.push_back(prompt);
      texts.push_back(text);
      if (next >= replies.size()) {
        // ADD_FAILURE notes the failure and goes on; the fatal ASSERT macros cannot be used in a
        // lambda that returns a value.
        ADD_FAILURE() << "the box opened more often than scripted";
        return "9";  // valid for every kind: ends a loop that ignores Cancel
      }
      const std::string& reply = replies[next++];
      if (reply == Cancel) return std::nullopt;
      // Accept gives back whatever this opening showed: the stored caption at first, and after a
      // refused reply the text last typed.
      return reply == Accept ? text : reply;
    };
  }
};

// Takes an explicit length, so zero bytes inside a field do not end the string.
std::string Bytes(const Snapshot& work, int address, int length) {
  return std::string(reinterpret_cast<const char*>(At(work, address)), length);
}

class GameTextTest : public ::testing::Test {
 protected:
  // The captions are derived from WorkImage. The entry functions keep them in step, but a test
  // that writes a name, score or message field directly has to call RebuildTextMenus again before
  // it looks at them.
  void SetUp() override {
    game = std::make_unique<GameImage>();
    StartUp(*game, BuiltInImage());
    game->WorkImage = game->FileImage;
    RebuildTextMenus(game->WorkImage, captions);
  }
  std::unique_ptr<GameImage> game;
  TextCaptions captions;
};

// The last reply of a case is the accepted one, so whys is one shorter than replies: {"ABCDEFGHI",
// "XY"} has the single reason TooLong.
struct EntryCase {
  std::vector<std::string> replies;
  std::string stored;  // the bytes of the field afterwards
  std::string caption;  // UTF-8
  std::vector<std::string> whys;  // the line under the box after each refused reply
};

// The prompts are compared as whole strings, so these sentences must match the program's wording
// to the letter.
const std::string TooLong = "At most 8 characters.";
const std::string Blank = "The entry needs a character besides spaces.";
const std::string NotText = "The entry is not valid text.";
// The argument brings its own verb: "a control character is" ends the sentence as "a control
// character is not one of them."
std::string NotInFont(const std::string& shown) {
  return "The game shows only the characters from space to ~ (codes 32 to 127): " + shown + " not one of them.";
}

// The cases run in order on one image, so each box opens with the name the case before it stored.
TEST_F(GameTextTest, NameEntries) {
  // Short names are padded with spaces to eight bytes, and leading spaces are kept. The table also
  // fixes the order of the checks: nine accented letters are refused for their length and three
  // control characters as blank, both before the font is considered.
  const EntryCase cases[] = {
      {{"ABCDEFGH"}, "ABCDEFGH", "ABCDEFGH", {}},
      {{"ABCDEFGHI", "XY"}, "XY      ", "XY      ", {TooLong}},
      {{"        ", "   ", "", "Q"}, "Q       ", "Q       ", {Blank, Blank, Blank}},
      {{" AB"}, " AB     ", " AB     ", {}},
      {{"&~"}, "&~      ", "&~      ", {}},
      // Controls alone are blank; among others the font has no picture of them.
      {{"\t\n\x7F", "a\tb", "a b"}, "a b     ", "a b     ", {Blank, NotInFont("a control character is")}},
      {{"\xC4\x80Z", "OK"}, "OK      ", "OK      ", {NotInFont("\"\xC4\x80\" is")}},
      {{"\xF0\x9F\x98\x80", "OK"}, "OK      ", "OK      ", {NotInFont("\"\xF0\x9F\x98\x80\" is")}},
      {{"\xFF\xFE", "OK"}, "OK      ", "OK      ", {NotText}},
      // Latin-1 letters have a byte, but the game's font cannot draw them.
      {{"caf\xC3\xA9", "\xC2\xA3" "100", "CAFE"}, "CAFE    ", "CAFE    ",
       {NotInFont("\"\xC3\xA9\" is"), NotInFont("\"\xC2\xA3\" is")}},
      {{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "E"}, "E       ", "E       ",
       {TooLong}},  // nine characters, before what they are
  };
  // The first and the last name, where a wrong index or address would reach outside the table.
  for (int k : {1, 10})
    for (const EntryCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << "name " << k << " " << c.replies[0]);
      // A marker right behind the eight bytes of the name. It is neither a space nor zero, so
      // padding or a terminator written one byte too far would show.
      Poke(game->WorkImage, HighScoreName(k) + 8, 0x5A);
      Snapshot expected = game->WorkImage;
      // Only the field is laid over a copy of the whole image, so the comparison below also
      // catches a write anywhere else.
      std::copy(c.stored.begin(), c.stored.end(), At(expected, HighScoreName(k)));
      // Copied before the call, because an accepted entry replaces this caption.
      const std::string opened = captions.Names[k];
      Script script{c.replies};
      ChangeHighScoreName(*game, captions, k, script.AsAsk());
      EXPECT_EQ(script.next, c.replies.size());
      EXPECT_EQ(game->WorkImage, expected);  // the byte at offset 8 and all else kept
      EXPECT_EQ(captions.Names[k], c.caption);
      // The box opens with the caption; each reopening shows what was typed
      // and why it was refused.
      ASSERT_EQ(script.titles.size(), c.whys.size() + 1);
      // The ASSERT above makes the indexes below valid: i ends at whys.size(), so i - 1 stays
      // inside both whys and replies.
      for (size_t i = 0; i < script.titles.size(); ++i) {
        const std::string prompt = "Enter New High Score Name " + std::to_string(k);
        EXPECT_EQ(script.titles[i], "High Score Name");
        // For the second case and name 1, the second box reads "Enter New High Score Name 1", then
        // "At most 8 characters." on a line of its own.
        EXPECT_EQ(script.prompts[i], i == 0 ? prompt : prompt + "\n" + c.whys[i - 1]);
        EXPECT_EQ(script.texts[i], i == 0 ? opened : c.replies[i - 1]);
      }
    }
}

TEST_F(GameTextTest, CancelKeepsAValidNameAndTypingIntoThePaddingReopens) {
  Script fill{{"SAM"}};
  ChangeHighScoreName(*game, captions, 4, fill.AsAsk());
  const Snapshot before = game->WorkImage;
  Script cancel{{Cancel}};
  ChangeHighScoreName(*game, captions, 4, cancel.AsAsk());
  EXPECT_EQ(game->WorkImage, before);
  EXPECT_EQ(captions.Names[4], "SAM     ");
  // The caption is "SAM" and five spaces, already eight characters, so the added X makes nine.
  // Padding counts towards the length and is not trimmed to make room.
  Script oneMore{{captions.Names[4] + "X", "SAMX"}};
  ChangeHighScoreName(*game, captions, 4, oneMore.AsAsk());
  EXPECT_EQ(oneMore.next, 2u);
  EXPECT_EQ(captions.Names[4], "SAMX    ");
}

TEST_F(GameTextTest, MessageEntries) {
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    // The Messages table counts from 0, while the item numbers and the captions count from 1.
    const MessageField field = Messages[k - 1];
    // Fills the field exactly, so full is the longest valid entry and one more character is
    // refused. The cases below need a field of at least three characters for "Go!".
    const std::string full(field.length, 'M');
    struct Case {
      std::vector<std::string> replies;
      std::string stored;
    };
    // The order matters: the second case stores "Hi", and the next three expect to find it still
    // there, whether the box is accepted unchanged or cancelled.
    const Case cases[] = {
        {{full}, full},
        {{full + "M", " ", "Hi"}, "Hi" + std::string(field.length - 2, ' ')},
        {{Accept}, "Hi" + std::string(field.length - 2, ' ')},  // the padded caption is valid as it is
        {{Cancel}, "Hi" + std::string(field.length - 2, ' ')},
        {{"", full + "!", Cancel}, "Hi" + std::string(field.length - 2, ' ')},  // Cancel after refused entries
        {{"Go!"}, "Go!" + std::string(field.length - 3, ' ')},
    };
    for (const Case& c : cases) {
      // Taken afresh for each case. Where the entry is cancelled or accepted unchanged, the copied
      // bytes equal those already there, so this asks for an untouched image.
      Snapshot expected = game->WorkImage;
      std::copy(c.stored.begin(), c.stored.end(), At(expected, field.address));
      Script script{c.replies};
      ChangeMessage(*game, captions, k, script.AsAsk());
      EXPECT_EQ(script.next, c.replies.size());
      EXPECT_EQ(game->WorkImage, expected);
      EXPECT_EQ(captions.Messages[k], c.stored);
      EXPECT_EQ(script.titles.back(), "Game Message");
      // Only the start is compared, since after a refused reply the reason follows on a second
      // line.
      EXPECT_TRUE(script.prompts.back().starts_with("Enter New Message " + std::to_string(k)));
    }
  }
}

// A score is stored as packed decimal, two digits to a byte with the highest first: 4075 becomes
// 00 00 40 75.
TEST_F(GameTextTest, ScoreEntries) {
  struct Case {
    std::vector<std::string> replies;
    std::array<uint8_t, 4> stored;
    std::string caption;
  };
  // Leading zeros do not count towards the size, and white space is dropped at the ends but
  // refused inside. 4294967297 is 2^32 + 1, which would pass as 1 if it were cut to 32 bits, and
  // the twenty nines exceed even 64 bits.
  const Case cases[] = {
      {{"4075"}, {0x00, 0x00, 0x40, 0x75}, "00004075"},
      {{"0", "-5", "100000000", "12a", "1.5", "7"}, {0, 0, 0, 0x07}, "00000007"},
      {{"000000012"}, {0, 0, 0, 0x12}, "00000012"},
      {{"000000000000012"}, {0, 0, 0, 0x12}, "00000012"},
      {{"99999999999999999999", "4294967297", "99999999"}, {0x99, 0x99, 0x99, 0x99}, "99999999"},
      {{" \t 42 \r\n"}, {0, 0, 0, 0x42}, "00000042"},
      {{"", "   ", "+5", "4 2", "\xD9\xA3", "0x10", "00000000", "1"}, {0, 0, 0, 0x01}, "00000001"},
      {{"12345678"}, {0x12, 0x34, 0x56, 0x78}, "12345678"},
      {{"0", Cancel}, {0x12, 0x34, 0x56, 0x78}, "12345678"},  // Cancel after a refused entry keeps the last
  };
  for (int k : {1, 7, 10})
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "score " << k << " " << c.replies[0]);
      Poke(game->WorkImage, HighScoreName(k) + 8, 0xA5);
      Snapshot expected = game->WorkImage;
      std::copy(c.stored.begin(), c.stored.end(), At(expected, HighScoreScore(k)));
      Script script{c.replies};
      ChangeHighScore(*game, captions, k, script.AsAsk());
      EXPECT_EQ(script.next, c.replies.size());
      EXPECT_EQ(game->WorkImage, expected);
      EXPECT_EQ(captions.Scores[k], c.caption);
      EXPECT_EQ(script.titles.back(), "High Score");
      const std::string prompt = "Enter New High Score " + std::to_string(k);
      // Every refusal of a score gives the same line, so the last prompt depends only on whether a
      // reply was refused before it.
      EXPECT_EQ(script.prompts.back(),
                c.replies.size() == 1 ? prompt : prompt + "\nEnter a whole number from 1 to 99999999.");
      // The last box shows the reply before the last. With a single reply there is none, and
      // size() - 2 would wrap round to a huge index.
      if (c.replies.size() > 1) { EXPECT_EQ(script.texts.back(), c.replies[c.replies.size() - 2]); }
    }
}

// A stored value that is no valid entry must not trap the user: Cancel backs
// out at once, writing nothing and leaving every caption as it was.
TEST_F(GameTextTest, CancelBacksOutOfAnInvalidStoredValue) {
  enum Kind { Name, Score, Message };
  struct Case {
    const char* what;
    Kind kind;
    int k;
    // Written to every byte of the field: zeros make the score 00000000, below the lowest valid 1,
    // and spaces make a blank text.
    uint8_t fill;
    std::vector<std::string> replies;
  };
  // Each list ends in Cancel and holds no valid entry. Accept counts as a refused reply here,
  // because the text the box opens with is itself invalid.
  const Case cases[] = {
      {"zero score", Score, 3, 0x00, {Cancel}},
      {"zero score after refused entries", Score, 10, 0x00, {Accept, "0", "", Cancel}},
      {"blank name", Name, 1, ' ', {Cancel}},
      {"name of zero bytes", Name, 6, 0x00, {Cancel}},
      {"blank name after a refused entry", Name, 10, ' ', {Accept, Cancel}},
      {"blank message", Message, 2, ' ', {Cancel}},
      {"blank message after a refused entry", Message, 4, ' ', {"   ", Cancel}},
  };
  const Snapshot pristine = game->WorkImage;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from the same image each time, so a field spoiled for one case does not reach the
    // next.
    game->WorkImage = pristine;
    const int address = c.kind == Name    ? HighScoreName(c.k)
                        : c.kind == Score ? HighScoreScore(c.k)
                                          : Messages[c.k - 1].address;
    const int length = c.kind == Name    ? HighScoreNameLength
                       : c.kind == Score ? HighScoreScoreBytes
                                         : Messages[c.k - 1].length;
    // Writes past the entry functions, which would refuse such a value; the captions must then be
    // rebuilt to show it.
    std::fill_n(At(game->WorkImage, address), length, c.fill);
    RebuildTextMenus(game->WorkImage, captions);
    const Snapshot before = game->WorkImage;
    const TextCaptions shown = captions;
    const std::string opened = c.kind == Name    ? captions.Names[c.k]
                               : c.kind == Score ? captions.Scores[c.k]
                                                 : captions.Messages[c.k];

    Script script{c.replies};
    if (c.kind == Name) ChangeHighScoreName(*game, captions, c.k, script.AsAsk());
    if (c.kind == Score) ChangeHighScore(*game, captions, c.k, script.AsAsk());
    if (c.kind == Message) ChangeMessage(*game, captions, c.k, script.AsAsk());

    EXPECT_EQ(script.next, c.replies.size());
    // The box opens with the stored value, then with what was last typed.
    std::vector<std::string> texts{opened};
    // The final Cancel opens no further box, so it is left out. For Accept, "0", "", Cancel on a
    // zero score the boxes show 00000000, 00000000, "0" and the empty text.
    for (size_t i = 0; i + 1 < c.replies.size(); ++i) texts.push_back(c.replies[i] == Accept ? texts.back() : c.replies[i]);
    EXPECT_EQ(script.texts, texts);
    EXPECT_EQ(game->WorkImage, before);
    EXPECT_EQ(captions.Names, shown.Names);
    EXPECT_EQ(captions.Scores, shown.Scores);
    EXPECT_EQ(captions.Messages, shown.Messages);
  }
}

TEST_F(GameTextTest, ZeroScoreReopensOnRefusedEntriesUntilAScoreIsGiven) {
  std::fill_n(At(game->WorkImage, HighScoreScore(3)), 4, uint8_t{0});
  RebuildTextMenus(game->WorkImage, captions);
  EXPECT_EQ(captions.Scores[3], "00000000");
  Script script{{Accept, "0", "250"}};
  ChangeHighScore(*game, captions, 3, script.AsAsk());
  EXPECT_EQ(script.next, 3u);
  // The third box shows "0" as it was typed, not padded to eight digits like a caption.
  EXPECT_EQ(script.texts, (std::vector<std::string>{"00000000", "00000000", "0"}));
  EXPECT_EQ(captions.Scores[3], "00000250");
  // A valid score survives Cancel.
  Script cancel{{Cancel}};
  ChangeHighScore(*game, captions, 3, cancel.AsAsk());
  // The length is given because the literal starts with zero bytes and would otherwise end at
  // once. 250 is stored as 00 00 02 50.
  EXPECT_EQ(Bytes(game->WorkImage, HighScoreScore(3), 4), std::string("\0\0\x02\x50", 4));
  EXPECT_EQ(captions.Scores[3], "00000250");
}

TEST_F(GameTextTest, CaptionsShowTheBytesAsTheyAre) {
  const uint8_t name[8] = {'A', 0xA9, ' ', 0x7F, 0x01, 'z', 0xFF, ' '};
  std::copy(std::begin(name), std::end(name), At(game->WorkImage, HighScoreName(2)));
  const uint8_t score[4] = {0x01, 0xAB, 0x00, 0x9F};
  std::copy(std::begin(score), std::end(score), At(game->WorkImage, HighScoreScore(9)));
  std::fill_n(At(game->WorkImage, Messages[2].address), Messages[2].length, uint8_t{'#'});
  RebuildTextMenus(game->WorkImage, captions);
  // Each byte becomes the character with the same code, written as UTF-8: A9 turns into C2 A9 and
  // FF into C3 BF, while 7F and 01 stay single bytes.
  EXPECT_EQ(captions.Names[2], "A\xC2\xA9 \x7F\x01z\xC3\xBF ");
  // Half-bytes above 9 appear as hex letters, so bytes that are not decimal digits stay visible.
  EXPECT_EQ(captions.Scores[9], "01AB009F");
  EXPECT_EQ(captions.Messages[3], std::string(14, '#'));
  // size() counts UTF-8 bytes, so this equality holds only while every character of the message
  // takes one byte.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(captions.Messages[k].size(), size_t(Messages[k - 1].length));
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(captions.Scores[k].size(), 8u);
  // A caption of characters the game's font lacks is refused as an entry,
  // saying which; Cancel then leaves the bytes as they are.
  const Snapshot before = game->WorkImage;
  Script accept{{Accept, Cancel}};
  ChangeHighScoreName(*game, captions, 2, accept.AsAsk());
  EXPECT_EQ(accept.next, 2u);
  // The reason names the first character the font lacks, the A9 at offset 1, and not the later 7F,
  // 01 or FF.
  EXPECT_EQ(accept.prompts.back(), "Enter New High Score Name 2\n" + NotInFont("\"\xC2\xA9\" is"));
  EXPECT_EQ(game->WorkImage, before);
  // One of the font's characters only round-trips unchanged.
  Script same{{Accept}};
  // Name 3 still has its built-in bytes, so accepting it writes the same eight bytes again.
  ChangeHighScoreName(*game, captions, 3, same.AsAsk());
  EXPECT_EQ(same.next, 1u);
  EXPECT_EQ(game->WorkImage, before);
}

TEST_F(GameTextTest, OutOfRangeItemsAskNothing) {
  const Snapshot before = game->WorkImage;
  // One empty script serves all the calls: a box opened by any of them fails the test and leaves a
  // title behind.
  Script script;
  for (int k : {0, 11, -1}) {
    ChangeHighScoreName(*game, captions, k, script.AsAsk());
    ChangeHighScore(*game, captions, k, script.AsAsk());
  }
  ChangeMessage(*game, captions, 0, script.AsAsk());
  // There are four messages, so 5 is the first number past the end, as 11 is for the ten high
  // scores.
  ChangeMessage(*game, captions, 5, script.AsAsk());
  EXPECT_TRUE(script.titles.empty());
  EXPECT_EQ(game->WorkImage, before);
}

}  // namespace
}  // namespace fuzelon
