// SPDX-License-Identifier: GPL-3.0-or-later
// import-font and import-graphics: the font and the graphics from files,
// read by the window's own code.
#include <memory>
#include <string>
#include <vector>

#include "app/picture_file.h"
#include "formats/snapshot_formats.h"
#include "image/file_kind.h"
#include "tools/fuzelon_tool/tool.h"

namespace fuzelon::tool {

namespace {

// The last step of both imports here. The new font or graphics were put into WorkImage while
// FileImage is what gets written, so PrepareSave has to run between the two.
void WriteGame(GameImage& game, const std::string& out, bool force) {
  RefuseToReplace(out, force);
  PrepareSave(game);
  Refuse(WriteAnySnapshotFile(game.FileImage, out));
}

}  // namespace

int ImportFont(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {"-o"}, {"--force"});
  ExpectOperands(args, 2, "SNAPSHOT IN");
  const std::string& out = RequiredValue(args, "-o");
  const auto game = LoadGame(args.operands[0]);
  std::vector<uint8_t> font;
  // The file is read into a buffer of its own, and a bad one throws before WriteFont touches the
  // game.
  Refuse(ReadFontFile(args.operands[1], font));
  WriteFont(font, game->WorkImage);
  WriteGame(*game, out, args.Flag("--force"));
  return 0;
}

// Follows the steps of ImportFont, with a Sheet as the buffer between the file and the game. OUT
// is required before either file is opened.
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
