// SPDX-License-Identifier: GPL-3.0-or-later
// make-mod, apply-mod and set-levels: the model's mods and levels text on
// the command line.
#include <cstdio>
#include <memory>
#include <string>

#include "app/levels_json.h"
#include "formats/snapshot_formats.h"
#include "image/file_kind.h"
#include "mods/levels_edit.h"
#include "mods/mod_file.h"
#include "mods/mod_parts.h"
#include "tools/fuzelon_tool/tool.h"

namespace fuzelon::tool {

namespace {

// Refuses with the whole message, its lines kept (a mismatch lists bytes).
void RefuseAll(const Report& report) {
  // Refusal is thrown, so a caller's next line runs only for an Ok report; commands place this
  // ahead of patching and writing.
  if (!report.Ok()) throw Refusal(MessageFor(report).text);
}

// Cuts at the first dot after the last slash or backslash: "pokes/lives.v2.pok" gives "lives". A
// name without a dot comes back whole, and one that starts with a dot gives an empty string.
std::string FileNameStem(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// The span points into the string and copies nothing, so the text must outlive its use and stay
// unchanged meanwhile.
std::span<const uint8_t> TextBytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}


// Needs a non-empty `from`: an empty one matches at every position and the loop would never end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
  // again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

int MakeModCommand(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {"-o", "--title", "--author", "--description"}, {"--force"});
  ExpectOperands(args, 2, "BASE EDITED");
  const std::string& out = RequiredValue(args, "-o");
  const FileKind kind = KindOfName(out);
  // The output name is judged before either snapshot is loaded, so a wrong ending costs no work.
  if (kind != FileKind::Mod && kind != FileKind::Poke && !IsStandardOutput(out))
    throw UsageError("OUT must end in .fzmod or .pok, or be - (a mod on standard output): " + out);

  const auto base = LoadGame(args.operands[0]);
  const auto edited = LoadGame(args.operands[1]);
  int outside = 0;
  // The operand order gives the direction: BASE is the first image and EDITED the second. The
  // count of bytes left out comes back through the pointer.
  Mod mod = MakeMod(base->FileImage, edited->FileImage, &outside);
  if (args.Value("--title")) mod.title = *args.Value("--title");
  if (args.Value("--author")) mod.author = *args.Value("--author");
  if (args.Value("--description")) mod.description = *args.Value("--description");
  // Both notices go to standard error because standard output may carry the mod itself. Neither
  // ends the command: the mod is still written and the result is 0.
  if (outside > 0)
    std::fprintf(stderr, "%d differing bytes lie outside the regions (header, screen memory, game variables) and are left out\n",
                 outside);
  if (mod.bytes.empty()) std::fprintf(stderr, "The snapshots are equal in every region: the mod has no changes\n");
  // Anything but a .pok name, "-" included, gets the mod text. A .pok without a title takes the
  // output's file name instead.
  const std::string text =
      kind != FileKind::Poke ? WriteModText(mod) : WritePokText(mod, mod.title.empty() ? FileNameStem(out) : mod.title);
  WriteOutput(out, TextBytes(text), args.Flag("--force"));
  return 0;
}

int ApplyModCommand(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {"-o", "--only"}, {"--reverse", "--force"});
  ExpectOperands(args, 2, "SNAPSHOT MOD.fzmod");
  const std::string& out = RequiredValue(args, "-o");
  const bool reverse = args.Flag("--reverse");
  // Without --only the whole mod is applied.
  PartSet parts = AllParts;
  if (const std::string* only = args.Value("--only")) {
    std::string bad;
    // No value means some word was not a part name; that word is then in `bad` for the message.
    const std::optional<PartSet> named = ParseParts(*only, &bad);
    if (!named)
      throw UsageError("--only takes parts from " + ModPartNames(AllParts) + ", comma-separated, not \"" + bad + "\"");
    parts = *named;
  }

  const auto game = LoadGame(args.operands[0]);
  Mod read;
  Refuse(ReadModFile(args.operands[1], read));
  const Mod mod = OnlyParts(read, parts);
  // Only a mod emptied by --only is refused here. One that had no changes to begin with passes on
  // to the report below.
  if (mod.bytes.empty() && !read.bytes.empty())
    throw Refusal("\"" + args.operands[1] + "\" changes none of " + ModPartNames(parts) + "; it changes " +
                  ModPartNames(PartsOf(read)) + ": nothing was written");
  // The patch goes into a copy, because the closing message describes the changes against the
  // unpatched FileImage.
  auto patched = std::make_unique<Snapshot>(game->FileImage);
  Report report = ModApplyReport(mod, *patched, args.operands[1], reverse);
  // The parts that fit, with the option that applies them.
  const PartSet fitting = FitByParts(mod, *patched, reverse).Fitting();
  if ((report.outcome == Outcome::ModMismatch || report.outcome == Outcome::ModBreaksLevels) && fitting) {
    const std::string names = ModPartNames(fitting);
    // The list is spelled the way --only reads it, without spaces: parts "A, B" add "(--only
    // A,B)". A reason without this exact phrase stays as it is.
    report.reason = ReplaceAll(report.reason, "applied alone: " + names + ".",
                               "applied alone: " + names + " (--only " + ReplaceAll(names, ", ", ",") + ").");
  }
  // Throws on a misfit, so PatchMod and the output are reached only with a mod that fits.
  RefuseAll(report);
  PatchMod(mod, *patched, reverse);
  WriteSnapshotOutput(*patched, out, args.Flag("--force"));
  std::fprintf(Said(out), "%s %s\n", reverse ? "Took back" : "Applied",
               ChangeWords(DescribeChanges(mod.bytes, game->FileImage)).c_str());
  return 0;
}

int SetLevels(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {"-o"}, {"--force"});
  ExpectOperands(args, 2, "SNAPSHOT LEVELS.json");
  const std::string& out = RequiredValue(args, "-o");

  const auto game = LoadGame(args.operands[0]);
  LevelsEdit edit;
  RefuseAll(ReadLevelsFile(args.operands[1], edit));
  auto patched = std::make_unique<Snapshot>(game->FileImage);
  // WriteLevels answers with an empty string when it succeeds, otherwise with the reason, which
  // becomes the report's text. The throw comes before the output is written.
  if (std::string bad = WriteLevels(edit, *patched); !bad.empty())
    RefuseAll({Outcome::LevelsRefused, args.operands[1], bad});
  WriteSnapshotOutput(*patched, out, args.Flag("--force"));
  return 0;
}

}  // namespace fuzelon::tool
