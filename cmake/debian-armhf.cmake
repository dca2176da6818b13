# 32-bit ARM with hardware floating point, as on Raspberry Pi OS 32-bit:
# `make package ARCH=armhf`.
set(FT757_DEBIAN_ARCH armhf)
set(FT757_CROSS_TRIPLET arm-linux-gnueabihf)
set(FT757_QEMU qemu-arm)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
