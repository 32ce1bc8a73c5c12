# SPDX-License-Identifier: GPL-3.0-or-later
# Windows packages of the two programs: an NSIS installer (per machine, under
# Program Files, a Start-menu entry, an uninstaller, the licence page, "Open
# with" for .sna, .z80 and .szx) and a portable zip; both carry the source
# archive that tools/windows-build.sh makes beside them.
set(FUZELON_SOURCE_ARCHIVE "fuzelon-editor-${PROJECT_VERSION}-source.tar.gz" CACHE STRING
    "The source archive's file name, in the build folder")
set(FUZELON_SOURCE_COMMIT "unknown" CACHE STRING "The commit the source archive holds")

set(windows_dir ${CMAKE_BINARY_DIR}/windows)
configure_file(${CMAKE_SOURCE_DIR}/desktop/windows/README.txt.in ${windows_dir}/README.txt @ONLY NEWLINE_STYLE WIN32)
configure_file(${CMAKE_SOURCE_DIR}/desktop/windows/licence-page.txt.in ${windows_dir}/licence-head.txt @ONLY)
file(READ ${windows_dir}/licence-head.txt licence_head)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
file(CONFIGURE OUTPUT ${windows_dir}/LICENSE.txt CONTENT "${licence_head}${licence}" @ONLY NEWLINE_STYLE WIN32)
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${windows_dir}/COPYING.txt COPYONLY)

install(TARGETS fuzelon-editor RUNTIME DESTINATION bin)
if(TARGET fuzelon-tool)
  install(TARGETS fuzelon-tool RUNTIME DESTINATION bin)
endif()
install(FILES ${windows_dir}/README.txt ${windows_dir}/LICENSE.txt DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/${FUZELON_SOURCE_ARCHIVE} DESTINATION source OPTIONAL)

set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME fuzelon-editor)
set(CPACK_PACKAGE_VENDOR "Fuzelon Editor")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for snapshots of the ZX Spectrum game Fuzelon")
set(CPACK_PACKAGE_FILE_NAME fuzelon-editor-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Fuzelon Editor")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Fuzelon Editor")
set(CPACK_PACKAGE_EXECUTABLES fuzelon-editor "Fuzelon Editor")
set(CPACK_RESOURCE_FILE_LICENSE ${windows_dir}/LICENSE.txt)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PROJECT_CONFIG_FILE ${windows_dir}/cpack-per-generator.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "if(CPACK_GENERATOR STREQUAL \"NSIS\")
  set(CPACK_PACKAGE_FILE_NAME \"\${CPACK_PACKAGE_FILE_NAME}-setup\")
else()
  set(CPACK_PACKAGE_FILE_NAME \"\${CPACK_PACKAGE_FILE_NAME}-portable\")
endif()
")

# A 64-bit installer (Debian's makensis has the stubs): it writes the 64-bit
# registry and Program Files, and runs where only 64-bit wine is installed.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_PACKAGE_NAME "Fuzelon Editor ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "Fuzelon Editor")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${FUZELON_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${FUZELON_WINDOWS_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\fuzelon-editor.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY bin)
# "Open with" for the three snapshot kinds, never the default program: an
# OpenWithProgids value beside whatever the user has, and the program's own
# Applications entry. SHCTX is HKLM in a per-machine install.
function(nsis_line var text)
  set(${var} "${${var}}  ${text}\n" PARENT_SCOPE)
endfunction()
set(install_lines "")
set(uninstall_lines "")
set(classes [=[Software\Classes]=])
set(application [=[Software\Classes\Applications\fuzelon-editor.exe]=])
set(open [=["$INSTDIR\bin\fuzelon-editor.exe" "%1"]=])
nsis_line(install_lines "WriteRegStr SHCTX \"${classes}\\FuzelonEditor.Snapshot\" \"\" \"ZX Spectrum snapshot\"")
nsis_line(install_lines "WriteRegStr SHCTX \"${classes}\\FuzelonEditor.Snapshot\\DefaultIcon\" \"\" \"$INSTDIR\\bin\\fuzelon-editor.exe,0\"")
nsis_line(install_lines "WriteRegStr SHCTX \"${classes}\\FuzelonEditor.Snapshot\\shell\\open\\command\" \"\" '${open}'")
nsis_line(install_lines "WriteRegStr SHCTX \"${application}\" \"FriendlyAppName\" \"Fuzelon Editor\"")
nsis_line(install_lines "WriteRegStr SHCTX \"${application}\\shell\\open\\command\" \"\" '${open}'")
foreach(ext .sna .z80 .szx)
  nsis_line(install_lines "WriteRegStr SHCTX \"${classes}\\${ext}\\OpenWithProgids\" \"FuzelonEditor.Snapshot\" \"\"")
  nsis_line(install_lines "WriteRegStr SHCTX \"${application}\\SupportedTypes\" \"${ext}\" \"\"")
  nsis_line(uninstall_lines "DeleteRegValue SHCTX \"${classes}\\${ext}\\OpenWithProgids\" \"FuzelonEditor.Snapshot\"")
  nsis_line(uninstall_lines "DeleteRegKey /ifempty SHCTX \"${classes}\\${ext}\\OpenWithProgids\"")
  nsis_line(uninstall_lines "DeleteRegKey /ifempty SHCTX \"${classes}\\${ext}\"")
endforeach()
nsis_line(uninstall_lines "DeleteRegKey SHCTX \"${classes}\\FuzelonEditor.Snapshot\"")
nsis_line(uninstall_lines "DeleteRegKey SHCTX \"${application}\"")
# Explorer reads the associations again.
foreach(var install_lines uninstall_lines)
  nsis_line(${var} "System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'")
endforeach()
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "${install_lines}")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "${uninstall_lines}")
# CPack removes "Software\<vendor>\<key>" but leaves the vendor's key; this
# runs after that.
set(CPACK_NSIS_DELETE_ICONS_EXTRA [=[  DeleteRegKey /ifempty SHCTX "Software\Fuzelon Editor"]=])
include(CPack)
