// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pattern_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/levels_json.h"

using namespace fuzelon;

// Finds what a paste should insert, cheapest source first: the window's own copy, else the
// clipboard's text, which has to pass a size limit, a look at its first character and the full
// levels reader.
ClipboardPattern ReadClipboardPattern(const std::optional<PatternEdit>& own) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (own && clipboard->ownsClipboard()) return {own, {}};
  const QByteArray text = clipboard->text().toUtf8();
  // The limit counts UTF-8 bytes, the form the reader gets.
  if (text.size() > static_cast<qsizetype>(MaxLevelsFileSize))
    return {std::nullopt, "the text on the clipboard is over 4 MiB, too large for a pattern"};
  // Only text that looks like JSON is taken for a pattern.
  if (!text.trimmed().startsWith('{'))
    return {std::nullopt,
            "the clipboard holds no pattern: copy one with Edit > Copy Pattern, or copy a levels text (JSON)"};
  LevelsEdit edit;
  std::string bad = ReadLevelsJson({reinterpret_cast<const uint8_t*>(text.data()), static_cast<size_t>(text.size())}, edit);
  // The front() below needs at least one pattern.
  if (bad.empty() && edit.patterns.empty()) bad = "the text on the clipboard lists no pattern";
  if (!bad.empty()) return {std::nullopt, bad};
  return {edit.patterns.front(), {}};
}
