# The resources of each Windows program: the window's icon (packaging/windows/korvela.ico, kept
# current by a test of the Linux build) and a version resource with the product, the version of
# project() and the licence.
enable_language(RC)
set(KORVELA_WINDOWS_ICON ${CMAKE_SOURCE_DIR}/packaging/windows/korvela.ico)

# korvela_windows_resources(TARGET DESCRIPTION): DESCRIPTION is what Explorer shows of the file.
function(korvela_windows_resources target description)
  set(KORVELA_RC_NAME ${target})
  set(KORVELA_RC_DESCRIPTION ${description})
  set(rc ${CMAKE_BINARY_DIR}/generated/windows/${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${KORVELA_WINDOWS_ICON})
endfunction()
