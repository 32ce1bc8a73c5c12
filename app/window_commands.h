// SPDX-License-Identifier: GPL-3.0-or-later
// The window's half of the command table: the commands whose row has no
// model action of its own (a file dialog, the clipboard, a window) go to the
// window's handler of their design name.
#pragma once

#include "actions/commands.h"

class TForm1;

// False for a command the row's model action gives alone.
bool RunWindowCommand(TForm1& form, fuzelon::CommandId id, int index);
