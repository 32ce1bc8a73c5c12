// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_layout.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include "app/form1.h"
#include "app/panel_keys.h"
#include "app/pixel_keys.h"
#include "app/view_zoom.h"

using namespace fuzelon;

// Creates the window's controls at fixed places, stores them in the form's members and connects
// their signals and keys to the form's handlers. Those handlers use the stored pointers, so this
// must run before any of them can be reached. Qt's parents own the widgets: most belong to the
// client area, the graphics edit mode's controls to Panel1 inside it. Repeated controls are built
// in loops whose lambdas carry a screen, enemy or editor number, so one handler serves a whole
// row.
void BuildControls(TForm1& f) {
  auto* client = new QWidget(&f);
  client->setObjectName("ClientArea");
  // The designed size is the least: the main view's area grows with the window.
  client->setMinimumSize(519, 556);
  // Without tracking, Qt sends moves only while a button is held; the filter on the next line then
  // lets the form see the plain hovers too.
  client->setMouseTracking(true);
  client->installEventFilter(&f);
  f.setCentralWidget(client);

  f.ComboBox1 = new QComboBox(client);
  f.ComboBox1->setObjectName("ComboBox1");
  f.ComboBox1->setGeometry(4, 1, 120, 21);
  // The captions count from 1 but the box's indexes from 0: "Screen 1" is index 0.
  for (int s = 1; s <= ScreenCount; ++s) f.ComboBox1->addItem(QString("Screen %1").arg(s));
  // "activated" fires for the user's choices only, never for the program's.
  QObject::connect(f.ComboBox1, &QComboBox::activated, &f, &TForm1::ComboBox1Change);

  f.ComboBox2 = new QComboBox(client);
  f.ComboBox2->setObjectName("ComboBox2");
  f.ComboBox2->setGeometry(136, 1, 120, 21);
  for (int p = 1; p <= PatternCount; ++p) f.ComboBox2->addItem(QString("Pattern %1").arg(p));
  QObject::connect(f.ComboBox2, &QComboBox::activated, &f, &TForm1::ComboBox2Change);

  auto button = [&](const char* name, const QString& caption, int x, int y, int w, int h, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    QFont captionFont = b->font();  // the captions must fit the designed sizes
    captionFont.setPixelSize(10);
    b->setFont(captionFont);
    return b;
  };
  f.Button6 = button("Button6", "Restore Screens", 4, 23, 85, 20, client);
  f.Button2 = button("Button2", "Restore Level", 92, 23, 85, 20, client);
  f.Button5 = button("Button5", "Spawn : OFF", 180, 23, 85, 20, client);
  QObject::connect(f.Button6, &QPushButton::clicked, &f, &TForm1::Button6Click);
  QObject::connect(f.Button2, &QPushButton::clicked, &f, &TForm1::Button2Click);
  QObject::connect(f.Button5, &QPushButton::clicked, &f, &TForm1::Button5Click);

  for (int k = 1; k <= MaxEnemies; ++k) {
    // A pitch of 36 leaves 4 pixels between the 32-pixel squares: k = 1 lies at x 268, k = 2 at
    // 304.
    f.Image[k] = new TFastIMG(client, QString("Image%1").arg(k), 268 + 36 * (k - 1), 6, 32, 32);
    f.Image[k]->SizeBitmapToControl();
    // k is copied because the loop variable is gone when the click comes; the reference binds to
    // the form itself, which outlives this call.
    QObject::connect(f.Image[k], &TFastIMG::Click, &f, [&f = f, k] { f.ImageClick(k); });
    // Space steps the kind, as a click does.
    f.Image[k]->TakeKeys([&f = f, k](int key, Qt::KeyboardModifiers modifiers) {
      if (key != Qt::Key_Space || modifiers != Qt::NoModifier) return false;
      f.ImageClick(k);
      return true;
    });
  }

  // Entry 0 only fills the place before screen 1, so that s indexes directly. The others step by
  // 103, a thumbnail's 100 and a gap of 3. A further screen needs its own entry here.
  const int thumbnailX[] = {0, 4, 107, 210, 313, 416};
  for (int s = 1; s <= ScreenCount; ++s) {
    f.Thumbnail[s] = new TFastIMG(client, QString("FastIMG%1").arg(8 + s), thumbnailX[s], 44, 100, s == 3 ? 101 : 100);
    QObject::connect(f.Thumbnail[s], &TFastIMG::Click, &f, [&f = f, s] { f.ThumbnailClick(s); });
    // Enter or Space imports as a click does; the menu key and Shift+F10 open
    // its menu through the same event the platforms send for the menu key.
    f.Thumbnail[s]->TakeKeys([&f = f, s](int key, Qt::KeyboardModifiers modifiers) {
      // Enter on the number pad arrives with the keypad modifier set; left in, it would fail the
      // test for no modifiers below.
      modifiers &= ~Qt::KeypadModifier;
      if ((key == Qt::Key_Menu && !modifiers) || (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        const QPoint centre = f.Thumbnail[s]->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, f.Thumbnail[s]->mapToGlobal(centre));
        // sendEvent delivers before it returns, so the event can live on the stack.
        QCoreApplication::sendEvent(f.Thumbnail[s], &menu);
        return true;
      }
      const bool press = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
      if (!press || modifiers) return false;
      f.ThumbnailClick(s);
      return true;
    });
    QObject::connect(f.Thumbnail[s], &TFastIMG::MouseMove, &f, [&f = f, s] { f.ThumbnailMouseMove(s); });
    f.Thumbnail[s]->installEventFilter(&f);
    // Under this policy Qt turns a context menu event into the signal connected below, for the
    // mouse and for the keyboard event sent above. The signal's point is in the thumbnail's
    // coordinates, hence the mapping to the screen before the menu opens.
    f.Thumbnail[s]->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(f.Thumbnail[s], &QWidget::customContextMenuRequested, &f,
                     [&f = f, s](QPoint at) { f.ThumbnailMenu(s)->exec(f.Thumbnail[s]->mapToGlobal(at)); });
  }

  f.FastIMG1 = BuildMainView(f, client);  // in its scrolling area at 4, 148, 512 x 384
  QObject::connect(f.FastIMG1, &TFastIMG::MouseDown, &f, &TForm1::FastIMG1MouseDown);
  QObject::connect(f.FastIMG1, &TFastIMG::MouseMove, &f, &TForm1::FastIMG1MouseMove);
  QObject::connect(f.FastIMG1, &TFastIMG::MouseUp, &f, &TForm1::FastIMG1MouseUp);
  f.FastIMG1->TakeKeys(
      [&f = f](int key, Qt::KeyboardModifiers modifiers) { return f.FastIMG1KeyDown(key, modifiers); });
  QObject::connect(f.FastIMG1, &TFastIMG::ShiftRightClick, &f, &TForm1::FastIMG1ShiftRightClick);

  // The graphics edit mode: a panel over the main view's left 418 columns.
  f.Panel1 = new QWidget(client);
  f.Panel1->setObjectName("Panel1");
  // The same top left corner as the main view, but 418 of its 512 columns: the right 94 stay
  // uncovered and still take clicks. Being created after the view under the same parent, the panel
  // is stacked above it.
  f.Panel1->setGeometry(4, 148, 418, 384);
  // A plain child widget paints no background of its own, so the main view would show through
  // between the controls.
  f.Panel1->setAutoFillBackground(true);
  for (const PixelEditorInfo& info : PixelEditors) {
    TFastIMG* control = new TFastIMG(f.Panel1, info.control, info.x, info.y, info.width, info.height);
    control->setAccessibleName(info.accessibleName);
    f.PixelEditor[Index(info.id)] = control;
    // The id is all that tells one editor's handlers from another's, so each lambda keeps its own
    // copy.
    const PixelEditorId id = info.id;
    QObject::connect(control, &TFastIMG::MouseDown, &f,
                     [&f = f, id](Qt::MouseButton b, int x, int y) { f.PixelEditorMouseDown(id, b, x, y); });
    QObject::connect(control, &TFastIMG::MouseMove, &f,
                     [&f = f, id](int x, int y) { f.PixelEditorMouseMove(id, x, y); });
    QObject::connect(control, &TFastIMG::MouseUp, &f, [&f = f] { f.PixelEditorMouseUp(); });
    QObject::connect(control, &TFastIMG::ShiftRightClick, &f, [&f = f, id, control](int x, int y) {
      f.PixelToolMenu(id, x, y)->exec(control->mapToGlobal(QPoint(x, y)));
    });
  }
  new PixelKeys(f);  // owned by the window
  f.FastIMG21 = new TFastIMG(f.Panel1, "FastIMG21", 208, 78, FontPreviewWidth, FontPreviewHeight);
  f.FastIMG15 = new TFastIMG(f.Panel1, "FastIMG15", 344, 181, PickerWidth, PickerHeight);
  QObject::connect(f.FastIMG15, &TFastIMG::MouseDown, &f, &TForm1::FastIMG15MouseDown);

  f.ScrollBar1 = new QScrollBar(Qt::Horizontal, f.Panel1);
  f.ScrollBar1->setObjectName("ScrollBar1");
  f.ScrollBar1->setGeometry(208, 133, 192, 17);
  f.ScrollBar1->setRange(0, FontScrollMax);
  f.ScrollBar1->setPageStep(1);
  // Unlike the combo boxes' "activated", valueChanged also fires when the program changes the
  // value. Connecting after the range is set keeps the set-up above from calling the handler.
  QObject::connect(f.ScrollBar1, &QScrollBar::valueChanged, &f, &TForm1::ScrollBar1Scroll);
  f.Button3 = button("Button3", "Wipe Font", 208, 181, 75, 25, f.Panel1);
  f.Button4 = button("Button4", "Wipe Pixels", 208, 216, 75, 25, f.Panel1);
  QObject::connect(f.Button3, &QPushButton::clicked, &f, &TForm1::Button3Click);
  QObject::connect(f.Button4, &QPushButton::clicked, &f, &TForm1::Button4Click);
  // The keyboard reaches the scroll bar and the picker too: after the font
  // editor its scroll bar and the buttons under it, then the tiles, the picker.
  new PanelKeys(f);  // owned by the window
  QWidget* panelOrder[] = {f.PixelEditor[Index(PixelEditorId::FastIMG20)], f.ScrollBar1, f.Button3, f.Button4,
                           f.PixelEditor[Index(PixelEditorId::FastIMG22)], f.FastIMG15};
  // Each call places one control right after the one before it, so the pairs must run from front
  // to back: six controls, five calls. They must all exist and be in the same window by now.
  for (size_t i = 1; i < std::size(panelOrder); ++i) QWidget::setTabOrder(panelOrder[i - 1], panelOrder[i]);
  auto* tilesLabel = new QLabel("Platform Tiles", f.Panel1);
  tilesLabel->setObjectName("Label1");
  tilesLabel->setGeometry(208, 246, 128, 14);

  // The bar starts where the main view's designed place ends (148 + 384 = 532) and closes the
  // client's least height (532 + 24 = 556).
  f.StatusBar1 = new TStatusBar(client, 0, 532, 519, 24);
}
