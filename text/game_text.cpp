// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/game_text.h"

#include <algorithm>

#include "image/utf8.h"

namespace fuzelon {

namespace {

// Turns the name, message and score bytes of a work image into UTF-8 captions, and turns typed
// replacements back into bytes. An edit starts from the present caption and loops through the
// input box until the entry passes its check or the user cancels. The accepted entry is parsed
// into a local array and copied over the field in WorkImage. The captions are then rebuilt from
// that image, so the bytes must be written before the rebuild.
std::string BytesCaption(const Snapshot& work, int address, int length) {
  std::string caption;
  // A code up to 0xFF takes at most two bytes in UTF-8.
  caption.reserve(2 * length);
  // A byte is the Latin-1 character of its code.
  for (int i = 0; i < length; ++i) AppendUtf8(caption, Peek(work, address + i));
  return caption;
}

// Decodes UTF-8 into code points; false on malformed input or on more than
// `limit` code points.
bool DecodeUtf8(const std::string& text, std::u32string& out, size_t limit) {
  out.clear();
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    // Tested before each further character, so a text of exactly `limit` code points still passes.
    if (out.size() >= limit) return false;
    const unsigned char lead = s[i];
    int extra;
    char32_t cp;
    if (lead < 0x80) {
      extra = 0, cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07;
    } else {
      return false;
    }
    // Each continuation byte adds six bits. E2 82 AC starts with cp = 2, becomes 0x82, then
    // 0x20AC. The bounds test comes first, so a sequence cut off at the end is refused without
    // reading past it.
    for (int j = 1; j <= extra; ++j) {
      if (i + j >= n || (s[i + j] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + j] & 0x3F);
    }
    // Smallest code point that needs each sequence length, indexed by `extra`. It refuses overlong
    // forms: C0 80 decodes to 0, below the 0x80 that two bytes require. Surrogates and values
    // above 0x10FFFF are refused too.
    static constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < Smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out += cp;
    i += 1 + extra;
  }
  return true;
}

// What trimming removes: blanks and the control characters, C0, DEL and C1.
bool IsBlank(char32_t c) { return c <= 0x20 || (c >= 0x7F && c <= 0x9F); }

// For an all-blank text `first` stops at the size, and substr from there yields an empty string.
std::u32string Trimmed(const std::u32string& s) {
  size_t first = 0, last = s.size();
  while (first < last && IsBlank(s[first])) ++first;
  while (last > first && IsBlank(s[last - 1])) --last;
  return s.substr(first, last - first);
}

std::string Utf8(char32_t c) {
  std::string out;
  AppendUtf8(out, c);
  return out;
}

// The game's font: characters 32..127.
bool InFont(char32_t c) { return c >= 0x20 && c <= 0x7F; }

// Asks until OK brings a valid entry; false on Cancel. A refused entry
// reopens the box with what was typed and, under the prompt, why.
template <typename Problem, typename Parse>
bool AskUntilValid(const Ask& ask, const std::string& title, const std::string& prompt, const std::string& current,
                   Problem problem, Parse parse) {
  // Calling an empty std::function would throw, so a missing box counts as Cancel.
  if (!ask) return false;
  std::string typed = current, why;
  for (;;) {
    // The reason is added to the original prompt each time, so reasons from earlier rounds do not
    // pile up.
    const std::optional<std::string> entry = ask(title, why.empty() ? prompt : prompt + "\n" + why, typed);
    if (!entry) return false;
    why = problem(*entry);
    // `problem` and `parse` must agree: if `parse` failed here, the loop would end as if
    // cancelled, with no reason shown.
    if (why.empty()) return parse(*entry);
    typed = *entry;
  }
}

bool AskUntilValidText(const Ask& ask, const std::string& title, const std::string& prompt,
                       const std::string& current, int length, std::array<uint8_t, LongestMessage>& bytes) {
  return AskUntilValid(
      ask, title, prompt, current, [&](const std::string& entry) { return TextEntryProblem(entry, length); },
      [&](const std::string& entry) { return ParseTextEntry(entry, length, bytes); });
}

}  // namespace

std::string MessageCaption(const Snapshot& work, int k) {
  // k counts from 1 but Messages from 0, so this check also guards the index below.
  if (k < 1 || k > MessageCount) return {};
  return BytesCaption(work, Messages[k - 1].address, Messages[k - 1].length);
}

std::string NameCaption(const Snapshot& work, int k) {
  if (k < 1 || k > HighScoreCount) return {};
  return BytesCaption(work, HighScoreName(k), HighScoreNameLength);
}

std::string ScoreCaption(const Snapshot& work, int k) {
  if (k < 1 || k > HighScoreCount) return {};
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string caption;
  // High nibble first, two characters a byte: 0x12 gives "12", and leading zeros stay. A nibble
  // above 9 shows as A to F, which ParseScoreEntry would refuse if entered unchanged.
  for (int i = 0; i < HighScoreScoreBytes; ++i) {
    const uint8_t b = Peek(work, HighScoreScore(k) + i);
    caption += Hex[b >> 4];
    caption += Hex[b & 15];
  }
  return caption;
}

void RebuildTextMenus(const Snapshot& work, TextCaptions& captions) {
  captions = {};
  for (int k = 1; k <= MessageCount; ++k) captions.Messages[k] = MessageCaption(work, k);
  for (int k = 1; k <= HighScoreCount; ++k) {
    captions.Names[k] = NameCaption(work, k);
    captions.Scores[k] = ScoreCaption(work, k);
  }
}

