# SPDX-License-Identifier: GPL-3.0-or-later
# make-mod, apply-mod and set-levels end to end: a mod made from two
# snapshots gives the second from the first and back, refusals write
# nothing, and the levels text gives back the bytes it was printed from.
include("${CMAKE_CURRENT_LIST_DIR}/lib/tool_test.cmake")

run_tool(EXIT 0 ARGS builtin -o a.sna)
run_tool(EXIT 0 ARGS import-screen a.sna 2 "${SOURCE_DIR}/docs/screen1.png" -o b.sna)
run_tool(EXIT 0 ARGS make-mod a.sna b.sna -o m.fzmod --title "Screen swap")
file(READ "${WORK_DIR}/m.fzmod" mod)
if(NOT mod MATCHES "^fuzelon-mod 1\ncheck: [0-9]+ bytes, CRC-32 [0-9A-F]+\ntitle: Screen swap\n\n\\[background store\\]\n")
  message(FATAL_ERROR "unexpected mod:\n${mod}")
endif()
run_tool(EXIT 0 ARGS apply-mod a.sna m.fzmod -o c.sna)
expect_same_file("${WORK_DIR}/b.sna" "${WORK_DIR}/c.sna")
run_tool(EXIT 0 ARGS apply-mod c.sna m.fzmod --reverse -o d.sna)
expect_same_file("${WORK_DIR}/a.sna" "${WORK_DIR}/d.sna")

# Refusals write nothing: already applied, taken back where it is not applied, bytes that are
# not what the mod expects, a bad line, a mod cut short at a line's end.
run_tool(EXIT 1 STDERR_HAS "already applied" ARGS apply-mod b.sna m.fzmod -o x.sna)
run_tool(EXIT 1 STDERR_HAS "is not applied" ARGS apply-mod a.sna m.fzmod --reverse -o x.sna)
string(FIND "${mod}" "\n" cut REVERSE)
string(SUBSTRING "${mod}" 0 ${cut} cut_mod)
string(FIND "${cut_mod}" "\n" cut REVERSE)
string(SUBSTRING "${cut_mod}" 0 ${cut} cut_mod)
file(WRITE "${WORK_DIR}/cut.fzmod" "${cut_mod}\n")
run_tool(EXIT 1 STDERR_HAS "line 2: the mod is cut short or damaged" ARGS apply-mod a.sna cut.fzmod -o x.sna)
run_tool(EXIT 0 ARGS import-screen a.sna 2 "${SOURCE_DIR}/docs/screen3.png" -o z.sna)
run_tool(EXIT 1 STDERR_HAS "does not fit" ": expected " ", found " ARGS apply-mod z.sna m.fzmod -o x.sna)
file(WRITE "${WORK_DIR}/bad.fzmod" "fuzelon-mod 1\n[font]\n8FFA: 00 -> 0\n")
run_tool(EXIT 1 STDERR_HAS "line 3: NEW has an odd number of hex digits" ARGS apply-mod a.sna bad.fzmod -o x.sna)
expect_missing("${WORK_DIR}/x.sna")
run_tool(EXIT 2 ARGS make-mod a.sna b.sna -o m.txt)
run_tool(EXIT 1 STDERR_HAS "already exists" ARGS make-mod a.sna b.sna -o m.fzmod)

# Equal snapshots: a mod with no changes.
run_tool(EXIT 0 STDERR_HAS "no changes" ARGS make-mod a.sna a.sna -o empty.fzmod)
file(READ "${WORK_DIR}/empty.fzmod" empty)
if(NOT empty STREQUAL "fuzelon-mod 1\ncheck: 0 bytes, CRC-32 00000000\n")
  message(FATAL_ERROR "an empty mod holds:\n${empty}")
endif()
run_tool(EXIT 1 STDERR_HAS "changes no byte" ARGS apply-mod a.sna empty.fzmod -o x.sna)
run_tool(EXIT 1 STDERR_HAS "changes no byte" ARGS apply-mod a.sna empty.fzmod --reverse -o x.sna)
expect_missing("${WORK_DIR}/x.sna")

