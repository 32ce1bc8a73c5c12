// SPDX-License-Identifier: GPL-3.0-or-later
// The main view's selection on screen: a frame round every selected item
// and the rubber band while one is drawn, in the view's designed pixels
// (the control maps them to the size shown). Not part of the picture, so
// Export View never has them.
#pragma once

class TForm1;

void ShowSelectionFrames(TForm1& form);
