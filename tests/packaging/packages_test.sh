#!/bin/sh
# scripts/packages.sh against stand-ins for dpkg-query, dpkg, apt-get, sudo and id:
# what it installs, how, and when it names the packages and stops instead.
# Usage: packages_test.sh SOURCE_DIR
set -u
. "$(dirname "$0")/check.sh"
script=$1/scripts/packages.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A folder of stand-ins, the only one on PATH. Each that runs says so on
# standard output, so the order of messages and runs can be checked.
stand_ins() {
  bin=$work/bin
  rm -rf "$bin"
  mkdir -p "$bin"
  for tool in "$@"; do
    case $tool in
      dpkg-query)
        cat >"$bin/$tool" <<'STUB'
#!/bin/sh
for arg; do package=$arg; done
case " $STUB_INSTALLED " in
  *" $package "*) echo "install ok installed" ;;
  *" $package:held "*) echo "hold ok installed" ;;
  *) echo "dpkg-query: no packages found matching $package" >&2; exit 1 ;;
esac
STUB
        ;;
      dpkg)
        cat >"$bin/$tool" <<'STUB'
#!/bin/sh
case $1 in
  --print-architecture) echo amd64 ;;
  --print-foreign-architectures) for architecture in $STUB_FOREIGN; do echo "$architecture"; done ;;
  *) echo "RAN dpkg $*" ;;
esac
STUB
        ;;
      id) printf '#!/bin/sh\necho "$STUB_UID"\n' >"$bin/$tool" ;;
      apt-get) printf '#!/bin/sh\necho "RAN apt-get $*"\nexit "$STUB_APT_STATUS"\n' >"$bin/$tool" ;;
      sudo) printf '#!/bin/sh\necho "RAN sudo $*"\n' >"$bin/$tool" ;;
    esac
    chmod +x "$bin/$tool"
  done
}

# name | uid | tools there | installed | FT757_SKIP_PACKAGES | apt-get status |
#   status | what ran, in order | the first message
while IFS='|' read -r name uid tools installed skip apt_status status ran message; do
  [ -n "$name" ] || continue
  stand_ins id $tools
  output=$(PATH=$work/bin STUB_UID=$uid STUB_INSTALLED=$installed STUB_APT_STATUS=$apt_status \
    FT757_SKIP_PACKAGES=$skip /bin/sh "$script" install run 2>&1)
  got_status=$?
  got_ran=$(printf '%s\n' "$output" | sed -n 's/^RAN //p' | tr '\n' ';')
  got_message=$(printf '%s\n' "$output" | grep -v '^RAN ' | head -n 1)
  expect_eq "$name: status" "$got_status" "$status"
  expect_eq "$name: what ran" "$got_ran" "$ran"
  expect_eq "$name: first message" "$got_message" "$message"
  # The packages are named before anything runs as root.
  case $ran in
    ?*) expect_eq "$name: named first" "$(printf '%s\n' "$output" | head -n 1)" "$message" ;;
  esac
done <<'TABLE'
all there|1000|dpkg-query apt-get sudo|build-essential cmake libncurses-dev libasio-dev||0|0|||
one held back|1000|dpkg-query apt-get sudo|build-essential cmake:held libncurses-dev libasio-dev||0|0|||
as root|0|dpkg-query apt-get|cmake||0|0|apt-get update -q;apt-get install -y -q --no-install-recommends build-essential libncurses-dev libasio-dev;|Installing the missing Debian packages: build-essential libncurses-dev libasio-dev
through sudo|1000|dpkg-query apt-get sudo|cmake||0|0|sudo apt-get update -q;sudo apt-get install -y -q --no-install-recommends build-essential libncurses-dev libasio-dev;|Installing the missing Debian packages through sudo: build-essential libncurses-dev libasio-dev
neither root nor sudo|1000|dpkg-query apt-get|libncurses-dev||0|1||Missing Debian packages: build-essential cmake libasio-dev
no apt-get|0|dpkg-query|cmake||0|1||Missing Debian packages: build-essential libncurses-dev libasio-dev
not Debian|0|apt-get|||0|1||This is not a Debian system, so the packages cannot be checked. Needed, by their Debian names:
not Debian, check skipped|0|apt-get||1|0|0|||
apt-get fails|0|dpkg-query apt-get|||100|100|apt-get update -q;|Installing the missing Debian packages: build-essential cmake libncurses-dev libasio-dev
TABLE

