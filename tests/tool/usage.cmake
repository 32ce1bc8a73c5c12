# SPDX-License-Identifier: GPL-3.0-or-later
# Wrong usage exits with 2 and writes nothing; --help works everywhere.
include("${CMAKE_CURRENT_LIST_DIR}/lib/tool_test.cmake")

run_tool(EXIT 0 ARGS builtin -o b.sna)
run_tool(EXIT 0 ARGS export-screen b.sna 1 s.scr)
set(wrong
    ""
    "frobnicate"
    "info"
    "info|b.sna|b.sna"
    "levels|b.sna|--xml"
    "export-screen|b.sna|0|o.scr"
    "export-screen|b.sna|6|o.scr"
    "export-screen|b.sna|1x|o.scr"
    "export-screen|b.sna|1|o.bmp"
    "export-screen|b.sna|1"
    "import-screen|b.sna|2|s.scr"
    "import-screen|b.sna|2|s.scr|-o"
    "import-screen|b.sna|-1|s.scr|-o|o.sna"
    "render|b.sna|--pattern|1|-o|o.png"
    "render|b.sna|--screen|1|-o|o.png"
    "render|b.sna|--screen|1|--pattern|1"
    "render|b.sna|--screen|1|--pattern|0|-o|o.png"
    "render|b.sna|--screen|1|--pattern|13|-o|o.png"
    "render|b.sna|--screen|1|--pattern|1|--scale|3|-o|o.png"
    "render|b.sna|--screen|1|--pattern|1|-o|o.jpg"
    "builtin"
    "builtin|extra|-o|o.sna"
    "import-screen|b.sna|2|s.scr|-o|o.sna|--fit|fit"
    "import-screen|b.sna|2|p.png|-o|o.sna|--strength|x"
    "convert-picture|-o|o.scr"
    "convert-picture|p.png"
    "convert-picture|p.png|-o|o.bmp"
    "convert-picture|p.png|-o|o.scr|--fit|crop"
    "convert-picture|p.png|-o|o.scr|--dither|floyd"
    "convert-picture|p.png|-o|o.scr|--strength|1.5"
    "convert-picture|p.png|-o|o.scr|--strength|-0.1"
    "convert-picture|p.png|-o|o.scr|--strength|nan"
    "convert-picture|p.png|-o|o.scr|--strength|"
    "convert-picture|p.png|-o|o.scr|--brightness|101"
    "convert-picture|p.png|-o|o.scr|--contrast|-100.5"
    "convert-picture|p.png|-o|o.scr|--saturation|high"
    "convert-picture|p.png|-o|o.scr|--cells|dim"
    "convert-picture|p.png|-o|o.scr|--crop|0.5"
    "convert-picture|p.png|-o|o.scr|--crop|0.5,1.5"
    "convert-picture|p.png|-o|o.scr|--crop|0.5,0.5|--fit|fit"
    "import-screen|b.sna|2|s.scr|-o|o.sna|--crop|0,0"
    "import-screen|b.sna|2|p.png|-o|o.sna|--brightness|nan"
    "import-screen|b.sna|2|p.png|-o|o.sna|--detail|0"
    "import-screen|b.sna|2|p.png|-o|o.sna|--detail|218"
    "import-screen|b.sna|2|p.png|-o|o.sna|--detail|2.5"
    "import-screen|b.sna|2|p.png|-o|o.sna|--detail|"
    "import-screen|b.sna|2|s.scr|-o|o.sna|--detail|100"
    "convert-picture|p.png|-o|o.scr|--detail|high"
    "convert-snapshot|b.sna"
    "convert-snapshot|b.sna|o.sna|o.z80"
    "convert-snapshot|b.sna|o.txt")
foreach(case IN LISTS wrong)
  string(REPLACE "|" ";" args "${case}")
  run_tool(EXIT 2 STDERR_HAS "Usage: fuzelon-tool" ARGS ${args})
endforeach()
file(GLOB written RELATIVE "${WORK_DIR}" "${WORK_DIR}/o.*")
if(written)
  message(FATAL_ERROR "wrong usage wrote ${written}")
endif()

run_tool(EXIT 0 STDOUT_HAS "fuzelon-tool render SNAPSHOT" ARGS --help)
foreach(command info levels export-screen import-screen convert-picture convert-snapshot render builtin)
  run_tool(EXIT 0 STDOUT_HAS "Usage: fuzelon-tool ${command}" ARGS ${command} --help)
endforeach()
