# SPDX-License-Identifier: GPL-3.0-or-later
# Writes INPUT (a binary file) as a C++ byte array into OUTPUT: NAME (default
# BuiltInImageBytes) and NAME's count, NAME with "Count" after "Byte".
if(NOT NAME)
  set(NAME BuiltInImageBytes)
endif()
if(NOT FROM)
  set(FROM resources/builtin.sna)
endif()
string(REGEX REPLACE "Bytes$" "ByteCount" COUNT_NAME ${NAME})
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from ${FROM}; do not edit.\n#include <cstddef>\n#include <cstdint>\nnamespace fuzelon {\nextern const uint8_t ${NAME}[];\nextern const size_t ${COUNT_NAME};\nconst uint8_t ${NAME}[] = {\n${bytes}};\nconst size_t ${COUNT_NAME} = ${size};\n}\n")
