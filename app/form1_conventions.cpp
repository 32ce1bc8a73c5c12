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
#include <memory>

#include "app/command_line.h"
#include "app/emulator_choice.h"
#include "app/form1.h"
#include "app/local_path.h"
#include "resources/licence.h"
#include "app/screen_fit.h"
#include "app/settings.h"
#include "app/shortcut_table.h"
#include "image/file_io.h"

using namespace fuzelon;

namespace {

constexpr int RecentCount = 8;
const QString RecentKey = "recentSnapshots";

// Names are kept as their bytes, percent-encoded, so one that is not UTF-8
// comes back exactly.
QString Stored(const std::string& path) {
  return QString::fromLatin1(QByteArray::fromStdString(path).toPercentEncoding("/ "));
}
std::string Unstored(const QString& text) { return QByteArray::fromPercentEncoding(text.toLatin1()).toStdString(); }

// Screens and pictures share a folder: one dialog opens both.
QString FolderKey(FileKind kind) {
  switch (kind) {
    case FileKind::Snapshot: return "folders/snapshots";
    case FileKind::Screen:
    case FileKind::Picture: return "folders/screens";
    case FileKind::Mod:
    case FileKind::Poke: return "folders/mods";
    case FileKind::Levels: return "folders/levels";
    default: return QString();
  }
}

QString ShownName(const std::string& path) { return QFileInfo(FromLocal(path)).fileName(); }

// Menus take "&" for an accelerator; a file name may hold one.
QString Literal(const QString& text) { return QString(text).replace("&", "&&"); }

}  // namespace

// ---- Folders ----

QString TForm1::StartFolder(FileKind kind) const {
  const QString document = Doc.File().empty() ? QString() : QFileInfo(FromLocal(Doc.File())).absolutePath();
  const QString key = FolderKey(kind);
  const QString used = key.isEmpty() ? QString() : EditorSettings()->value(key).toString();
  const QString first = kind == FileKind::Snapshot ? document : used;
  const QString second = kind == FileKind::Snapshot ? used : document;
  for (const QString& folder : {first, second})
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  return dialogFolder_;
}

void TForm1::RememberFolder(const QString& chosen, FileKind kind) {
  dialogFolder_ = QFileInfo(chosen).absolutePath();
  const QString key = FolderKey(kind == FileKind::Other ? KindOfName(LocalPath(chosen)) : kind);
  if (!key.isEmpty()) EditorSettings()->setValue(key, dialogFolder_);
}

// ---- Recent snapshots ----

std::vector<std::string> TForm1::RecentSnapshots() const {
  std::vector<std::string> paths;
  for (const QString& text : EditorSettings()->value(RecentKey).toStringList())
    if (!text.isEmpty() && paths.size() < RecentCount) paths.push_back(Unstored(text));
  return paths;
}

void TForm1::AddRecent(const std::string& path) {
  QStringList list{Stored(path)};
  for (const std::string& old : RecentSnapshots())
    if (old != path && list.size() < RecentCount) list << Stored(old);
  const std::unique_ptr<QSettings> settings = EditorSettings();
  settings->setValue(RecentKey, list);
  // A snapshot opened or saved any way (dialog, command line, drop) is where
  // the next snapshot dialog starts.
  settings->setValue(FolderKey(FileKind::Snapshot), QFileInfo(FromLocal(path)).absolutePath());
}

void TForm1::ShowRecentSnapshots() {
  Recent1->clear();
  const std::vector<std::string> paths = RecentSnapshots();
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string path = paths[i];
    QAction* item = Recent1->addAction(QString("&%1 %2").arg(i + 1).arg(Literal(ShownName(path))), this,
                                       [this, path] { OpenRecent(path); });
    item->setToolTip(FromLocal(path));
  }
  if (paths.empty()) Recent1->addAction("(none)")->setEnabled(false);
  Recent1->addSeparator();
  QAction* clear = Recent1->addAction("&Clear Recent", this, &TForm1::ClearRecent);
  clear->setObjectName("ClearRecent1");
  clear->setEnabled(!paths.empty());
}

void TForm1::OpenRecent(const std::string& path) {
  if (!FileExists(path)) {
    QStringList kept;
    for (const std::string& old : RecentSnapshots())
      if (old != path) kept << Stored(old);
    EditorSettings()->setValue(RecentKey, kept);
    SetPointerText(QString("%1 is gone: taken off Recent Snapshots").arg(ShownName(path)), 10, false);
    return;
  }
  if (!SaveBeforeLosingWork(Outcome::UnsavedOnLoad)) return;
  OpenSnapshotPath(path);
}

void TForm1::ClearRecent() { EditorSettings()->remove(RecentKey); }

// ---- Status bar ----

void TForm1::SayDone(const QString& verb, const std::string& path, const QString& rest) {
  SetPointerText(QString("%1 %2%3").arg(verb, ShownName(path), rest), 10, false);
}

// ---- Help ----

void TForm1::KeyboardShortcuts1Click() {
  QList<QStringList> rows;
  for (const InputRow& row : InputTable)
    rows << QStringList{row.words ? QString(row.input)
                                    : QKeySequence(row.input, QKeySequence::PortableText).toString(QKeySequence::NativeText),
                        row.where, row.what};
  dialogs_->ShowTable("Keyboard Shortcuts", {"Key or mouse", "Where", "What it does"}, rows);
}

