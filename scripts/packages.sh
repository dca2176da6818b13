#!/bin/sh
# The Debian packages each kind of build needs, in one place for the Makefile
# and .ci/run, and their installation.
#
# Usage: sh scripts/packages.sh list SET...
#        sh scripts/packages.sh install SET...
#
# SET is one of:
#   run      the two programs: a C++ compiler, CMake, ncursesw and Asio
#   windows  the Windows program and its tests, cross-built with MinGW-w64
#   package  run, and what builds the Debian package
#   arm64    the cross toolchain and the target's libraries for a 64-bit ARM
#            build (with package: `make package ARCH=arm64`)
#   armhf    the same for a 32-bit ARM build
#   arm      arm64 and armhf, and what runs their tests: qemu-user
#   test     package, windows and arm, and what every test needs (wine
#            among it)
#   ci       what the CI run needs: the same as test
#
# A package named NAME:ARCH is of another architecture; install first adds
# that architecture to dpkg (dpkg --add-architecture) if it is not there.
#
# install installs the missing ones with apt-get: as root directly, otherwise
# through sudo, naming them first. Without apt-get, or without root or sudo,
# it names them and fails. FT757_SKIP_PACKAGES=1 skips the check, for a
# system that has the tools but not their Debian packages.
set -eu

run_packages="build-essential cmake libncurses-dev libasio-dev"
package_packages="$run_packages dpkg-dev file"
windows_packages="make cmake g++-mingw-w64-x86-64-posix googletest libasio-dev"
# The C and C++ libraries of the target come with libncurses-dev:ARCH and
# libstdc++6:ARCH, the ones the package depends on and qemu runs the tests
# with; Asio is headers only, the same for every architecture.
cross_packages() {
  echo "crossbuild-essential-$1 libncurses-dev:$1 libstdc++6:$1 libasio-dev"
}
arm_packages="$(cross_packages arm64) $(cross_packages armhf) qemu-user googletest"
test_packages="$package_packages $windows_packages wine64 clang libclang-rt-dev libgtest-dev libgmock-dev libbenchmark-dev tmux unzip \
lintian groff-base man-db mandoc libhamlib-utils systemd $arm_packages"

packages_of() {
  case $1 in
    run) echo "$run_packages" ;;
    windows) echo "$windows_packages" ;;
    package) echo "$package_packages" ;;
    arm64 | armhf) cross_packages "$1" ;;
    arm) echo "$arm_packages" ;;
    test | ci) echo "$test_packages" ;;
    *)
      echo "packages.sh: no package set named '$1' (run, windows, package, arm64, armhf, arm, test, ci)" >&2
      return 2
      ;;
  esac
}

# Each package once, in the order of first mention.
wanted() {
  list=""
  for set in "$@"; do
    for package in $(packages_of "$set"); do
      case " $list " in
        *" $package "*) ;;
        *) list="$list $package" ;;
      esac
    done
  done
  echo $list
}

# "install ok installed", or "hold ok installed" for a package held back.
installed() {
  case $(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) in
    *" ok installed") return 0 ;;
    *) return 1 ;;
  esac
}

# The architectures of the foreign packages named (NAME:ARCH) that dpkg does
# not know yet, each once; apt-get update then fetches their package lists.
new_architectures() {
  known=""
  for package in "$@"; do
    case $package in
      *:*) ;;
      *) continue ;;
    esac
    # shellcheck disable=SC2046
    [ -n "$known" ] || known=" $(dpkg --print-architecture) $(echo $(dpkg --print-foreign-architectures)) "
    architecture=${package##*:}
    case $known in
      *" $architecture "*) ;;
      *)
        known="$known$architecture "
        echo "$architecture"
        ;;
    esac
  done
}

install_missing() {
  packages=$(wanted "$@")
  [ "${FT757_SKIP_PACKAGES:-}" = 1 ] && return 0
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "This is not a Debian system, so the packages cannot be checked. Needed, by their Debian names:" >&2
    echo "  $packages" >&2
    echo "Install their counterparts, then run again with FT757_SKIP_PACKAGES=1." >&2
    return 1
  fi
  missing=""
  for package in $packages; do
    installed "$package" || missing="$missing $package"
  done
  missing=${missing# }
  [ -z "$missing" ] && return 0

  if ! command -v apt-get >/dev/null 2>&1; then
    echo "Missing Debian packages: $missing" >&2
    echo "There is no apt-get here to install them; install them, then run again." >&2
    return 1
  fi
  if [ "$(id -u)" = 0 ]; then
    as_root=""
    echo "Installing the missing Debian packages: $missing"
  elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
    echo "Installing the missing Debian packages through sudo: $missing"
  else
    echo "Missing Debian packages: $missing" >&2
    echo "Install them as root (apt-get install $missing), then run again." >&2
    return 1
  fi
  for architecture in $(new_architectures $missing); do
    $as_root dpkg --add-architecture "$architecture" || return
  done
  DEBIAN_FRONTEND=noninteractive
  export DEBIAN_FRONTEND
  $as_root apt-get update -q
  # The package names come from the lists above, never from outside.
  # shellcheck disable=SC2086
  $as_root apt-get install -y -q --no-install-recommends $missing
}

[ $# -ge 2 ] || {
  echo "usage: sh scripts/packages.sh list|install SET..." >&2
  exit 2
}
action=$1
shift
for set in "$@"; do packages_of "$set" >/dev/null || exit 2; done
case $action in
  list) wanted "$@" ;;
  install) install_missing "$@" ;;
  *)
    echo "packages.sh: no action '$action' (list, install)" >&2
    exit 2
    ;;
esac
