// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "app/picture_file.h"
#include "check/check.h"
#include "display/background_store.h"
#include "display/screen_file.h"
#include "display/screen_renderer.h"
#include "formats/snapshot_formats.h"
#include "image/file_io.h"
#include "image/snapshot_file.h"
#include "level/enemy_kinds.h"
#include "level/level_tables.h"
#include "level/main_view.h"
#include "level/pattern_sheet.h"
#include "mods/levels_edit.h"
#include "resources/builtin_image.h"
#include "image/file_kind.h"
#include "files/file_actions.h"
#include "tools/fuzelon_tool/tool.h"

namespace fuzelon::tool {

namespace {

// Screens count from 1 on the command line and in the model alike, so the number is passed on
// unchanged. 0 or a number past ScreenCount ends in a UsageError.
int ScreenNumber(const std::string& text) { return ParseNumber(text, 1, ScreenCount, "screen"); }
// The word "all" would be refused here, so Render tests for it first.
int PatternNumber(const std::string& text) { return ParseNumber(text, 1, PatternCount, "pattern"); }

// A result other than the pattern passed in means that the bomb list is shared; Info and Levels
// then name the pattern returned.
int BombsOf(int pattern) { return FirstWithList(BombListAddresses, pattern); }
// Works as BombsOf does, for the list of spawn points.
int SpawnsOf(int pattern) { return FirstWithList(SpawnListAddresses, pattern); }

// Enemy k counts from 1 and each entry takes two bytes, low byte first. For k = 3 the bytes at
// slot + 4 and slot + 5 are read; 0x34 and 0x12 there give 0x1234.
int KindAddress(const GameImage& game, int pattern, int k) {
  const uint8_t* entry = &game.EnemyTable[EnemySlot(pattern) + 2 * (k - 1)];
  return entry[0] | (entry[1] << 8);
}

struct Spawn {
  int x, y;
};
// The point is read through the pattern's own list address, so patterns that share a list get the
// same points. k counts from 1: enemy 4 has its x at offset 6 and its y at offset 7.
Spawn SpawnPoint(const GameImage& game, int pattern, int k) {
  const int a = SpawnListAddresses[pattern] + 2 * (k - 1);
  return {Peek(game.WorkImage, a), Peek(game.WorkImage, a + 1)};
}

// digits is a least width, padded with zeros, and not a limit: Hex(10, 2) gives 0x0A, while
// Hex(0x1234, 2) still gives 0x1234.
std::string Hex(int value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

}  // namespace

// Reads only. A snapshot that LoadGame refuses throws before the first line is printed, so
// standard output never holds half a report for that reason.
int Info(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {}, {});
  ExpectOperands(args, 1, "SNAPSHOT");
  const auto game = LoadGame(args.operands[0]);
  const Snapshot& image = game->FileImage;

  std::printf("Snapshot: %s\n", args.operands[0].c_str());
  // A byte that differs is shown beside the wanted one and does not stop the command.
  auto identity = [&](int address, uint8_t wanted) {
    const uint8_t held = Peek(image, address);
    return Hex(address, 4) + " = " + Hex(held, 2) + (held == wanted ? " (the game's)" : " (not " + Hex(wanted, 2) + ")");
  };
  std::printf("Identity: %s, %s: a Fuzelon snapshot\n", identity(IdentityAddress1, IdentityValue1).c_str(),
              identity(IdentityAddress2, IdentityValue2).c_str());

  std::string order;
  for (int s : MemoryOrder) order += (order.empty() ? "" : ", ") + std::to_string(s);
  std::printf("Background store %s..%s (%d bytes; blocks lie in the order %s):\n", Hex(StoreStart, 4).c_str(),
              Hex(StoreEnd, 4).c_str(), StoreSize, order.c_str());
  // Screens are listed by number, while the line above gives the order in which their blocks lie
  // in memory.
  for (int s = 1; s <= ScreenCount; ++s)
    std::printf("  %s; room %d\n", MemoryText(*game, s).c_str(), ScreenRoom(*game, s));
  std::printf("  LastSlotCapacity: %d\n", LastSlotCapacity(*game));

