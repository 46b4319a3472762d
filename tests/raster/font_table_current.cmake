# Regenerates the glyph table from the console font and compares it with the kept one.
execute_process(COMMAND ${GENERATOR} ${FONT} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_font_table failed on ${FONT}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${KEPT} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${KEPT} is not what make_font_table makes of ${FONT}: "
                      "cmake --build --preset debug --target update_font_table")
endif()
