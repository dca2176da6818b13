# A thin layer over CMake. `make` builds the two programs, `make run` starts
# the program, `make test` builds and runs every test, `make package` builds
# the Debian package, `make install` installs what `make` built and `make
# uninstall` takes it out again, `make windows` cross-builds ft757cat.exe
# and `make windows-package` its ZIP. Each first
# installs the Debian packages it needs when they are missing (see
# scripts/packages.sh).

BUILD := build
SANITIZE_BUILD := build-sanitize
PACKAGE_BUILD := build-package
WINDOWS_BUILD := build-windows
WINDOWS_EXE = $(abspath $(WINDOWS_BUILD))/src/ft757cat.exe
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=

# The flags Debian builds its packages with, hardening included.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get

.PHONY: all programs build test fuzz run bench package install uninstall windows windows-package clean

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

# The fuzzers for a bounded time, the unit and end-to-end tests on the
# release build, then the unit and end-to-end tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and last the Windows
# build's unit tests and its end-to-end test under wine, one at a time.
test: windows
	@sh scripts/packages.sh install test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DFT757_WINDOWS_EXE=$(WINDOWS_EXE)
	cmake --build $(BUILD) -j$(JOBS)
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DFT757_SANITIZE=ON -DBUILD_TESTING=ON
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	sh scripts/fuzz.sh
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) -LE wine
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j$(JOBS) -L "unit|e2e"
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure
	ctest --test-dir $(BUILD) --output-on-failure -L wine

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
# could not use GoogleTest or Google Benchmark if it tried.
package:
	@sh scripts/packages.sh install package
	cmake -S . -B $(PACKAGE_BUILD) --no-warn-unused-cli -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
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
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(PACKAGE_BUILD) $(WINDOWS_BUILD) build-fuzz
