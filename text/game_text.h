// SPDX-License-Identifier: GPL-3.0-or-later
// The game's high-score table and messages as menu captions, and the rules
// for replacing them through an input box.
//
// Text crosses this interface as UTF-8. A game byte b is the character
// U+00bb (Latin-1), so every caption round-trips; an entry holding a
// character above U+00FF, or bytes that are not UTF-8, cannot be stored and
// is refused like any other invalid entry.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "image/game_image.h"
#include "image/memory_map.h"

namespace fuzelon {

inline constexpr int MessageCount = static_cast<int>(Messages.size());
inline constexpr int LongestMessage = 22;
inline constexpr uint32_t MaxScore = 99999999;

// The 24 captions; Names and Scores use 1..10 like the menu items, index 0 is unused.
struct TextCaptions {
  std::array<std::string, MessageCount + 1> Messages;  // 1..4
  std::array<std::string, HighScoreCount + 1> Names;
  std::array<std::string, HighScoreCount + 1> Scores;
};

void RebuildTextMenus(const Snapshot& work, TextCaptions& captions);

// Single captions, as RebuildTextMenus builds them; empty for k out of range.
std::string MessageCaption(const Snapshot& work, int k);
std::string NameCaption(const Snapshot& work, int k);
std::string ScoreCaption(const Snapshot& work, int k);

// Why a name or message entry cannot be stored, as the line shown under the
// reopened box; "" when it can: it is at most `length` characters, has
// something besides blanks, and every character is one the game's font has
// (codes 32..127).
std::string TextEntryProblem(const std::string& utf8, int length);
// The same for a score entry.
std::string ScoreEntryProblem(const std::string& utf8);
// A valid name or message entry (above); `out` gets it padded with spaces to
// `length`, untrimmed.
bool ParseTextEntry(const std::string& utf8, int length, std::array<uint8_t, LongestMessage>& out);
// A score entry: blanks and control characters around it are ignored; the
// rest must be decimal digits of a value 1..99,999,999. `out` is packed BCD,
// most significant byte first.
bool ParseScoreEntry(const std::string& utf8, std::array<uint8_t, HighScoreScoreBytes>& out);

// The input box: title, prompt and the text it opens with; returns the text
// OK closes it with, or nullopt for Cancel.
using Ask = std::function<std::optional<std::string>(const std::string& title, const std::string& prompt,
                                                     const std::string& text)>;

// The menu commands: ask until the entry is valid, write it into WorkImage,
// rebuild the captions. OK with an invalid entry reopens the box with the
// text typed and, on a line under the prompt, why; Cancel backs out with
// nothing written, since the stored value may itself be no valid
// entry (a zero score, a blank name). k out of range does nothing.
void ChangeHighScoreName(GameImage& game, TextCaptions& captions, int k, const Ask& ask);
void ChangeHighScore(GameImage& game, TextCaptions& captions, int k, const Ask& ask);
void ChangeMessage(GameImage& game, TextCaptions& captions, int k, const Ask& ask);

}  // namespace fuzelon
