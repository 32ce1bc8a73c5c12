// SPDX-License-Identifier: GPL-3.0-or-later
// export-font, import-font, export-graphics and import-graphics: the font
// and the graphics as files, read and written by the window's own code.
#include <memory>
#include <string>
#include <vector>

#include "app/picture_file.h"
#include "formats/snapshot_formats.h"
#include "image/file_kind.h"
#include "tools/fuzelon_tool/tool.h"

namespace fuzelon::tool {

namespace {

void WriteGame(GameImage& game, const std::string& out, bool force) {
  RefuseToReplace(out, force);
  PrepareSave(game);
  Refuse(WriteAnySnapshotFile(game.FileImage, out));
}

std::vector<uint8_t> Encoded(std::vector<uint8_t> bytes) {
  if (bytes.empty()) throw Refusal("cannot encode the picture as PNG");
  return bytes;
}

}  // namespace

int ExportFont(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {}, {"--force"});
  ExpectOperands(args, 2, "SNAPSHOT OUT");
  const std::string& out = args.operands[1];
  const std::string extension = ExtensionOf(out);
  if (extension != ".ch8" && extension != ".png") throw UsageError("OUT must end in .ch8 or .png: " + out);
  const auto game = LoadGame(args.operands[0]);
  WriteOutput(out, Encoded(FontFileContents(game->WorkImage, out)), args.Flag("--force"));
  return 0;
}

int ImportFont(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {"-o"}, {"--force"});
  ExpectOperands(args, 2, "SNAPSHOT IN");
  const std::string& out = RequiredValue(args, "-o");
  const auto game = LoadGame(args.operands[0]);
  std::vector<uint8_t> font;
  Refuse(ReadFontFile(args.operands[1], font));
  WriteFont(font, game->WorkImage);
  WriteGame(*game, out, args.Flag("--force"));
  return 0;
}

int ExportGraphics(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {}, {"--force"});
  ExpectOperands(args, 2, "SNAPSHOT OUT.png");
  const std::string& out = args.operands[1];
  if (ExtensionOf(out) != ".png") throw UsageError("OUT must end in .png: " + out);
  const auto game = LoadGame(args.operands[0]);
  WriteOutput(out, Encoded(GraphicsFileContents(game->WorkImage)), args.Flag("--force"));
  return 0;
}

int ImportGraphics(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {"-o"}, {"--force"});
  ExpectOperands(args, 2, "SNAPSHOT IN.png");
  const std::string& out = RequiredValue(args, "-o");
  const auto game = LoadGame(args.operands[0]);
  Sheet sheet;
  Refuse(ReadGraphicsFile(args.operands[1], sheet));
  WriteGraphicsSheet(sheet, game->WorkImage);
  WriteGame(*game, out, args.Flag("--force"));
  return 0;
}

}  // namespace fuzelon::tool
