# A generated file kept in the tree is what its generator makes today: runs GENERATOR with
# ARGUMENTS (separated by |) and OUTPUT, and compares OUTPUT with KEPT; UPDATE names the target
# that refreshes the kept copy.
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
execute_process(COMMAND ${GENERATOR} ${arguments} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} ${arguments} failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${KEPT} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${KEPT} is not what ${GENERATOR} makes today: "
                      "cmake --build --preset debug --target ${UPDATE}")
endif()