# The POKE file: a trainer named by the file, Z on its last poke, then Y.
run_tool(EXIT 0 ARGS make-mod a.sna b.sna -o swap.pok)
file(STRINGS "${WORK_DIR}/swap.pok" pok)
list(GET pok 0 first)
list(GET pok -2 last_poke)
list(GET pok -1 last)
if(NOT first STREQUAL "Nswap" OR NOT last_poke MATCHES "^Z 8 [0-9]+ [0-9]+ [0-9]+$" OR NOT last STREQUAL "Y")
  message(FATAL_ERROR "unexpected POKE file: ${first} ... ${last_poke} ${last}")
endif()

# The levels text gives back the same bytes, for the built-in game and an edited one.
foreach(name a b)
  run_tool(EXIT 0 STDOUT_VAR json ARGS levels ${name}.sna --json)
  file(WRITE "${WORK_DIR}/${name}.json" "${json}")
  run_tool(EXIT 0 ARGS set-levels ${name}.sna ${name}.json -o ${name}-again.sna)
  expect_same_file("${WORK_DIR}/${name}.sna" "${WORK_DIR}/${name}-again.sna")
endforeach()

# A platform at column 15, row 15 would end its pattern's list: refused, naming it.
run_tool(EXIT 0 STDOUT_VAR json ARGS levels a.sna --json)
string(JSON json SET "${json}" patterns 0 platforms 2 column 15)
string(JSON json SET "${json}" patterns 0 platforms 2 row 15)
file(WRITE "${WORK_DIR}/corner.json" "${json}")
run_tool(EXIT 1 STDERR_HAS "pattern 1, platform 3: column 15, row 15" ARGS set-levels a.sna corner.json -o y.sna)
expect_missing("${WORK_DIR}/y.sna")

# One bomb's column changed in the whole text: one byte changes, at that
# bomb's address (pattern 1's sixth bomb at 0xFA9A, file offset 47797), and
# pattern 10, which shares pattern 1's bombs, follows.
run_tool(EXIT 0 STDOUT_VAR json ARGS levels a.sna --json)
string(JSON column GET "${json}" patterns 0 bombs 5 column)
if(column EQUAL 3)
  set(moved 4)
else()
  set(moved 3)
endif()
string(JSON json SET "${json}" patterns 0 bombs 5 column ${moved})
file(WRITE "${WORK_DIR}/moved.json" "${json}")
run_tool(EXIT 0 ARGS set-levels a.sna moved.json -o moved.sna)
file(READ "${WORK_DIR}/a.sna" before HEX)
file(READ "${WORK_DIR}/moved.sna" after HEX)
math(EXPR at "2 * 47797")
math(EXPR rest "2 * 47798")
string(SUBSTRING "${before}" 0 ${at} head_before)
string(SUBSTRING "${after}" 0 ${at} head_after)
string(SUBSTRING "${before}" ${rest} -1 tail_before)
string(SUBSTRING "${after}" ${rest} -1 tail_after)
string(SUBSTRING "${after}" ${at} 1 high_nibble)
if(NOT head_before STREQUAL head_after OR NOT tail_before STREQUAL tail_after OR NOT high_nibble EQUAL moved)
  message(FATAL_ERROR "moving one bomb changed other bytes, or not that one")
endif()
run_tool(EXIT 0 STDOUT_VAR json_after ARGS levels moved.sna --json)
string(JSON shared GET "${json_after}" patterns 9 bombs 5 column)
if(NOT shared EQUAL moved)
  message(FATAL_ERROR "pattern 10's bomb 6 is at column ${shared}, not pattern 1's ${moved}")
endif()

