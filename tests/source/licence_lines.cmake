# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file and script of ours names its licence in its first lines.
#   cmake -DSOURCE_DIR=<repository> -P licence_lines.cmake
cmake_minimum_required(VERSION 3.25)
set(line "SPDX-License-Identifier: GPL-3.0-or-later")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.sh" "${SOURCE_DIR}/*.cmake"
     "${SOURCE_DIR}/*CMakeLists.txt" "${SOURCE_DIR}/*.asm")
list(APPEND files .ci/run)
# Build folders inside the checkout hold generated files that are not ours to mark.
list(FILTER files EXCLUDE REGEX "^(build[^/]*|\\.git)/")
set(missing)
set(count 0)
foreach(f IN LISTS files)
  if(NOT EXISTS "${SOURCE_DIR}/${f}")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${f}" head LIMIT_COUNT 2)
  string(FIND "${head}" "${line}" at)
  if(at EQUAL -1)
    list(APPEND missing "${f}")
  endif()
  math(EXPR count "${count} + 1")
endforeach()
if(count LESS 100)
  message(FATAL_ERROR "only ${count} source files found under ${SOURCE_DIR}")
endif()
if(missing)
  list(JOIN missing "\n  " shown)
  message(FATAL_ERROR "no \"${line}\" in the first two lines of:\n  ${shown}")
endif()
message(STATUS "${count} files carry the licence line")
