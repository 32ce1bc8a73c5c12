# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures (PNG, JPEG, GIF, BMP): read, framed and converted by
# convert-picture and import-screen. The pictures are made here with
# ImageMagick; what it will not make (headers of 0 or 72 megapixels, a
# 30,000-pixel-wide picture) is written byte by byte.
include("${CMAKE_CURRENT_LIST_DIR}/lib/tool_test.cmake")
find_program(MAGICK NAMES convert-im6.q16 convert REQUIRED)

function(magick)
  execute_process(COMMAND "${MAGICK}" ${ARGN} WORKING_DIRECTORY "${WORK_DIR}" RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "convert ${ARGN} failed: ${err}")
  endif()
endfunction()

# Writes the bytes given in hex.
function(write_hex path hex)
  string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
  execute_process(COMMAND printf "${escaped}" OUTPUT_FILE "${WORK_DIR}/${path}" RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "cannot write ${path}")
  endif()
endfunction()

# The colour of one pixel of a PNG, as a class: black, white, red or blue
# (normal or bright), else "other RRGGBB".
function(expect_colour png x y expected)
  execute_process(COMMAND "${MAGICK}" "${png}" -crop 1x1+${x}+${y} -depth 8 txt:- WORKING_DIRECTORY "${WORK_DIR}"
                  OUTPUT_VARIABLE text)
  if(NOT text MATCHES "#([0-9A-F][0-9A-F])([0-9A-F][0-9A-F])([0-9A-F][0-9A-F])")
    message(FATAL_ERROR "no pixel ${x},${y} in ${png}: ${text}")
  endif()
  math(EXPR r "0x${CMAKE_MATCH_1}")
  math(EXPR g "0x${CMAKE_MATCH_2}")
  math(EXPR b "0x${CMAKE_MATCH_3}")
  set(high 192)
  set(low 64)
  if(r LESS low AND g LESS low AND b LESS low)
    set(class black)
  elseif(r GREATER_EQUAL high AND g GREATER_EQUAL high AND b GREATER_EQUAL high)
    set(class white)
  elseif(r GREATER_EQUAL high AND g LESS low AND b LESS low)
    set(class red)
  elseif(r LESS low AND g LESS low AND b GREATER_EQUAL high)
    set(class blue)
  else()
    set(class "other ${CMAKE_MATCH_1}${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
  endif()
  if(NOT class STREQUAL expected)
    message(FATAL_ERROR "${png} at ${x},${y} is ${class}, expected ${expected}")
  endif()
endfunction()

run_tool(EXIT 0 ARGS builtin -o builtin.sna)
run_tool(EXIT 0 STDOUT_VAR builtin_info ARGS info builtin.sna)

# ---- A photo-like picture, converted and imported ----
magick(-size 400x300 gradient:navy-orange -swirl 150 photo.png)

run_tool(EXIT 0 ARGS convert-picture photo.png -o photo.scr)
expect_size("${WORK_DIR}/photo.scr" 6912)
file(READ "${WORK_DIR}/photo.scr" converted HEX)
# The side panel's columns 26..31 stay zero; columns 0..25 hold a picture.
foreach(row RANGE 215)
  math(EXPR at "64 * ${row} + 52")
  string(SUBSTRING "${converted}" ${at} 12 panel)
  if(NOT panel STREQUAL "000000000000")
    message(FATAL_ERROR "converted row ${row} has side-panel bytes ${panel}")
  endif()
endforeach()
string(REGEX MATCHALL "[1-9a-f]" nonzero "${converted}")
list(LENGTH nonzero nonzero)
if(nonzero LESS 2000)
  message(FATAL_ERROR "the converted photo is nearly empty (${nonzero} non-zero digits)")
endif()

run_tool(EXIT 0 ARGS convert-picture photo.png -o photo-view.png)
expect_png("${WORK_DIR}/photo-view.png" 256 192)
expect_colour(photo-view.png 240 100 black)

# Taking room, screen 1 takes the converted screen at all its detail: the
# import is exactly convert-picture's result.
run_tool(EXIT 0 STDOUT_HAS "Compressed: " "Screen 1 Occupies Memory 39354 - "
         ARGS import-screen builtin.sna 1 photo.png --take-room -o taken1.sna)
run_tool(EXIT 0 ARGS export-screen taken1.sna 1 taken1.scr)
file(READ "${WORK_DIR}/taken1.scr" back HEX)
expect_packed_equal("${back}" "${converted}" "photo imported into screen 1")

# At all its detail the photo is too large for screen 4, the last, which
# has no one to take room from: refused with the room it has.
run_tool(EXIT 1 STDERR_HAS "photo.png: Screen Will Not Fit! Too detailed: " "at most 2,022 fit"
         ARGS import-screen builtin.sna 4 photo.png --take-room -o refused4.sna)
expect_missing("${WORK_DIR}/refused4.sna")

# By default the detail is lowered until it fits the screen's own room, and
# no other screen changes.
run_tool(EXIT 0 STDOUT_HAS "; room of screen 4: 2,022 bytes" ARGS import-screen builtin.sna 4 photo.png -o own4.sna)
run_tool(EXIT 0 STDOUT_VAR own_info ARGS info own4.sna)
foreach(s 1 2 3 5)
  string(REGEX MATCH "  Screen ${s} [^\n]*" before "${builtin_info}")
  string(REGEX MATCH "  Screen ${s} [^\n]*" after "${own_info}")
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "importing into screen 4 moved screen ${s}:\n${before}\n${after}")
  endif()
