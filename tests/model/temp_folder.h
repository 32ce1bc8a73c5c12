// SPDX-License-Identifier: GPL-3.0-or-later
// A private folder for one test's files, removed with everything in it, and
// the few facts about the system that file tests expect differently.
#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzelon::testing {

#ifdef _WIN32
inline constexpr bool OnWindows = true;
inline int ProcessId() { return _getpid(); }
// Windows has no such bits; a folder's read-only attribute is not honoured.
inline bool FolderBitsBindThisUser() { return false; }
#else
inline constexpr bool OnWindows = false;
inline int ProcessId() { return static_cast<int>(::getpid()); }
inline bool FolderBitsBindThisUser() { return ::geteuid() != 0; }  // root writes anywhere
#endif

// UTF-8 both ways, whatever the system's own narrow encoding is.
inline std::filesystem::path Utf8Path(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

class TempFolder {
 public:
  // Named after the process and the running test, so parallel runs never meet.
  TempFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("fuzelon-" + std::to_string(ProcessId()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // A test may have left files or folders read-only, which Windows will
    // not delete.
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Folder() const { return path_; }
  // The UTF-8 name of a file of the folder, as the model takes names.
  std::string Path(const std::string& name) const { return Utf8(path_ / Utf8Path(name)); }
  // Writes a file of the folder and returns its path.
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream(path_ / Utf8Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return Path(name);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace fuzelon::testing
