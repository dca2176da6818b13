# The ZIP for Windows users: ft757cat.exe with README-windows.txt and the
# licence, side by side in one folder named after the release (the README of
# the sources, about building, stays with them). README-windows.txt is plain
# text with Windows line ends, for Notepad and the console alike.
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README-windows.txt.in
               ${PROJECT_BINARY_DIR}/README-windows.txt @ONLY NEWLINE_STYLE CRLF)
install(TARGETS ft757cat RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/README-windows.txt
        DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME ft757cat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME windows-x64)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
