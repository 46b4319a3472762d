# What `cmake --install` puts where (GNUInstallDirs, so prefix and folders are the usual ones).
# The terminal program is the component `korvela`; the window program, once it is built here, the
# component `window`. Each becomes a Debian package of its own (debian/*.install).
find_program(KORVELA_GZIP gzip REQUIRED)
# The window program's AppStream component id; its metadata file is named after it.
set(KORVELA_METAINFO_ID org.example.korvela.window)

# Folders made by the install are 0755 whatever the umask of whoever builds the package.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# korvela_compressed(TARGET SOURCE OUTPUT): OUTPUT is SOURCE compressed as Debian wants manual
# pages and change logs: gzip -9, without name or time stamp, so the same source gives the same
# bytes.
set(KORVELA_COMPRESSED_FILES)
function(korvela_compressed source output)
  get_filename_component(folder ${output} DIRECTORY)
  string(REGEX REPLACE "\\.gz$" "" plain ${output})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND ${KORVELA_GZIP} -9nf ${plain}
    DEPENDS ${source}
    COMMENT "Compressing ${output}")
  set(KORVELA_COMPRESSED_FILES ${KORVELA_COMPRESSED_FILES} ${output} PARENT_SCOPE)
endfunction()

set(KORVELA_INSTALL_STAGE ${CMAKE_BINARY_DIR}/install-stage)
korvela_compressed(${CMAKE_SOURCE_DIR}/docs/man/korvela.1 ${KORVELA_INSTALL_STAGE}/man/en/korvela.1.gz)
korvela_compressed(${CMAKE_SOURCE_DIR}/docs/man/ru/korvela.1 ${KORVELA_INSTALL_STAGE}/man/ru/korvela.1.gz)

# The terminal program.
install(TARGETS korvela RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT korvela)
install(FILES ${KORVELA_RUN_DIR}/kor_help.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/korvela
  COMPONENT korvela)
install(FILES ${KORVELA_INSTALL_STAGE}/man/en/korvela.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT korvela)
install(FILES ${KORVELA_INSTALL_STAGE}/man/ru/korvela.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1 COMPONENT korvela)
# The notices (Debian's machine-readable copyright file, which the packages install themselves).
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/debian/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvela COMPONENT korvela)

# The window program, when this tree builds it: the executable, its desktop entry, its AppStream
# metadata where software centres read it, and its icon drawn from the program's own result
# screen by the picture tool, at 48 and 256 pixels. Its manual pages come with it.
if(TARGET korvela-window)
  install(TARGETS korvela-window RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT window)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/korvela-window.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT window)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/${KORVELA_METAINFO_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT window)
  if(TARGET make_pictures)
    foreach(size 48 256)
      set(icon ${KORVELA_INSTALL_STAGE}/icons/${size}/korvela-window.png)
      add_custom_command(OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVELA_INSTALL_STAGE}/icons/${size}
        COMMAND make_pictures ${KORVELA_RUN_DIR}/kor_help.dat --icon ${size} ${icon}
        DEPENDS make_pictures help_file
        COMMENT "Icon of ${size} pixels")
      list(APPEND KORVELA_COMPRESSED_FILES ${icon})
      install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        COMPONENT window)
    endforeach()
  endif()
  if(EXISTS ${CMAKE_SOURCE_DIR}/docs/man/korvela-window.1)
    korvela_compressed(${CMAKE_SOURCE_DIR}/docs/man/korvela-window.1
      ${KORVELA_INSTALL_STAGE}/man/en/korvela-window.1.gz)
    install(FILES ${KORVELA_INSTALL_STAGE}/man/en/korvela-window.1.gz
      DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT window)
  endif()
  if(EXISTS ${CMAKE_SOURCE_DIR}/docs/man/ru/korvela-window.1)
    korvela_compressed(${CMAKE_SOURCE_DIR}/docs/man/ru/korvela-window.1
      ${KORVELA_INSTALL_STAGE}/man/ru/korvela-window.1.gz)
    install(FILES ${KORVELA_INSTALL_STAGE}/man/ru/korvela-window.1.gz
      DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1 COMPONENT window)
  endif()
endif()

# Made with every build, so an install never finds them missing.
add_custom_target(install_files ALL DEPENDS ${KORVELA_COMPRESSED_FILES})
