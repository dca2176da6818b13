# A thin layer over CMake: `make` builds, `make test` builds and runs every
# test, `make run` starts the program.

BUILD := build
SANITIZE_BUILD := build-sanitize
JOBS ?= $(shell nproc)

.PHONY: all build test fuzz run bench clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS)

# The fuzzers for a bounded time, the unit and end-to-end tests on the
# release build, then the unit and end-to-end tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
test: build
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DFT757_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	sh scripts/fuzz.sh
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j$(JOBS) -L "unit|e2e"

# The fuzzers alone, for FUZZ_SECONDS each (30 by default).
fuzz:
	sh scripts/fuzz.sh

# The benchmark in full (about a minute): one table with the machine and the
# commit; fails when a goal is missed. See BENCHMARKS.md.
bench: build
	$(BUILD)/bench/ft757_bench

run: build
	@sh scripts/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-fuzz
