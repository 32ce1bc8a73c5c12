// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/levels_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <QString>
#include <cmath>
#include <optional>
#include <vector>

#include "image/file_io.h"

namespace fuzelon {

namespace {

// Turns levels JSON into a LevelsEdit, whole or not at all. ReadLevelsFile limits the size and
// hands the bytes to ReadLevelsJson, which lets Qt parse them, refuses repeated keys and then
// reads the patterns one by one. The small readers throw Refused with a message that says where
// the trouble is; ReadLevelsJson catches it, empties the edit and returns the message. Only the
// shape of the data and whole numbers are checked here, not whether a position or a length makes
// sense.
struct Refused {
  std::string reason;
};

std::optional<int> WholeNumber(const QJsonValue& v) {
  if (!v.isDouble()) return std::nullopt;
  const double d = v.toDouble();
  // JSON has one number type, read as a double: 3.0 passes as 3, 3.5 does not. The bounds keep the
  // cast within int's range.
  if (d != std::floor(d) || d < -1e9 || d > 1e9) return std::nullopt;
  return static_cast<int>(d);
}

// `where` is put straight before the key, so it must end in a space: "pattern 3, bomb 5: " gives
// "pattern 3, bomb 5: column is missing".
int Number(const QJsonObject& o, const char* key, const std::string& where) {
  const std::optional<int> n = WholeNumber(o.value(key));
  if (!n) throw Refused{where + key + (o.contains(key) ? " is not a whole number" : " is missing")};
  return *n;
}

QJsonArray List(const QJsonValue& v, const std::string& what) {
  if (!v.isArray()) throw Refused{what + " is not a list"};
  return v.toArray();
}

// A missing key yields an undefined value, which is no object either, so absence is refused here
// too.
QJsonObject Object(const QJsonValue& v, const std::string& what) {
  if (!v.isObject()) throw Refused{what + " is not an object"};
  return v.toObject();
}

// People count from 1: index 4 of pattern 3 gives "pattern 3, bomb 5: ".
std::string Item(int pattern, const char* item, qsizetype i) {
  return "pattern " + std::to_string(pattern) + ", " + item + " " + std::to_string(i + 1) + ": ";
}

// Until the pattern's number is known, messages can name only its place in the list; after that
// they use the number.
PatternEdit ReadPattern(const QJsonObject& o, qsizetype index) {
  PatternEdit p;
  const std::optional<int> number = WholeNumber(o.value("pattern"));
  if (!number) throw Refused{"entry " + std::to_string(index + 1) + " of \"patterns\": \"pattern\" is missing or not a whole number"};
  p.pattern = *number;
  const std::string where = "pattern " + std::to_string(p.pattern);
  if (o.contains("bombs")) {
    // Set before the items are read, so an empty list stays distinct from a missing one: "bombs":
    // [] gives an empty vector, no "bombs" key leaves the field unset. Platforms and enemies
    // follow the same rule.
    p.bombs.emplace();
    const QJsonArray list = List(o.value("bombs"), where + ": bombs");
    for (qsizetype i = 0; i < list.size(); ++i) {
      const std::string at = Item(p.pattern, "bomb", i);
      const QJsonObject b = Object(list[i], at + "the bomb");
      p.bombs->push_back({Number(b, "column", at), Number(b, "row", at)});
    }
  }
  if (o.contains("platforms")) {
    p.platforms.emplace();
    const QJsonArray list = List(o.value("platforms"), where + ": platforms");
    for (qsizetype i = 0; i < list.size(); ++i) {
      const std::string at = Item(p.pattern, "platform", i);
      const QJsonObject e = Object(list[i], at + "the platform");
      PlatformEdit edit;
      edit.column = Number(e, "column", at);
      edit.row = Number(e, "row", at);
      if (!e.value("orientation").isString()) throw Refused{at + "orientation is missing or not text"};
      edit.orientation = e.value("orientation").toString().toStdString();
      // An optional key; without it the field keeps its default.
      if (e.contains("orientationCode")) edit.orientationCode = Number(e, "orientationCode", at);
      edit.length = Number(e, "length", at);
      edit.firstTile = Number(e, "firstTile", at);
      edit.lastTile = Number(e, "lastTile", at);
      p.platforms->push_back(edit);
    }
  }
  if (o.contains("enemies")) {
    p.enemies.emplace();
    const QJsonArray list = List(o.value("enemies"), where + ": enemies");
    for (qsizetype i = 0; i < list.size(); ++i) {
      const std::string at = Item(p.pattern, "enemy", i);
      const QJsonObject e = Object(list[i], at + "the enemy");
      EnemyEdit edit;
      if (e.contains("kind")) {
        if (!e.value("kind").isString()) throw Refused{at + "kind is not text"};
        edit.kind = e.value("kind").toString().toStdString();
      }
      if (e.contains("kindAddress")) {
        // "0xCFEE" as levels prints it, or a number.
        const QJsonValue v = e.value("kindAddress");
        // Stays false for a value that is neither text nor a whole number, so such a value reaches
        // the refusal below.
        bool ok = false;
        int address = 0;
        if (v.isString()) {
          const QString text = v.toString();
          // "0xCFEE" loses its prefix and is read in base 16 as 53230; text without the prefix is
          // read as decimal, so "CFEE" is refused.
          address = text.startsWith("0x", Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16) : text.toInt(&ok, 10);
        } else if (const std::optional<int> n = WholeNumber(v)) {
          address = *n, ok = true;
        }
        if (!ok) throw Refused{at + "kindAddress is not an address such as \"0xCFEE\""};
        edit.kindAddress = address;
      }
      // Required, unlike kind and kindAddress. The longer prefix makes the message read "enemy 2:
      // spawn x is missing".
      const QJsonObject spawn = Object(e.value("spawn"), at + "spawn");
      edit.x = Number(spawn, "x", at + "spawn ");
      edit.y = Number(spawn, "y", at + "spawn ");
      p.enemies->push_back(edit);
    }
  }
  return p;
}

// Qt's reader keeps the last of two equal keys of an object, and the file
// would mean what it says last; such a file is refused, naming the key. The
// text is JSON (Qt has read it), so only strings and brackets matter here.
std::string RepeatedKey(const QByteArray& text) {
  // One entry for each bracket still open; an array's key set stays empty.
  struct Open {
    bool object;
    QSet<QString> keys;
  };
  std::vector<Open> open;
  // True just after an object's opening brace or a comma directly inside an object, where the next
  // string is a key and not a value.
  bool expectKey = false;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '{' || c == '[') {
      open.push_back({c == '{', {}});
      expectKey = c == '{';
    } else if (c == '}' || c == ']') {
      if (!open.empty()) open.pop_back();
      expectKey = false;
    } else if (c == ',') {
      expectKey = !open.empty() && open.back().object;
    } else if (c == '"') {
      const qsizetype start = i;
      QString key;
      qsizetype run = i + 1;  // the start of the bytes not yet taken
      // Strings that are values are walked as well, so a bracket or comma inside one is not taken
      // for structure. An escaped quote is stepped over and does not end the string.
      for (++i; i < n && text[i] != '"'; ++i) {
        if (text[i] != '\\' || i + 1 >= n) continue;
        // Plain bytes are decoded a whole run at a time, because decoding single bytes would break
        // a UTF-8 character of several bytes.
        key += QString::fromUtf8(text.constData() + run, i - run);
        const char e = text[++i];
        if (e == 'u' && i + 4 < n) {
          key += QChar(static_cast<char16_t>(text.mid(i + 1, 4).toUShort(nullptr, 16)));
          i += 4;
        } else {
          // A quote, a slash or a backslash stands for itself.
          key += QChar(e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e == 'b' ? '\b' : e == 'f' ? '\f' : e);
        }
        run = i + 1;
      }
      // The index rests on the closing quote, and the outer loop moves past it.
      if (!expectKey || open.empty()) continue;
      key += QString::fromUtf8(text.constData() + run, i - run);
      expectKey = false;
      if (open.back().keys.contains(key))
        return "the key \"" + key.toStdString() + "\" is given twice in one object (the second at byte " +
               std::to_string(start) + ")";
      open.back().keys.insert(key);
    }
  }
  return "";
}

}  // namespace

