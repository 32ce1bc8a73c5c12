// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pixel_keys.h"

#include <QEvent>

#include "app/form1.h"

using namespace fuzelon;

// Gives each pixel editor a cell cursor that keys move and paint with. The constructor hooks each
// control twice: its key callback leads to Key, and an event filter turns focus changes into
// ShowCursor calls. Key moves the editor's own cell in cursor_, or presses and releases the mouse
// on it through the form, then has ShowCursor draw the frame anew. The cells outlast a loss of
// focus, so the cursor comes back where it was.
PixelKeys::PixelKeys(TForm1& form) : QObject(&form), form_(form) {
  setObjectName("PixelKeys");
  for (const PixelEditorInfo& info : PixelEditors) {
    TFastIMG* control = controls_[Index(info.id)] = form_.EditorControl(info.id);
    control->TakeKeys([this, id = info.id](int key, Qt::KeyboardModifiers m) { return Key(id, key, m); });
    control->installEventFilter(this);
  }
}

bool PixelKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
    for (const PixelEditorInfo& info : PixelEditors)
      if (watched == controls_[Index(info.id)]) ShowCursor(info.id, event->type() == QEvent::FocusIn);
  return QObject::eventFilter(watched, event);
}

bool PixelKeys::Key(PixelEditorId id, int key, Qt::KeyboardModifiers modifiers) {
  // Keypad arrows carry KeypadModifier, so that one is let through; with any other modifier the
  // key is reported as not handled, so Ctrl+C colours nothing.
  if (modifiers & ~Qt::KeypadModifier) return false;
  Cell& at = cursor_[Index(id)];
  const int columns = EditorColumns(id), rows = EditorInfo(id).rows;
  switch (key) {
    // Adding columns - 1 steps left without going negative: with 8 columns, column 0 gives 7 % 8 =
    // 7, while -1 % 8 would be -1 in C++.
    case Qt::Key_Left: at.column = (at.column + columns - 1) % columns; break;
    case Qt::Key_Right: at.column = (at.column + 1) % columns; break;
    case Qt::Key_Up: at.row = (at.row + rows - 1) % rows; break;
    case Qt::Key_Down: at.row = (at.row + 1) % rows; break;
    case Qt::Key_Space:
    case Qt::Key_C: {
      // The middle of the cell, as a click there gives it; C colours a
      // side-panel graphic as a right click does.
      if (key == Qt::Key_C && !IsSidePanelEditor(id)) return false;
      const int x = at.column * CellSize + CellSize / 2, y = at.row * CellSize + CellSize / 2;
      form_.PixelEditorMouseDown(id, key == Qt::Key_C ? Qt::RightButton : Qt::LeftButton, x, y);
      form_.PixelEditorMouseUp();
      break;
    }
    default: return false;
  }
  ShowCursor(id, true);
  return true;
}

void PixelKeys::ShowCursor(PixelEditorId id, bool shown) {
  const Cell at = cursor_[Index(id)];
  controls_[Index(id)]->SetHighlight(shown ? QRect(at.column * CellSize, at.row * CellSize, CellSize, CellSize)
                                              : QRect());
}
