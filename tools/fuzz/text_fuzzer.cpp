// SPDX-License-Identifier: GPL-3.0-or-later
// Any strings through the name, score and message commands. An accepted
// entry reads back as the same caption; a score is accepted exactly when it
// is a plain decimal value 1..99,999,999 with blanks around it; Cancel closes
// the box for good and changes nothing.
#include <algorithm>
#include <array>
#include <optional>

#include "actions/actions.h"
#include "fuzz_support.h"
#include "resources/builtin_image.h"
#include "text/game_text.h"

using namespace fuzelon;

namespace {

// What trimming drops at either end, in UTF-8: C0 and space, DEL, and the
// two-byte C1 controls.
size_t BlankAt(const std::string& s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c <= 0x20 || c == 0x7F) return 1;
  if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
      static_cast<unsigned char>(s[i + 1]) <= 0x9F)
    return 2;
  return 0;
}

// The score the entry stands for, 0 when it is not a valid one.
unsigned long ExpectedScore(const std::string& s) {
  size_t first = 0, last = s.size();
  while (first < last && BlankAt(s, first)) first += BlankAt(s, first);
  // From the back: a C1 control is two bytes, anything else one.
  while (last > first) {
    if (last - first >= 2 && BlankAt(s, last - 2) == 2) {
      last -= 2;
    } else if (BlankAt(s, last - 1) == 1) {
      last -= 1;
    } else {
      break;
    }
  }
  std::string digits = s.substr(first, last - first);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.empty() || digits.size() > 8) return 0;
  return std::stoul(digits);
}

