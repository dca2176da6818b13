# ft757_asio: standalone Asio (Debian libasio-dev, header-only) for the
# sockets and the one wait. Its headers are reached through a folder of their
# own that holds only asio.hpp and asio/, so that the MinGW-w64 build does not
# see the host's other headers in /usr/include.
find_path(FT757_ASIO_INCLUDE_DIR asio.hpp PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH
          DOC "The folder that holds asio.hpp (Debian: libasio-dev)")
if(NOT FT757_ASIO_INCLUDE_DIR)
  message(FATAL_ERROR "Standalone Asio is missing: install libasio-dev (sh scripts/packages.sh install run)")
endif()

set(asio_only ${CMAKE_BINARY_DIR}/asio-include)
file(MAKE_DIRECTORY ${asio_only})
foreach(entry asio.hpp asio)
  if(NOT EXISTS ${asio_only}/${entry})
    file(CREATE_LINK ${FT757_ASIO_INCLUDE_DIR}/${entry} ${asio_only}/${entry} SYMBOLIC)
  endif()
endforeach()

find_package(Threads REQUIRED)
add_library(ft757_asio INTERFACE)
target_include_directories(ft757_asio SYSTEM INTERFACE ${asio_only})
# Asio decides whether it allocates with aligned_alloc() from whether the C++
# library's configuration was seen before its own, which differs from one
# source file to the next: one file's allocation would be freed by another's
# deallocation of the other kind. Plain new and delete everywhere.
target_compile_definitions(ft757_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED ASIO_DISABLE_STD_ALIGNED_ALLOC)
target_link_libraries(ft757_asio INTERFACE Threads::Threads)
if(WIN32)
  # Windows 7 and later; the sockets come from Winsock.
  target_compile_definitions(ft757_asio INTERFACE _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN)
  target_link_libraries(ft757_asio INTERFACE ws2_32 mswsock)
endif()
