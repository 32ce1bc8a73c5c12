// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs as wide as their words: the title whole in the title bar (beside
// the system's buttons) and the longest line of text on one line.
#pragma once

class QDialog;
class QString;

// The least width that shows `title` whole in a title bar at the dialog's font.
int TitleWidth(const QDialog& dialog, const QString& title);
// Widens `dialog` (a message box too, which ignores a minimum width) to
// TitleWidth of its window title, and a message box's labels to their
// longest line as far as Qt lets the box grow; call it once its contents
// are in.
void FitWords(QDialog& dialog);