endforeach()
# Kept to screen 4's room, the block fills at least 90 % of its 2,022 bytes;
# a lower --detail gives a smaller block, in the same room.
run_tool(EXIT 0 STDOUT_VAR own4_said ARGS import-screen builtin.sna 4 photo.png -o own4-again.sna)
string(REGEX MATCH "Compressed: ([0-9]),([0-9][0-9][0-9]) bytes" _ "${own4_said}")
set(own4_bytes "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
if(own4_bytes LESS 1820 OR own4_bytes GREATER 2022)
  message(FATAL_ERROR "the block of screen 4 does not fill its room: ${own4_said}")
endif()
run_tool(EXIT 0 STDOUT_VAR coarse4_said ARGS import-screen builtin.sna 4 photo.png --detail 40 -o coarse4.sna)
string(REGEX MATCH "Compressed: ([0-9,]+) bytes; room of screen 4: 2,022 bytes" coarse4_line "${coarse4_said}")
string(REPLACE "," "" coarse4_bytes "${CMAKE_MATCH_1}")
if(NOT coarse4_line OR NOT coarse4_bytes LESS own4_bytes)
  message(FATAL_ERROR "--detail 40 gave no smaller block: ${coarse4_said}")
endif()
run_tool(EXIT 0 ARGS export-screen own4.sna 4 own4.scr)
file(READ "${WORK_DIR}/own4.scr" own HEX)
run_tool(EXIT 0 ARGS export-screen builtin.sna 4 builtin4.scr)
file(READ "${WORK_DIR}/builtin4.scr" old HEX)
if(own STREQUAL old)
  message(FATAL_ERROR "screen 4 did not change")
endif()

# A name that is not a picture's goes the screen file's way: the PNG's own
# bytes are imported as screen bytes.
file(COPY_FILE "${WORK_DIR}/photo.png" "${WORK_DIR}/photo-bytes.scr")
run_tool(EXIT 0 ARGS import-screen builtin.sna 1 photo-bytes.scr --take-room -o raw1.sna)
run_tool(EXIT 0 ARGS export-screen raw1.sna 1 raw1.scr)
file(READ "${WORK_DIR}/raw1.scr" raw LIMIT 8 HEX)
if(NOT raw STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "a .scr was not imported byte for byte: ${raw}")
endif()

# ---- Framing and the options ----
# A white 4:3 picture: Fill and Stretch cover the screen, Fit letterboxes
# it on black (208 x 156 in the middle, 18 rows above and below).
magick(-size 320x240 xc:white white.png)
set(framings "fill|white|white" "fit|black|white" "stretch|white|white")
foreach(framing IN LISTS framings)
  string(REPLACE "|" ";" framing "${framing}")
  list(GET framing 0 fit)
  list(GET framing 1 edge)
  list(GET framing 2 middle)
  run_tool(EXIT 0 ARGS convert-picture white.png --fit ${fit} --dither none -o white-${fit}.png)
  expect_colour(white-${fit}.png 100 8 ${edge})
  expect_colour(white-${fit}.png 100 183 ${edge})
  expect_colour(white-${fit}.png 100 96 ${middle})
endforeach()

# Each option changes the result of the photo.
set(variants "fit|--fit|fit" "stretch|--fit|stretch" "ordered|--dither|ordered" "none|--dither|none"
             "weak|--strength|0.3" "darker|--brightness|-40" "flatter|--contrast|-50" "greyer|--saturation|-100"
             "normal|--cells|normal" "bright|--cells|bright" "left|--crop|0,0.5" "coarse|--detail|100")
foreach(variant IN LISTS variants)
  string(REPLACE "|" ";" variant "${variant}")
  list(POP_FRONT variant name)
  run_tool(EXIT 0 ARGS convert-picture photo.png ${variant} -o photo-${name}.scr)
  file(READ "${WORK_DIR}/photo-${name}.scr" other HEX)
  if(other STREQUAL converted)
    message(FATAL_ERROR "${variant} gave the default conversion")
  endif()
endforeach()
# The defaults are the ones named.
run_tool(EXIT 0 ARGS convert-picture photo.png --fit fill --dither diffusion --strength 1 --brightness 0 --contrast 0
         --saturation 0 --cells both --crop 0.5,0.5 --detail 217 -o photo-named.scr)
expect_same_file("${WORK_DIR}/photo-named.scr" "${WORK_DIR}/photo.scr")

# An existing output is kept unless --force.
run_tool(EXIT 1 STDERR_HAS "already exists" ARGS convert-picture white.png -o photo.scr)
expect_same_file("${WORK_DIR}/photo-named.scr" "${WORK_DIR}/photo.scr")
run_tool(EXIT 0 ARGS convert-picture white.png -o photo.scr --force)

# ---- Formats ----
# A JPEG; and one whose EXIF says to turn it a quarter right, so its white
# left half shows at the top.
magick(-size 300x200 gradient:red-blue -quality 90 gradient.jpg)
run_tool(EXIT 0 ARGS convert-picture gradient.jpg -o gradient-jpg.scr)
run_tool(EXIT 0 STDOUT_HAS "Compressed: " ARGS import-screen builtin.sna 2 gradient.jpg -o jpeg2.sna)
magick(-size 60x40 xc:black -fill white -draw "rectangle 0,0 29,39" -quality 95 halves.jpg)
write_hex(exif.bin "ffd8ffe100224578696600004d4d002a00000008000101120003000000010006000000000000")
execute_process(COMMAND tail -c +3 "${WORK_DIR}/halves.jpg" OUTPUT_FILE "${WORK_DIR}/halves-body.bin")
execute_process(COMMAND cat "${WORK_DIR}/exif.bin" "${WORK_DIR}/halves-body.bin" OUTPUT_FILE "${WORK_DIR}/turned.jpg")
run_tool(EXIT 0 ARGS convert-picture halves.jpg --fit stretch --dither none -o halves.png)
expect_colour(halves.png 20 96 white)
expect_colour(halves.png 190 96 black)
run_tool(EXIT 0 ARGS convert-picture turned.jpg --fit stretch --dither none -o turned.png)
expect_colour(turned.png 104 10 white)
expect_colour(turned.png 104 180 black)

# An animated GIF: its first frame, red, not the blue second.
magick(-delay 10 -size 64x48 xc:red xc:blue animated.gif)
run_tool(EXIT 0 ARGS convert-picture animated.gif --dither none -o animated.png)
expect_colour(animated.png 100 96 red)

# Transparent parts lie on black, whatever colour they hide: the right half
# here is white at alpha 0.
magick(-size 64x48 "xc:rgba(255,255,255,0)" -fill white -draw "rectangle 0,0 31,47" PNG32:transparent.png)
run_tool(EXIT 0 ARGS convert-picture transparent.png --fit stretch --dither none -o transparent-view.png)
expect_colour(transparent-view.png 50 96 white)
expect_colour(transparent-view.png 160 96 black)

# A BMP 30,000 pixels wide and 2 high, red on the left, blue on the right:
# every framing converts it, and stretched it keeps its halves.
write_hex(wide.bmp
          "424d36bf02000000000036000000280000003075000002000000010018000000000000bf0200130b0000130b00000000000000000000")
string(ASCII 1 dim)
string(ASCII 255 full)
string(REPEAT "${dim}${dim}${full}" 15000 red)  # blue, green, red
string(REPEAT "${full}${dim}${dim}" 15000 blue)
file(APPEND "${WORK_DIR}/wide.bmp" "${red}${blue}${red}${blue}")
expect_size("${WORK_DIR}/wide.bmp" 180054)
foreach(fit fill fit stretch)
  run_tool(EXIT 0 ARGS convert-picture wide.bmp --fit ${fit} --dither none -o wide-${fit}.png)
endforeach()
expect_colour(wide-stretch.png 10 96 red)
expect_colour(wide-stretch.png 200 96 blue)
expect_colour(wide-fit.png 104 20 black)
expect_colour(wide-fill.png 10 96 red)
expect_colour(wide-fill.png 200 96 blue)

# ---- Files refused, each with its message; nothing is written ----
# The first `count` bytes of a file; a negative count leaves that many off
# its end.
function(cut_file from to count)
  file(SIZE "${WORK_DIR}/${from}" size)
  if(count LESS 0)
    math(EXPR count "${size} + ${count}")
  endif()
  execute_process(COMMAND head -c ${count} "${WORK_DIR}/${from}" OUTPUT_FILE "${WORK_DIR}/${to}")
endfunction()

file(WRITE "${WORK_DIR}/text.png" "not a picture at all\n")
cut_file(photo.png truncated.png 300)
# Cut short or missing pixels: the decoders would fill the gap with grey.
cut_file(gradient.jpg cut.jpg 2000)
cut_file(gradient.jpg noend.jpg -2)
magick(-size 64x48 gradient:red-blue whole.gif)
cut_file(whole.gif cut.gif 300)
cut_file(whole.gif notrailer.gif -1)
magick(-size 64x48 gradient:red-blue -type truecolor whole.bmp)
cut_file(whole.bmp cut.bmp 5000)
file(READ "${WORK_DIR}/whole.bmp" bmp HEX)
string(SUBSTRING "${bmp}" 0 20 head)
string(SUBSTRING "${bmp}" 28 -1 rest)
write_hex(offset.bmp "${head}ffff0000${rest}")  # its pixels said to start at 65,535
# A header of 8,000 x 8,000 pixels, within the limit, with no pixels behind it.
write_hex(nopixels.bmp "424d36000000000000003600000028000000401f0000401f0000010018000000000000000000130b0000130b00000000000000000000")
# A progressive JPEG with its last scan given again 150 times.
magick(-size 32x24 gradient:red-blue -interlace JPEG -quality 90 progressive.jpg)
file(READ "${WORK_DIR}/progressive.jpg" jpeg HEX)
string(LENGTH "${jpeg}" end)
set(last -1)
set(from 0)
while(TRUE)
  string(SUBSTRING "${jpeg}" ${from} -1 tail)
  string(FIND "${tail}" "ffda" at)
  if(at EQUAL -1)
    break()
  endif()
  math(EXPR at "${from} + ${at}")
  math(EXPR odd "${at} % 2")
  if(odd EQUAL 0)
    set(last ${at})
  endif()
  math(EXPR from "${at} + 1")
endwhile()
math(EXPR scan_length "${end} - 4 - ${last}")
string(SUBSTRING "${jpeg}" 0 ${last} before_scan)
string(SUBSTRING "${jpeg}" ${last} ${scan_length} scan)
string(REPEAT "${scan}" 150 scans)
write_hex(scans.jpg "${before_scan}${scans}ffd9")
run_tool(EXIT 0 ARGS convert-picture progressive.jpg -o progressive.scr)
# A GIF of 0 x 0 pixels and a PNG header of 0 x 10.
write_hex(empty.gif "474946383961000000000000002c00000000000000000002024401003b")
write_hex(narrow.png "89504e470d0a1a0a0000000d49484452000000000000000a08020000001572c823000000004944415435af061e0000000049454e44ae426082")
# Headers that claim 9,000 x 8,000 pixels, with no pixels behind them.
write_hex(huge.png "89504e470d0a1a0a0000000d494844520000232800001f40080200000069d3a7fc000000004944415435af061e0000000049454e44ae426082")
write_hex(huge.bmp "424d3600000000000000360000002800000028230000401f0000010018000000000000000000130b0000130b00000000000000000000")
set(refused
    "text.png|\"text.png\" is not a PNG, JPEG, GIF or BMP picture."
    "truncated.png|\"truncated.png\" is damaged or cut short."
    "cut.jpg|\"cut.jpg\" is damaged or cut short."
    "noend.jpg|\"noend.jpg\" is damaged or cut short."
    "cut.gif|\"cut.gif\" is damaged or cut short."
    "notrailer.gif|\"notrailer.gif\" is damaged or cut short."
    "cut.bmp|\"cut.bmp\" is damaged or cut short."
    "offset.bmp|\"offset.bmp\" is damaged or cut short."
    "nopixels.bmp|\"nopixels.bmp\" is damaged or cut short."
    "scans.jpg| scans, far more than any real picture uses. JPEGs of at most 100 scans can be imported."
    "empty.gif|\"empty.gif\" is 0 x 0 pixels: it has no pixels to import."
    "narrow.png|\"narrow.png\" is 0 x 10 pixels: it has no pixels to import."
    "huge.png|\"huge.png\" is 9,000 x 8,000 pixels (72 megapixels). Pictures of at most 64 megapixels can be imported."
    "huge.bmp|\"huge.bmp\" is 9,000 x 8,000 pixels (72 megapixels)."
    "missing.gif|Could not read \"missing.gif\". No such file or directory")
foreach(case IN LISTS refused)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} picture)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${case}" ${bar} -1 text)
  run_tool(EXIT 1 STDERR_HAS "${text}" ARGS convert-picture ${picture} -o refused.scr)
  run_tool(EXIT 1 STDERR_HAS "${text}" ARGS import-screen builtin.sna 1 ${picture} -o refused.sna)
  expect_missing("${WORK_DIR}/refused.scr")
  expect_missing("${WORK_DIR}/refused.sna")
endforeach()

# A snapshot whose store is not in the game's order takes no picture either.
string(REPEAT "A" 33643 before)
string(REPEAT "A" 15535 after)
string(ASCII 244 identity)
file(WRITE "${WORK_DIR}/odd.sna" "${before}${identity}${after}")
run_tool(EXIT 1 STDERR_HAS "not stored in the game's order" ARGS import-screen odd.sna 3 white.png -o odd3.sna)
expect_missing("${WORK_DIR}/odd3.sna")
