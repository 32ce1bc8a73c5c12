# SPDX-License-Identifier: GPL-3.0-or-later
# Every command the tool lists in its overview answers --help with its own
# usage and exit status 0; the list is the tool's, so a new command is held
# to this without a word here.
include("${SOURCE_DIR}/tests/tool/lib/tool_test.cmake")

run_tool(EXIT 0 STDOUT_VAR overview ARGS --help)
string(REGEX MATCHALL "\n  fuzelon-tool [a-z0-9-]+" lines "${overview}")
set(commands)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^\n  fuzelon-tool " "" name "${line}")
  list(APPEND commands ${name})
endforeach()
list(LENGTH commands count)
if(count LESS 10)
  message(FATAL_ERROR "the overview lists ${count} commands:\n${overview}")
endif()
list(REMOVE_DUPLICATES commands)
list(LENGTH commands unique)
if(NOT unique EQUAL count)
  message(FATAL_ERROR "the overview lists a command twice:\n${overview}")
endif()
foreach(command IN LISTS commands)
  run_tool(EXIT 0 STDOUT_HAS "Usage: fuzelon-tool ${command}" ARGS ${command} --help)
  run_tool(EXIT 0 STDOUT_HAS "Usage: fuzelon-tool ${command}" ARGS ${command} -h)
endforeach()
