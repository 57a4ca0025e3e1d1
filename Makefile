# Thin wrapper around CMake. `make` builds the two programs and the help text
# (no test framework needed); `make test` builds and runs every test. Each
# target first installs what it needs when it is missing (tools/prerequisites.sh).
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
JOBS ?= 2
PREFIX ?= /usr/local
DESTDIR ?=

PROGRAMS = rwm rwm18
# A build says what it builds and any warning: no recipe echoed, no line for
# each directory a make enters (nor for those CMake's own makes enter, which
# take the flag from the environment), and of the configuration only its
# warnings and errors (standard error).
MAKEFLAGS += --no-print-directory
.SILENT:
CONFIGURE = cmake --log-level=WARNING
QUIET = > /dev/null
# The Python 3 of the PATH; the build runs it by its real path (a version
# manager's shim costs a second or so at every start).
PYTHON_OPTION = -DPython3_EXECUTABLE=$$(command -v python3)

# A progress line while the tests run, then the summary and each failure
# with its output; all of it in BUILD/test.log. A test that did not run (a
# skipped unit test among them) fails the whole run.
define run_tests
	$(2) tools/run_tests.sh $(1) $(JOBS)
endef

.PHONY: all test test-asan demo demo-by-hand bench bench-demo install clean

# Builds only the programs, whatever else an earlier `make test` configured.
all:
	tools/prerequisites.sh build
	$(CONFIGURE) -S . -B $(BUILD) $(QUIET)
	cmake --build $(BUILD) -j$(JOBS) --target $(PROGRAMS)

test:
	tools/prerequisites.sh test
	$(CONFIGURE) -S . -B $(BUILD) -DRWM_TESTS=ON $(PYTHON_OPTION) $(QUIET)
	cmake --build $(BUILD) -j$(JOBS)
	$(call run_tests,$(BUILD))

test-asan:
	tools/prerequisites.sh test
	$(CONFIGURE) -S . -B $(ASAN_BUILD) -DRWM_TESTS=ON -DRWM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(PYTHON_OPTION) $(QUIET)
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	$(call run_tests,$(ASAN_BUILD),ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)

# A synthetic core on a simulated display: a ring every 0.4 s by itself, or
# one for each press of Return in the simulator's own terminal.
demo:
	tools/prerequisites.sh demo
	$(MAKE) --no-print-directory all
	tools/demo.sh $(BUILD)

demo-by-hand:
	tools/prerequisites.sh demo
	$(MAKE) --no-print-directory all
	tools/demo.sh --by-hand $(BUILD)

# Where the program stands: each figure a ratio to a yardstick measured side
# by side in the same run, built optimised as `make` builds the programs, in a
# build directory of its own.
bench:
	tools/prerequisites.sh build
	$(CONFIGURE) -S . -B $(BENCH_BUILD) -DRWM_BENCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo $(QUIET)
	cmake --build $(BENCH_BUILD) -j$(JOBS)
	@echo
	@$(BENCH_BUILD)/load_bench
	@$(BENCH_BUILD)/startup_bench $(BENCH_BUILD)/rwm $(BENCH_BUILD)/prompt_program
	@$(BENCH_BUILD)/write_out_bench
	@$(BENCH_BUILD)/echo_bench $(BENCH_BUILD)/rwm
	@$(BENCH_BUILD)/crossdate_bench
	@$(BENCH_BUILD)/check_in_run_bench
	@$(BENCH_BUILD)/watch_bench
	@$(BENCH_BUILD)/self_described_bench
	@$(BENCH_BUILD)/journal_bench

# How long the demo takes to its first screen from a fresh clone.
bench-demo:
	tools/bench_demo.sh

# The programs go in stripped of their symbols and debug data (a tenth of
# their size); the build directory keeps its copies whole for the debugger.
install: all
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD)
