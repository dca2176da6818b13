# Standalone Asio (Debian's libasio-dev, headers only): the sockets and the
# program's one wait for keys, sockets and signals. ft757_asio carries its
# headers and settings to every target that links it.
#
# The cross builds look for headers only in their own root, where Debian has
# no Asio; it is the same for every target, so its headers are linked into
# the build tree alone (not the whole /usr/include) and taken from there.
set(FT757_ASIO_INCLUDE /usr/include CACHE PATH "The folder that holds asio.hpp")
if(NOT EXISTS ${FT757_ASIO_INCLUDE}/asio.hpp)
  message(FATAL_ERROR "Standalone Asio not found in ${FT757_ASIO_INCLUDE} (Debian: libasio-dev)")
endif()
set(ft757_asio_headers ${CMAKE_BINARY_DIR}/asio-include)
file(MAKE_DIRECTORY ${ft757_asio_headers})
foreach(entry asio.hpp asio)
  if(NOT EXISTS ${ft757_asio_headers}/${entry})
    file(CREATE_LINK ${FT757_ASIO_INCLUDE}/${entry} ${ft757_asio_headers}/${entry} SYMBOLIC)
  endif()
endforeach()

add_library(ft757_asio INTERFACE)
target_include_directories(ft757_asio SYSTEM INTERFACE ${ft757_asio_headers})
target_compile_definitions(ft757_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
if(WIN32)
  # Windows 7 and later; the socket libraries.
  target_compile_definitions(ft757_asio INTERFACE _WIN32_WINNT=0x0601)
  target_link_libraries(ft757_asio INTERFACE ws2_32 mswsock)
else()
  find_package(Threads REQUIRED)
  target_link_libraries(ft757_asio INTERFACE Threads::Threads)
endif()
