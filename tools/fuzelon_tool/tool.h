// SPDX-License-Identifier: GPL-3.0-or-later
// What the commands of fuzelon-tool share: loading a snapshot by the
// editor's rules, and writing an output file only when that is allowed.
// The rules are the model's and the file rows' (app/file_formats.h), as the
// window's are; the commands only read words and report.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <span>
#include <string>
#include <vector>

#include "display/bitmap.h"
#include "image/game_image.h"
#include "image/outcome.h"
#include "picture/conversion.h"
#include "app/file_formats.h"
#include "app/picture_file.h"
#include "tools/fuzelon_tool/args.h"

namespace fuzelon::tool {

// Exactly `count` operands, else a usage error naming `what` they are.
void ExpectOperands(const Args& args, size_t count, const char* what);
// The value of an option that must be given.
const std::string& RequiredValue(const Args& args, const std::string& option);

// The editor's start-up followed by its load of `path` (.sna, .z80 or
// .szx), refused with the editor's own message.
std::unique_ptr<GameImage> LoadGame(const std::string& path);

// Ends the command with the report's message unless it is Done.
void Refuse(const Report& report);

// An output named "-" is standard output; what the command says about its
// work then goes to standard error, so the two never mix.
bool IsStandardOutput(const std::string& path);
std::FILE* Said(const std::string& out);

// Refuses an existing file unless `force`.
void RefuseToReplace(const std::string& path, bool force);
// Replaces an existing file only when `force`; the old file stays intact
// until the new one is complete.
void WriteOutput(const std::string& path, std::span<const uint8_t> bytes, bool force);
// A snapshot in the format its name says (an .sna for "-").
void WriteSnapshotOutput(const Snapshot& image, const std::string& path, bool force);

// The bitmap as PNG file bytes.
std::vector<uint8_t> PngBytes(const Bitmap32& picture);

// Lower-case extension of the file-name part, with its dot ("" if none).

// The picture options, the Import Picture dialog's: --fit, --dither,
// --strength, --brightness, --contrast, --saturation, --cells and --crop;
// the dialog's defaults where one is not given; a wrong value is a usage
// error. The crop, which depends on the picture's size, is placed by
// PlaceCrop once the picture is read.
extern const std::vector<std::string> PictureOptionNames;
ConversionOptions PictureOptions(const Args& args);
bool HasPictureOptions(const Args& args);
// --crop X,Y: the centre of Fill's crop, as fractions of the picture's width and height.
std::optional<std::pair<double, double>> CropCentre(const Args& args);
void PlaceCrop(const Args& args, const SourcePicture& picture, ConversionOptions& options);
// Reads a picture, converts it for screen s (with `ownRoomOnly`, lowering
// the detail until it fits the screen's own room) and imports it as the
// window does; refuses with the message otherwise. Returns where it went.
// --take-room: an import may blank the screens after it, and a picture keeps
// all its detail. Without it such an import is refused, naming the screens.
MayTakeRoom TakeRoomIf(bool allowed);
void RefuseTakingRoom(Report report);
std::string ImportPictureFile(GameImage& game, int screen, const std::string& path, const Args& args, bool takeRoom);

// An export row's command: SNAPSHOT [N] OUT [--force], OUT ending in one of
// the row's extensions or - for standard output (in its first format).
int ExportCommand(const FileRow& row, const std::vector<std::string>& words);
// An import row's command: SNAPSHOT IN -o OUT [--force], the file read and
// imported as the window's Import does it, then the editor's save to OUT.
int ImportCommand(const FileRow& row, const std::vector<std::string>& words);

int Info(const std::vector<std::string>& words);
int Levels(const std::vector<std::string>& words);
int CheckCommand(const std::vector<std::string>& words);
int ImportScreen(const std::vector<std::string>& words);
int Render(const std::vector<std::string>& words);
int BuiltIn(const std::vector<std::string>& words);
int ConvertPictureCommand(const std::vector<std::string>& words);
int ConvertSnapshot(const std::vector<std::string>& words);
int MakeModCommand(const std::vector<std::string>& words);
int ApplyModCommand(const std::vector<std::string>& words);
int SetLevels(const std::vector<std::string>& words);

}  // namespace fuzelon::tool
