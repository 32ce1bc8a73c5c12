// SPDX-License-Identifier: GPL-3.0-or-later
// What each control of the window says when the pointer rests on it.
#pragma once

class TForm1;

// Every control's tooltip but the main view's, which follows the mode.
void SetToolTips(TForm1& form);
