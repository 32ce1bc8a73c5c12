// SPDX-License-Identifier: GPL-3.0-or-later
// What the two programs need of the system they run on, beyond Qt: the
// command line as UTF-8, a console for the text they print, and the way a
// standard stream carries bytes. Plain C++: the tool uses it too.
#pragma once

#include <string>
#include <vector>

namespace fuzelon {

// The arguments after the program's name, UTF-8. On Windows argv is in the
// ANSI code page, which cannot hold every name; the wide command line can.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Before printing, on Windows: a GUI program, which has no console, takes
// the one it was started from, unless its output already goes to a file or a
// pipe; and the console is told our text is UTF-8. Does nothing elsewhere.
void PrepareConsole();

// Bytes written to stdout go out as they are (Windows would add a CR before
// every LF). Does nothing elsewhere.
void BinaryStandardOutput();

}  // namespace fuzelon
