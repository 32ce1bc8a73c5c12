// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/platform.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#endif
#include <cstdio>

namespace fuzelon {

#ifdef _WIN32

namespace {

// On Windows, turns the wide command line into UTF-8 arguments, points stdout and stderr at the
// parent's console where they lead nowhere, and can switch stdout to plain bytes. Elsewhere the
// arguments are copied as they came and the other two functions do nothing.
std::string Utf8(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // The length includes the terminating null: 0 means failure, 1 an empty text, and "ab" gives 3,
  // cut back to 2 below.
  if (n <= 1) return {};
  std::string utf8(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), n, nullptr, nullptr);
  utf8.resize(static_cast<size_t>(n - 1));
  return utf8;
}

// A standard handle that leads somewhere: a file, a pipe or a console.
bool Usable(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (!wide) {
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
  }
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8(wide[i]));
  // The array and its strings are one block, freed by this single call, so the arguments must be
  // copied out before it.
  LocalFree(wide);
  return arguments;
}

void PrepareConsole() {
  const bool out = Usable(STD_OUTPUT_HANDLE), err = Usable(STD_ERROR_HANDLE);
  // Both handles are tested before attaching, and only a stream that leads nowhere is reopened, so
  // a redirected one keeps its file or pipe.
  if ((!out || !err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    if (!out) (void)!std::freopen("CONOUT$", "w", stdout);
    if (!err) (void)!std::freopen("CONOUT$", "w", stderr);
  }
  // Our text is UTF-8; a console shows it so only when told.
  SetConsoleOutputCP(CP_UTF8);
}

void BinaryStandardOutput() {
  // Text already buffered must leave before the mode changes, or its line ends would go out
  // without their CR.
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

#else

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }
void PrepareConsole() {}
void BinaryStandardOutput() {}

#endif

}  // namespace fuzelon
