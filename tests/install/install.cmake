# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks what a desktop needs
# of it; where the tools are present, validates the desktop entry, builds the
# snapshot types' database, and makes the .deb, lists it and has lintian
# judge it (no error and no warning).
#   cmake -DBUILD_DIR=<build> -DWORK_DIR=<scratch> -DVERSION=<project version> -DCPACK=<cpack> -P install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${ARGN}: exit ${code}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_has text what)
  string(FIND "${text}" "${what}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${what}\" in:\n${text}")
  endif()
endfunction()

run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")

set(expected
    bin/fuzelon-editor bin/fuzelon-tool
    share/applications/fuzelon-editor.desktop
    share/mime/packages/fuzelon-editor.xml
    share/icons/hicolor/scalable/apps/fuzelon-editor.svg
    share/icons/hicolor/scalable/mimetypes/fuzelon-editor-snapshot.svg
    share/man/man1/fuzelon-editor.1.gz share/man/man1/fuzelon-tool.1.gz
    share/doc/fuzelon-editor/changelog.gz share/doc/fuzelon-editor/copyright)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/fuzelon-editor.png
       share/icons/hicolor/${size}x${size}/mimetypes/fuzelon-editor-snapshot.png)
endforeach()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${prefix}" "${prefix}/*")
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed:\n  ${installed}\nexpected:\n  ${expected}")
endif()

# Each icon is a PNG of its size.
foreach(size 16 22 24 32 48 64 128 256)
 foreach(png "${prefix}/share/icons/hicolor/${size}x${size}/apps/fuzelon-editor.png"
             "${prefix}/share/icons/hicolor/${size}x${size}/mimetypes/fuzelon-editor-snapshot.png")
  file(READ "${png}" head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 32 8 w)
  string(SUBSTRING "${head}" 40 8 h)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  if(NOT head MATCHES "^89504e470d0a1a0a" OR NOT w EQUAL size OR NOT h EQUAL size)
    message(FATAL_ERROR "${png} is not a ${size} x ${size} PNG")
  endif()
 endforeach()
endforeach()

# The installed programs run and agree on their version.
foreach(program fuzelon-editor fuzelon-tool)
  run(${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=none-such "${prefix}/bin/${program}" --version)
  if(NOT out MATCHES "^${program} ${VERSION}\n" OR NOT out MATCHES "License GPL-3.0-or-later")
    message(FATAL_ERROR "${program} --version said \"${out}\"")
  endif()
endforeach()

file(READ "${prefix}/share/applications/fuzelon-editor.desktop" entry)
expect_has("${entry}" "Exec=fuzelon-editor %f")
expect_has("${entry}" "MimeType=application/x-spectrum-sna;application/x-spectrum-z80;application/x-spectrum-szx;")
foreach(page fuzelon-editor fuzelon-tool)
  run(gzip -dc "${prefix}/share/man/man1/${page}.1.gz")
  expect_has("${out}" "Fuzelon Editor ${VERSION}")
endforeach()
run(gzip -dc "${prefix}/share/doc/fuzelon-editor/changelog.gz")
expect_has("${out}" "fuzelon-editor (${VERSION}) ")
file(READ "${prefix}/share/doc/fuzelon-editor/copyright" copyright)
expect_has("${copyright}" "License: GPL-3+")

find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  run("${VALIDATE}" "${prefix}/share/applications/fuzelon-editor.desktop")
  if(out OR err)
    message(FATAL_ERROR "desktop-file-validate:\n${out}${err}")
  endif()
else()
  message(STATUS "desktop-file-validate not found: the desktop entry is not validated")
endif()

# The shared-mime-info database built from our file alone gives each
# extension its type.
find_program(UPDATE_MIME update-mime-database)
if(UPDATE_MIME)
  run("${UPDATE_MIME}" "${prefix}/share/mime")
  file(READ "${prefix}/share/mime/globs2" globs)
  foreach(kind sna z80 szx)
    expect_has("${globs}" "application/x-spectrum-${kind}:*.${kind}")
  endforeach()
  # The snapshots show our icon, not a generic one.
  file(READ "${prefix}/share/mime/icons" icons)
  foreach(kind sna z80 szx)
    expect_has("${icons}" "application/x-spectrum-${kind}:fuzelon-editor-snapshot")
  endforeach()
endif()

find_program(DPKG_DEB dpkg-deb)
if(DPKG_DEB)
  run(${CMAKE_COMMAND} -E make_directory "${WORK_DIR}/package")
  execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}/package"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "cpack -G DEB: exit ${code}\n${out}${err}")
  endif()
  file(GLOB debs "${WORK_DIR}/package/*.deb")
  list(LENGTH debs count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb, found: ${debs}")
  endif()
  run("${DPKG_DEB}" --contents "${debs}")
  foreach(path IN LISTS expected)
    expect_has("${out}" "./usr/${path}\n")
  endforeach()
  run("${DPKG_DEB}" --field "${debs}" Package Version Depends)
  expect_has("${out}" "Package: fuzelon-editor")
  expect_has("${out}" "Version: ${VERSION}")
  expect_has("${out}" "libqt6widgets6")
  expect_has("${out}" "libspectrum")
  find_program(LINTIAN lintian)
  if(LINTIAN)
    # lintian leaves a cache file in the temporary folder: it gets one of its own.
    file(MAKE_DIRECTORY "${WORK_DIR}/lintian-tmp")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "TMPDIR=${WORK_DIR}/lintian-tmp"
                            "${LINTIAN}" --fail-on error,warning "${debs}"
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL 0 OR out MATCHES "(^|\n)[EW]: ")
      message(FATAL_ERROR "lintian ${debs}: exit ${code}\n${out}${err}")
    endif()
  else()
    message(STATUS "lintian not found: the package is not judged")
  endif()
else()
  message(STATUS "dpkg-deb not found: no package is built")
endif()
