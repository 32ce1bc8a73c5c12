# SPDX-License-Identifier: GPL-3.0-or-later
# Writes INPUT (a binary file) as a C++ byte array into OUTPUT.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT} "// Generated from resources/builtin.sna; do not edit.\n#include <cstddef>\n#include <cstdint>\nnamespace fuzelon {\nextern const uint8_t BuiltInImageBytes[];\nextern const size_t BuiltInImageByteCount;\nconst uint8_t BuiltInImageBytes[] = {\n${bytes}};\nconst size_t BuiltInImageByteCount = ${size};\n}\n")
