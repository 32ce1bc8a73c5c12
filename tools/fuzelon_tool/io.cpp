// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cctype>
#include <cstring>

#include "app/picture_file.h"
#include "formats/snapshot_formats.h"
#include "image/file_io.h"
#include "resources/builtin_image.h"
#include "tools/fuzelon_tool/tool.h"

namespace fuzelon::tool {

// Words are taken from left to right, and options may stand before, between or after operands. An
// option given twice keeps its last value.
Args ParseArgs(const std::vector<std::string>& words, const std::set<std::string>& valueOptions,
               const std::set<std::string>& flagOptions) {
  Args args;
  bool optionsEnded = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // A lone - is shorter than two characters and so becomes an operand, which lets it stand for
    // standard output.
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      args.operands.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    const size_t equals = word.find('=');
    // Without an equals sign find gives npos and substr takes the whole word; "--crop=0.2,0.5"
    // gives "--crop".
    const std::string name = word.substr(0, equals);
    if (valueOptions.count(name)) {
      if (equals != std::string::npos) {
        args.values[name] = word.substr(equals + 1);
      } else if (i + 1 < words.size()) {
        // The next word is taken whatever it looks like, so "--brightness -20" and "-o -" both
        // work.
        args.values[name] = words[++i];
      } else {
        throw UsageError("option " + name + " needs a value");
      }
    } else if (flagOptions.count(name) && equals == std::string::npos) {
      // A flag takes no value: "--force=yes" falls through to the unknown option error.
      args.flags.insert(name);
    } else {
      throw UsageError("unknown option " + word);
    }
  }
  return args;
}

int ParseNumber(const std::string& text, int lo, int hi, const std::string& what) {
  // At most nine digits, so the largest text, 999999999, still fits an int and stoi cannot
  // overflow. Signs and spaces are refused too.
  const bool digits = !text.empty() && text.size() <= 9 &&
                      std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
  // Bad text becomes -1, which the range test refuses as long as lo is 0 or more.
  const int n = digits ? std::stoi(text) : -1;
  if (n < lo || n > hi)
    throw UsageError(what + " must be " + std::to_string(lo) + ".." + std::to_string(hi) + ", not '" + text + "'");
  return n;
}

void ExpectOperands(const Args& args, size_t count, const char* what) {
  if (args.operands.size() != count) throw UsageError(std::string("expected ") + what);
}

// The reference points into args, so args must outlive it.
const std::string& RequiredValue(const Args& args, const std::string& option) {
  const std::string* value = args.Value(option);
  if (!value) throw UsageError("missing " + option);
  if (value->empty()) throw UsageError("empty " + option);
  return *value;
}

std::unique_ptr<GameImage> LoadGame(const std::string& path) {
  auto game = std::make_unique<GameImage>();
  // The editor's image is set up before the file is opened over it, in the same order as Start and
  // Load in ImportCommand.
  StartUp(*game, BuiltInImage());
  Refuse(OpenAnySnapshotFile(*game, path));
  return game;
}

// Turns a failed report into the exception that main ends with exit status 1.
void Refuse(const Report& report) {
  if (!report.Ok()) throw Refusal(MessageLine(report));
}

bool IsStandardOutput(const std::string& path) { return path == "-"; }

std::FILE* Said(const std::string& out) { return IsStandardOutput(out) ? stderr : stdout; }

void RefuseToReplace(const std::string& path, bool force) {
  if (IsStandardOutput(path)) return;
  if (!force && FileExists(path)) throw Refusal(path + " already exists; use --force to replace it");
}

void WriteOutput(const std::string& path, std::span<const uint8_t> bytes, bool force) {
  if (IsStandardOutput(path)) {
    // The flush is tested as well, because a full disk may show only when the buffered bytes
    // leave.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
      throw Refusal("cannot write to standard output");
    return;
  }
  RefuseToReplace(path, force);
  // An empty string means success; otherwise it holds the reason.
  const std::string error = WriteFileSafely(path, bytes);
  if (!error.empty()) throw Refusal("cannot write " + path + ": " + error);
}

void WriteSnapshotOutput(const Snapshot& image, const std::string& path, bool force) {
  // There is no extension to choose by here, so the format is fixed as .sna.
  if (IsStandardOutput(path)) {
    std::vector<uint8_t> bytes;
    Refuse(EncodeSnapshot(image, SnapshotFormat::Sna, bytes));
    WriteOutput(path, bytes, force);
    return;
  }
  RefuseToReplace(path, force);
  Refuse(WriteAnySnapshotFile(image, path));
}

std::vector<uint8_t> PngBytes(const Bitmap32& picture) {
  std::vector<uint8_t> png = EncodePng(picture);
  if (png.empty()) throw Refusal("cannot encode the picture as PNG");
  return png;
}

}  // namespace fuzelon::tool
