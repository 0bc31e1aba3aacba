# Quorvane: `make run` scans a build, `make test` builds and runs every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?=
FILE ?=
# Extra arguments for CTest in `make test` (CI leaves the journeys to their own stage).
CTEST_FLAGS ?=

.PHONY: all deps configure build test journeys run app smoke snapshots asan-configure asan-test fuzz monkey clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $$(nproc) $(CTEST_FLAGS)

# The journey tests alone: the real app driven by clicks and keys, each in
# a private session with its own virtual X server.
journeys: build
	cd $(BUILD) && ctest --output-on-failure -j $$(nproc) -L journey

# Scans FILE, or the built-in "full-bad" sample when FILE is empty. The
# verdict's exit codes (1 risky, 2 blocked) are the expected outcome here;
# only an error (3 and above) fails the target. Builds only the command line
# (and its PDF renderer), not the desktop app or the tests.
run: configure
	cmake --build $(BUILD) --target quorvane
	@if [ -n "$(FILE)" ]; then \
		$(BUILD)/cli/quorvane scan "$(FILE)" || [ $$? -le 2 ]; \
	else \
		out=$$(mktemp -d) && trap 'rm -rf "$$out"' EXIT && \
		archive=$$($(BUILD)/cli/quorvane sample full-bad --out "$$out") && \
		{ $(BUILD)/cli/quorvane scan "$$archive" || [ $$? -le 2 ]; }; \
	fi

# Builds what the desktop app needs (the app and the command line its
# history reports run; not the tests) and opens it.
app: configure
	cmake --build $(BUILD) --target quorvane-app quorvane
	$(BUILD)/Quorvane/quorvane-app

# The real desktop app under a virtual X server, as automated runs start it:
# it shows its main window, screenshots it into $(BUILD)/smoke and quits.
smoke: build
	scripts/smoke-app $(BUILD) $(BUILD)/smoke

# The design-system gallery in every theme and scheme, drawn by OpenGL under a
# virtual X server, as PNGs in $(BUILD)/snapshots.
snapshots: build
	QUORVANE_APP=$(BUILD)/Quorvane/quorvane-app scripts/snapshots --opengl gallery $(BUILD)/snapshots

# The core and its tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# built by clang with the fuzzer's coverage instrumentation as well, so that
# the same build (build-asan) also serves `make fuzz` and CI's fuzzing stage:
# the core is compiled once for both. At -O1, as sanitizers are meant to run:
# the tests run several times faster than without optimisation.
# The web engine (Chromium) does not run under the sanitizers: no PDF renderer
# here. The desktop app is built without its tests, for its random walk
# (`make monkey`, and CI's on a machine of more than two cores) alone.
# ASAN_TESTS, when set, is a regular expression of the test programs built
# and run here (CI narrows it on a small machine; every test program still
# runs in `make test`).
ASAN_TESTS ?=
ASAN_CMAKE_FLAGS = -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_C_FLAGS_DEBUG=-O1" "-DCMAKE_CXX_FLAGS_DEBUG=-O1" \
	-DQUORVANE_SANITIZE=ON -DQUORVANE_BUILD_FUZZERS=ON -DQUORVANE_WERROR=OFF \
	-DQUORVANE_BUILD_BENCH=OFF -DQUORVANE_BUILD_PDF=OFF -DQUORVANE_BUILD_APP=ON -DQUORVANE_BUILD_APP_TESTS=OFF \
	"-DQUORVANE_TEST_PROGRAMS=$(ASAN_TESTS)"

# A sanitizer build configured before it moved to clang (by gcc) is made
# anew: CMake cannot change the compiler of an existing build folder.
asan-configure: deps
	@if [ -f $(ASAN_BUILD)/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' $(ASAN_BUILD)/CMakeCache.txt; then \
		echo "$(ASAN_BUILD) was configured with another compiler: making it anew"; rm -rf $(ASAN_BUILD); \
	fi
	cmake -S . -B $(ASAN_BUILD) -G Ninja $(ASAN_CMAKE_FLAGS) $(CMAKE_FLAGS)

asan-test: asan-configure
	cmake --build $(ASAN_BUILD)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $$(nproc)

# Every libFuzzer target for FUZZ_SECONDS (default 30) each, from the
# sanitizer build.
fuzz: asan-configure
	FUZZ_BUILD=$(ASAN_BUILD) scripts/fuzz $(FUZZ_SECONDS)

# The random walk of the real window under the sanitizers: the app, built
# in the sanitizer build, driven from a seed by a person's random actions
# for SECONDS (default 600); SEED replays a failing walk (default: a random
# seed). See scripts/random-walk.
SECONDS ?= 600
SEED ?=
monkey: asan-configure
	cmake --build $(ASAN_BUILD) --target test_Quorvane_RandomWalk
	scripts/random-walk --build $(ASAN_BUILD) --seconds $(SECONDS) $(if $(SEED),--seed $(SEED))

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
