# Debian packages from the install rules (cpack -G DEB): `korvela`, the terminal program, and
# `korvela-window` once the window program is built. scripts/package makes them from a release
# build configured for /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvela)
set(CPACK_PACKAGE_VENDOR "KORVELA developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "KORVELA developers <korvela@example.org>")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
# The help file's place is compiled in from the install prefix: the package installs there too.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# Each package's description begins with its own summary line.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY IGNORE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Run-time libraries as dpkg-shlibdeps finds them in the executables.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

set(CPACK_COMPONENTS_ALL korvela)
set(CPACK_DEBIAN_KORVELA_PACKAGE_NAME korvela)
set(CPACK_DEBIAN_KORVELA_PACKAGE_RECOMMENDS cups-client)
set(CPACK_DEBIAN_KORVELA_DESCRIPTION
  "planner of an infusion given as several drips one after another
A full-screen, Russian-language terminal program (80x25, colour) for
planning an intravenous infusion given as several drips one after another.
From the total hours, the number of drips and each drip's volume it works
out every drip's duration and drop rate (20 drops per mL), shown as a table
and a bar chart; single minutes can be moved between neighbouring drips,
and the schedule can be printed. Help, a calculator and a screen blanker
are at hand on every screen.
.
The figures are a planning aid: the clinician checks them against the
prescription.")

if(TARGET korvela-window)
  list(APPEND CPACK_COMPONENTS_ALL window)
  set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME korvela-window)
  # The help text it reads is the one the terminal program's package installs; SDL's run-time
  # library comes in through dpkg-shlibdeps; printing, as for the terminal one.
  set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "korvela (= ${PROJECT_VERSION})")
  set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS cups-client)
  set(CPACK_DEBIAN_WINDOW_DESCRIPTION
    "planner of an infusion given as several drips, in a window of its own
The KORVELA infusion planner in a window of its own (SDL): the same screens,
keys and figures as the terminal program korvela, drawn with a console font,
its tones played through the sound card.
.
The figures are a planning aid: the clinician checks them against the
prescription.")
endif()

include(CPack)
