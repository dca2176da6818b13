# What `cmake --install` and `make install` put under the prefix: the two
# programs, their manual pages and the documentation for their user.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/release.cmake)

# The pages carry the version and date of the release.
set(FT757_MAN_PAGES "")
foreach(page ft757cat.1 ft757sim.1)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.in ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
  list(APPEND FT757_MAN_PAGES ${PROJECT_BINARY_DIR}/man/${page})
endforeach()

# The simulator runs on a pseudo-terminal, so not every platform has it.
foreach(program ft757cat ft757sim)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(FILES ${FT757_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The user's README, not the one of the sources (building, testing).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/doc/README.md ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
