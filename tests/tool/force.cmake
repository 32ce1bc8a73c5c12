# SPDX-License-Identifier: GPL-3.0-or-later
# An existing output is replaced only with --force, by every writing command.
include("${CMAKE_CURRENT_LIST_DIR}/lib/tool_test.cmake")

run_tool(EXIT 0 ARGS builtin -o builtin.sna)
run_tool(EXIT 0 ARGS export-screen builtin.sna 3 screen3.scr)
set(commands
    "builtin|-o|OUT"
    "export-screen|builtin.sna|1|OUT"
    "import-screen|builtin.sna|3|screen3.scr|-o|OUT"
    "render|builtin.sna|--screen|1|--pattern|2|-o|OUT")
set(names out.sna out.scr out.sna out.png)
foreach(command name IN ZIP_LISTS commands names)
  string(REPLACE "|" ";" args "${command}")
  string(REPLACE "OUT" "${name}" args "${args}")
  file(WRITE "${WORK_DIR}/${name}" "keep me")
  run_tool(EXIT 1 STDERR_HAS "already exists" ARGS ${args})
  file(READ "${WORK_DIR}/${name}" kept)
  if(NOT kept STREQUAL "keep me")
    message(FATAL_ERROR "${args} changed ${name} without --force")
  endif()
  run_tool(EXIT 0 ARGS ${args} --force)
  file(SIZE "${WORK_DIR}/${name}" size)
  if(size LESS 100)
    message(FATAL_ERROR "${args} --force did not replace ${name}")
  endif()
endforeach()
expect_same_file("${WORK_DIR}/out.sna" "${BUILTIN_SNA}")

# Nothing is left behind by the writes.
file(GLOB leftovers "${WORK_DIR}/.fuzelon-*.tmp")
if(leftovers)
  message(FATAL_ERROR "temporary files left: ${leftovers}")
endif()
