# SPDX-License-Identifier: GPL-3.0-or-later
# Export of the built-in backgrounds and their re-import: the export is the
# editor's decode, and the encoder gives every block back byte for byte.
include("${CMAKE_CURRENT_LIST_DIR}/lib/tool_test.cmake")

run_tool(EXIT 0 ARGS builtin -o builtin.sna)
expect_same_file("${WORK_DIR}/builtin.sna" "${BUILTIN_SNA}")

# The built-in screen memory holds screen 1 as decoded, side panel included.
run_tool(EXIT 0 ARGS export-screen builtin.sna 1 screen1.scr)
file(READ "${WORK_DIR}/screen1.scr" exported HEX)
file(READ "${BUILTIN_SNA}" screen_memory OFFSET 27 LIMIT 6912 HEX)
string(LENGTH "${exported}" length)
if(NOT length EQUAL 13824 OR NOT exported STREQUAL screen_memory)
  message(FATAL_ERROR "screen1.scr is not the built-in screen memory 0x4000..0x5AFF")
endif()

foreach(s 1 2 3 4 5)
  run_tool(EXIT 0 ARGS export-screen builtin.sna ${s} screen${s}.scr --force)
  expect_size("${WORK_DIR}/screen${s}.scr" 6912)
  run_tool(EXIT 0 ARGS export-screen builtin.sna ${s} screen${s}.PNG)
  expect_png("${WORK_DIR}/screen${s}.PNG" 256 192)
  # Importing the picture a screen already shows writes the same block:
  # nothing moves and the saved game is the built-in one.
  run_tool(EXIT 0 ARGS import-screen builtin.sna ${s} screen${s}.scr -o reimported${s}.sna
           STDOUT_HAS "Screen ${s} ")
  expect_same_file("${WORK_DIR}/reimported${s}.sna" "${BUILTIN_SNA}")
endforeach()

# Each background is its own picture.
file(SHA256 "${WORK_DIR}/screen2.scr" two)
file(SHA256 "${WORK_DIR}/screen3.scr" three)
if(two STREQUAL three)
  message(FATAL_ERROR "screens 2 and 3 exported the same picture")
endif()
