# A thin layer over CMake. `make` builds the two programs, `make run` starts
# the program, `make test` builds and runs every test, `make check` only the
# unit and end-to-end tests of this machine's release build (for the loop of
# editing, building and testing: a quarter of a minute), `make package` builds
# the Debian package (`make package ARCH=arm64` or `ARCH=armhf` for a
# Raspberry Pi), `make install` installs what `make` built and `make
# uninstall` takes it out again, `make windows` cross-builds ft757cat.exe
# and `make windows-package` its ZIP, `make arm` cross-builds the ARM
# programs and their tests. Each first installs the Debian packages it needs
# when they are missing (see scripts/packages.sh).

# ARCH: the Debian architecture `make package` builds for; unset (or this
# machine's own) for this machine, else one of CROSS_ARCHES, cross-built
# with cmake/debian-ARCH.cmake.
ARCH ?=
CROSS_ARCHES := arm64 armhf
HOST_ARCH := $(shell dpkg --print-architecture 2>/dev/null)
CROSS_ARCH := $(filter-out $(HOST_ARCH),$(ARCH))

BUILD := build
SANITIZE_BUILD := build-sanitize
PACKAGE_BUILD := build-package$(if $(CROSS_ARCH),-$(CROSS_ARCH))
WINDOWS_BUILD := build-windows
WINDOWS_EXE = $(abspath $(WINDOWS_BUILD))/src/ft757cat.exe
# build-arm64 and build-armhf: the ARM programs and their unit tests, which
# the host build's arm tests also run under qemu-user.
ARM_BUILDS := $(addprefix build-,$(CROSS_ARCHES))
space := $() $()
JOBS ?= $(shell nproc)
# What each group of `make test` said and how it ended, for the verdict.
RESULTS := $(BUILD)/test-results
GROUP = sh scripts/test_group.sh $(RESULTS)
PREFIX ?= /usr/local
DESTDIR ?=

# The flags Debian builds its packages with for the package's architecture,
# hardening included.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all $(if $(CROSS_ARCH),DEB_HOST_ARCH=$(CROSS_ARCH)) dpkg-buildflags --get

.PHONY: all programs build check test fuzz run bench package install uninstall windows windows-package arm $(ARM_BUILDS) \
  clean

all: programs

# The programs alone; a fresh build folder without the tests (see
# scripts/build_programs.sh).
programs:
	@sh scripts/packages.sh install run
	@sh scripts/build_programs.sh $(BUILD) $(JOBS)

# Everything, the tests and the benchmark included.
build:
	@sh scripts/packages.sh install test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j$(JOBS)

# The unit and end-to-end tests on the release build alone: no fuzzers, no
# sanitizers, no wine, no ARM, no packaging.
check: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) -L "unit|e2e"

# The fuzzers for a bounded time, the unit and end-to-end tests on the
# release build, then the unit and end-to-end tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the Windows build's unit
# tests and its end-to-end test under wine, one at a time, and last the ARM
# builds under qemu-user: their unit tests, then their programs driven from
# the release build. Every group runs, whatever the one before it gave; the
# last line is the verdict over all of them (scripts/test_verdict.sh), the
# failed tests named above it.
test: windows arm
	@sh scripts/packages.sh install test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DFT757_WINDOWS_EXE=$(WINDOWS_EXE) \
	  "-DFT757_ARM_BUILDS=$(subst $(space),;,$(abspath $(ARM_BUILDS)))"
	cmake --build $(BUILD) -j$(JOBS)
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DFT757_SANITIZE=ON -DBUILD_TESTING=ON
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	@rm -rf $(RESULTS)
	$(GROUP) fuzz sh scripts/fuzz.sh
	$(GROUP) release ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) -LE "wine|arm"
	$(GROUP) sanitize ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j$(JOBS) -L "unit|e2e"
	$(GROUP) windows ctest --test-dir $(WINDOWS_BUILD) --output-on-failure
	$(GROUP) wine ctest --test-dir $(BUILD) --output-on-failure -L wine
	for build in $(ARM_BUILDS); do $(GROUP) $$build ctest --test-dir $$build --output-on-failure -j$(JOBS) -L arm; done
	$(GROUP) arm ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) -L arm
	@sh scripts/test_verdict.sh $(RESULTS)

