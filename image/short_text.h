// SPDX-License-Identifier: GPL-3.0-or-later
// Text that came from a file (a mod's title, a value in a levels file, a
// line of a mod) as messages, menus, step labels and the status bar show
// it: a file may hold megabytes on one line, or control characters that
// would break a line or turn the text around.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fuzelon {

inline constexpr size_t ShortTextLimit = 40;

// At most `limit` characters (at least 3): a longer text keeps its start
// and its end with "…" between. Control characters show as the Unicode
// pictures of them ("␊" for a line feed), other invisible or direction
// changing characters and bytes that are not UTF-8 as "\u202E", "\xFF".
std::string ShortText(std::string_view text, size_t limit = ShortTextLimit);

}  // namespace fuzelon
