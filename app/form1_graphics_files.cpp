// SPDX-License-Identifier: GPL-3.0-or-later
// The font and the graphics as files: Export Font, Import Font, Export
// Graphics and Import Graphics in the File menu. The files are read and
// written by app/picture_file.h, as fuzelon-tool does; an import is one
// model call (actions/graphics_actions.h).
#include "actions/graphics_actions.h"
#include "app/form1.h"
#include "app/local_path.h"
#include "app/picture_file.h"
#include "image/file_kind.h"

using namespace fuzelon;

namespace {

// GraphicsExportName() compares the dialog's answer with these strings, so the same constants must
// be used to fill the dialog.
const QString FontFilter = QString::fromStdString(FilterEntry("Spectrum fonts"));
const QString PngFilter = QString::fromStdString(FilterEntry("PNG pictures"));

}  // namespace

// Returns the full path to write, or nullopt when the dialog is cancelled or an existing file is
// not to be replaced.
std::optional<std::string> TForm1::GraphicsExportName(const QString& title, bool font) {
  const QStringList filters = font ? QStringList{FontFilter, PngFilter} : QStringList{PngFilter};
  // Goes in as the filter to start with and comes back as the one the user picked.
  QString filter = filters.front();
  const QString chosen = dialogs_->SaveFile(title, filters.join(";;"), dialogFolder_, &filter);
  if (chosen.isEmpty()) return std::nullopt;
  RememberFolder(chosen);
  // The extension typed, else the filter's.
  const std::string typed = ExtensionOf(LocalPath(chosen));
  QString name = chosen;
  // With the font filter "a" becomes "a.ch8"; with the PNG filter "a.txt" becomes "a.txt.png". A
  // typed ".png" wins over the font filter, and ".ch8" counts as typed just for a font.
  if (typed != ".png" && !(font && typed == ".ch8")) name += filter == FontFilter ? ".ch8" : ".png";
  const std::string path = AbsoluteLocal(LocalPath(name));
  // Asked after the extension is added, so the question concerns the file that will really be
  // written.
  if (!MayReplace(Outcome::ExportExists, path)) return std::nullopt;
  return path;
}

void TForm1::ExportFont1Click() {
  const std::optional<std::string> name = GraphicsExportName("Export Font", true);
  // WriteExport() takes empty contents as a failed encoding and reports it instead of writing a
  // file.
  if (name) WriteExport(*name, FontFileContents(Game.WorkImage, *name));
}

void TForm1::ImportFont1Click() {
  const QString name =
      dialogs_->OpenFile("Import Font", FontFilter + ";;" + PngFilter + ";;All files (*)", dialogFolder_);
  if (name.isEmpty()) return;
  RememberFolder(name);
  const std::string path = AbsoluteLocal(LocalPath(name));
  std::vector<uint8_t> font;
  // The file is read into a local buffer first, so a failed read ends here with the document
  // unchanged.
  if (!ShowOutcome(ReadFontFile(path, font))) return;
  Show(actions::ImportFont(Editor, font, path));
}

void TForm1::ExportGraphics1Click() {
  const std::optional<std::string> name = GraphicsExportName("Export Graphics", false);
  if (name) WriteExport(*name, GraphicsFileContents(Game.WorkImage));
}

void TForm1::ImportGraphics1Click() {
  const QString name = dialogs_->OpenFile("Import Graphics", PngFilter + ";;All files (*)", dialogFolder_);
  if (name.isEmpty()) return;
  RememberFolder(name);
  const std::string path = AbsoluteLocal(LocalPath(name));
  Sheet sheet;
  // As with the font, the model is called only once the whole sheet has been read.
  if (!ShowOutcome(ReadGraphicsFile(path, sheet))) return;
  Show(actions::ImportGraphics(Editor, sheet, path));
}