# The fuzzers alone, for FUZZ_SECONDS each (30 by default).
fuzz:
	@sh scripts/packages.sh install test
	sh scripts/fuzz.sh

# The benchmark in full (about a minute and a half): one table with the machine and the
# commit; fails when a goal is missed. See BENCHMARKS.md.
bench: build
	$(BUILD)/bench/ft757_bench

# The build says one line, and what went wrong if anything; then the program.
run:
	@sh scripts/packages.sh install run
	@sh scripts/build_programs.sh --quiet $(BUILD) $(JOBS)
	@sh scripts/run.sh $(BUILD)

# ft757cat_X.Y.Z-N_ARCH.deb in PACKAGE_BUILD, from a build of its own that
# could not use GoogleTest or Google Benchmark if it tried; for another
# ARCH in build-package-ARCH, cross-built.
package:
	@case "$(CROSS_ARCH)" in ""$(foreach arch,$(CROSS_ARCHES), | $(arch))) ;; *) \
	  echo "make package: no cross build for ARCH=$(ARCH); ARCH is one of: $(CROSS_ARCHES)." \
	    "Unset, it is this machine's ($(HOST_ARCH))." >&2; exit 2 ;; esac
	@sh scripts/packages.sh install package $(CROSS_ARCH)
	cmake -S . -B $(PACKAGE_BUILD) --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  $(if $(CROSS_ARCH),-DCMAKE_TOOLCHAIN_FILE=cmake/debian-$(CROSS_ARCH).cmake) \
	  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE \
	  "-DCMAKE_CXX_FLAGS=$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
	  "-DCMAKE_EXE_LINKER_FLAGS=$$($(DEB_FLAGS) LDFLAGS)"
	cmake --build $(PACKAGE_BUILD) -j$(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

# ft757cat.exe in WINDOWS_BUILD/src, cross-built with MinGW-w64 and linked
# statically, with its unit tests (run by `make test` under wine).
windows:
	@sh scripts/packages.sh install windows
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DBUILD_TESTING=ON
	cmake --build $(WINDOWS_BUILD) -j$(JOBS)

# The ARM programs in build-arm64 and build-armhf, cross-built with Debian's
# cross toolchains, with their unit tests (run by `make test` under
# qemu-user).
arm: $(ARM_BUILDS)

$(ARM_BUILDS): build-%:
	@sh scripts/packages.sh install arm
	cmake -S . -B $@ -DCMAKE_TOOLCHAIN_FILE=cmake/debian-$*.cmake -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
	cmake --build $@ -j$(JOBS)

# ft757cat-X.Y.Z-windows-x64.zip in WINDOWS_BUILD: the .exe, README and LICENSE.
windows-package: windows
	cd $(WINDOWS_BUILD) && cpack -G ZIP

# Under PREFIX (/usr/local by default), below DESTDIR when that is set; run
# `make` first, then this one as the user that may write there.
install:
	@test -x $(BUILD)/src/ft757cat -a -x $(BUILD)/src/sim/ft757sim || \
	  { echo "make install: the programs are not built; run make first" >&2; exit 1; }
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# What `make install` put in, for the same PREFIX and DESTDIR.
uninstall:
	@test -f $(BUILD)/cmake_install.cmake || \
	  { echo "make uninstall: $(BUILD) is not configured; run make first" >&2; exit 1; }
	@sh scripts/uninstall.sh $(BUILD) "$(PREFIX)" "$(DESTDIR)"

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(PACKAGE_BUILD) $(addprefix build-package-,$(CROSS_ARCHES)) $(WINDOWS_BUILD) \
	  $(ARM_BUILDS) build-fuzz
