// SPDX-License-Identifier: GPL-3.0-or-later
// FIFOs and device nodes for the tests of reads and writes that must refuse
// them. POSIX only: Windows keeps neither in its file system.
#pragma once

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

namespace fuzelon::testing {

inline bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// A device node a wrong save could not harm: a null device of the test's own
// where this user may make one, else the system's /dev/null when this user
// could not replace it anyway (not root); empty when neither.
inline std::string HarmlessDevice(const std::string& ownPath) {
  if (::mknod(ownPath.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) return ownPath;
  return ::geteuid() != 0 ? "/dev/null" : "";
}

// Runs `work`, which may open `fifo`. Should it still wait after ten
// seconds, a writer comes and goes so that it ends, and `inTime` is false:
// a read that waits fails its test instead of hanging it.
template <typename Result>
Result WithoutWaitingOn(const std::string& fifo, const std::function<Result()>& work, bool& inTime) {
  auto running = std::async(std::launch::async, work);
  inTime = running.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!inTime) {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    if (fd >= 0) ::close(fd);
  }
  return running.get();
}

}  // namespace fuzelon::testing
#endif
