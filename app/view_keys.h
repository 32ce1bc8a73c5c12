// SPDX-License-Identifier: GPL-3.0-or-later
// The main view's own keys, looked up in the one table of keys
// beside the commands (actions/commands.h), which Help > Keyboard Shortcuts lists too.
#pragma once

#include <QKeySequence>
#include <optional>

#include "actions/commands.h"

// The view key of a key press, if it is one.
inline std::optional<fuzelon::ViewKey> FindViewKey(int key, Qt::KeyboardModifiers modifiers) {
  // Shift+Tab arrives as Backtab; the keypad's arrows carry KeypadModifier.
  if (key == Qt::Key_Backtab) key = Qt::Key_Tab;
  const Qt::KeyboardModifiers held =
      modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const QKeySequence pressed(QKeyCombination(held, static_cast<Qt::Key>(key)));
  for (const fuzelon::InputRow& row : fuzelon::InputRows)
    if (row.viewKey && QKeySequence(row.input, QKeySequence::PortableText) == pressed) return row.viewKey;
  return std::nullopt;
}
