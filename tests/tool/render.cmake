# SPDX-License-Identifier: GPL-3.0-or-later
# The main view's picture: deterministic, of the view's size, and made of
# the chosen screen, pattern and spawn markers.
include("${CMAKE_CURRENT_LIST_DIR}/lib/tool_test.cmake")

run_tool(EXIT 0 ARGS builtin -o builtin.sna)
set(base builtin.sna --screen 2 --pattern 3)
run_tool(EXIT 0 ARGS render ${base} --scale 1 -o a.png)
run_tool(EXIT 0 ARGS render ${base} --scale=1 -o b.png)
expect_png("${WORK_DIR}/a.png" 256 192)
expect_same_file("${WORK_DIR}/a.png" "${WORK_DIR}/b.png")
run_tool(EXIT 0 ARGS render ${base} -o view.png)
expect_png("${WORK_DIR}/view.png" 512 384)
run_tool(EXIT 0 ARGS render ${base} --scale 2 -o view2.png)
expect_same_file("${WORK_DIR}/view.png" "${WORK_DIR}/view2.png")

# Each of these changes one thing; each must change the picture.
set(variants
    "--screen|2|--pattern|3|--spawns"
    "--screen|3|--pattern|3"
    "--screen|2|--pattern|4"
    "--screen|2|--pattern|10")
set(seen)
file(SHA256 "${WORK_DIR}/a.png" hash)
list(APPEND seen ${hash})
foreach(variant IN LISTS variants)
  string(REPLACE "|" ";" args "${variant}")
  string(MAKE_C_IDENTIFIER "${variant}" name)
  run_tool(EXIT 0 ARGS render builtin.sna ${args} --scale 1 -o ${name}.png)
  file(SHA256 "${WORK_DIR}/${name}.png" hash)
  if(hash IN_LIST seen)
    message(FATAL_ERROR "render ${args} draws a picture already drawn")
  endif()
  list(APPEND seen ${hash})
endforeach()

# The overlay is drawn over the background, never into the exported screen.
run_tool(EXIT 0 ARGS export-screen builtin.sna 2 screen2.png)
file(SHA256 "${WORK_DIR}/screen2.png" hash)
if(hash IN_LIST seen)
  message(FATAL_ERROR "the exported background equals a rendered view")
endif()

# The twelve patterns as one sheet: deterministic, of the sheet's size,
# different over another background; one pattern's options do not apply.
run_tool(EXIT 0 ARGS render builtin.sna --screen 2 --pattern all -o sheet.png)
run_tool(EXIT 0 ARGS render builtin.sna --screen=2 --pattern=all -o sheet-again.png)
expect_png("${WORK_DIR}/sheet.png" 1064 670)
expect_same_file("${WORK_DIR}/sheet.png" "${WORK_DIR}/sheet-again.png")
run_tool(EXIT 0 ARGS render builtin.sna --screen 3 --pattern all -o sheet3.png)
file(SHA256 "${WORK_DIR}/sheet.png" hash2)
file(SHA256 "${WORK_DIR}/sheet3.png" hash3)
if(hash2 STREQUAL hash3)
  message(FATAL_ERROR "the sheets of screens 2 and 3 are the same picture")
endif()
foreach(option "--spawns" "--scale|1")
  string(REPLACE "|" ";" args "${option}")
  run_tool(EXIT 2 STDERR_HAS "--scale and --spawns are for one pattern"
           ARGS render builtin.sna --screen 2 --pattern all ${args} -o refused.png)
endforeach()
if(EXISTS "${WORK_DIR}/refused.png")
  message(FATAL_ERROR "a refused render wrote its output")
endif()
run_tool(EXIT 2 STDERR_HAS "pattern must be 1..12, not 'every'" ARGS render builtin.sna --screen 2 --pattern every -o x.png)
