# Entry points for people and CI; CMake presets do the real work. Each target
# installs the Debian packages of its own sets only (scripts/setup.sh) and
# uses its presets as they are, each preset with a build tree of its own: a
# target never reconfigures another's tree with other options, so switching
# between them rebuilds nothing. Those that run no end-to-end or resource
# tests use presets without them (unit, bench, package).
SHELL := /bin/bash
CMAKE ?= cmake
CTEST ?= ctest
CPACK ?= cpack
SETUP := scripts/setup.sh
# ctest runs a test on each core that this process may use (nproc counts
# those of its CPU affinity, as taskset sets it); the presets name no number,
# as a fixed one overloads a small machine and idles a large one.
JOBS ?= $(shell nproc)

.PHONY: all setup build run test test-debian13 bench package format clean

all: build

# Every set, as CI uses.
setup:
	@$(SETUP)

build:
	@$(SETUP) run
	$(CMAKE) --preset unit
	$(CMAKE) --build --preset unit

# The program as the package ships it, from the package's build tree.
run:
	@$(SETUP) run
	$(CMAKE) --preset package
	$(CMAKE) --build --preset package --target vivarium
	build/package/app/vivarium

# The whole suite twice: the ordinary build, then under the sanitizers.
test:
	@$(SETUP) run test
	$(CMAKE) --preset default
	$(CMAKE) --build --preset default
	$(CTEST) --preset default --parallel $(JOBS)
	$(CMAKE) --preset sanitize
	$(CMAKE) --build --preset sanitize
	$(CTEST) --preset sanitize --parallel $(JOBS)

# The debug suite in a clean Debian 13 root, from any Debian machine.
test-debian13:
	@$(SETUP) root
	scripts/test-in-root.sh trixie

bench:
	@$(SETUP) run bench
	$(CMAKE) --preset bench
	$(CMAKE) --build --preset bench
	bench/run-all build/bench

package:
	@$(SETUP) run package
	$(CMAKE) --preset package
	$(CMAKE) --build --preset package
	$(CPACK) --preset package

format:
	@$(SETUP) format
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
