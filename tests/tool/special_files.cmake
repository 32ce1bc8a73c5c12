# SPDX-License-Identifier: GPL-3.0-or-later
# Special files. A FIFO given as a snapshot or a screen is refused at once,
# by name. An OUT that is a symbolic link is written through (the link
# stays), one that names no file yet needs --force like any existing name,
# an existing OUT keeps its mode, and a FIFO or a device is never replaced.
include("${CMAKE_CURRENT_LIST_DIR}/lib/tool_test.cmake")

find_program(MKFIFO mkfifo)
if(NOT MKFIFO)
  message(STATUS "skipped: there is no mkfifo here")
  return()
endif()

# test -p and -c tell a FIFO and a character device.
function(expect_type flag path what)
  execute_process(COMMAND test ${flag} "${path}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${path} is no longer ${what}")
  endif()
endfunction()

run_tool(EXIT 0 ARGS builtin -o game.sna)
run_tool(EXIT 0 ARGS export-screen game.sna 2 screen.scr)
execute_process(COMMAND "${MKFIFO}" pipe.sna pipe.z80 pipe.szx pipe.scr WORKING_DIRECTORY "${WORK_DIR}"
                RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "mkfifo failed: ${made}")
endif()

# Read: refused without waiting for a writer (TIMEOUT stops a tool that waits).
set(reads
    "info|pipe.sna"
    "levels|pipe.z80"
    "convert-snapshot|pipe.szx|out.sna"
    "import-screen|game.sna|1|pipe.scr|-o|out.sna")
foreach(command IN LISTS reads)
  string(REPLACE "|" ";" args "${command}")
  list(GET args 1 file)
  if(file STREQUAL "game.sna")
    list(GET args 3 file)
  endif()
  run_tool(EXIT 1 TIMEOUT 20 STDERR_HAS "\"${file}\" is not a regular file." ARGS ${args})
  expect_missing("${WORK_DIR}/out.sna")
endforeach()

# Write through a link: its file gets the bytes, the link stays.
file(WRITE "${WORK_DIR}/real.sna" "old")
file(CREATE_LINK real.sna "${WORK_DIR}/link.sna" SYMBOLIC)
run_tool(EXIT 1 STDERR_HAS "already exists" ARGS builtin -o link.sna)
run_tool(EXIT 0 ARGS builtin -o link.sna --force)
expect_same_file("${WORK_DIR}/real.sna" "${BUILTIN_SNA}")
if(NOT IS_SYMLINK "${WORK_DIR}/link.sna")
  message(FATAL_ERROR "link.sna was replaced by a file")
endif()

# A link to no file yet: a name taken, so --force, which then makes the file.
file(CREATE_LINK made.z80 "${WORK_DIR}/dangling.z80" SYMBOLIC)
run_tool(EXIT 1 STDERR_HAS "already exists" ARGS convert-snapshot game.sna dangling.z80)
expect_missing("${WORK_DIR}/made.z80")
run_tool(EXIT 0 ARGS convert-snapshot game.sna dangling.z80 --force)
run_tool(EXIT 0 ARGS convert-snapshot made.z80 back.sna)
expect_same_file("${WORK_DIR}/back.sna" "${BUILTIN_SNA}")

# An existing OUT keeps its mode.
file(WRITE "${WORK_DIR}/private.scr" "old")
file(CHMOD "${WORK_DIR}/private.scr" PERMISSIONS OWNER_READ OWNER_WRITE)
run_tool(EXIT 0 ARGS export-screen game.sna 2 private.scr --force)
expect_same_file("${WORK_DIR}/private.scr" "${WORK_DIR}/screen.scr")
execute_process(COMMAND stat -c %a private.scr WORKING_DIRECTORY "${WORK_DIR}" OUTPUT_VARIABLE mode
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT mode STREQUAL "600")
  message(FATAL_ERROR "private.scr was 600, now ${mode}")
endif()

# A FIFO or a device as OUT: refused even with --force, and left as it is.
# The device is a null device of the test's own where one can be made (root);
# else /dev/null, which such a user could not replace anyway.
execute_process(COMMAND mknod null c 1 3 WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE made_node
                OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(device)
if(made_node EQUAL 0)
  set(device "${WORK_DIR}/null")
elseif(NOT uid STREQUAL "0")
  set(device /dev/null)
endif()
run_tool(EXIT 1 TIMEOUT 20 STDERR_HAS "is not a regular file" ARGS builtin -o pipe.sna --force)
run_tool(EXIT 1 TIMEOUT 20 STDERR_HAS "\"pipe.z80\" is not a regular file." ARGS convert-snapshot game.sna pipe.z80 --force)
expect_type(-p "${WORK_DIR}/pipe.sna" "a FIFO")
expect_type(-p "${WORK_DIR}/pipe.z80" "a FIFO")
if(device)
  run_tool(EXIT 1 STDERR_HAS "is not a regular file" ARGS builtin -o "${device}" --force)
  expect_type(-c "${device}" "a device")
else()
  message(STATUS "no device node was tried: root here, and mknod is not allowed")
endif()

file(GLOB leftovers "${WORK_DIR}/.fuzelon-*.tmp")
if(leftovers)
  message(FATAL_ERROR "temporary files left: ${leftovers}")
endif()
