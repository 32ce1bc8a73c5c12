// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/panel_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>

#include "app/form1.h"

using namespace fuzelon;

namespace {
// The picker's geometry: swatch rows 24 pixels apart from the bottom, the
// normal column's swatch at x 2..26, the bright one's at 28..53.
constexpr int SwatchTop(int row) { return 170 - 24 * row; }
}  // namespace

// The form is the QObject parent, so this object is deleted with it. Key's answer tells the picker
// whether the key was used.
PanelKeys::PanelKeys(TForm1& form)
    : QObject(&form), form_(form), picker_(form.FastIMG15), scroll_(form.ScrollBar1) {
  setObjectName("PanelKeys");
  picker_->TakeKeys([this](int key, Qt::KeyboardModifiers m) { return Key(key, m); });
  picker_->installEventFilter(this);
  scroll_->setFocusPolicy(Qt::StrongFocus);
  scroll_->installEventFilter(this);
}

bool PanelKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrows on the numeric keypad carry KeypadModifier, so it is let through; with Ctrl, Shift or
    // Alt the key goes on to the scroll bar.
    if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) && !(key->modifiers() & ~Qt::KeypadModifier)) {
      scroll_->triggerAction(key->key() == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                         : QAbstractSlider::SliderSingleStepSub);
      // The event stops here, or the scroll bar would also move its own way.
      return true;
    }
  }
  if (watched == picker_ && event->type() == QEvent::FocusIn) {
    if (!placed_) {  // the first time on the ink chosen
      // Ink 10, for example, puts the frame on row 2 of the bright column.
      row_ = form_.Editor.Graphics.SelectedInk % 8;
      bright_ = form_.Editor.Graphics.SelectedInk >= 8;
      placed_ = true;
    }
    ShowFrame(true);
  }
  // ShowFrame reaches the picker and this object's own fields, not the form, which may be half
  // destroyed by now.
  if (watched == picker_ && event->type() == QEvent::FocusOut) ShowFrame(false);
  return QObject::eventFilter(watched, event);
}

bool PanelKeys::Key(int key, Qt::KeyboardModifiers modifiers) {
  if (modifiers & ~Qt::KeypadModifier) return false;
  switch (key) {
    case Qt::Key_Up: row_ = (row_ + 1) % 8; break;
    // Adding 7 steps down without going negative: row 0 wraps to 7.
    case Qt::Key_Down: row_ = (row_ + 7) % 8; break;
    case Qt::Key_Left:
    case Qt::Key_Right: bright_ = !bright_; break;
    case Qt::Key_I:
    case Qt::Key_P: {
      // The middle of that half of the swatch, as a click there gives it.
      const int x = (bright_ ? 28 : 1) + (key == Qt::Key_I ? 6 : 19);
      form_.FastIMG15MouseDown(Qt::LeftButton, x, SwatchTop(row_) + 11);
      break;
    }
    default: return false;
  }
  ShowFrame(true);
  return true;
}

void PanelKeys::ShowFrame(bool shown) {
  picker_->SetHighlight(shown ? QRect(bright_ ? 28 : 2, SwatchTop(row_), bright_ ? 26 : 25, 23) : QRect());
}
