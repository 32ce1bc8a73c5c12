# SPDX-License-Identifier: GPL-3.0-or-later
# Imports of new pictures: the fit rule, its refusal, short files, and a
# store the import cannot rely on.
include("${CMAKE_CURRENT_LIST_DIR}/lib/tool_test.cmake")

run_tool(EXIT 0 ARGS builtin -o builtin.sna)
string(RANDOM LENGTH 6912 RANDOM_SEED 7 noise)
file(WRITE "${WORK_DIR}/noise.scr" "${noise}")

# Screen 4 cannot take room from another screen: refused, nothing written.
run_tool(EXIT 1 STDERR_HAS "Screen Will Not Fit!" ARGS import-screen builtin.sna 4 noise.scr -o noise4.sna)
expect_missing("${WORK_DIR}/noise4.sna")

# Screen 1 fits only by blanking screens 2 and 3: without --take-room it is
# refused, naming them, and nothing is written.
run_tool(EXIT 1 STDERR_HAS "Screen 1 will not fit in its room; importing it would blank screens 2 and 3 (--take-room allows it)"
         ARGS import-screen builtin.sna 1 noise.scr -o noise1.sna)
expect_missing("${WORK_DIR}/noise1.sna")

# With it, screen 1 takes room from screen 2, whose block then starts right
# after the new one; exporting gives the picture's columns 0..25 back.
run_tool(EXIT 0 ARGS import-screen builtin.sna 1 noise.scr --take-room -o noise1.sna)
expect_size("${WORK_DIR}/noise1.sna" 49179)
run_tool(EXIT 0 STDOUT_VAR info ARGS info noise1.sna)
if(NOT info MATCHES "Screen 1 Occupies Memory 39354 - ([0-9]+) ")
  message(FATAL_ERROR "no block of screen 1 in:\n${info}")
endif()
math(EXPR after "${CMAKE_MATCH_1} + 1")
if(NOT info MATCHES "Screen 2 Occupies Memory ${after} - ")
  message(FATAL_ERROR "screen 2's block does not follow screen 1's (${after}):\n${info}")
endif()

run_tool(EXIT 0 ARGS export-screen noise1.sna 1 back1.scr)
file(READ "${WORK_DIR}/back1.scr" back HEX)
file(READ "${WORK_DIR}/noise.scr" picture HEX)
expect_packed_equal("${back}" "${picture}" "noise imported into screen 1")

# A short file: the bytes it lacks are zero. A long one: only 6,912 bytes count.
write_filled("${WORK_DIR}/short.scr" 100 "U")
run_tool(EXIT 0 ARGS import-screen builtin.sna 2 short.scr -o short2.sna)
run_tool(EXIT 0 ARGS export-screen short2.sna 2 short2.scr)
string(REPEAT "55" 100 head)
string(REPEAT "00" 6812 tail)
file(READ "${WORK_DIR}/short2.scr" back HEX)
expect_packed_equal("${back}" "${head}${tail}" "100-byte file imported into screen 2")

file(APPEND "${WORK_DIR}/noise.scr" "trailing bytes")
run_tool(EXIT 0 ARGS import-screen builtin.sna 1 noise.scr --take-room -o long1.sna)
expect_same_file("${WORK_DIR}/long1.sna" "${WORK_DIR}/noise1.sna")

# A snapshot that passes the identity test but whose pointer table does not
# lay the blocks out in the game's order.
string(REPEAT "A" 33643 before)
string(REPEAT "A" 15535 after)
string(ASCII 244 identity)
file(WRITE "${WORK_DIR}/odd.sna" "${before}${identity}${after}")
run_tool(EXIT 1 STDERR_HAS "not stored in the game's order" ARGS import-screen odd.sna 3 noise.scr -o odd3.sna)
expect_missing("${WORK_DIR}/odd3.sna")

# A missing picture file.
run_tool(EXIT 1 STDERR_HAS "nothere.scr" ARGS import-screen builtin.sna 3 nothere.scr -o none.sna)
expect_missing("${WORK_DIR}/none.sna")
