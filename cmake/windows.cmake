# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows programs' resources: our icon, made here from the desktop's
# SVG, a manifest (per-monitor DPI awareness, the UTF-8 code page) and the
# version information. Included by CMakeLists.txt when the target is Windows.
find_program(FUZELON_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(FUZELON_ICOTOOL icotool REQUIRED)

set(windows_dir ${CMAKE_BINARY_DIR}/windows)
file(MAKE_DIRECTORY ${windows_dir})
set(svg ${CMAKE_SOURCE_DIR}/desktop/fuzelon-editor.svg)
set(FUZELON_WINDOWS_ICON ${windows_dir}/fuzelon-editor.ico)
set(icon_pngs)
foreach(size 16 20 24 32 40 48 64 256)
  set(png ${windows_dir}/icon-${size}.png)
  add_custom_command(OUTPUT ${png} COMMAND ${FUZELON_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
                     DEPENDS ${svg} VERBATIM)
  list(APPEND icon_pngs ${png})
endforeach()
# The 256-pixel picture is kept as PNG inside the icon, as Windows expects.
list(REMOVE_ITEM icon_pngs ${windows_dir}/icon-256.png)
add_custom_command(OUTPUT ${FUZELON_WINDOWS_ICON}
                   COMMAND ${FUZELON_ICOTOOL} -c -o ${FUZELON_WINDOWS_ICON} ${icon_pngs} --raw=${windows_dir}/icon-256.png
                   DEPENDS ${icon_pngs} ${windows_dir}/icon-256.png COMMENT "Making the Windows icon" VERBATIM)
add_custom_target(fuzelon-windows-icon DEPENDS ${FUZELON_WINDOWS_ICON})

# fuzelon_windows_resources(<target> <description> [ICON]) gives a program
# its manifest and version information, and the icon when asked.
function(fuzelon_windows_resources target description)
  set(FUZELON_RC_NAME ${target})
  set(FUZELON_RC_DESCRIPTION ${description})
  set(FUZELON_RC_MANIFEST ${windows_dir}/${target}.manifest)
  set(FUZELON_RC_ICON "")
  if("ICON" IN_LIST ARGN)
    set(FUZELON_RC_ICON "1 ICON \"${FUZELON_WINDOWS_ICON}\"")
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/desktop/windows/program.manifest.in ${FUZELON_RC_MANIFEST} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/desktop/windows/program.rc.in ${windows_dir}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${windows_dir}/${target}.rc)
  set_source_files_properties(${windows_dir}/${target}.rc PROPERTIES
                              OBJECT_DEPENDS "${FUZELON_RC_MANIFEST};${FUZELON_WINDOWS_ICON}")
  add_dependencies(${target} fuzelon-windows-icon)
endfunction()

fuzelon_windows_resources(fuzelon-editor "Fuzelon Editor" ICON)
if(TARGET fuzelon-tool)
  fuzelon_windows_resources(fuzelon-tool "Fuzelon Editor command-line tool")
endif()