  std::printf("Patterns:\n");
  for (int p = 1; p <= PatternCount; ++p) {
    std::string kinds;
    for (int k = 1; k <= EnemyCounts[p]; ++k) kinds += std::string(k > 1 ? ", " : "") + EntryKindText(*game, p, k);
    std::printf("  Pattern %d: %d enemies (%s), %d platforms, %d bombs", p, EnemyCounts[p], kinds.c_str(),
                PlatformCount(game->PlatformTable, p), BombsPerPattern);
    // The notes on shared lists appear only where the list belongs to another pattern.
    if (BombsOf(p) != p) std::printf(" (pattern %d's)", BombsOf(p));
    if (SpawnsOf(p) != p) std::printf(", spawn points of pattern %d", SpawnsOf(p));
    std::printf("\n");
  }
  return 0;
}

// The warnings go to standard output and their count to standard error, so the list can be piped
// on its own. Exit status 1 means warnings here, but a snapshot that cannot be loaded also ends in
// 1, through Refusal.
int CheckCommand(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {}, {});
  ExpectOperands(args, 1, "SNAPSHOT");
  const auto game = LoadGame(args.operands[0]);
  const std::vector<Warning> warnings = CheckGame(*game);
  for (const Warning& w : warnings) std::printf("%s\n", w.text.c_str());
  // With no warnings nothing is printed at all; the exit status 0 is the answer.
  if (warnings.empty()) return 0;
  std::fprintf(stderr, "fuzelon-tool check: %zu warning%s\n", warnings.size(), warnings.size() == 1 ? "" : "s");
  return 1;
}

int Levels(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {}, {"--json"});
  ExpectOperands(args, 1, "SNAPSHOT");
  const auto game = LoadGame(args.operands[0]);
  const bool json = args.Flag("--json");

  // The JSON text is the only thing written to standard output in this branch, so the output can
  // be parsed as it stands. fputs adds no line end of its own.
  if (json) {
    std::fputs(LevelsJsonText(*game).c_str(), stdout);
    return 0;
  }
  for (int p = 1; p <= PatternCount; ++p) {
    const uint8_t* bombs = &game->BombTable[BombSlot(p)];
    const int platformCount = PlatformCount(game->PlatformTable, p);
    std::printf("Pattern %d\n  Bombs (%d", p, BombsPerPattern);
    if (BombsOf(p) != p) std::printf(", pattern %d's", BombsOf(p));
    std::printf("), column,row:");
    // One byte holds a bomb's place, the column in the high four bits and the row in the low four:
    // 0x5A prints as 5,10.
    for (int i = 0; i < BombsPerPattern; ++i) std::printf(" %d,%d", bombs[i] >> 4, bombs[i] & 15);
    std::printf("\n  Platforms (%d)%s\n", platformCount, platformCount ? ":" : "");
    for (int i = 0; i < platformCount; ++i) {
      // A platform entry takes three bytes, so the third one (i = 2) starts 6 bytes into the
      // pattern's slot. The list is printed from 1, hence i + 1 below.
      const PlatformEntry e = DecodePlatform(&game->PlatformTable[PlatformSlot(p) + 3 * i]);
      std::printf("    %d: column %d, row %d, %s (%d), length %d, tiles %d and %d\n", i + 1, e.c, e.r,
                  OrientationName(e.o), e.o, e.L, e.F, e.T);
    }
    std::printf("  Enemies (%d", EnemyCounts[p]);
    if (SpawnsOf(p) != p) std::printf(", spawn points of pattern %d", SpawnsOf(p));
    std::printf("):\n");
    // Runs from 1 because KindAddress and SpawnPoint both subtract 1 from k themselves.
    for (int k = 1; k <= EnemyCounts[p]; ++k) {
      const Spawn spawn = SpawnPoint(*game, p, k);
      std::printf("    %d: %s (%s), spawn x %d, y %d\n", k, EntryKindText(*game, p, k).c_str(),
                  Hex(KindAddress(*game, p, k), 4).c_str(), spawn.x, spawn.y);
    }
  }
  return 0;
}

