// The keys of the main view, one table: the view's key handler looks keys
// up here, and lists of shortcuts read it.
#pragma once

#include <Qt>

#include "level/selection.h"

struct ViewKeyBinding {
  int key;
  Qt::KeyboardModifiers modifiers;
  fuzelon::ViewKey action;
  const char* what;
};

inline const ViewKeyBinding ViewKeys[] = {
    {Qt::Key_Tab, Qt::NoModifier, fuzelon::ViewKey::Next, "Select the next bomb, platform or spawn point"},
    {Qt::Key_Backtab, Qt::ShiftModifier, fuzelon::ViewKey::Previous, "Select the previous one"},
    {Qt::Key_Left, Qt::NoModifier, fuzelon::ViewKey::Left, "Move the selection one grid step (spawn points: 1 pixel)"},
    {Qt::Key_Right, Qt::NoModifier, fuzelon::ViewKey::Right, "Move the selection one grid step"},
    {Qt::Key_Up, Qt::NoModifier, fuzelon::ViewKey::Up, "Move the selection one grid step"},
    {Qt::Key_Down, Qt::NoModifier, fuzelon::ViewKey::Down, "Move the selection one grid step"},
    {Qt::Key_Left, Qt::ShiftModifier, fuzelon::ViewKey::ShiftLeft, "Move a spawn point 8 pixels"},
    {Qt::Key_Right, Qt::ShiftModifier, fuzelon::ViewKey::ShiftRight, "Move a spawn point 8 pixels"},
    {Qt::Key_Up, Qt::ShiftModifier, fuzelon::ViewKey::ShiftUp, "Move a spawn point 8 pixels"},
    {Qt::Key_Down, Qt::ShiftModifier, fuzelon::ViewKey::ShiftDown, "Move a spawn point 8 pixels"},
    {Qt::Key_Left, Qt::ControlModifier, fuzelon::ViewKey::CtrlLeft, "Shorten a horizontal platform"},
    {Qt::Key_Right, Qt::ControlModifier, fuzelon::ViewKey::CtrlRight, "Lengthen a horizontal platform"},
    {Qt::Key_Up, Qt::ControlModifier, fuzelon::ViewKey::CtrlUp, "Shorten a vertical platform"},
    {Qt::Key_Down, Qt::ControlModifier, fuzelon::ViewKey::CtrlDown, "Lengthen a vertical platform"},
    {Qt::Key_R, Qt::NoModifier, fuzelon::ViewKey::Turn, "Turn the selected platform"},
    {Qt::Key_T, Qt::NoModifier, fuzelon::ViewKey::FirstTile, "Next tile for the platform's first end"},
    {Qt::Key_T, Qt::ShiftModifier, fuzelon::ViewKey::LastTile, "Next tile for the platform's last end"},
    {Qt::Key_Escape, Qt::NoModifier, fuzelon::ViewKey::Clear, "Clear the selection"},
};

// The binding of a key press, or null.
inline const ViewKeyBinding* FindViewKey(int key, Qt::KeyboardModifiers modifiers) {
  // The keypad's arrows carry KeypadModifier; only these four count.
  const Qt::KeyboardModifiers held =
      modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  for (const ViewKeyBinding& b : ViewKeys)
    if (b.key == key && b.modifiers == held) return &b;
  return nullptr;
}