std::string ReadLevelsJson(std::span<const uint8_t> bytes, LevelsEdit& edit) {
  // Emptied first, so no earlier content is left even when the text is not JSON.
  edit = {};
  QJsonParseError error;
  // fromRawData does not copy: `bytes` must stay alive and unchanged while `text` is in use.
  const QByteArray text =
      QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError)
    return "not JSON: " + error.errorString().toStdString() + " at byte " + std::to_string(error.offset);
  // Must come after Qt's parse, since the scan relies on well-formed text.
  if (std::string repeated = RepeatedKey(text); !repeated.empty()) return repeated;
  try {
    if (!doc.isObject() || !doc.object().value("patterns").isArray())
      throw Refused{"no \"patterns\" list, as levels --json prints"};
    const QJsonArray patterns = doc.object().value("patterns").toArray();
    for (qsizetype i = 0; i < patterns.size(); ++i)
      edit.patterns.push_back(ReadPattern(Object(patterns[i], "entry " + std::to_string(i + 1) + " of \"patterns\""), i));
  } catch (const Refused& refused) {
    // Patterns read before the bad one are dropped too, so a caller never gets half a file.
    edit = {};
    return refused.reason;
  }
  return "";
}

Report ReadLevelsFile(const std::string& path, LevelsEdit& edit) {
  Report report;
  report.file = path;
  // Asking for one byte over the limit tells a file of exactly 4194304 bytes, which is accepted,
  // from a longer one without reading all of it.
  const ReadResult read = ReadFilePrefix(path, MaxLevelsFileSize + 1);
  if (!read.ok) {
    report.outcome = Outcome::LevelsUnreadable;
    report.reason = read.error;
  } else if (read.bytes.size() > MaxLevelsFileSize) {
    report.outcome = Outcome::LevelsRefused;
    report.reason = "the file is over 4 MiB, too large for a levels file";
  } else if (std::string bad = ReadLevelsJson(read.bytes, edit); !bad.empty()) {
    // Reached only when the bytes were read and within the limit; in the two cases above `edit`
    // keeps what the caller had in it.
    report.outcome = Outcome::LevelsRefused;
    report.reason = bad;
  }
  return report;
}

}  // namespace fuzelon
