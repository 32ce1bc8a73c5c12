// SPDX-License-Identifier: GPL-3.0-or-later
// The window's mods and levels text: Export Mod, Apply Mod, Export POKE
// File, Export Levels and Import Levels in the File menu, and a mod dropped
// on the window. Each turns into one model call (actions/mod_actions.h).
#include <QFileInfo>

#include "actions/mod_actions.h"
#include "app/form1.h"
#include "app/levels_json.h"
#include "app/local_path.h"
#include "image/file_io.h"
#include "image/file_kind.h"
#include "image/short_text.h"

using namespace fuzelon;

namespace {

QString Filter(FileKind kind) { return QString::fromStdString(DialogFilter({kind}, "", true)); }

std::span<const uint8_t> TextBytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string Stem(const std::string& path) { return LocalPath(QFileInfo(FromLocal(path)).completeBaseName()); }

}  // namespace

std::optional<std::string> TForm1::TextExportName(const QString& title, FileKind kind) {
  const QString chosen = dialogs_->SaveFile(title, Filter(kind), StartFolder(kind));
  if (chosen.isEmpty()) return std::nullopt;
  RememberFolder(chosen, kind);
  std::string path = AbsoluteLocal(LocalPath(chosen));
  // The kind's extension unless it was typed.
  if (KindOfName(path) != kind)
    for (const FileType& t : FileTypes)
      if (t.kind == kind) path += t.extension;
  if (!MayReplace(Outcome::ExportExists, path)) return std::nullopt;
  return path;
}

void TForm1::ExportMod(FileKind kind) {
  const Mod mod = actions::DocumentMod(Editor);
  if (mod.bytes.empty()) {
    ShowOutcome({Outcome::NothingToExport, {}, {}});
    return;
  }
  const std::optional<std::string> name = TextExportName(kind == FileKind::Mod ? "Export Mod" : "Export POKE File", kind);
  if (!name) return;
  Mod named = mod;
  named.title = Stem(*name);
  WriteExport(*name, TextBytes(kind == FileKind::Mod ? WriteModText(named) : WritePokText(named, named.title)));
}

void TForm1::ExportMod1Click() {
  SayWarnings();
  ExportMod(FileKind::Mod);
}
void TForm1::ExportPokeFile1Click() { ExportMod(FileKind::Poke); }

void TForm1::ApplyMod1Click() {
  const QString name = dialogs_->OpenFile("Apply Mod", Filter(FileKind::Mod), StartFolder(FileKind::Mod));
  if (name.isEmpty()) return;
  RememberFolder(name);
  Show(actions::ApplyModFile(Editor, AbsoluteLocal(LocalPath(name))));
}

void TForm1::DropMod(const std::string& path) {
  Mod mod;
  if (!ShowOutcome(ReadModFile(path, mod))) return;
  const QString file = QFileInfo(FromLocal(path)).fileName();
  QString text = mod.title.empty() ? file : QString::fromStdString(ShortText(mod.title));
  if (!mod.author.empty()) text += " by " + QString::fromStdString(ShortText(mod.author));
  text += " changes:\n" + QString::fromStdString(ModSummary(mod)) + "\nApply it?";
  if (!dialogs_->Confirm(text, "Apply Mod", Dialogs::Icon::Information)) return;
  Show(actions::ApplyMod(Editor, mod, LocalPath(file)));
}

void TForm1::ExportLevels1Click() {
  const std::optional<std::string> name = TextExportName("Export Levels", FileKind::Levels);
  if (!name) return;
  WriteExport(*name, TextBytes(LevelsJsonText(Game)));
}

void TForm1::ImportLevels1Click() {
  const QString name = dialogs_->OpenFile("Import Levels", Filter(FileKind::Levels), StartFolder(FileKind::Levels));
  if (name.isEmpty()) return;
  RememberFolder(name);
  const std::string path = AbsoluteLocal(LocalPath(name));
  LevelsEdit edit;
  if (!ShowOutcome(ReadLevelsFile(path, edit))) return;
  Show(actions::ImportLevels(Editor, edit, path));
}
