# Cranksheet: the whole set-up is `make run` or `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
CTEST_JOBS ?= 2

.PHONY: all deps configure build run test clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD_DIR)/build.ninja: | deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	@cmake --build $(BUILD_DIR)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: starting Cranksheet under xvfb-run (a virtual display)."; \
	  xvfb-run -a $(BUILD_DIR)/bin/cranksheet; \
	else \
	  $(BUILD_DIR)/bin/cranksheet; \
	fi

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(CTEST_JOBS) --timeout 600

clean:
	@rm -rf $(BUILD_DIR)
