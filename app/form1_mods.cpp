// SPDX-License-Identifier: GPL-3.0-or-later
// The window's mods and levels text: Export Mod and Export POKE File, which
// refuse before asking when there is nothing to export, a mod dropped on the
// window, and the file rows Apply Mod and Import Levels run.
#include <QFileInfo>

#include "actions/mod_actions.h"
#include "app/form1.h"
#include "app/levels_json.h"
#include "app/local_path.h"
#include "app/mod_dialogs.h"
#include "image/file_io.h"
#include "image/file_kind.h"
#include "image/short_text.h"

using namespace fuzelon;

namespace {

// A view, not a copy: the text must outlive the span. A temporary passed straight into a
// WriteExport() call does, as it lasts to the end of that statement.
std::span<const uint8_t> TextBytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Drops the folder and the last extension only: "mods/big.jump.mod" gives "big.jump".
std::string Stem(const std::string& path) { return LocalPath(QFileInfo(FromLocal(path)).completeBaseName()); }

}  // namespace

void TForm1::ExportMod(FileKind kind) {
  const Mod mod = actions::DocumentMod(Editor);
  if (mod.bytes.empty()) {
    ShowOutcome({Outcome::NothingToExport, {}, {}});
    return;
  }
  const std::optional<std::string> name =
      AskFile(*FileRowOf(kind == FileKind::Mod ? CommandId::ExportMod : CommandId::ExportPokeFile), true);
  if (!name) return;
  Mod named = mod;
  named.title = Stem(*name);  // a POKE file's trainer
  const auto details = kind == FileKind::Mod ? AskModDetails(*this, *dialogs_, Doc, FromLocal(named.title)) : std::nullopt;
  if (kind == FileKind::Mod && !details) return;
  if (details) named.title = details->title.toStdString(), named.author = details->author.toStdString();
  if (details) named.description = details->description.toStdString();
  // The warning count SayWarnings showed stays, as a save keeps it.
  const QString warnings = kind == FileKind::Mod ? WarningsText() : QString();
  WriteExport(*name, TextBytes(kind == FileKind::Mod ? WriteModText(named) : WritePokText(named, named.title)),
              warnings.isEmpty() ? QString() : "; " + warnings);
}

void TForm1::ExportMod1Click() {
  SayWarnings();
  ExportMod(FileKind::Mod);
}
void TForm1::ExportPokeFile1Click() { ExportMod(FileKind::Poke); }

void TForm1::ApplyMod1Click() {
  if (const std::optional<std::string> path = AskFile(*FileRowOf(CommandId::ApplyMod), false)) DropMod(*path);
}

void TForm1::DropMod(const std::string& path) {
  Mod mod;
  if (!ShowOutcome(ReadModFile(path, mod))) return;
  const QString file = QFileInfo(FromLocal(path)).fileName();
  if (const std::optional<PartSet> parts = AskToApplyMod(*dialogs_, mod, file, Doc.SaveBytes()))
    Show(actions::ApplyModParts(Editor, mod, LocalPath(file), *parts));
}

void TForm1::ImportLevels1Click() { Run(CommandId::ImportLevels); }
