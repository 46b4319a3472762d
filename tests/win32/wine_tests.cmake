# The Windows build's tests, run from here under Wine: scripts/windows-tests cross-builds the
# programs and the tests' executables into KORVELA_WINDOWS_TEST before ctest (scripts/test does),
# and every test below is skipped (77) while they are missing. The picture tool and the X tools
# are here: the screens korvela.exe must show are made by the Linux build.
set(KORVELA_WINDOWS_TEST ${CMAKE_BINARY_DIR}/windows-test)
set(KORVELA_WINDOWS_BUILD ${KORVELA_WINDOWS_TEST}/build)
set(KORVELA_WINDOWS_OUT ${KORVELA_WINDOWS_TEST}/out)
set(KORVELA_WINE_PREFIX ${KORVELA_WINDOWS_TEST}/wine-prefix)
set(W ${CMAKE_CURRENT_SOURCE_DIR}/win32)
set(KORVELA_CROSS_BUILT bash ${W}/cross_built.sh)
# One Wine prefix for the whole run, made once by the fixture below: its first start takes
# seconds, every later one a fraction of that. No Wine debug channels, and no printer: Wine would
# take the machine's CUPS printers into the prefix (the print test has a prefix and a scheduler
# of its own).
set(KORVELA_WINE_ENVIRONMENT "WINEPREFIX=${KORVELA_WINE_PREFIX}" "WINEDEBUG=-all"
  "CUPS_SERVER=${KORVELA_WINDOWS_TEST}/no-printers.sock")

add_test(NAME wine.prefix
  COMMAND ${KORVELA_CROSS_BUILT} ${KORVELA_WINDOWS_BUILD}/korvela.exe --
    bash ${W}/make_prefix.sh ${KORVELA_WINE_PREFIX})
set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300
  SKIP_RETURN_CODE 77 LABELS wine ENVIRONMENT "${KORVELA_WINE_ENVIRONMENT}")

# The unit and screen tests cmake/portable_tests.cmake leaves in, the console's key map and its files,
# in one run of their executable: a Wine start for each case would cost more than the cases.
add_test(NAME win32.korvela_tests
  COMMAND ${KORVELA_CROSS_BUILT} ${KORVELA_WINDOWS_BUILD}/korvela_tests.exe --
    wine ${KORVELA_WINDOWS_BUILD}/korvela_tests.exe)
set_tests_properties(win32.korvela_tests PROPERTIES FIXTURES_REQUIRED wine_prefix TIMEOUT 300
  SKIP_RETURN_CODE 77 LABELS wine ENVIRONMENT "${KORVELA_WINE_ENVIRONMENT}")

# End to end: korvela.exe under Wine in tmux, every test with the prefix of the run; five screens
# compared cell for cell with the scripted terminal's after the same keys.
set(KORVELA_EXPECTED_CELLS ${KORVELA_WINDOWS_TEST}/expected)
add_test(NAME windows.expected_cells
  COMMAND bash ${W}/expected_cells.sh ${KORVELA_EXPECTED_CELLS} $<TARGET_FILE:make_pictures>
    ${KORVELA_RUN_DIR}/kor_help.dat)
set_tests_properties(windows.expected_cells PROPERTIES FIXTURES_SETUP windows_cells LABELS wine)
file(GLOB KORVELA_WINDOWS_E2E_SCRIPTS CONFIGURE_DEPENDS ${W}/e2e/*_test.sh)
foreach(script ${KORVELA_WINDOWS_E2E_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  set(program ${KORVELA_WINDOWS_BUILD}/korvela.exe ${KORVELA_WINDOWS_BUILD}/run/kor_help.dat
    ${KORVELA_WINDOWS_BUILD}/console_cells.exe)
  set(probe ${KORVELA_WINDOWS_BUILD}/crash_probe.exe)
  add_test(NAME e2e.win32.${name}
    COMMAND ${KORVELA_CROSS_BUILT} ${program} ${probe} --
      bash ${script} ${program} ${KORVELA_WINE_PREFIX} ${probe})
  set_tests_properties(e2e.win32.${name} PROPERTIES LABELS "e2e;wine" TIMEOUT 180
    RESOURCE_LOCK tmux SKIP_RETURN_CODE 77 FIXTURES_REQUIRED "wine_prefix;windows_cells"
    ENVIRONMENT "${KORVELA_WINE_ENVIRONMENT};KORVELA_EXPECTED_CELLS=${KORVELA_EXPECTED_CELLS}")
endforeach()

# What the build made, checked from here: the programs' headers and resources, the check of
# SDL2's source package, the window under Wine against the raster, the installer and the zip
# (each with a Wine prefix of its own).
add_test(NAME windows.programs
  COMMAND bash ${W}/package/programs_test.sh ${KORVELA_WINDOWS_OUT} ${PROJECT_VERSION})
add_test(NAME windows.sdl2_source
  COMMAND bash ${W}/package/sdl2_source_test.sh ${KORVELA_WINDOWS_BUILD})
add_test(NAME windows.window
  COMMAND bash ${W}/window/window_wine_test.sh ${KORVELA_WINDOWS_OUT}/korvela-window.exe
    $<TARGET_FILE:make_pictures> ${KORVELA_WINDOWS_OUT}/kor_help.dat ${KORVELA_WINDOWS_TEST}/window)
add_test(NAME windows.installer
  COMMAND bash ${W}/package/installer_test.sh
    ${KORVELA_WINDOWS_OUT}/korvela-${PROJECT_VERSION}-setup.exe
    ${KORVELA_WINDOWS_OUT}/korvela-${PROJECT_VERSION}-win64.zip ${KORVELA_WINDOWS_TEST}/installer)
set_tests_properties(windows.programs windows.sdl2_source windows.window windows.installer
  PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS "e2e;wine")
set_tests_properties(windows.installer PROPERTIES RESOURCE_LOCK tmux)
