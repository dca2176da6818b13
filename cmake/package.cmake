# `make package`: a Debian package of the installed files, built by CPack.
# The maintainer is the one who signed the latest changelog entry.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ft757cat)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${FT757_CHANGELOG_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "remote control for the Yaesu FT-757 GXII transceiver")
set(CPACK_PACKAGE_DESCRIPTION
    "ft757cat controls the Yaesu FT-757 GXII HF transceiver over its CAT serial
line. It is a full-screen text program in German (English on request), made
to look and behave like a PC text-mode program of its day: an 80x25 page, a
menu bar with pull-down lists and framed windows with shadows. It sets the frequency, the
mode, VFO A or B and split, and steps through the bands; it only transmits.

From the command line it also sends single commands, for scripts and logging
programs, and it can write every command block it sends to a trace file.

It serves the plain TCP rig-control protocol that digital-mode and logging
programs speak to a network rig, beside the screen or alone as a service
(ft757cat@.service, one instance per serial port).

The package also holds ft757sim, a simulated transceiver on a
pseudo-terminal that decodes every command it receives, to try the program
without the radio.

It needs glibc 2.34 and libstdc++ of GCC 11 or later: Debian 12, Raspberry
Pi OS Bookworm, Ubuntu 22.04 or later. On older systems build it from the
sources.")
# The armhf package is ARMv7, Debian's baseline, which ARMv6 cannot run.
if(FT757_DEBIAN_ARCH STREQUAL "armhf")
  string(APPEND CPACK_PACKAGE_DESCRIPTION "

This package is built for ARMv7: a Raspberry Pi 2, 3, 4, 5 or Zero 2 W with
a 32-bit system. It does not run on a Raspberry Pi 1, Zero or Zero W
(ARMv6); there, make package on the Pi builds one that does.")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_RELEASE ${FT757_DEBIAN_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# A cross build (cmake/debian-cross.cmake) packages for its target.
if(FT757_DEBIAN_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${FT757_DEBIAN_ARCH})
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/deb_target.cmake)
endif()

# Once the files are staged: the manual pages gzipped, the changelog added
# and the compiler's notes stripped, as Debian has them.
set(CPACK_FT757_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
set(CPACK_FT757_DOCDIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_FT757_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_FT757_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_FT757_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_finish.cmake)

# The network control port as a service: a template unit for one serial
# port each and its options, in the package alone, as they name
# /usr/bin/ft757cat. The options are the administrator's.
set(service ${PROJECT_SOURCE_DIR}/packaging/service)
set(CPACK_FT757_SERVICE ${service}/ft757cat@.service)
set(CPACK_FT757_SERVICE_OPTIONS ${service}/ft757cat.default)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${service}/conffiles ${service}/prerm ${service}/postinst ${service}/postrm)

# A source tarball, should one be made, holds the sources alone.
set(CPACK_SOURCE_IGNORE_FILES "/\\.git" "/build[^/]*/" "/\\.cache/")

include(CPack)
