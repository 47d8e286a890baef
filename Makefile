# The two commands a new user types: `make run` and `make test`.
BUILD := build
CMAKE_FLAGS := -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBREMORA_FUZZ=ON

# The arm64 package (a Raspberry Pi with a 64-bit system), cross-built and tested under qemu.
ARM64_BUILD := build-arm64
ARM64_SYSROOT ?= $(HOME)/.cache/bremora/arm64-sysroot

.PHONY: all deps configure build program run test bench clean deb-arm64

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

# The program alone: tests, benchmarks and fuzz targets are built by `make test`.
program: configure
	@cmake --build $(BUILD) --target bremora

run: program
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "make run: no display (DISPLAY is not set): start Bremora from a desktop session, or under xvfb-run."; \
	  exit 1; \
	fi
	@./$(BUILD)/bremora

test: build
	@cd $(BUILD) && ctest --output-on-failure --timeout 300

bench: build
	@./$(BUILD)/bench/bremora_bench

deb-arm64: program
	@bash scripts/deb-arm64.sh $(BUILD) $(ARM64_BUILD) $(ARM64_SYSROOT)

clean:
	@rm -rf $(BUILD) $(ARM64_BUILD)
