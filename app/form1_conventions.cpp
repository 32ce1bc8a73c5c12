// SPDX-License-Identifier: GPL-3.0-or-later
// The window's desktop conventions: recent snapshots, the folders the file
// dialogs start in, the status bar's word after a file was written, Help,
// and the tooltips.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <QSettings>
#include <memory>

#include "app/command_line.h"
#include "app/emulator_choice.h"
#include "app/file_history.h"
#include "app/form1.h"
#include "app/local_path.h"
#include "resources/licence.h"
#include "app/screen_fit.h"
#include "app/view_zoom.h"
#include "app/command_menu.h"
#include "image/file_io.h"

using namespace fuzelon;

namespace {
// Gives the window its everyday desktop habits: where file dialogs start, the recent snapshots
// menu, short status messages, the help boxes and the fit to the screen. Folder memory is a loop,
// in which RememberFolder notes where a file was chosen and StartFolder offers that place to a
// later dialog. A recent entry passes an existence test and the question about unsaved work before
// it is opened. The fitter made by the first FitScreen call is shared with ContentScale and
// showEvent, which both cope with its absence.
QString ShownName(const std::string& path) { return QFileInfo(FromLocal(path)).fileName(); }
}  // namespace

// ---- Folders ----

QString TForm1::StartFolder(FileKind kind) const {
  // A document without a file gives an empty folder here, which the loop below passes over.
  const QString document = Doc.File().empty() ? QString() : QFileInfo(FromLocal(Doc.File())).absolutePath();
  const QString used = LastFolder(kind);
  // Snapshots look beside the open document first, then in the folder last used for their kind;
  // the other kinds try the same two in reverse. With the document in /a and pictures last used in
  // /b, a snapshot dialog starts in /a and a picture dialog in /b, if both folders exist.
  const QString first = kind == FileKind::Snapshot ? document : used;
  const QString second = kind == FileKind::Snapshot ? used : document;
  // The isDir test passes over a remembered folder that has since been deleted or unplugged.
  for (const QString& folder : {first, second})
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  // One folder shared by all kinds, the last that RememberFolder saw, serves when neither
  // candidate will do.
  return dialogFolder_;
}

void TForm1::RememberFolder(const QString& chosen, FileKind kind) {
  dialogFolder_ = QFileInfo(chosen).absolutePath();
  // Other means the caller does not know the kind, so the file's name decides it. AskFile relies
  // on this for files it opens: a snapshot picked there is remembered under Snapshot.
  RememberLastFolder(kind == FileKind::Other ? KindOfName(LocalPath(chosen)) : kind, dialogFolder_);
}

// ---- Recent snapshots ----

std::vector<std::string> TForm1::RecentSnapshots() const { return RecentSnapshotList(); }

void TForm1::AddRecent(const std::string& path) { AddRecentSnapshot(path); }

void TForm1::ShowRecentSnapshots() {
  // The callbacks capture this, so the menu's entries must not be used after the window is gone.
  FillRecentMenu(*Recent1, RecentSnapshots(), [this](const std::string& path) { OpenRecent(path); },
                 [this] { ClearRecent(); });
}

void TForm1::OpenRecent(const std::string& path) {
  // The test comes before the question about unsaved work, so an entry whose file is gone asks
  // nothing of the user and leaves the document alone.
  if (!FileExists(path)) {
    DropRecentSnapshot(path);
    SetPointerText(QString("%1 is gone: taken off Recent Snapshots").arg(ShownName(path)), 10, false);
    return;
  }
  // A false answer ends the command before the current document is replaced.
  if (!SaveBeforeLosingWork(Outcome::UnsavedOnLoad)) return;
  OpenSnapshotPath(path);
}

void TForm1::ClearRecent() { ClearRecentSnapshots(); }

// ---- Status bar ----

void TForm1::SayDone(const QString& verb, const std::string& path, const QString& rest) {
  // All three values go into one arg() call, so a "%2" inside a file name is not taken for a
  // marker. Verb "Exported" with path /tmp/a.png and an empty rest gives "Exported a.png"; rest
  // follows the name directly and must bring its own separator.
  SetPointerText(QString("%1 %2%3").arg(verb, ShownName(path), rest), 10, false);
}

// ---- Help ----

void TForm1::KeyboardShortcuts1Click() {
  dialogs_->ShowTable("Keyboard Shortcuts", {"Key or mouse", "Where", "What it does"}, CommandMenu::HelpRows());
}

QString TForm1::SettingsPlace() { return SettingsFile(); }

void TForm1::About1Click() {
  // The text is HTML, so the settings path and the emulator are escaped: a "<" or "&" in either
  // would otherwise be read as markup. The markers are matched by number, not by their place in
  // the text, so the order of the arg() values must be kept.
  dialogs_->About(
      "About Fuzelon Editor",
      QString("<h3>Fuzelon Editor %1</h3>"
              "<p>An editor for snapshots of the ZX Spectrum game Fuzelon: its background screens, level layouts, "
              "side-panel graphics, font, high scores and messages.</p>"
              "<p>Free software under the GNU General Public License, version 3 or later (%4): you may change "
              "and share it; there is no warranty. The full text is in the file LICENSE that comes with it.</p>"
              "<p>Built with Qt %2 (LGPL 3) and libspectrum (GPL 2 or later), which reads and writes the .z80 and "
              ".szx snapshots.</p>"
              "<p>Run in Emulator starts %5.</p>"
              "<p>Settings (recent snapshots, the folders the file dialogs start in, the chosen emulator) are kept "
              "in %3.</p>")
          .arg(EditorVersion(), qVersion(), SettingsPlace().toHtmlEscaped(), fuzelon::LicenceName,
               EmulatorInUse().toHtmlEscaped()));
}

// ---- Tooltips ----

void TForm1::ShowEditModeToolTip() {
  // The text depends on the mode at the time of the call, so it has to be set again whenever the
  // mode changes, as ShowEditMode does.
  FastIMG1->setToolTip(
      Editor.Graphics.EditMode
          ? "Click the side-panel strip to leave the graphics edit mode"
          : "Drag bombs and platforms (a platform's end lengthens it; right-click turns it or steps its end tile, "
            "Shift+right-click on an end picks its tile); with Spawn: ON, drag spawn points. Click an item to "
            "select it for the keys (Help > Keyboard Shortcuts). Click the side-panel strip on the right for the "
            "graphics edit mode");
}

// ---- Fitting the screen ----

void TForm1::FitScreen(const QRect& available) {
  // Built once and kept, so a later call only fits the same widgets to the new area.
  if (!fitter_) fitter_ = std::make_unique<ContentFitter>(*this, std::vector<QWidget*>{Panel1}, MainViewArea(*this), StatusBar1);
  fitter_->Fit(available);
  ShowView();  // at the scale fitted
}

double TForm1::ContentScale() const { return fitter_ ? fitter_->Scale() : 1.0; }

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A window shown before any FitScreen call has no fitter yet, and is then drawn at scale 1.0.
  if (fitter_) fitter_->Shown();
  ShowView();  // at the screen's scale
}
