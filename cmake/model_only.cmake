# SPDX-License-Identifier: GPL-3.0-or-later
# The model and its tests alone, with no Qt: for a machine that has no Qt
# for its target, such as the Windows cross build (tools/windows-test.sh).
# Included by CMakeLists.txt when FUZELON_MODEL_ONLY is on.
enable_testing()

include(${CMAKE_CURRENT_LIST_DIR}/googletest.cmake)
# Under wine the tests see the source folder through a drive letter.
set(FUZELON_TEST_SOURCE_DIR ${CMAKE_SOURCE_DIR} CACHE STRING "The source folder as the test program sees it")

file(GLOB MODEL_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/model/*.cpp)
add_executable(fuzelon-model-tests ${MODEL_TESTS})
target_link_libraries(fuzelon-model-tests PRIVATE fuzelon_model GTest::gtest GTest::gtest_main)
target_compile_definitions(fuzelon-model-tests PRIVATE FUZELON_SOURCE_DIR="${FUZELON_TEST_SOURCE_DIR}")
add_test(NAME model COMMAND fuzelon-model-tests)

fuzelon_add_layers_test(fuzelon)
