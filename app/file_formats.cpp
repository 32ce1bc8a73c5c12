// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_formats.h"

#include <memory>

#include "actions/graphics_actions.h"
#include "actions/mod_actions.h"
#include "app/levels_json.h"
#include "app/picture_file.h"
#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "level/pattern_sheet.h"
#include "mods/levels_edit.h"

namespace fuzelon {

namespace {

// Holds the table of file exports and imports, the functions its rows point to, and the helpers
// that turn a row into dialog filters and file names. The contents functions make an export's
// bytes from an ExportSource and write no file themselves. The import functions read a file in
// full before an action gets the session. FilterEntries and NameWithExtension build an entry's
// text in the same way, because the chosen filter is recognised by comparing that text.
const char* FilterNameOf(const char* extension) {
  for (const FileType& t : FileTypes)
    if (std::string(t.extension) == extension) return t.filterName;
  // An extension that FileTypes does not list stands as its own filter name.
  return extension;
}

// Cuts a filter at each ";;". For "A;;B" the first end is 1 and the next start 3; then no
// separator is left, the end is the size, 4, and the start moves to 6, which ends the loop. The
// "<=" lets an empty filter give one empty entry, and a closing ";;" a last empty one.
std::vector<std::string> Split(const std::string& filter) {
  std::vector<std::string> entries;
  for (size_t at = 0; at <= filter.size();) {
    const size_t end = std::min(filter.find(";;", at), filter.size());
    entries.push_back(filter.substr(at, end - at));
    at = end + 2;
  }
  return entries;
}

}  // namespace

// Declared ahead of the table, which takes their addresses; the definitions follow it.
std::vector<uint8_t> ScreenFileContents(const ExportSource& from, const std::string& path);
std::vector<uint8_t> ViewFileContents(const ExportSource& from, const std::string& path);
std::vector<uint8_t> PatternSheetContents(const ExportSource& from, const std::string& path);
std::vector<uint8_t> LevelsFileContents(const ExportSource& from, const std::string& path);
std::vector<uint8_t> FontExportContents(const ExportSource& from, const std::string& path);
std::vector<uint8_t> GraphicsExportContents(const ExportSource& from, const std::string& path);
ActionResult ImportLevelsFile(Session& s, const CommandInput& in);
ActionResult ImportFontFile(Session& s, const CommandInput& in);
ActionResult ImportGraphicsFile(Session& s, const CommandInput& in);

namespace {

// Fills the second place of a row with one kind. FilterEntries tests for this same value,
// FileKind::Other, so the two must stay equal.
constexpr FileKind NoKind = FileKind::Other;
// The values are positional and must follow the order of FileRow's fields; those left out at the
// end take their defaults, so a row without a tool command can stop after contents. A row with no
// extensions gets its filter from its kinds. The font and graphics imports share FileKind::Font,
// so they list extensions to get filters of their own. Where contents and import are both null, as
// for Load Snapshot, the row serves only the dialog.
constexpr FileRow Rows[] = {
    {CommandId::LoadSnapshot, "Load Fuzelon Snapshot", FileKind::Snapshot, {}, {FileKind::Snapshot, NoKind},
     "Snapshots", false, nullptr},
    {CommandId::ExportView, "Export View", FileKind::Screen, {".png"}, {}, nullptr, false, ViewFileContents},
    {CommandId::ExportAllPatterns, "Export All Patterns", FileKind::Screen, {".png"}, {}, nullptr, false,
     PatternSheetContents},
    {CommandId::ImportScreen, "Load a new Speccy screen", FileKind::Screen, {}, {FileKind::Screen, FileKind::Picture},
     "Screens and pictures", true, nullptr},
    {CommandId::ExportScreen, "Export Screen", FileKind::Screen, {".scr", ".png"}, {}, nullptr, false,
     ScreenFileContents, "export-screen", "SNAPSHOT N OUT [--force]",
     "Decodes background N (1..5) with its side panel and writes it as a\n"
     "6,912-byte Spectrum screen (OUT ending in .scr) or a 256 x 192 picture\n"
     "(OUT ending in .png).\n"
     "  --force  replace OUT if it exists\n",
     true},
    {CommandId::ImportPicture, "Import Picture", FileKind::Picture, {}, {FileKind::Picture, NoKind}, "Pictures", true,
     nullptr},
    {CommandId::ExportMod, "Export Mod", FileKind::Mod, {".fzmod"}, {}, nullptr, true, nullptr},
    {CommandId::ApplyMod, "Apply Mod", FileKind::Mod, {}, {FileKind::Mod, NoKind}, "", true, nullptr},
    {CommandId::ExportPokeFile, "Export POKE File", FileKind::Poke, {".pok"}, {}, nullptr, true, nullptr},
    {CommandId::ExportLevels, "Export Levels", FileKind::Levels, {".json"}, {}, nullptr, true, LevelsFileContents},
    {CommandId::ImportLevels, "Import Levels", FileKind::Levels, {}, {FileKind::Levels, NoKind}, "", true, nullptr,
     nullptr, nullptr, nullptr, false, ImportLevelsFile},
    {CommandId::ExportFont, "Export Font", FileKind::Font, {".ch8", ".png"}, {}, nullptr, false, FontExportContents,
     "export-font", "SNAPSHOT OUT.ch8|OUT.png [--force]",
     "Writes the game's font: as a .ch8 (OUT ending in .ch8), the 768 bytes at\n"
     "0x8FFA, 96 characters of 8 bytes for codes 32..127, top line first, bit 7\n"
     "left; or as a 128 x 48 PNG sheet of 16 x 6 characters, ink black on white.\n"
     "  --force  replace OUT if it exists\n"},
    {CommandId::ImportFont, "Import Font", FileKind::Font, {".ch8", ".png"}, {}, nullptr, true, nullptr,
     "import-font", "SNAPSHOT IN.ch8|IN.png -o OUT [--force]",
     "Reads a font from a 768-byte .ch8 or a 128 x 48 two-colour PNG sheet (the\n"
     "darker colour is ink) into the game and saves it to OUT. A file of another\n"
     "size, or a picture of more than two colours, is refused with the reason.\n"
     "  -o OUT   the snapshot to write: .z80 or .szx by its extension, else .sna\n"
     "  --force  replace OUT if it exists\n",
     false, ImportFontFile},
    {CommandId::ExportGraphics, "Export Graphics", FileKind::Font, {".png"}, {}, nullptr, false,
     GraphicsExportContents, "export-graphics", "SNAPSHOT OUT.png [--force]",
     "Writes the five side-panel graphics and the 16 platform tiles as one\n"
     "176 x 40 PNG sheet, ink black on white (their colours are not in it):\n"
     "graphics 1 and 2 (48 x 8) at the top left, 3, 4 and 5 (48 x 32) below\n"
     "them, the tiles in a 4 x 4 grid of 8 x 6 at x 144.\n"
     "  --force  replace OUT if it exists\n"},
    {CommandId::ImportGraphics, "Import Graphics", FileKind::Font, {".png"}, {}, nullptr, true, nullptr,
     "import-graphics", "SNAPSHOT IN.png -o OUT [--force]",
     "Reads a graphics sheet as export-graphics writes it (176 x 40, two\n"
     "colours, the darker ink) into the game and saves it to OUT.\n"
     "  -o OUT   the snapshot to write: .z80 or .szx by its extension, else .sna\n"
     "  --force  replace OUT if it exists\n",
     false, ImportGraphicsFile},
};

}  // namespace

// The table is static, so the span and the pointers FileRowOf gives stay valid for the whole run
// and are not to be freed.
std::span<const FileRow> FileRows() { return Rows; }

std::vector<uint8_t> ScreenFileContents(const ExportSource& from, const std::string& path) {
  // The screen as the game shows it, side panel included, decoded apart
  // from whatever view shows another.
  auto scratch = std::make_unique<ScreenScratch>();
  DecodeScreenApart(from.game, *scratch, from.screen);
  const std::span<const uint8_t, ScreenSize> memory(scratch->DecodeBuffer);
  // Every extension other than .png gets the raw screen bytes, copied out because the scratch ends
  // with this call.
  if (ExtensionOf(path) != ".png") return {memory.begin(), memory.end()};
  Bitmap32 picture(ScreenWidth, ScreenHeight);
  RenderScreenMemory(memory, picture);
  return EncodePng(picture);
}

// The view is null unless the caller sets it, and then the result is empty, which stands for an
// export that could not be made.
std::vector<uint8_t> ViewFileContents(const ExportSource& from, const std::string&) {
  // The view as shown: its size, smoothing and overlay.
  return from.view ? EncodePng(*from.view) : std::vector<uint8_t>{};
}

std::vector<uint8_t> PatternSheetContents(const ExportSource& from, const std::string&) {
  // What render --pattern all writes: the sheet's own scratch, so no view's
  // state shows in it.
  PatternSheet sheet;
  return EncodePng(sheet.Draw(from.game, from.screen));
}

// The bytes are the text's own characters, with no closing zero.
std::vector<uint8_t> LevelsFileContents(const ExportSource& from, const std::string&) {
  const std::string text = LevelsJsonText(from.game);
  return {text.begin(), text.end()};
}

// The path is passed on because the row offers two formats, .ch8 and .png. The graphics export has
// one and ignores its path.
std::vector<uint8_t> FontExportContents(const ExportSource& from, const std::string& path) {
  return FontFileContents(from.game.WorkImage, path);
}

std::vector<uint8_t> GraphicsExportContents(const ExportSource& from, const std::string&) {
  return GraphicsFileContents(from.game.WorkImage);
}

// The file is read into a local edit, and the session is passed on only when the report is Ok. A
// failed read returns its report, so the caller learns the reason. After a good read the result is
// the action's own, and the read's report is dropped.
ActionResult ImportLevelsFile(Session& s, const CommandInput& in) {
  LevelsEdit edit;
  ActionResult refused;
  refused.report = ReadLevelsFile(in.file, edit);
  return refused.report.Ok() ? actions::ImportLevels(s, edit, in.file) : refused;
}

// Works as ImportLevelsFile does: the font goes into a local buffer first, so a file that fails to
// read never reaches the session.
ActionResult ImportFontFile(Session& s, const CommandInput& in) {
  std::vector<uint8_t> font;
  ActionResult refused;
  refused.report = ReadFontFile(in.file, font);
  return refused.report.Ok() ? actions::ImportFont(s, font, in.file) : refused;
}

// Same order again, with the picture held in a local Sheet until the read has succeeded.
ActionResult ImportGraphicsFile(Session& s, const CommandInput& in) {
  Sheet sheet;
  ActionResult refused;
  refused.report = ReadGraphicsFile(in.file, sheet);
  return refused.report.Ok() ? actions::ImportGraphics(s, sheet, in.file) : refused;
}

// Searches from the top and returns the first match, so a second row for the same command would
// never be found here.
const FileRow* FileRowOf(CommandId id) {
  for (const FileRow& row : Rows)
    if (row.command == id) return &row;
  return nullptr;
}

// The first extension decides: when it is null, the filter comes from the row's one or two kinds.
// Otherwise each extension gets an entry of its own, so Export Screen offers one for .scr and then
// one for .png.
std::vector<std::string> FilterEntries(const FileRow& row) {
  if (!row.extensions[0]) {
    if (row.kinds[1] == FileKind::Other) return Split(DialogFilter({row.kinds[0]}, row.allName, row.allFiles));
    return Split(DialogFilter({row.kinds[0], row.kinds[1]}, row.allName, row.allFiles));
  }
  std::vector<std::string> entries;
  // A row with one extension leaves the second place null, which must not reach FilterNameOf, as
  // it builds a string from it.
  for (const char* extension : row.extensions)
    if (extension) entries.push_back(FilterEntry(FilterNameOf(extension)));
  if (row.allFiles) entries.push_back("All files (*)");
  return entries;
}

// With the PNG filter, "shot" becomes "shot.png" and "shot.scr" stays as typed, since Export
// Screen offers both. With the .scr filter, "shot.txt" becomes "shot.txt.scr": an unknown
// extension is kept as part of the name.
std::string NameWithExtension(const FileRow& row, const std::string& chosen, const std::string& filter) {
  const std::string typed = ExtensionOf(chosen);
  // The first extension is used when the filter matches none, as with "All files (*)".
  const char* added = row.extensions[0];
  for (const char* extension : row.extensions) {
    if (!extension) continue;
    if (typed == extension) return chosen;
    // The loop goes on after a match, because a later extension may still be the typed one:
    // "a.png" under the .scr filter has to be kept.
    if (filter == FilterEntry(FilterNameOf(extension))) added = extension;
  }
  // A row without extensions leaves the name as it is.
  return added ? chosen + added : chosen;
}

}  // namespace fuzelon
