# Entry points for people and CI; CMake presets do the real work.
SHELL := /bin/bash
CMAKE ?= cmake
CTEST ?= ctest

.PHONY: all setup build run test bench package format clean

all: build

setup:
	@scripts/setup.sh

build: setup
	$(CMAKE) --preset default
	$(CMAKE) --build --preset default

run: setup
	$(CMAKE) --preset release
	$(CMAKE) --build --preset release --target vivarium
	build/release/app/vivarium

# The whole suite twice: the ordinary build, then under the sanitizers.
test: setup
	$(CMAKE) --preset default
	$(CMAKE) --build --preset default
	$(CTEST) --preset default
	$(CMAKE) --preset sanitize
	$(CMAKE) --build --preset sanitize
	$(CTEST) --preset sanitize

bench: setup
	$(CMAKE) --preset release
	$(CMAKE) --build --preset release
	bench/run-all build/release

package: setup
	$(CMAKE) --preset release
	$(CMAKE) --build --preset release
	cd build/release && cpack -G DEB

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
