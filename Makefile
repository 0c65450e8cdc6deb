# Entry points for people and CI; CMake presets do the real work. Each target
# installs the Debian packages of its own sets only (scripts/setup.sh), and
# those that run no end-to-end or resource tests configure without them.
SHELL := /bin/bash
CMAKE ?= cmake
CTEST ?= ctest
SETUP := scripts/setup.sh
# ctest runs a test on each core that this process may use (nproc counts
# those of its CPU affinity, as taskset sets it); the presets name no number,
# as a fixed one overloads a small machine and idles a large one.
JOBS ?= $(shell nproc)
LIGHT := -DVIVARIUM_E2E=OFF

.PHONY: all setup build run test test-debian13 bench package format clean

all: build

# Every set, as CI uses.
setup:
	@$(SETUP)

build:
	@$(SETUP) run
	$(CMAKE) --preset default $(LIGHT)
	$(CMAKE) --build --preset default

run:
	@$(SETUP) run
	$(CMAKE) --preset release $(LIGHT)
	$(CMAKE) --build --preset release --target vivarium
	build/release/app/vivarium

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
	$(CMAKE) --preset release $(LIGHT)
	$(CMAKE) --build --preset release
	bench/run-all build/release

package:
	@$(SETUP) run package
	$(CMAKE) --preset release $(LIGHT)
	$(CMAKE) --build --preset release
	cd build/release && cpack -G DEB

format:
	@$(SETUP) format
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
