# The Windows installer and the portable zip (cpack in the Windows build folder):
# korvela-<version>-setup.exe, made by Debian's makensis for 64-bit Windows, and
# korvela-<version>-win64.zip with the same files, runnable where it is unpacked. Both programs
# and the help file they read beside them, with README, LICENSE and the console font's notice,
# in one folder. Included from cmake/windows.cmake.
# Stripped when linked, with no time stamp in the header: the installer and the zip carry the very
# same bytes, and the same sources give the same programs.
foreach(program korvela korvela-window)
  target_link_options(${program} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-s> -Wl,--no-insert-timestamp)
endforeach()
install(TARGETS korvela korvela-window RUNTIME DESTINATION .)
install(FILES ${KORVELA_RUN_DIR}/kor_help.dat DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION .)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CMAKE_SOURCE_DIR}/src/platform/raster/font_notice.txt DESTINATION .
  RENAME FONT-NOTICE.txt)

set(CPACK_GENERATOR NSIS ZIP)
# The installer script's texts hold quotes and backslashes: CPack is to pass them as they are.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME korvela)
set(CPACK_PACKAGE_VENDOR "KORVELA developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "KORVELA: ${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY KORVELA)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY KORVELA)
# Each generator names its file (korvela-<version>-setup.exe, korvela-<version>-win64.zip).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/generated/windows/cpack_file_names.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} [[
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "korvela-${CPACK_PACKAGE_VERSION}-setup")
else()
  set(CPACK_PACKAGE_FILE_NAME "korvela-${CPACK_PACKAGE_VERSION}-win64")
endif()
]])

set(CPACK_NSIS_PACKAGE_NAME KORVELA)
set(CPACK_NSIS_DISPLAY_NAME "KORVELA ${PROJECT_VERSION}")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${KORVELA_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${KORVELA_WINDOWS_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME korvela-window.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_CONTACT "korvela@example.org")
# The Start menu starts both programs in the user's own folder for KORVELA: Program Files is not
# theirs to write in. The uninstaller takes away the entries and nothing of that folder.
set(KORVELA_START_MENU_ENTRIES
  "КОРВЕЛА|korvela-window.exe"
  "КОРВЕЛА в консоли|korvela.exe")
set(CPACK_NSIS_CREATE_ICONS_EXTRA "")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "")
foreach(entry IN LISTS KORVELA_START_MENU_ENTRIES)
  string(REPLACE "|" ";" entry ${entry})
  list(GET entry 0 title)
  list(GET entry 1 program)
  string(APPEND CPACK_NSIS_CREATE_ICONS_EXTRA
    "  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\${title}.lnk\" \"$INSTDIR\\${program}\" \"--documents\"\n")
  string(APPEND CPACK_NSIS_DELETE_ICONS_EXTRA "  Delete \"$SMPROGRAMS\\$MUI_TEMP\\${title}.lnk\"\n")
endforeach()

# A program still running from the folder could not be removed, and the uninstaller would go on
# to take away its entry, leaving the folder behind with nothing to remove it: before anything is
# removed, it finds either program in use (Windows refuses to open a running program's file for
# writing) and asks for it to be closed, or, silent, stops with status 2 and everything in place.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [[
  korvela_check_running:
  StrCpy $1 ""
  IfFileExists "$INSTDIR\korvela.exe" 0 korvela_window_check
    ClearErrors
    FileOpen $0 "$INSTDIR\korvela.exe" a
    IfErrors 0 +3
      StrCpy $1 "korvela.exe"
      Goto korvela_window_check
    FileClose $0
  korvela_window_check:
  IfFileExists "$INSTDIR\korvela-window.exe" 0 korvela_checked
    ClearErrors
    FileOpen $0 "$INSTDIR\korvela-window.exe" a
    IfErrors 0 +3
      StrCpy $1 "$1 korvela-window.exe"
      Goto korvela_checked
    FileClose $0
  korvela_checked:
  StrCmp $1 "" korvela_not_running
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "КОРВЕЛА еще работает ($1): закройте ее и нажмите «Повтор».$\n$\nKORVELA is still running ($1): close it, then choose Retry." \
      /SD IDCANCEL IDRETRY korvela_check_running
    SetErrorLevel 2
    Abort "KORVELA is still running ($1): nothing was removed."
  korvela_not_running:
]])

# CMake's own installer script, with what a 64-bit program installed by anyone needs: made for
# 64-bit Windows (the 32-bit stub would need a 32-bit Wine in the tests, and on makensis'
# command line CPack splits the option at its blank), the administrator asked for only when
# there is one, and without one into the user's own programs folder rather than Documents.
# Each change is checked: a CMake whose template has changed fails here, not in the installer.
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in template)
function(korvela_nsis_replace from to)
  string(FIND "${template}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "CMake's NSIS.template.in has no \"${from}\" any more: see ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  string(REPLACE "${from}" "${to}" template "${template}")
  set(template "${template}" PARENT_SCOPE)
endfunction()
korvela_nsis_replace("; CPack install script designed for a nmake build\n"
  "; CPack install script designed for a nmake build\n  Target amd64-unicode\n")
korvela_nsis_replace("RequestExecutionLevel admin" "RequestExecutionLevel highest")
korvela_nsis_replace("StrCpy $INSTDIR \"$DOCUMENTS\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\""
  "StrCpy $INSTDIR \"$LOCALAPPDATA\\Programs\\@CPACK_PACKAGE_INSTALL_DIRECTORY@\"")
# The vendor's key, once empty, goes with the program's.
korvela_nsis_replace(
  "  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"\n"
  "  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"\n  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\"\n")
file(WRITE ${CMAKE_BINARY_DIR}/generated/windows/nsis/NSIS.template.in "${template}")
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_BINARY_DIR}/generated/windows/nsis)

include(CPack)