# The sets of the ARM builds name packages of other architectures, which
# dpkg is told of first, each once, unless it knows them.
# name | uid | the set | installed | the architectures dpkg knows besides amd64 |
#   what ran, in order | the first message
cross="crossbuild-essential-arm64 libncurses-dev:arm64 libstdc++6:arm64 libasio-dev"
while IFS='|' read -r name uid set installed foreign ran message; do
  [ -n "$name" ] || continue
  stand_ins id dpkg-query dpkg apt-get sudo
  output=$(PATH=$work/bin STUB_UID=$uid STUB_INSTALLED=$installed STUB_FOREIGN=$foreign STUB_APT_STATUS=0 \
    /bin/sh "$script" install $set 2>&1)
  got_status=$?
  expect_eq "$name: status" "$got_status" 0
  expect_eq "$name: what ran" "$(printf '%s\n' "$output" | sed -n 's/^RAN //p' | tr '\n' ';')" "$ran"
  expect_eq "$name: first message" "$(printf '%s\n' "$output" | grep -v '^RAN ' | head -n 1)" "$message"
done <<TABLE
all there|0|arm64|$cross||||
a new one|0|arm64|crossbuild-essential-arm64 libasio-dev||dpkg --add-architecture arm64;apt-get update -q;apt-get install -y -q --no-install-recommends libncurses-dev:arm64 libstdc++6:arm64;|Installing the missing Debian packages: libncurses-dev:arm64 libstdc++6:arm64
known already|0|arm64|crossbuild-essential-arm64 libasio-dev|armhf arm64|apt-get update -q;apt-get install -y -q --no-install-recommends libncurses-dev:arm64 libstdc++6:arm64;|Installing the missing Debian packages: libncurses-dev:arm64 libstdc++6:arm64
through sudo|1000|armhf|crossbuild-essential-armhf libstdc++6:armhf libasio-dev||sudo dpkg --add-architecture armhf;sudo apt-get update -q;sudo apt-get install -y -q --no-install-recommends libncurses-dev:armhf;|Installing the missing Debian packages through sudo: libncurses-dev:armhf
both, one known|0|arm|crossbuild-essential-arm64 crossbuild-essential-armhf libasio-dev qemu-user googletest|armhf|dpkg --add-architecture arm64;apt-get update -q;apt-get install -y -q --no-install-recommends libncurses-dev:arm64 libstdc++6:arm64 libncurses-dev:armhf libstdc++6:armhf;|Installing the missing Debian packages: libncurses-dev:arm64 libstdc++6:arm64 libncurses-dev:armhf libstdc++6:armhf
TABLE

# The sets build on each other, each package named once.
expect_eq "run and package" "$(sh "$script" list run package)" "build-essential cmake libncurses-dev libasio-dev dpkg-dev file"
expect_contains "test holds package" " $(sh "$script" list test) " " build-essential cmake libncurses-dev libasio-dev dpkg-dev file "
expect_contains "test holds the Windows build and wine" " $(sh "$script" list test) " " g++-mingw-w64-x86-64-posix googletest wine64 "
expect_eq "arm" "$(sh "$script" list arm)" \
  "$cross crossbuild-essential-armhf libncurses-dev:armhf libstdc++6:armhf qemu-user googletest"
for package in $(sh "$script" list arm); do
  expect_contains "test holds the ARM builds and qemu" " $(sh "$script" list test) " " $package "
done
expect_eq "test and ci" "$(sh "$script" list test ci)" "$(sh "$script" list ci)"
sh "$script" list nothing >/dev/null 2>&1
expect_eq "unknown set" "$?" 2

finish
