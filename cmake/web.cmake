# The web page, built by Debian's emscripten (scripts/web): the program as WebAssembly and
# JavaScript on the page's backend, assembled with the page's own files (web/) into the build's
# page/ folder, which any static server serves as it is. Included from the top CMakeLists.txt when
# building with emscripten, once the floors are there; the Linux build never reads it.

add_subdirectory(src/platform/raster)
add_subdirectory(src/platform/web)

# The help file, built into the program's script where the program looks for the installed copy:
# the page's folder holds only what the program writes.
include(${CMAKE_CURRENT_LIST_DIR}/shipped_help_file.cmake)

set(KORVELA_WEB_LIBRARY ${CMAKE_SOURCE_DIR}/src/platform/web/web_terminal.js)
add_executable(korvela-web src/web_main.cpp src/program_main.cpp src/command_line_answer_web.cpp)
target_link_libraries(korvela-web PRIVATE korvela_shell korvela_web)
set_target_properties(korvela-web PROPERTIES OUTPUT_NAME korvela SUFFIX .js
  LINK_DEPENDS "${KORVELA_WEB_LIBRARY};${KORVELA_RUN_DIR}/kor_help.dat")
add_dependencies(korvela-web help_file)
target_link_options(korvela-web PRIVATE
  # The waits give the page's thread back to the browser and come back where they were.
  -sASYNCIFY -sASYNCIFY_IMPORTS=[korvela_web_open,korvela_web_wait] -sASYNCIFY_STACK_SIZE=65536
  # A function the page calls (createKorvela) that makes the program: nothing global, no eval (the
  # page's content security policy allows neither), for browsers only.
  -sMODULARIZE -sEXPORT_NAME=createKorvela -sENVIRONMENT=web -sDYNAMIC_EXECUTION=0
  -sALLOW_MEMORY_GROWTH -sEXPORTED_RUNTIME_METHODS=[]
  --js-library ${KORVELA_WEB_LIBRARY}
  --embed-file ${KORVELA_RUN_DIR}/kor_help.dat@${KORVELA_INSTALLED_HELP_FILE})

# The page: its files, the program's, the icons and the service worker that keeps them all for
# offline use, under a name made from what they hold (a new build is a new cache).
set(KORVELA_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(KORVELA_PAGE_SOURCES index.html page.js page.css manifest.webmanifest icons/korvela-192.png
  icons/korvela-400.png)
set(page_inputs)
foreach(f IN LISTS KORVELA_PAGE_SOURCES)
  list(APPEND page_inputs ${CMAKE_SOURCE_DIR}/web/${f})
endforeach()
add_custom_command(
  OUTPUT ${KORVELA_PAGE_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DPAGE=${KORVELA_PAGE_DIR}
    "-DFILES=${KORVELA_PAGE_SOURCES}" -DPROGRAM=$<TARGET_FILE_DIR:korvela-web>
    -DICON=${CMAKE_SOURCE_DIR}/packaging/windows/korvela.ico
    -P ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
  DEPENDS korvela-web ${page_inputs} ${CMAKE_SOURCE_DIR}/web/sw.js
    ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake ${CMAKE_SOURCE_DIR}/packaging/windows/korvela.ico
  COMMENT "The page, in ${KORVELA_PAGE_DIR}" VERBATIM)
add_custom_target(page ALL DEPENDS ${KORVELA_PAGE_DIR}/sw.js)

if(KORVELA_TESTS)
  enable_testing()
  include(${CMAKE_CURRENT_LIST_DIR}/web_tests.cmake)
endif()
