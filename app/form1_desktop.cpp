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

#include "app/emulator.h"
#include "app/form1.h"
#include "app/local_path.h"
#include "app/picture_file.h"
#include "display/background_store.h"
#include "display/screen_renderer.h"
#include "image/file_io.h"
#include "image/snapshot_file.h"

using namespace fuzelon;

namespace {

const QString PngFilter = "PNG pictures (*.png)";
const QString ScrFilter = "Files of type .scr (*.scr)";

// A single local file, the only drop the window takes.
QString DroppedFile(const QMimeData* mime) {
  if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
  const QUrl url = mime->urls().front();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

// ---- Run in Emulator ----

QString TForm1::RunFolder() const { return runFolder_ ? runFolder_->path() : QString(); }

void TForm1::RunInEmulator1Click() {
  if (!runFolder_) {
    runFolder_ = std::make_unique<QTemporaryDir>(QDir::temp().filePath("fuzelon-run-XXXXXX"));
    if (!runFolder_->isValid()) {
      const Report failed{Outcome::EmulatorUnprepared, LocalPath(runFolder_->path()),
                          LocalPath(runFolder_->errorString())};
      runFolder_.reset();
      ShowOutcome(failed);
      return;
    }
  }
  // A new file each run: an emulator still running the last one keeps it.
  const QString base = Doc.File().empty() ? QString("fuzelon") : QFileInfo(FromLocal(Doc.File())).completeBaseName();
  const QString snapshot = QDir(runFolder_->path()).filePath(QString("%1-run%2.sna").arg(base).arg(++runs_));
  const std::optional<EmulatorCommand> command = FindEmulator(snapshot);
  if (!command) {
    ShowOutcome({Outcome::NoEmulator, {}, {}});
    return;
  }
  // What a save would write, without moving the restore point or the
  // modified marker: the user's file is not saved.
  const Report written = WriteSnapshotFile(Doc.SaveBytes(), LocalPath(snapshot));
  if (!written.Ok()) {
    ShowOutcome({Outcome::EmulatorUnprepared, written.file, written.reason});
    return;
  }
  const QString failure = StartEmulator(*command);
  if (!failure.isEmpty()) ShowOutcome({Outcome::EmulatorFailed, LocalPath(command->program), LocalPath(failure)});
}

// ---- Exports ----

std::optional<std::string> TForm1::ExportName(const QString& title, bool screenFile) {
  const QStringList filters = screenFile ? QStringList{ScrFilter, PngFilter} : QStringList{PngFilter};
  QString filter = filters.front();
  const QString chosen = dialogs_->SaveFile(title, filters.join(";;"), ".", &filter);
  if (chosen.isEmpty()) return std::nullopt;
  QDir::setCurrent(QFileInfo(chosen).absolutePath());
  // The extension typed, else the filter's.
  const QString suffix = QFileInfo(chosen).suffix().toLower();
  QString name = chosen;
  if (suffix != "png" && !(screenFile && suffix == "scr")) name += filter == ScrFilter ? ".scr" : ".png";
  if (!MayReplace(Outcome::ExportExists, LocalPath(name))) return std::nullopt;
  return LocalPath(name);
}

void TForm1::WriteExport(const std::string& name, std::span<const uint8_t> bytes) {
  const std::string error = bytes.empty() ? "The picture could not be encoded." : WriteFileSafely(name, bytes);
  if (!error.empty()) ShowOutcome({Outcome::ExportUnwritable, name, error});
}

void TForm1::ExportScreen(int screen) {
  const std::optional<std::string> name = ExportName(QString("Export Screen %1").arg(screen), true);
  if (!name) return;
  // The screen as the game shows it, side panel included; the view keeps its own.
  DecodeScreenApart(Game, Scratch, screen);
  const std::span<const uint8_t, ScreenSize> memory(Scratch.DecodeBuffer);
  if (QFileInfo(FromLocal(*name)).suffix().toLower() == "scr") {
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
  menu->addAction("Import Screen...", this, [this, screen] { ThumbnailClick(screen); });
  menu->addAction("Export Screen...", this, [this, screen] { ExportScreen(screen); });
  return menu;
}

// ---- Drag and drop ----

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString file = DroppedFile(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  DropFile(file, event->position().toPoint());
}

void TForm1::DropFile(const QString& fileName, QPoint at) {
  const std::string path = LocalPath(fileName);
  const std::string shown = LocalPath(QFileInfo(fileName).fileName());
  const auto word = [&](Outcome outcome) {
    SetPointerText(QString::fromStdString(MessageFor({outcome, shown, {}}).text), 10, false);
  };
  int screen = 0;
  for (QWidget* w = childAt(at); w && !screen; w = w->parentWidget())
    for (int s = 1; s <= ScreenCount; ++s)
      if (w == Thumbnail[s]) screen = s;

  const QString suffix = QFileInfo(fileName).suffix().toLower();
  const bool snapshot = suffix == "sna" || suffix == "z80" || suffix == "szx";
  const bool screenOrPicture = suffix == "scr" || IsPictureFileName(path);
  if (snapshot) {
    // As Load Snapshot, which the graphics edit mode disables.
    if (Editor.Graphics.EditMode) return word(Outcome::DropInEditMode);
    if (!SaveBeforeLosingWork(Outcome::UnsavedOnLoad)) return;
    OpenSnapshot(fileName);
  } else if (screenOrPicture) {
    if (!screen) return word(Outcome::DropOnThumbnail);
    ImportTarget = screen;
    Show(actions::SpawnDisplayOff(Editor));
    if (IsPictureFileName(path))
      ImportPicture(fileName);
    else
      ImportScreen(fileName);
  } else {
    word(Outcome::DropIgnored);
  }
}
