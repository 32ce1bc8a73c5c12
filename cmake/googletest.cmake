# SPDX-License-Identifier: GPL-3.0-or-later
# GoogleTest for the tests: Debian's installed one, or, in a cross build
# (whose target has no GoogleTest installed), built here from Debian's source.
# Either way the targets are GTest::gtest and GTest::gtest_main.
include_guard(GLOBAL)
set(FUZELON_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest's source, built here in a cross build")
if(CMAKE_CROSSCOMPILING AND EXISTS ${FUZELON_GOOGLETEST_SOURCE}/CMakeLists.txt)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${FUZELON_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Newer GoogleTests name their targets so themselves.
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest REQUIRED)
endif()

# A test program's cases as ctest tests; in a cross build the program cannot
# run at build time to list them, so it is one test.
include(GoogleTest)
function(fuzelon_add_gtest target)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 ${ARGN})
  endif()
endfunction()
