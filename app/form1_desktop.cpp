// SPDX-License-Identifier: GPL-3.0-or-later
// The window's part in the desktop around it: running the game in an
// emulator, exports, and files dropped on the window.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "actions/run_snapshot.h"
#include "app/command_menu.h"
#include "app/emulator.h"
#include "app/emulator_choice.h"
#include "app/form1.h"
#include "app/local_path.h"
#include "app/picture_file.h"
#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "image/file_io.h"
#include "image/file_kind.h"
#include "image/snapshot_file.h"

using namespace fuzelon;

namespace {

// A single local file, the only drop the window takes.
std::string DroppedFile(const QMimeData* mime) {
  if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
  return LocalFileOf(mime->urls().front());
}

}  // namespace

// ---- Run in Emulator ----

QString TForm1::RunFolder() const { return runFolder_ ? runFolder_->path() : QString(); }

void TForm1::RunInEmulator1Click() {
  SayWarnings();
  if (!runFolder_) {
    runFolder_ = std::make_unique<QTemporaryDir>(RunFolderTemplate());
    if (!runFolder_->isValid()) {
      const Report failed{Outcome::EmulatorUnprepared, LocalPath(runFolder_->path()),
                          runFolder_->errorString().toStdString()};
      runFolder_.reset();
      ShowOutcome(failed);
      return;
    }
  }
  // A new file each run: an emulator still running the last one keeps it.
  // Kept short: the run's name adds to it, and a name may have 255 bytes already.
  const QString base = Doc.File().empty() ? QString("fuzelon") : QFileInfo(FromLocal(Doc.File())).completeBaseName().left(64);
  // One arg() call: a "%1" in the document's name stays as it is.
  const QString snapshot =
      QDir(runFolder_->path()).filePath(QString("%1-run%2.sna").arg(base, QString::number(++runs_)));
  const std::optional<EmulatorCommand> command = FindEmulator(snapshot, ChosenEmulator());
  if (!command) {
    ShowOutcome({Outcome::NoEmulator, {}, {}});
    return;
  }
  // What a save would write (the restore point and the modified marker stay),
  // with the built-in viewer's start on the built-in game.
  const RunSnapshot run = PrepareRun(Editor);
  const Report written = WriteSnapshotFile(run.bytes, LocalPath(snapshot));
  if (!written.Ok()) {
    ShowOutcome({Outcome::EmulatorUnprepared, written.file, written.reason});
    return;
  }
  const QString failure = StartEmulator(*command);
  if (!failure.isEmpty()) ShowOutcome({Outcome::EmulatorFailed, LocalPath(command->program), failure.toStdString()});
  else SetPointerText(QString::fromStdString(RunNote(run)), 10, false);
}

void TForm1::ChooseEmulator1Click() {
  if (const std::optional<QString> said = ChooseEmulator(*dialogs_)) SetPointerText(*said, 10, false);
}

// ---- Exports ----

std::optional<std::string> TForm1::AskFile(const FileRow& row, bool save, const QString& title) {
  QStringList filters;
  for (const std::string& entry : FilterEntries(row)) filters << QString::fromStdString(entry);
  QString filter = filters.front();
  const QString shown = title.isEmpty() ? QString(row.title) : title;
  const QString chosen = save ? dialogs_->SaveFile(shown, filters.join(";;"), StartFolder(row.folder), &filter)
                              : dialogs_->OpenFile(shown, filters.join(";;"), StartFolder(row.folder));
  if (chosen.isEmpty()) return std::nullopt;
  // An export remembers its kind's folder; a file opened, the folder of what it is.
  RememberFolder(chosen, save ? row.folder : FileKind::Other);
  const std::string path = AbsoluteLocal(LocalPath(chosen));
  if (!save) return path;
  const std::string name = NameWithExtension(row, path, filter.toStdString());
  if (!MayReplace(Outcome::ExportExists, name)) return std::nullopt;
  return name;
}

void TForm1::WriteExport(const std::string& name, std::span<const uint8_t> bytes) {
  const std::string error = bytes.empty() ? "The picture could not be encoded." : WriteFileSafely(name, bytes);
  if (!error.empty())
    ShowOutcome({Outcome::ExportUnwritable, name, error});
  else
    SayDone("Exported", name);
}

void TForm1::ExportFile(const FileRow& row, int screen) {
  const std::optional<std::string> name =
      AskFile(row, true, row.screen ? QString("%1 %2").arg(row.title).arg(screen) : QString());
  if (name) WriteExport(*name, row.contents({Game, screen, &FastIMG1->Bitmap}, *name));
}

void TForm1::ExportScreen(int screen) { ExportFile(*FileRowOf(CommandId::ExportScreen), screen); }

void TForm1::ExportView1Click() { Run(CommandId::ExportView); }

void TForm1::ExportLevels1Click() { Run(CommandId::ExportLevels); }

void TForm1::ExportFont1Click() { Run(CommandId::ExportFont); }

void TForm1::ImportFont1Click() { Run(CommandId::ImportFont); }

void TForm1::ExportGraphics1Click() { Run(CommandId::ExportGraphics); }

void TForm1::ImportGraphics1Click() { Run(CommandId::ImportGraphics); }

std::unique_ptr<QMenu> TForm1::ThumbnailMenu(int screen) {
  auto menu = CommandMenu::ItemsMenu(this, {CommandId::ImportScreen, CommandId::ExportScreen}, [this, screen](CommandId id) {
    id == CommandId::ImportScreen ? ThumbnailClick(screen) : ExportScreen(screen);
  });
  menu->setObjectName(QString("ThumbnailMenu%1").arg(screen));
  return menu;
}

// ---- Drag and drop ----

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFile(event->mimeData()).empty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const std::string file = DroppedFile(event->mimeData());
  if (file.empty()) return;
  event->acceptProposedAction();
  DropFile(file, event->position().toPoint());
}

void TForm1::DropFile(const std::string& dropped, QPoint at) {
  const std::string path = AbsoluteLocal(dropped);
  const std::string shown = LocalPath(QFileInfo(FromLocal(path)).fileName());
  const auto word = [&](Outcome outcome) {
    SetPointerText(QString::fromStdString(MessageFor({outcome, shown, {}}).text), 10, false);
  };
  int screen = 0;
  for (QWidget* w = childAt(at); w && !screen; w = w->parentWidget())
    for (int s = 1; s <= ScreenCount; ++s)
      if (w == Thumbnail[s]) screen = s;

  const FileKind kind = KindOfName(path);
  if (kind == FileKind::Snapshot) {
    // As Load Snapshot, which the graphics edit mode disables.
    if (Editor.Graphics.EditMode) return word(Outcome::DropInEditMode);
    if (!SaveBeforeLosingWork(Outcome::UnsavedOnLoad)) return;
    OpenSnapshotPath(path);
  } else if (kind == FileKind::Screen || kind == FileKind::Picture) {
    if (!screen) return word(Outcome::DropOnThumbnail);
    Show(actions::SpawnDisplayOff(Editor));
    if (kind == FileKind::Picture)
      ImportPicture(screen, path);
    else
      ImportScreen(screen, path);
  } else if (kind == FileKind::Mod) {
    DropMod(path);
  } else {
    word(Outcome::DropIgnored);
  }
}
