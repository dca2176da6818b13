# Cross-building the Windows console program with Debian's MinGW-w64 (the
# POSIX-threads flavour, whose C++ library has std::thread and friends).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FT757_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${FT757_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FT757_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${FT757_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${FT757_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Without it the .exe needs libstdc++, libgcc_s and libwinpthread beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest runs the cross-built tests through wine in a prefix of their own.
set(CMAKE_CROSSCOMPILING_EMULATOR sh ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine.sh run)
