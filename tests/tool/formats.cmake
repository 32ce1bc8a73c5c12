# SPDX-License-Identifier: GPL-3.0-or-later
# Snapshots in .z80 and .szx files: read wherever a snapshot is taken, written
# by the output's extension, and converted by convert-snapshot.
include("${CMAKE_CURRENT_LIST_DIR}/lib/tool_test.cmake")

# The built-in game round the three formats comes back byte for byte.
run_tool(EXIT 0 ARGS builtin -o game.z80)
run_tool(EXIT 0 ARGS convert-snapshot game.z80 game.szx)
run_tool(EXIT 0 ARGS convert-snapshot game.szx game.sna)
expect_same_file("${WORK_DIR}/game.sna" "${BUILTIN_SNA}")
foreach(file game.z80 game.szx)
  file(SIZE "${WORK_DIR}/${file}" size)
  if(size GREATER_EQUAL 49179)
    message(FATAL_ERROR "${file} has ${size} bytes: not a compressed .z80 or .szx")
  endif()
endforeach()
file(READ "${WORK_DIR}/game.szx" magic LIMIT 4 HEX)
if(NOT magic STREQUAL "5a585354")
  message(FATAL_ERROR "game.szx does not start as an .szx: '${magic}'")
endif()

# Every command that takes a snapshot takes the other formats, with the
# same results.
run_tool(EXIT 0 STDOUT_VAR info_sna ARGS info game.sna)
foreach(file game.z80 game.szx)
  run_tool(EXIT 0 STDOUT_VAR info ARGS info ${file})
  string(REPLACE "${file}" "game.sna" info "${info}")
  if(NOT info STREQUAL info_sna)
    message(FATAL_ERROR "info of ${file} differs from the .sna's:\n${info}")
  endif()
  run_tool(EXIT 0 ARGS levels ${file} --json)
  run_tool(EXIT 0 ARGS export-screen ${file} 2 ${file}.scr)
  expect_same_file("${WORK_DIR}/${file}.scr" "${WORK_DIR}/game.z80.scr")
endforeach()

# An import saved as .szx is the import saved as .sna, converted.
run_tool(EXIT 0 ARGS export-screen game.sna 3 screen3.scr)
run_tool(EXIT 0 ARGS import-screen game.sna 1 screen3.scr -o imported.sna)
run_tool(EXIT 0 ARGS import-screen game.z80 1 screen3.scr -o imported.szx)
run_tool(EXIT 0 ARGS convert-snapshot imported.szx back.sna)
expect_same_file("${WORK_DIR}/back.sna" "${WORK_DIR}/imported.sna")

# Any 48K snapshot converts, the game or not; only the load checks identity.
write_filled("${WORK_DIR}/other.sna" 49179 "A")
run_tool(EXIT 0 ARGS convert-snapshot other.sna other.z80)
run_tool(EXIT 1 STDERR_HAS "Not a Fuzelon Snapshot!" ARGS info other.z80)

# Refusals: each with its message, nothing written.
write_filled("${WORK_DIR}/short.sna" 49178 "A")
string(ASCII 26 1 20 48 5 tzx_bytes)
file(WRITE "${WORK_DIR}/game.tzx" "ZXTape!${tzx_bytes}hello")
file(WRITE "${WORK_DIR}/cut.z80" "not a snapshot at all")
set(refusals
    "short.sna|Invalid Size"
    "game.tzx|is a tape file, not a snapshot"
    "cut.z80|cannot be read as a snapshot: it is")
foreach(case IN LISTS refusals)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 file)
  list(GET case 1 text)
  run_tool(EXIT 1 STDERR_HAS "${text}" ARGS convert-snapshot ${file} out.szx)
  expect_missing("${WORK_DIR}/out.szx")
  run_tool(EXIT 1 STDERR_HAS "${text}" ARGS info ${file})
endforeach()

# OUT must name one of the three formats; an existing OUT needs --force.
run_tool(EXIT 2 STDERR_HAS "OUT must end in .sna, .z80 or .szx" ARGS convert-snapshot game.sna out.tap)
expect_missing("${WORK_DIR}/out.tap")
file(WRITE "${WORK_DIR}/kept.z80" "keep me")
run_tool(EXIT 1 STDERR_HAS "already exists" ARGS convert-snapshot game.sna kept.z80)
file(READ "${WORK_DIR}/kept.z80" kept)
if(NOT kept STREQUAL "keep me")
  message(FATAL_ERROR "convert-snapshot replaced kept.z80 without --force")
endif()
run_tool(EXIT 0 ARGS convert-snapshot game.sna kept.z80 --force)
expect_same_file("${WORK_DIR}/kept.z80" "${WORK_DIR}/game.z80")
run_tool(EXIT 0 STDOUT_HAS "Usage: fuzelon-tool convert-snapshot IN OUT" ARGS convert-snapshot --help)
run_tool(EXIT 2 STDERR_HAS "Usage: fuzelon-tool convert-snapshot" ARGS convert-snapshot game.sna)
