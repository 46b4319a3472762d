# The help file for a build that cannot run the generator (Windows, the web page): the shipped
# copy, made on Linux by update_help_file, into ${KORVELA_RUN_DIR}; the target help_file.
set(KORVELA_RUN_DIR ${CMAKE_BINARY_DIR}/run)
add_custom_command(
  OUTPUT ${KORVELA_RUN_DIR}/kor_help.dat
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVELA_RUN_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/kor_help.dat ${KORVELA_RUN_DIR}/kor_help.dat
  DEPENDS ${CMAKE_SOURCE_DIR}/data/kor_help.dat
  COMMENT "Help file kor_help.dat")
add_custom_target(help_file ALL DEPENDS ${KORVELA_RUN_DIR}/kor_help.dat)