# Levels refused, naming the pattern and item; nothing written.
string(JSON bad SET "${json}" patterns 3 bombs 4 column 16)
file(WRITE "${WORK_DIR}/bad.json" "${bad}")
run_tool(EXIT 1 STDERR_HAS "pattern 4, bomb 5: column 16 is outside 0..15" ARGS set-levels a.sna bad.json -o y.sna)
file(WRITE "${WORK_DIR}/partial.json" "{\"patterns\": [{\"pattern\": 2, \"bombs\": [{\"column\": 1, \"row\": 1}]}]}")
run_tool(EXIT 1 STDERR_HAS "pattern 2: 1 bombs; the game has 24" ARGS set-levels a.sna partial.json -o y.sna)
file(WRITE "${WORK_DIR}/broken.json" "{\"patterns\": [")
run_tool(EXIT 1 STDERR_HAS "not JSON" ARGS set-levels a.sna broken.json -o y.sna)
expect_missing("${WORK_DIR}/y.sna")

# A mod with its author and description, on a friend's copy whose screen 3
# is another: refused by part, with the byte lines below, and --only applies
# the levels alone, leaving the friend's screens as they were.
run_tool(EXIT 0 ARGS import-screen a.sna 3 "${SOURCE_DIR}/docs/screen1.png" -o s3.sna)
run_tool(EXIT 0 ARGS set-levels s3.sna moved.json -o s3-moved.sna)
run_tool(EXIT 0 ARGS make-mod a.sna s3-moved.sna -o parts.fzmod --title "Screen and bomb" --author "Ann Example"
         --description "Screen 3 from the docs")
file(READ "${WORK_DIR}/parts.fzmod" parts)
if(NOT parts MATCHES "\ntitle: Screen and bomb\nauthor: Ann Example\ndescription: Screen 3 from the docs\n\n\\[pattern 1\\]\n")
  message(FATAL_ERROR "unexpected mod head:\n${parts}")
endif()
run_tool(EXIT 0 ARGS import-screen a.sna 3 "${SOURCE_DIR}/docs/screen2.png" -o friend.sna)
run_tool(EXIT 1 STDERR_HAS "does not fit" "\nscreens 3 and 5 differ from the screens this mod was made from\n"
         "\nThese parts fit and may be applied alone: levels (--only levels).\n" "bytes do not hold what the mod expects:\n"
         ": expected " ", found " ARGS apply-mod friend.sna parts.fzmod -o x.sna)
run_tool(EXIT 1 STDERR_HAS "does not fit" "screens" ARGS apply-mod friend.sna parts.fzmod -o x.sna --only levels,screens)
run_tool(EXIT 2 STDERR_HAS "--only takes parts from levels, screens" ARGS apply-mod friend.sna parts.fzmod -o x.sna
         --only level)
run_tool(EXIT 1 STDERR_HAS "changes none of font, texts" ARGS apply-mod friend.sna parts.fzmod -o x.sna --only font,texts)
expect_missing("${WORK_DIR}/x.sna")
run_tool(EXIT 0 STDOUT_HAS "Applied levels of pattern 1\n" ARGS apply-mod friend.sna parts.fzmod -o part.sna --only levels)
run_tool(EXIT 0 STDOUT_VAR levels_part ARGS levels part.sna --json)
run_tool(EXIT 0 STDOUT_VAR levels_moved ARGS levels s3-moved.sna --json)
if(NOT levels_part STREQUAL levels_moved)
  message(FATAL_ERROR "--only levels did not give the mod's levels")
endif()
foreach(n 1 2 3 4 5)
  run_tool(EXIT 0 ARGS export-screen part.sna ${n} part-${n}.scr)
  run_tool(EXIT 0 ARGS export-screen friend.sna ${n} friend-${n}.scr)
  expect_same_file("${WORK_DIR}/part-${n}.scr" "${WORK_DIR}/friend-${n}.scr")
endforeach()
# On the copy it was made from, the whole mod applies and says what it changed.
run_tool(EXIT 0 STDOUT_HAS "Applied levels of pattern 1; screens 3 and 5\n" ARGS apply-mod a.sna parts.fzmod -o whole.sna)
expect_same_file("${WORK_DIR}/s3-moved.sna" "${WORK_DIR}/whole.sna")
