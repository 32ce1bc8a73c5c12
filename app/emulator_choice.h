// SPDX-License-Identifier: GPL-3.0-or-later
// File > Choose Emulator...: the program Run in Emulator starts, picked in a
// file dialog and remembered in the settings.
#pragma once

#include <QString>
#include <optional>

class Dialogs;

// The program chosen, or empty.
QString ChosenEmulator();
// Asks for the program. On a choice, remembers it and returns what the status
// bar says; nullopt when cancelled or when the file is no program (said in a
// message).
std::optional<QString> ChooseEmulator(Dialogs& dialogs);
// What Run in Emulator starts now, and why that one, for About.
QString EmulatorInUse();
