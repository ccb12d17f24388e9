# Cranksheet: the whole set-up is `make run` or `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
CTEST_JOBS ?= 2

.PHONY: all deps configure build program run test bench package clean fuzz-tabwright fuzz-fit crash-test \
	report-pdfs

all: build

deps:
	@bash scripts/install-deps

$(BUILD_DIR)/build.ninja: | deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

configure: deps $(BUILD_DIR)/build.ninja

# Everything: the program, its servers, the tests and their tools (not the benchmarks).
build: configure
	@cmake --build $(BUILD_DIR)

# Only what the program needs: itself, its two servers and the upgrade scripts.
program: configure
	@cmake --build $(BUILD_DIR) --target cranksheet

run: program
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: starting Cranksheet under xvfb-run (a virtual display)."; \
	  xvfb-run -a $(BUILD_DIR)/bin/cranksheet; \
	else \
	  $(BUILD_DIR)/bin/cranksheet; \
	fi

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(CTEST_JOBS) --timeout 600

# The Google Benchmark programs, in $(BUILD_DIR)/bin.
bench: configure
	@cmake --build $(BUILD_DIR) --target benchmarks

# Every report printed to PDF over a database, for holding the reports of two versions against each
# other (tests/tools/README.md): make report-pdfs REPORT_DB=log.mdb REPORT_PDFS=folder
report-pdfs: configure
	@test -n "$(REPORT_DB)" -a -n "$(REPORT_PDFS)" || { echo "give REPORT_DB=file REPORT_PDFS=folder"; exit 2; }
	@bash scripts/locked-build $(BUILD_DIR) report-pdfs
	@$(BUILD_DIR)/bin/report-pdfs "$(REPORT_DB)" "$(REPORT_PDFS)"

# The Debian package, $(BUILD_DIR)/cranksheet_<version>_amd64.deb: builds just what it holds.
package: configure
	@cmake --build $(BUILD_DIR) --target package_contents
	@cd $(BUILD_DIR) && cpack -G DEB

clean:
	@rm -rf $(BUILD_DIR)

# The crash test: the program's saves, backups, restores, settings writes, upgrade, first start,
# equipment edits, Synchronize DB and ride imports killed CRASH_KILLS times in a child process,
# each followed by the checks of what is left, then writes on a full disk. CRASH_FLAGS passes more
# options (--random N, --work FOLDER, --keep, --scenarios NAME,...).
CRASH_KILLS ?= 40
CRASH_FLAGS ?=

crash-test: configure
	@bash scripts/locked-build $(BUILD_DIR) cranksheet-crash-test
	@$(BUILD_DIR)/bin/cranksheet-crash-test --kills $(CRASH_KILLS) $(CRASH_FLAGS)

# The Tabwright script fuzzer: its own clang build folder with the sanitizers, never part of `make
# test`. Runs for FUZZ_SECONDS on a corpus kept in the build folder, seeded from tabwright/fuzz.
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_FLAGS ?=

FUZZ_CONFIGURE = [ -f $(FUZZ_BUILD_DIR)/build.ninja ] || cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
	  -DCRANKSHEET_TESTS=OFF -DCRANKSHEET_BENCH=OFF -DCRANKSHEET_FUZZ=ON >/dev/null

fuzz-tabwright: | deps
	@$(FUZZ_CONFIGURE)
	@bash scripts/locked-build $(FUZZ_BUILD_DIR) tabwright_fuzz
	@mkdir -p $(FUZZ_BUILD_DIR)/tabwright-corpus $(FUZZ_BUILD_DIR)/tabwright-run
	@cp -n tabwright/fuzz/corpus/* $(FUZZ_BUILD_DIR)/tabwright-corpus/
	@cd $(FUZZ_BUILD_DIR)/tabwright-run && ../bin/tabwright_fuzz \
	  -max_total_time=$(FUZZ_SECONDS) -dict=$(CURDIR)/tabwright/fuzz/dbinfo.dict \
	  -print_final_stats=1 $(FUZZ_FLAGS) ../tabwright-corpus

# The FIT decoder fuzzer: the same clang build folder; its corpus starts from the FIT fixtures of
# the ride import tests.
fuzz-fit: | deps
	@$(FUZZ_CONFIGURE)
	@bash scripts/locked-build $(FUZZ_BUILD_DIR) fit_fuzz
	@mkdir -p $(FUZZ_BUILD_DIR)/fit-corpus $(FUZZ_BUILD_DIR)/fit-run
	@cp -n tests/fixtures/rides/*.fit $(FUZZ_BUILD_DIR)/fit-corpus/
	@cd $(FUZZ_BUILD_DIR)/fit-run && ../bin/fit_fuzz \
	  -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -print_final_stats=1 $(FUZZ_FLAGS) \
	  ../fit-corpus
