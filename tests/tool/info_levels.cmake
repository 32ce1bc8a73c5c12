# SPDX-License-Identifier: GPL-3.0-or-later
# What info and levels report about the built-in game.
include("${CMAKE_CURRENT_LIST_DIR}/lib/tool_test.cmake")

run_tool(EXIT 0 ARGS builtin -o builtin.sna)
run_tool(EXIT 0 ARGS info builtin.sna STDOUT_HAS
         "0xC350 = 0xF4 (the game's)"
         "Screen 1 Occupies Memory 39354 - 41928 ($99BA - $A3C8) 2575 bytes; room 2575"
         "Screen 2 Occupies Memory 41929 - 43449 ($A3C9 - $A9B9) 1521 bytes; room 1521"
         "Screen 4 47461 - 49482 ($B965 - $C14A) 2022 bytes. Available: 2022 bytes; room 2022"
         "LastSlotCapacity: 2022"
         "Pattern 5: 7 enemies"
         "Pattern 10: 7 enemies"
         "(pattern 1's), spawn points of pattern 5")

# The JSON is valid and holds each pattern's fixed numbers of platforms and
# enemies; pattern 10 shows pattern 1's bombs and pattern 5's spawn points.
run_tool(EXIT 0 STDOUT_VAR json ARGS levels builtin.sna --json)
string(JSON count LENGTH "${json}" patterns)
if(NOT count EQUAL 12)
  message(FATAL_ERROR "${count} patterns in:\n${json}")
endif()
set(platforms 5 6 5 4 0 5 6 8 8 0 6 6)
set(enemies 4 5 6 7 7 4 5 6 7 7 4 5)
foreach(p RANGE 11)
  string(JSON number GET "${json}" patterns ${p} pattern)
  string(JSON bombs LENGTH "${json}" patterns ${p} bombs)
  string(JSON platform_count LENGTH "${json}" patterns ${p} platforms)
  string(JSON enemy_count LENGTH "${json}" patterns ${p} enemies)
  list(GET platforms ${p} want_platforms)
  list(GET enemies ${p} want_enemies)
  math(EXPR want_number "${p} + 1")
  if(NOT number EQUAL want_number OR NOT bombs EQUAL 24 OR NOT platform_count EQUAL want_platforms
     OR NOT enemy_count EQUAL want_enemies)
    message(FATAL_ERROR "pattern ${number}: ${bombs} bombs, ${platform_count} platforms, ${enemy_count} enemies")
  endif()
  foreach(i RANGE 23)
    string(JSON column GET "${json}" patterns ${p} bombs ${i} column)
    string(JSON row GET "${json}" patterns ${p} bombs ${i} row)
    if(column GREATER 8 OR row GREATER 8)
      message(FATAL_ERROR "pattern ${number} bomb ${i} at ${column},${row}, off the editor's grid")
    endif()
  endforeach()
endforeach()
string(JSON bombs1 GET "${json}" patterns 0 bombs)
string(JSON bombs10 GET "${json}" patterns 9 bombs)
string(JSON bombs2 GET "${json}" patterns 1 bombs)
string(JSON spawn_x5 GET "${json}" patterns 4 enemies 6 spawn x)
string(JSON spawn_x10 GET "${json}" patterns 9 enemies 6 spawn x)
string(JSON shared GET "${json}" patterns 9 bombsFromPattern)
if(NOT bombs1 STREQUAL bombs10 OR bombs1 STREQUAL bombs2 OR NOT spawn_x5 EQUAL spawn_x10 OR NOT shared EQUAL 1)
  message(FATAL_ERROR "pattern 10 does not share pattern 1's bombs and pattern 5's spawns:\n${json}")
endif()
string(JSON kind GET "${json}" patterns 0 enemies 0 kind)
string(JSON address GET "${json}" patterns 0 enemies 0 kindAddress)
if(NOT "${kind}|${address}" MATCHES "^(snail\\|0xD005|sphere\\|0xCFEE|saucer\\|0xCFC8)$")
  message(FATAL_ERROR "pattern 1's first enemy is ${kind} at ${address}")
endif()

run_tool(EXIT 0 STDOUT_HAS "Pattern 12" "Platforms (0)" ARGS levels builtin.sna)
