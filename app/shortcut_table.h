// SPDX-License-Identifier: GPL-3.0-or-later
// Every key and mouse gesture of the window, in one table: the window gives
// its actions their shortcuts from it and Help > Keyboard Shortcuts lists it,
// so the two cannot disagree. Plain data, no Qt.
#pragma once

#include <optional>
#include <string_view>

#include "level/selection.h"

namespace fuzelon {

struct InputRow {
  // The object name of the window's action that takes the key; "" when a
  // view reads it itself, and for every mouse gesture.
  const char* action;
  // A key in Qt's portable form ("Ctrl+Shift+Z"), one a row; else words.
  const char* input;
  const char* where;  // the mode or control it works in
  const char* what;
  bool words = false;  // a mouse gesture or a kind of key, written in words
  std::optional<ViewKey> viewKey{};  // a key the main view reads itself
};

inline constexpr InputRow InputTable[] = {
    {"LoadSnapshot1", "Ctrl+J", "Normal mode", "Load Snapshot"},
    {"SaveSnapshot1", "Ctrl+S", "Normal mode", "Save Snapshot"},
    {"RunInEmulator1", "F5", "Every mode", "Run in Emulator"},
    {"Quit1", "Ctrl+Q", "Every mode", "Quit (asks about unsaved work)"},
    {"Undo1", "Ctrl+Z", "Every mode", "Undo"},
    {"Redo1", "Ctrl+Y", "Every mode", "Redo"},
    {"Redo1", "Ctrl+Shift+Z", "Every mode", "Redo"},
    {"KeyboardShortcuts1", "F1", "Every mode", "Keyboard Shortcuts (this list)"},
    {"MenuBarKey1", "F10", "Every mode", "Open the menu bar (then the arrow keys)"},
    {"", "Alt+underlined letter", "Every mode", "Open that menu; in a menu, the letter alone chooses the item", true},
    {"CopyPattern1", "Ctrl+C", "Normal mode", "Copy Pattern (to the clipboard as levels JSON)"},
    {"PastePattern1", "Ctrl+V", "Normal mode", "Paste Pattern (asks which parts)"},
    {"Grid1", "G", "Normal mode", "View > Grid"},
    // New keys go here, one row each, named by the object name of their action.

    // The main view's keys, with the view focused (click it).
    {"", "Tab", "Main view", "Select the next bomb, platform or spawn point", false, ViewKey::Next},
    {"", "Shift+Tab", "Main view", "Select the previous one", false, ViewKey::Previous},
    {"", "Left", "Main view", "Move the selection a grid step (a spawn point 1 pixel)", false, ViewKey::Left},
    {"", "Right", "Main view", "Move the selection a grid step (a spawn point 1 pixel)", false, ViewKey::Right},
    {"", "Up", "Main view", "Move the selection a grid step (a spawn point 1 pixel)", false, ViewKey::Up},
    {"", "Down", "Main view", "Move the selection a grid step (a spawn point 1 pixel)", false, ViewKey::Down},
    {"", "Shift+Left", "Main view", "Move a spawn point 8 pixels", false, ViewKey::ShiftLeft},
    {"", "Shift+Right", "Main view", "Move a spawn point 8 pixels", false, ViewKey::ShiftRight},
    {"", "Shift+Up", "Main view", "Move a spawn point 8 pixels", false, ViewKey::ShiftUp},
    {"", "Shift+Down", "Main view", "Move a spawn point 8 pixels", false, ViewKey::ShiftDown},
    {"", "Ctrl+Left", "Main view", "Shorten a horizontal platform", false, ViewKey::CtrlLeft},
    {"", "Ctrl+Right", "Main view", "Lengthen a horizontal platform", false, ViewKey::CtrlRight},
    {"", "Ctrl+Up", "Main view", "Shorten a vertical platform", false, ViewKey::CtrlUp},
    {"", "Ctrl+Down", "Main view", "Lengthen a vertical platform", false, ViewKey::CtrlDown},
    {"", "R", "Main view", "Turn the selected platform", false, ViewKey::Turn},
    {"", "T", "Main view", "Next tile for the platform's first end", false, ViewKey::FirstTile},
    {"", "Shift+T", "Main view", "Next tile for the platform's last end", false, ViewKey::LastTile},
    {"", "Esc", "Main view", "Clear the selection", false, ViewKey::Clear},

    {"", "Click a bomb, platform or spawn point", "Main view", "Select it for the keys", true},

    {"", "Left-drag a bomb", "Main view", "Move the bomb on its grid", true},
    {"", "Left-drag a platform's body", "Main view", "Move the platform", true},
    {"", "Left-drag a platform's end", "Main view", "Lengthen or shorten it", true},
    {"", "Right-click a platform's body", "Main view", "Turn it", true},
    {"", "Right-click a platform's end", "Main view", "Step its end tile", true},
    {"", "Left-drag a spawn point", "Main view, Spawn: ON", "Move where the enemy appears", true},
    {"", "Click the side-panel strip", "Main view", "Enter or leave the graphics edit mode", true},
    {"", "Click an enemy picture", "Normal mode", "Change the enemy's kind", true},
    {"", "Hover a thumbnail", "Normal mode", "Where its compressed block lies in memory", true},
    {"", "Click a thumbnail", "Normal mode", "Import a screen or picture into it", true},
    {"", "Right-click a thumbnail", "Normal mode", "Import Screen... and Export Screen...", true},
    {"", "Drop a file on the window", "Normal mode", "A snapshot loads, a mod is offered", true},
    {"", "Drop a screen or picture on a thumbnail", "Normal mode", "Import it into that screen", true},
    {"", "Left-drag on a graphic or the font", "Graphics edit mode", "Paint pixels", true},
    {"", "Right- or middle-click a graphic", "Graphics edit mode", "Colour it with the picker's ink and paper", true},
    {"", "Click a swatch's left half (I)", "Colour picker", "Choose the ink", true},
    {"", "Click a swatch's right half (P)", "Colour picker", "Choose the paper", true},
};

}  // namespace fuzelon