// Handles each file row that has no contents function. Nothing is written until both the load and
// the import have succeeded, because Refuse throws on the first failed report.
int ImportCommand(const FileRow& row, const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {"-o"}, {"--force"});
  ExpectOperands(args, 2, "SNAPSHOT IN");
  const std::string& out = RequiredValue(args, "-o");
  // The row's import works on a Session, not on a bare GameImage as LoadGame returns, so one is
  // started on the built-in image and the snapshot is then loaded into it.
  Session s;
  (void)actions::Start(s, BuiltInImage());
  Refuse(actions::Load(s, args.operands[0]).report);
  CommandInput input;
  input.file = args.operands[1];
  Refuse(row.import(s, input).report);
  // The check for an existing OUT happens inside this call, after the import, so a bad input file
  // is reported before an OUT that is in the way.
  WriteSnapshotOutput(s.Doc.SaveBytes(), out, args.Flag("--force"));
  return 0;
}

// Handles the file rows that have a contents function. A row with a screen takes its number as a
// middle operand; OUT is the last operand either way.
int ExportCommand(const FileRow& row, const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {}, {"--force"});
  ExpectOperands(args, row.screen ? 3 : 2, row.screen ? "SNAPSHOT N OUT" : "SNAPSHOT OUT");
  // For a row without a screen the 1 only fills the argument that contents takes.
  const int screen = row.screen ? ScreenNumber(args.operands[1]) : 1;
  std::string out = args.operands.back(), named = out, allowed;
  // A lone - has no extension to choose a format by, so the row's first one is attached: with .scr
  // first, named becomes "-.scr". The name check and contents use named, while the write uses out.
  if (IsStandardOutput(out)) named = std::string("-") + row.extensions[0];
  bool known = false;
  // Empty places in the array are null and are skipped. The first place must hold an extension,
  // since it is used without a test above and below.
  for (const char* extension : row.extensions)
    if (extension) {
      allowed += std::string(allowed.empty() ? "" : " or ") + extension;
      known = known || ExtensionOf(named) == extension;
    }
  // Tested before the snapshot is loaded, so a wrong ending is reported as wrong usage whatever
  // state the snapshot is in.
  if (!known)
    throw UsageError("OUT must end in " + allowed + ", or be - (a " + row.extensions[0] + " on standard output): " +
                     out);
  const auto game = LoadGame(args.operands[0]);
  const std::vector<uint8_t> bytes = row.contents({*game, screen}, named);
  // No bytes means that the encoding failed; without this stop an empty file would be written.
  if (bytes.empty()) throw Refusal("cannot encode the picture as PNG");
  WriteOutput(out, bytes, args.Flag("--force"));
  return 0;
}

// The picture options are accepted for any input at first, because only the operand's name, known
// after parsing, tells whether they apply.
int ImportScreen(const std::vector<std::string>& words) {
  std::set<std::string> values(PictureOptionNames.begin(), PictureOptionNames.end());
  values.insert("-o");
  const Args args = ParseArgs(words, values, {"--force", "--take-room"});
  ExpectOperands(args, 3, "SNAPSHOT N FILE");
  const int screen = ScreenNumber(args.operands[1]);
  const std::string& out = RequiredValue(args, "-o");
  const std::string& file = args.operands[2];
  // A picture by its name; any other name is read as a screen file.
  const bool picture = KindOfName(file) == FileKind::Picture;
  PictureOptions(args);  // a wrong value is refused before anything is read
  // Options that would have no effect on a screen file are refused, not silently ignored.
  if (!picture && HasPictureOptions(args))
    throw UsageError("--fit, --dither, --strength, --brightness, --contrast, --saturation, --cells, --crop and --detail "
                     "are for pictures, not for the screen file " + file);

  const auto game = LoadGame(args.operands[0]);
  const bool takeRoom = args.Flag("--take-room");
  // Kept until the snapshot is written, so that a failed write prints no word of success.
  std::string fit;
  if (picture)
    fit = ImportPictureFile(*game, screen, file, args, takeRoom);
  else
    RefuseTakingRoom(ImportScreenFile(*game, screen, file, TakeRoomIf(takeRoom)));
  // WriteSnapshotOutput makes the same test, but here it comes before the game is prepared for
  // saving.
  RefuseToReplace(out, args.Flag("--force"));
  // Must come after the import and before FileImage is read, since FileImage is what gets written.
  PrepareSave(*game);
  WriteSnapshotOutput(game->FileImage, out, args.Flag("--force"));
  // With OUT given as - the snapshot itself is on standard output, and these lines go to standard
  // error so as not to mix with its bytes.
  if (picture) std::fprintf(Said(out), "%s\n", fit.c_str());
  std::fprintf(Said(out), "%s\n", MemoryText(*game, screen).c_str());
  return 0;
}