std::string TextEntryProblem(const std::string& utf8, int length) {
  std::u32string text;
  if (length < 1 || length > LongestMessage || !DecodeUtf8(utf8, text, std::u32string::npos))
    return "The entry is not valid text.";
  // Counts code points, not UTF-8 bytes, and includes blanks at the ends because text entries are
  // stored untrimmed.
  if (text.size() > static_cast<size_t>(length)) return "At most " + std::to_string(length) + " characters.";
  if (Trimmed(text).empty()) return "The entry needs a character besides spaces.";
  const auto outside = std::find_if(text.begin(), text.end(), [](char32_t c) { return !InFont(c); });
  if (outside != text.end()) {
    std::string shown = "a control character is";
    // A control character would not be readable between quotes, so it is described instead. Space
    // and 127 are blank too but lie in the font, so they never get here.
    if (!IsBlank(*outside)) {
      shown = '"';
      shown += Utf8(*outside);
      shown += "\" is";
    }
    return "The game shows only the characters from space to ~ (codes 32 to 127): " + shown + " not one of them.";
  }
  return {};
}

// Runs the real parser into a scratch array, so the check and the later parse cannot disagree.
std::string ScoreEntryProblem(const std::string& utf8) {
  std::array<uint8_t, HighScoreScoreBytes> bcd;
  return ParseScoreEntry(utf8, bcd) ? std::string() : "Enter a whole number from 1 to 99999999.";
}

bool ParseTextEntry(const std::string& utf8, int length, std::array<uint8_t, LongestMessage>& out) {
  // Once this passes, there are at most `length` code points, all 127 or lower, so the copy below
  // fits `out` and the narrowing cast loses nothing. On failure `out` is left untouched.
  if (!TextEntryProblem(utf8, length).empty()) return false;
  std::u32string text;
  DecodeUtf8(utf8, text, std::u32string::npos);
  // Spaces after the entry overwrite what remains of a longer old text.
  out.fill(' ');
  std::transform(text.begin(), text.end(), out.begin(), [](char32_t c) { return static_cast<uint8_t>(c); });
  return true;
}

bool ParseScoreEntry(const std::string& utf8, std::array<uint8_t, HighScoreScoreBytes>& out) {
  std::u32string text;
  if (!DecodeUtf8(utf8, text, std::u32string::npos)) return false;
  std::u32string digits = Trimmed(text);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char32_t c) { return c >= '0' && c <= '9'; }))
    return false;
  // Leading zeros carry no value; what is left must fit in eight digits.
  const size_t firstSignificant = std::min(digits.find_first_not_of(U'0'), digits.size());
  // For "000" the search finds nothing, min turns that into 3, and everything is erased, leaving
  // the empty string that marks zero.
  digits.erase(0, firstSignificant);
  if (digits.empty() || digits.size() > 8) return false;  // zero, or 100,000,000 and more
  // Pads back to eight digits so that they pair up into bytes: "1234" becomes "00001234", stored
  // as 00 00 12 34.
  digits.insert(0, 8 - digits.size(), U'0');
  for (int i = 0; i < HighScoreScoreBytes; ++i)
    out[i] = static_cast<uint8_t>(((digits[2 * i] - U'0') << 4) | (digits[2 * i + 1] - U'0'));
  return true;
}

void ChangeHighScoreName(GameImage& game, TextCaptions& captions, int k, const Ask& ask) {
  if (k < 1 || k > HighScoreCount) return;
  std::array<uint8_t, LongestMessage> bytes;
  if (!AskUntilValidText(ask, "High Score Name", "Enter New High Score Name " + std::to_string(k),
                         NameCaption(game.WorkImage, k), HighScoreNameLength, bytes))
    return;
  // Copies just the field's length, not the whole array, so bytes after the name stay as they
  // were.
  std::copy_n(bytes.begin(), HighScoreNameLength, At(game.WorkImage, HighScoreName(k)));
  RebuildTextMenus(game.WorkImage, captions);
}

void ChangeMessage(GameImage& game, TextCaptions& captions, int k, const Ask& ask) {
  if (k < 1 || k > MessageCount) return;
  const MessageField& field = Messages[k - 1];
  std::array<uint8_t, LongestMessage> bytes;
  if (!AskUntilValidText(ask, "Game Message", "Enter New Message " + std::to_string(k),
                         MessageCaption(game.WorkImage, k), field.length, bytes))
    return;
  // `bytes` is filled only when the call above succeeds, so this must stay behind the early
  // return.
  std::copy_n(bytes.begin(), field.length, At(game.WorkImage, field.address));
  RebuildTextMenus(game.WorkImage, captions);
}

void ChangeHighScore(GameImage& game, TextCaptions& captions, int k, const Ask& ask) {
  if (k < 1 || k > HighScoreCount) return;
  std::array<uint8_t, HighScoreScoreBytes> bcd;
  // The box opens with all the leading zeros of the stored score; the parser drops them, so they
  // need not be deleted first.
  if (!AskUntilValid(ask, "High Score", "Enter New High Score " + std::to_string(k), ScoreCaption(game.WorkImage, k),
                     ScoreEntryProblem, [&](const std::string& entry) { return ParseScoreEntry(entry, bcd); }))
    return;
  std::copy(bcd.begin(), bcd.end(), At(game.WorkImage, HighScoreScore(k)));
  RebuildTextMenus(game.WorkImage, captions);
}

}  // namespace fuzelon
