# Read by CPack before it builds the .deb of a cross build: dpkg-shlibdeps
# then looks for the programs' libraries in the target's multiarch folders
# first, so that Depends names the target's packages (libncursesw6:arm64),
# not the cross toolchain's copies (libstdc++6-arm64-cross).
set(ENV{DEB_HOST_ARCH} ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
