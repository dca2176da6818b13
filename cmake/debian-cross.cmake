# Cross-building for a Debian architecture with Debian's cross toolchain
# (crossbuild-essential-ARCH). The target's libraries come from its
# multiarch packages (libncurses-dev:ARCH): their headers are shared under
# /usr/include, their libraries lie in /usr/lib/TRIPLET. Included by the
# toolchain file of each target, which sets FT757_DEBIAN_ARCH,
# FT757_CROSS_TRIPLET, FT757_QEMU and CMAKE_SYSTEM_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${FT757_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${FT757_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${FT757_CROSS_TRIPLET})

# The cross toolchain's own root, and the system's for the multiarch
# folders; the host's programs, never its libraries or headers elsewhere.
set(CMAKE_FIND_ROOT_PATH /usr/${FT757_CROSS_TRIPLET} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config, where CMake's modules ask it, reads the target's .pc files.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${FT757_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)

# ctest runs the cross-built tests through qemu-user with the target's
# loader, C and C++ libraries from their multiarch packages (libc6:ARCH,
# libstdc++6:ARCH), the ones the package depends on: `-L /` keeps qemu from
# taking the cross toolchain's loader under /usr/TRIPLET, which need not be
# of the same build as the multiarch C library and then breaks threads.
set(CMAKE_CROSSCOMPILING_EMULATOR ${FT757_QEMU} -L /)