// Code points of a valid UTF-8 string.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static GameImage* start = [] {
    auto* g = new GameImage;
    StartUp(*g, BuiltInImage());
    return g;
  }();
  static Session* session = new Session;
  GameImage* game = &session->Doc.Game;
  *game = *start;

  fuzz::Reader in(data, size);
  const uint8_t first = in.U8();
  const int command = first % 3;
  // Sometimes the field first holds a value that is no valid entry (a zero
  // score, a blank name or message), which Cancel must still leave alone.
  const bool invalidBefore = (first / 3) % 2;
  const int k = static_cast<int8_t>(in.U8()) % 13;  // also items that do not exist

  int address = 0, length = 0;
  if (command == 2) {
    if (k >= 1 && k <= MessageCount) address = Messages[k - 1].address, length = Messages[k - 1].length;
  } else if (k >= 1 && k <= HighScoreCount) {
    address = command == 0 ? HighScoreName(k) : HighScoreScore(k);
    length = command == 0 ? HighScoreNameLength : HighScoreScoreBytes;
  }
  if (invalidBefore && address != 0) std::fill_n(At(game->WorkImage, address), length, command == 1 ? 0 : ' ');
  TextCaptions& captions = session->Captions;
  RebuildTextMenus(game->WorkImage, captions);
  session->Doc.Reset("");

  // The answers: fuzzed strings or Cancel (a length byte from 0xF8), then a
  // valid one so the box closes.
  std::vector<std::optional<std::string>> answers;
  while (!in.Empty() && answers.size() < 8) {
    const uint8_t length = in.U8();
    if (length >= 0xF8) {
      answers.emplace_back(std::nullopt);
    } else {
      const std::vector<uint8_t> bytes = in.Bytes(length % 40);
      answers.emplace_back(std::string(bytes.begin(), bytes.end()));
    }
  }
  size_t asked = 0;
  bool cancelled = false;
  std::string accepted;
  const Ask ask = [&](const std::string&, const std::string&, const std::string&) -> std::optional<std::string> {
    FUZZ_CHECK(!cancelled, "the box reopened after Cancel");
    FUZZ_CHECK(asked < 100, "the box keeps opening");
    // Only a refused score reopens the box.
    if (command == 1 && asked > 0)
      FUZZ_CHECK(ExpectedScore(accepted) == 0, "the valid score %s was refused", accepted.c_str());
    const std::optional<std::string> answer =
        asked < answers.size() ? answers[asked] : std::optional<std::string>(command == 1 ? "7" : "Z");
    ++asked;
    if (!answer) {
      cancelled = true;
      return std::nullopt;
    }
    accepted = *answer;
    return accepted;
  };

  // The score rule is the whole rule, and no entry longer than its field
  // gets in.
  for (const std::optional<std::string>& entry : answers) {
    if (!entry) continue;
    const std::string& answer = *entry;
    std::array<uint8_t, HighScoreScoreBytes> bcd;
    const bool valid = ParseScoreEntry(answer, bcd);
    FUZZ_CHECK(valid == (ExpectedScore(answer) != 0), "score entry judged %d", valid);
    std::array<uint8_t, LongestMessage> text;
    for (int length : {8, 14, 19, 20, 22})
      if (ParseTextEntry(answer, length, text))
        FUZZ_CHECK(CodePoints(answer) <= static_cast<size_t>(length), "an entry longer than %d accepted", length);
  }

  const Snapshot before = game->WorkImage;
  const TextCaptions old = captions;
  std::string caption;
  // The menu items' own actions, as the window runs them.
  if (command == 0) {
    (void)actions::ChangeHighScoreName(*session, k, ask);
    caption = k >= 1 && k <= HighScoreCount ? captions.Names[k] : "";
  } else if (command == 1) {
    (void)actions::ChangeHighScore(*session, k, ask);
    caption = k >= 1 && k <= HighScoreCount ? captions.Scores[k] : "";
  } else {
    (void)actions::ChangeMessage(*session, k, ask);
    caption = k >= 1 && k <= MessageCount ? captions.Messages[k] : "";
  }
  // An entry that changed the text is one step, and undoing it brings back
  // the bytes and the captions.
  const bool changed = game->WorkImage != before;
  FUZZ_CHECK(session->Doc.UndoCount() == (changed ? 1u : 0u), "%zu steps for one entry", session->Doc.UndoCount());
  if (changed) {
    const Snapshot after = game->WorkImage;
    const TextCaptions shown = captions;
    const ActionResult undone = actions::Undo(*session);
    FUZZ_CHECK(undone.texts && game->WorkImage == before && captions.Names == old.Names &&
                   captions.Scores == old.Scores && captions.Messages == old.Messages,
               "undo did not bring the text back");
    (void)actions::Redo(*session);
    FUZZ_CHECK(game->WorkImage == after && captions.Names == shown.Names && captions.Scores == shown.Scores &&
                   captions.Messages == shown.Messages,
               "redo did not bring the entry back");
  }

  if (address == 0) {
    FUZZ_CHECK(asked == 0 && game->WorkImage == before, "an item that does not exist did something");
    return 0;
  }
  if (cancelled) {
    FUZZ_CHECK(game->WorkImage == before, "Cancel wrote into the image");
    FUZZ_CHECK(captions.Names == old.Names && captions.Scores == old.Scores && captions.Messages == old.Messages,
               "Cancel changed a caption");
    return 0;
  }
  for (int i = 0; i < SnapshotSize; ++i) {
    const int a = SpectrumAddress(i);
    FUZZ_CHECK((a >= address && a < address + length) || game->WorkImage[i] == before[i],
               "the change wrote 0x%04X", a);
  }
  if (command == 1) {
    char expected[16];
    std::snprintf(expected, sizeof expected, "%08lu", ExpectedScore(accepted));
    FUZZ_CHECK(caption == expected, "score caption %s for entry value %s", caption.c_str(), expected);
  } else {
    const std::string expected = accepted + std::string(length - CodePoints(accepted), ' ');
    FUZZ_CHECK(caption == expected, "caption differs from the accepted entry");
    // Only characters the game's font can draw get in.
    for (int i = 0; i < length; ++i) {
      const uint8_t b = Peek(game->WorkImage, address + i);
      FUZZ_CHECK(b >= 0x20 && b <= 0x7F, "byte 0x%02X stored, which the font cannot draw", b);
    }
    // The box opens with the caption; accepting it again changes nothing.
    std::array<uint8_t, LongestMessage> again;
    FUZZ_CHECK(ParseTextEntry(caption, length, again) &&
                   std::equal(again.begin(), again.begin() + length, At(game->WorkImage, address)),
               "the caption is not a valid entry of its own bytes");
  }
  // The other captions still show what they showed.
  for (int j = 1; j <= HighScoreCount; ++j)
    FUZZ_CHECK((command == 0 && j == k) || captions.Names[j] == old.Names[j], "name %d changed", j);
  for (int j = 1; j <= HighScoreCount; ++j)
    FUZZ_CHECK((command == 1 && j == k) || captions.Scores[j] == old.Scores[j], "score %d changed", j);
  for (int j = 1; j <= MessageCount; ++j)
    FUZZ_CHECK((command == 2 && j == k) || captions.Messages[j] == old.Messages[j], "message %d changed", j);
  return 0;
}
