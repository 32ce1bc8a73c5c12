# SPDX-License-Identifier: GPL-3.0-or-later
# check: the built-in game gives no warning; a snapshot that only passes the
# load gives its warnings one a line, with exit status 1.
include("${CMAKE_CURRENT_LIST_DIR}/lib/tool_test.cmake")

run_tool(EXIT 0 ARGS builtin -o builtin.sna)
run_tool(EXIT 0 STDOUT_VAR clean ARGS check builtin.sna)
if(NOT clean STREQUAL "")
  message(FATAL_ERROR "the built-in game gave warnings:\n${clean}")
endif()

# 0x41 everywhere but the first identity byte.
string(REPEAT "A" 33643 before)
string(ASCII 244 f4)
string(REPEAT "A" 15535 after)
file(WRITE "${WORK_DIR}/odd.sna" "${before}${f4}${after}")
run_tool(EXIT 1 STDOUT_VAR warnings ARGS check odd.sna)
foreach(line "identity bytes: only one of the two is the game's" "screen 1: its pointer leaves the background store"
             "pattern 1 bomb 2: on the same place as bomb 1" "pattern 1 enemy 1: bytes 41 41 are not a snail, sphere or saucer")
  string(FIND "${warnings}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no line \"${line}\" in:\n${warnings}")
  endif()
endforeach()

run_tool(EXIT 2 ARGS check)
run_tool(EXIT 2 ARGS check odd.sna extra)
