# SPDX-License-Identifier: GPL-3.0-or-later
# An output named - is standard output: the same bytes the file would get,
# with what the command says about its work on standard error.
include("${CMAKE_CURRENT_LIST_DIR}/lib/tool_test.cmake")

# run_to_stdout(<file> [STDERR_VAR var] ARGS <args...>): standard output into <file>, exit 0.
function(run_to_stdout file)
  cmake_parse_arguments(RUN "" "STDERR_VAR" "ARGS" ${ARGN})
  execute_process(COMMAND "${TOOL}" ${RUN_ARGS} WORKING_DIRECTORY "${WORK_DIR}"
                  RESULT_VARIABLE code OUTPUT_FILE "${WORK_DIR}/${file}" ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "fuzelon-tool ${RUN_ARGS}: exit ${code}\n${err}")
  endif()
  if(RUN_STDERR_VAR)
    set(${RUN_STDERR_VAR} "${err}" PARENT_SCOPE)
  endif()
endfunction()

run_tool(EXIT 0 ARGS builtin -o b.sna)
run_tool(EXIT 0 ARGS export-screen b.sna 2 s.scr)
run_tool(EXIT 0 ARGS export-screen b.sna 2 s.png)

# Each command that writes one file, to a file and to standard output.
run_to_stdout(builtin.out ARGS builtin -o -)
expect_same_file("${WORK_DIR}/builtin.out" "${WORK_DIR}/b.sna")
run_to_stdout(screen.out ARGS export-screen b.sna 2 -)
expect_same_file("${WORK_DIR}/screen.out" "${WORK_DIR}/s.scr")
run_tool(EXIT 0 ARGS render b.sna --screen 3 --pattern 4 -o r.png)
run_to_stdout(render.out ARGS render b.sna --screen 3 --pattern 4 -o -)
expect_same_file("${WORK_DIR}/render.out" "${WORK_DIR}/r.png")
run_tool(EXIT 0 ARGS convert-picture s.png -o c.scr)
run_to_stdout(convert.out ARGS convert-picture s.png -o -)
expect_same_file("${WORK_DIR}/convert.out" "${WORK_DIR}/c.scr")
run_tool(EXIT 0 ARGS convert-snapshot b.sna b.z80)
run_to_stdout(snapshot.out ARGS convert-snapshot b.z80 -)
expect_same_file("${WORK_DIR}/snapshot.out" "${WORK_DIR}/b.sna")

# import-screen: the snapshot on standard output, its report on standard error.
run_tool(EXIT 0 STDOUT_VAR said ARGS import-screen b.sna 2 s.scr -o i.sna)
run_to_stdout(import.out STDERR_VAR told ARGS import-screen b.sna 2 s.scr -o -)
expect_same_file("${WORK_DIR}/import.out" "${WORK_DIR}/i.sna")
if(NOT said OR NOT said STREQUAL told)
  message(FATAL_ERROR "the report went astray: \"${said}\" on a file, \"${told}\" with -")
endif()

# A file named - is not touched.
file(WRITE "${WORK_DIR}/-" "keep")
run_to_stdout(again.out ARGS builtin -o -)
file(READ "${WORK_DIR}/-" kept)
if(NOT kept STREQUAL "keep")
  message(FATAL_ERROR "a file named - was written")
endif()
