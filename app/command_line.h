// SPDX-License-Identifier: GPL-3.0-or-later
// fuzelon-editor [FILE], --help and --version.
#pragma once

#include <QString>
#include <QStringList>

struct CommandLine {
  enum class Action { Edit, Help, Version, Wrong };
  Action action = Action::Edit;
  QString file;  // the snapshot to open at start; empty for the built-in game
  QString text;  // what to print for Help, Version and Wrong
  int fileArgument = -1;  // the file's index in the arguments, whose bytes name it exactly
};

// `arguments` without the program's name. Nothing here needs a display, so
// --help and --version work in a terminal without one.
CommandLine ParseCommandLine(const QStringList& arguments);
QString EditorVersion();
