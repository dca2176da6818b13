# 64-bit ARM, as on Raspberry Pi OS 64-bit: `make package ARCH=arm64`.
set(FT757_DEBIAN_ARCH arm64)
set(FT757_CROSS_TRIPLET aarch64-linux-gnu)
set(FT757_QEMU qemu-aarch64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
