// SPDX-License-Identifier: GPL-3.0-or-later
// Painting the pixel editors from the keyboard: in a focused editor the
// arrows move a cell cursor, drawn as a frame while it has the focus, and
// Space paints the cell under it as a left click does, one step a key.
#pragma once

#include <QObject>
#include <array>

#include "gfx/graphics_editor.h"

class TFastIMG;
class TForm1;

class PixelKeys : public QObject {
 public:
  explicit PixelKeys(TForm1& form);
  fuzelon::Cell Cursor(fuzelon::PixelEditorId id) const { return cursor_[fuzelon::Index(id)]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Key(fuzelon::PixelEditorId id, int key, Qt::KeyboardModifiers modifiers);
  void ShowCursor(fuzelon::PixelEditorId id, bool shown);

  TForm1& form_;
  // The editors themselves: focus events come also while the window is
  // being destroyed, when only its widgets may be reached.
  std::array<TFastIMG*, fuzelon::PixelEditorCount> controls_{};
  std::array<fuzelon::Cell, fuzelon::PixelEditorCount> cursor_{};
};