QString TForm1::SettingsPlace() { return EditorSettingsPlace(); }

void TForm1::About1Click() {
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

void TForm1::SetToolTips() {
  ComboBox1->setToolTip("The background screen shown (1 to 5)");
  ComboBox2->setToolTip("The level pattern drawn over it (1 to 12)");
  Button6->setToolTip("Restore Screens: the five backgrounds as last loaded or saved (undoable)");
  Button2->setToolTip("Restore Level: this pattern's bombs, platforms, enemy kinds and spawn points as last loaded "
                      "or saved (undoable)");
  Button5->setToolTip("Spawn: show the enemies' spawn points, which can then be dragged");
  for (int k = 1; k <= MaxEnemies; ++k) Image[k]->setToolTip(QString("Enemy %1: click to change its kind").arg(k));
  for (int s = 1; s <= ScreenCount; ++s)
    Thumbnail[s]->setToolTip(QString("Screen %1: click to import a screen or picture into it; right-click to "
                                     "import or export it; drop a file on it")
                                 .arg(s));
  for (const PixelEditorInfo& info : PixelEditors) {
    const QString how = info.sidePanel ? "left button paints; right or middle button colours it with the picker's "
                                         "ink and paper"
                        : info.id == FontEditor ? "left button paints; the scroll bar below chooses the characters"
                                                : "left button paints the tiles every platform is drawn with";
    EditorControl(info.id)->setToolTip(
        QString("%1: %2; Shift+right-click for the pixel tools").arg(info.name, how));
  }
  findChild<QLabel*>("Label1")->setToolTip("The 16 platform tiles below: 12 is the horizontal middle piece, 13 the "
                                           "vertical one (View > Tile Preview shows them in place)");
  FastIMG21->setToolTip("The font as the game draws it, at the scroll bar's place");
  FastIMG15->setToolTip("Ink and paper: the left half of a swatch picks the ink (I), the right half the paper "
                        "(P); the right column is bright");
  ScrollBar1->setToolTip("Scrolls the font editor through the 96 characters");
  Button3->setToolTip("Wipe Font: clears the characters shown in the font editor (undoable)");
  Button4->setToolTip("Wipe Pixels: clears all five side-panel graphics (undoable)");
  StatusBar1->setToolTip("What the pointer is over, and what the last command did");
  ShowEditModeToolTip();
}

void TForm1::ShowEditModeToolTip() {
  FastIMG1->setToolTip(
      Editor.Graphics.EditMode
          ? "Click the side-panel strip to leave the graphics edit mode"
          : "Drag bombs and platforms (a platform's end lengthens it; right-click turns it or steps its end tile, "
            "Shift+right-click on an end picks its tile); with Spawn: ON, drag spawn points. Click an item to "
            "select it for the keys (Help > Keyboard Shortcuts). Click the side-panel strip on the right for the "
            "graphics edit mode");
}

// ---- Fitting the screen ----

namespace {

constexpr int DesignWidth = 519, DesignHeight = 556;  // the client area
const QPoint DesignPlace(246, 104);

QRect Scaled(const QRect& r, double s) {
  const auto at = [s](int v) { return static_cast<int>(std::lround(v * s)); };
  // Edges, not sizes, are rounded, so neighbours stay neighbours.
  return QRect(QPoint(at(r.left()), at(r.top())), QPoint(at(r.right() + 1) - 1, at(r.bottom() + 1) - 1));
}

}  // namespace

void TForm1::FitScreen(const QRect& available) {
  fitArea_ = available;
  QWidget* client = centralWidget();
  if (designed_.empty()) {
    std::vector<QWidget*> controls{Panel1};
    for (QWidget* parent : {client, Panel1})
      for (QObject* child : parent->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && w != Panel1 && !w->isWindow()) controls.push_back(w);
    for (QWidget* w : controls) designed_.push_back({w, w->geometry(), w->font()});
  }
  const QMargins frame = FrameMargins(this);
  // What the window holds besides the client area: the menu bar and the spacing about it.
  ensurePolished();  // the menu bar's height is its style's
  if (layout()) layout()->activate();
  const QSize chrome = sizeHint() - client->size();
  const double room =
      std::min(static_cast<double>(available.width() - frame.left() - frame.right() - chrome.width()) / DesignWidth,
               static_cast<double>(available.height() - frame.top() - frame.bottom() - chrome.height()) /
                   DesignHeight);
  const double s = std::clamp(room, 0.25, 1.0);
  if (s != scale_) {
    scale_ = s;
    for (const Designed& d : designed_) {
      d.widget->setGeometry(s == 1.0 ? d.geometry : Scaled(d.geometry, s));
      QFont font = d.font;
      if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * s))));
      else
        font.setPointSizeF(font.pointSizeF() * s);
      d.widget->setFont(s == 1.0 ? d.font : font);
    }
    client->setFixedSize(Scaled(QRect(0, 0, DesignWidth, DesignHeight), s).size());
    if (layout()) layout()->activate();
  }
  const QSize whole = client->size() + chrome + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  move(PlaceOnScreen(DesignPlace, whole, available));
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The frame may be known now, and it takes room too.
  if (!fitArea_.isNull()) FitScreen(fitArea_);
  // Moved to another screen: fitted again.
  if (!screenFollowed_ && windowHandle()) {
    screenFollowed_ = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* now) {
      if (now) FitScreen(now->availableGeometry());
    });
  }
}
