// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls as designed: their names, places and sizes, and the
// events each sends to the window's handler of its design name.
#pragma once

class TForm1;

void BuildControls(TForm1& form);
