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

const QString PngFilter = QString::fromStdString(FilterEntry("PNG pictures"));
const QString ScrFilter = QString::fromStdString(FilterEntry("Files of type .scr"));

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

// ---- Exports ----

std::optional<std::string> TForm1::ExportName(const QString& title, bool screenFile) {
  const QStringList filters = screenFile ? QStringList{ScrFilter, PngFilter} : QStringList{PngFilter};
  QString filter = filters.front();
  const QString chosen = dialogs_->SaveFile(title, filters.join(";;"), StartFolder(FileKind::Screen), &filter);
  if (chosen.isEmpty()) return std::nullopt;
  RememberFolder(chosen, FileKind::Screen);
  // The extension typed, else the filter's.
  const std::string typed = ExtensionOf(LocalPath(chosen));
  QString name = chosen;
  if (typed != ".png" && !(screenFile && typed == ".scr")) name += filter == ScrFilter ? ".scr" : ".png";
  const std::string path = AbsoluteLocal(LocalPath(name));
  if (!MayReplace(Outcome::ExportExists, path)) return std::nullopt;
  return path;
}

void TForm1::WriteExport(const std::string& name, std::span<const uint8_t> bytes) {
  const std::string error = bytes.empty() ? "The picture could not be encoded." : WriteFileSafely(name, bytes);
  if (!error.empty())
    ShowOutcome({Outcome::ExportUnwritable, name, error});
  else
    SayDone("Exported", name);
}

void TForm1::ExportScreen(int screen) {
  const std::optional<std::string> name = ExportName(QString("Export Screen %1").arg(screen), true);
  if (!name) return;
  // The screen as the game shows it, side panel included; the view keeps its own.
  DecodeScreenApart(Game, Scratch, screen);
  const std::span<const uint8_t, ScreenSize> memory(Scratch.DecodeBuffer);
  if (KindOfName(*name) == FileKind::Screen) {
    WriteExport(*name, memory);
    return;
  }
  Bitmap32 picture(ScreenWidth, ScreenHeight);
  RenderScreenMemory(memory, picture);
  WriteExport(*name, EncodePng(picture));
}

void TForm1::ExportView1Click() {
  const std::optional<std::string> name = ExportName("Export View", false);
  if (!name) return;
  // The view as shown: its size, smoothing and overlay.
  WriteExport(*name, EncodePng(FastIMG1->Bitmap));
}

std::unique_ptr<QMenu> TForm1::ThumbnailMenu(int screen) {
  auto menu = std::make_unique<QMenu>(this);
  menu->setObjectName(QString("ThumbnailMenu%1").arg(screen));
  menu->addAction("&Import Screen...", this, [this, screen] { ThumbnailClick(screen); });
  menu->addAction("&Export Screen...", this, [this, screen] { ExportScreen(screen); });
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
    ImportTarget = screen;
    Show(actions::SpawnDisplayOff(Editor));
    if (kind == FileKind::Picture)
      ImportPicture(path);
    else
      ImportScreen(path);
  } else if (kind == FileKind::Mod) {
    DropMod(path);
  } else {
    word(Outcome::DropIgnored);
  }
}