// All the options are judged before the snapshot is loaded, so wrong usage costs no file access.
int Render(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {"--screen", "--pattern", "--scale", "-o"}, {"--spawns", "--force"});
  ExpectOperands(args, 1, "SNAPSHOT");
  const int screen = ScreenNumber(RequiredValue(args, "--screen"));
  const bool all = RequiredValue(args, "--pattern") == "all";
  // Giving --scale at all is refused here, even with its default of 2.
  if (all && (args.Value("--scale") || args.Flag("--spawns")))
    throw UsageError("--pattern all draws the sheet of File > Export All Patterns, at its own size and without "
                     "spawn markers: --scale and --spawns are for one pattern");
  // The 0 is never drawn: the sheet branch returns before pattern is used.
  const int pattern = all ? 0 : PatternNumber(RequiredValue(args, "--pattern"));
  const int scale = args.Value("--scale") ? ParseNumber(*args.Value("--scale"), 1, 2, "scale") : 2;
  const std::string& out = RequiredValue(args, "-o");
  if (ExtensionOf(out) != ".png" && !IsStandardOutput(out)) throw UsageError("OUT must end in .png, or be -: " + out);

  const auto game = LoadGame(args.operands[0]);
  if (all) {
    PatternSheet sheet;
    WriteOutput(out, PngBytes(sheet.Draw(*game, screen)), args.Flag("--force"));
    return 0;
  }
  ScreenScratch scratch;
  // The view is drawn at the screen's own size for both scales; scale 2 then enlarges that
  // finished picture from 256 x 192 to 512 x 384.
  Bitmap32 dib(ScreenWidth, ScreenHeight);
  RedrawMainView(*game, scratch, dib, {screen, pattern, args.Flag("--spawns")});
  if (scale == 1) {
    WriteOutput(out, PngBytes(dib), args.Flag("--force"));
  } else {
    Bitmap32 view(2 * ScreenWidth, 2 * ScreenHeight);
    BilinearCopy(dib, view);
    WriteOutput(out, PngBytes(view), args.Flag("--force"));
  }
  return 0;
}

// Takes no snapshot operand. The image is encoded in memory first, so a failed encoding leaves no
// file behind.
int BuiltIn(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {"-o"}, {"--force"});
  ExpectOperands(args, 0, "no operands");
  const std::string& out = RequiredValue(args, "-o");
  std::vector<uint8_t> bytes;
  Refuse(EncodeSnapshot(BuiltInImage(), FormatOfName(out), bytes));
  WriteOutput(out, bytes, args.Flag("--force"));
  return 0;
}

// Does not go through LoadGame, which would bring in the editor's checks for the game.
int ConvertSnapshot(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {}, {"--force"});
  ExpectOperands(args, 2, "IN OUT");
  const std::string& in = args.operands[0];
  const std::string& out = args.operands[1];
  if (KindOfName(out) != FileKind::Snapshot && !IsStandardOutput(out))
    throw UsageError("OUT must end in .sna, .z80 or .szx, or be - (an .sna on standard output): " + out);

  // Any 48K snapshot, the game or not: only the size of an .sna is checked.
  std::vector<uint8_t> image;
  Refuse(ReadAnySnapshotFile(in, image));
  // Snapshot has a fixed size, so the copy below needs exactly SnapshotSize bytes: more would run
  // past its end and fewer would leave its tail zero.
  if (image.size() != static_cast<size_t>(SnapshotSize)) Refuse({Outcome::InvalidSize, in, {}});
  auto snapshot = std::make_unique<Snapshot>();
  std::copy(image.begin(), image.end(), snapshot->begin());
  WriteSnapshotOutput(*snapshot, out, args.Flag("--force"));
  return 0;
}

}  // namespace fuzelon::tool
