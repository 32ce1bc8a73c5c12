// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/short_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "image/utf8.h"

namespace fuzelon {

namespace {

std::string Escaped(const char* form, uint32_t value, int digits) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out = form;
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += hex[(value >> shift) & 15];
  return out;
}

// The next character at `at` as it is shown; moves `at` past it.
std::string NextShown(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  uint32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
  bool valid = length > 0 && at + length <= text.size();
  for (size_t k = 1; valid && k < length; ++k) {
    valid = (byte(at + k) & 0xC0) == 0x80;
    c = (c << 6) | (byte(at + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past the last code point are not UTF-8.
  static constexpr uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (valid) valid = c >= least[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
  if (!valid) {
    ++at;
    return Escaped("\\x", lead, 2);
  }
  at += length;
  std::string shown;
  if (c < 0x20)
    AppendUtf8(shown, 0x2400 + c);  // the control pictures
  else if (c == 0x7F)
    AppendUtf8(shown, 0x2421);
  else if ((c >= 0x80 && c < 0xA0) || c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF)
    shown = Escaped("\\u", c, 4);
  else
    AppendUtf8(shown, c);
  return shown;
}

}  // namespace

// Characters as shown: an escape such as "\\xFF" is four.
size_t Width(const std::string& shown) {
  size_t width = 0;
  for (const char c : shown) width += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
  return width;
}

std::string ShortText(std::string_view text, size_t limit) {
  limit = std::max<size_t>(limit, 3);
  // Only what can be shown is looked at: the start, and the end as far
  // back as `limit` characters from the last one.
  const size_t head = (limit - 1) / 2, tail = limit - 1 - head;
  std::string whole, start;
  size_t width = 0, at = 0;
  while (at < text.size() && width <= limit) {
    const std::string c = NextShown(text, at);
    width += Width(c);
    if (width <= head) start += c;
    whole += c;
  }
  if (width <= limit) return whole;
  // The last characters: from a point that starts one, well before them; a
  // UTF-8 character is at most 4 bytes and shows as at least one character.
  size_t from = text.size() > tail * 4 + 4 ? text.size() - tail * 4 - 4 : 0;
  for (int back = 0; back < 3 && from > 0 && (static_cast<uint8_t>(text[from]) & 0xC0) == 0x80; ++back) --from;
  std::vector<std::string> last;
  for (size_t p = from; p < text.size();) last.push_back(NextShown(text, p));
  std::string end;
  size_t endWidth = 0;
  for (size_t k = last.size(); k-- > 0 && endWidth + Width(last[k]) <= tail;) {
    end.insert(0, last[k]);
    endWidth += Width(last[k]);
  }
  return start + "\u2026" + end;
}

}  // namespace fuzelon
