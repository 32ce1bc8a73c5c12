// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for an emulator in the window tests, a program on every
// system: into the folder FUZELON_STANDIN_RECORD names it writes its own
// name, its arguments one a line and a copy of the file its last argument
// names, then a mark that it is done. "--sleep" keeps it running a while.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--sleep") {
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 0;
  }
  const char* record = std::getenv("FUZELON_STANDIN_RECORD");
  if (!record || !*record) return 2;
  const fs::path folder(record);
  std::ofstream(folder / "program", std::ios::binary) << fs::path(argv[0]).stem().string() << '\n';
  {
    std::ofstream args(folder / "args", std::ios::binary);
    for (int i = 1; i < argc; ++i) args << argv[i] << '\n';
  }
  std::error_code error;
  // Removed first: an overwriting copy_file is not dependable under wine.
  fs::remove(folder / "got.sna", error);
  if (argc > 1) fs::copy_file(argv[argc - 1], folder / "got.sna", error);
  std::ofstream(folder / "done").flush();
  return error ? 1 : 0;
}
