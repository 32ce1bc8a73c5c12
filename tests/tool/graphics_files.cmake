# SPDX-License-Identifier: GPL-3.0-or-later
# export-font, import-font, export-graphics and import-graphics: exact round
# trips, and every refusal writes nothing.
include("${CMAKE_CURRENT_LIST_DIR}/lib/tool_test.cmake")

run_tool(EXIT 0 ARGS builtin -o game.sna)

# The .ch8 is the 768 bytes at 0x8FFA: image offset 0x8FFA - 0x4000 + 27.
run_tool(EXIT 0 ARGS export-font game.sna font.ch8)
expect_size("${WORK_DIR}/font.ch8" 768)
file(READ "${WORK_DIR}/game.sna" in_game OFFSET 20501 LIMIT 768 HEX)
file(READ "${WORK_DIR}/font.ch8" exported HEX)
if(NOT in_game STREQUAL exported)
  message(FATAL_ERROR "font.ch8 is not the 768 bytes at 0x8FFA")
endif()
run_tool(EXIT 0 ARGS export-font game.sna font.png)
expect_png("${WORK_DIR}/font.png" 128 48)
run_tool(EXIT 0 ARGS export-graphics game.sna graphics.png)
expect_png("${WORK_DIR}/graphics.png" 176 40)

# The game's own font and graphics come back unchanged.
foreach(command "import-font|font.ch8" "import-font|font.png" "import-graphics|graphics.png")
  string(REPLACE "|" ";" args "${command}")
  list(INSERT args 1 game.sna)
  run_tool(EXIT 0 ARGS ${args} -o same.sna --force)
  expect_same_file("${WORK_DIR}/same.sna" "${WORK_DIR}/game.sna")
endforeach()

# A font of other glyphs goes in and comes out byte for byte, through a
# .ch8 and through a sheet.
write_filled("${WORK_DIR}/known.ch8" 768 "Z")
run_tool(EXIT 0 ARGS import-font game.sna known.ch8 -o known.sna)
run_tool(EXIT 0 ARGS export-font known.sna back.ch8)
expect_same_file("${WORK_DIR}/back.ch8" "${WORK_DIR}/known.ch8")
run_tool(EXIT 0 ARGS export-font known.sna known.png)
run_tool(EXIT 0 ARGS import-font game.sna known.png -o from-sheet.sna)
expect_same_file("${WORK_DIR}/from-sheet.sna" "${WORK_DIR}/known.sna")

# Refusals: exit 1 with the reason, nothing written.
write_filled("${WORK_DIR}/short.ch8" 767 "Z")
write_filled("${WORK_DIR}/long.ch8" 769 "Z")
write_filled("${WORK_DIR}/text.png" 100 "Z")
set(refusals
    "import-font|short.ch8|It holds 767 bytes"
    "import-font|long.ch8|It holds more than 768 bytes"
    "import-font|graphics.png|The picture is 176 x 40 pixels"
    "import-graphics|font.png|The picture is 128 x 48 pixels"
    "import-graphics|text.png|It is not a PNG picture"
    "import-font|missing.ch8|Could not read")
foreach(refusal IN LISTS refusals)
  string(REPLACE "|" ";" parts "${refusal}")
  list(GET parts 0 command)
  list(GET parts 1 file)
  list(GET parts 2 says)
  run_tool(EXIT 1 STDERR_HAS "${says}" ARGS ${command} game.sna ${file} -o refused.sna)
  expect_missing("${WORK_DIR}/refused.sna")
endforeach()

# Wrong usage: exit 2.
run_tool(EXIT 2 STDERR_HAS "OUT must end in .ch8 or .png" ARGS export-font game.sna font.txt)
run_tool(EXIT 2 STDERR_HAS "OUT must end in .png" ARGS export-graphics game.sna graphics.ch8)
run_tool(EXIT 2 ARGS import-font game.sna font.ch8)

# An existing output is replaced only with --force.
run_tool(EXIT 1 STDERR_HAS "already exists" ARGS export-font known.sna font.ch8)
file(READ "${WORK_DIR}/font.ch8" kept HEX)
if(NOT kept STREQUAL in_game)
  message(FATAL_ERROR "export-font replaced font.ch8 without --force")
endif()
run_tool(EXIT 0 ARGS export-font known.sna font.ch8 --force)
expect_same_file("${WORK_DIR}/font.ch8" "${WORK_DIR}/known.ch8")
run_tool(EXIT 1 STDERR_HAS "already exists" ARGS import-graphics game.sna graphics.png -o known.sna)
run_tool(EXIT 1 STDERR_HAS "already exists" ARGS export-graphics game.sna graphics.png)
