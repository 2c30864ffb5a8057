# Entry points: `make run` builds and starts Korvane, `make test` builds under
# AddressSanitizer/UndefinedBehaviorSanitizer and runs every test, `make bench`
# builds the benchmarks in Release and runs them all.

JOBS      ?= $(shell nproc)
RUN_DIR   := build/run
TEST_DIR  := build/test
BENCH_DIR := build/bench
FUZZ_DIR  := build/fuzz
TSAN_DIR  := build/tsan
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TARGETS ?=
# Fixture trees under tests/fixtures/ are test input, kept as the test needs them.
FORMAT_SOURCES = $(shell find src tests bench tools fuzz -path tests/fixtures -prune -o \( -name '*.cpp' -o -name '*.h' \) -print 2>/dev/null)

.PHONY: run test bench fuzz tsan-toolpath deps build-run build-test format format-check layer-check clean

deps:
	@scripts/install-deps.sh

build-run: deps
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_BUILD_TESTS=OFF
	cmake --build $(RUN_DIR) -j $(JOBS)

run: build-run
	$(RUN_DIR)/bin/korvane

build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON -DKORVANE_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test format-check layer-check
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCH_DIR) -j $(JOBS) --target benchmarks
	@set -e; for b in $(BENCH_DIR)/bench/bench_*; do [ -f $$b ] && [ -x $$b ] || continue; echo "== $$b"; \
	    QT_QPA_PLATFORM=offscreen KORVANE_PROGRAM_DIR=$(CURDIR)/$(BENCH_DIR)/bin \
	    KORVANE_USER_DIR=$(CURDIR)/$(BENCH_DIR)/userdata $$b; done

# Fuzzing: every reader of outside data under libFuzzer (clang), each for
# FUZZ_SECONDS seconds; scripts/fuzz.sh prints what each reached.
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
	    -DCMAKE_CXX_COMPILER=clang++ -DKORVANE_SANITIZE=ON -DKORVANE_FUZZ=ON -DKORVANE_BUILD_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers korvane_data
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_TARGETS="$(FUZZ_TARGETS)" scripts/fuzz.sh $(FUZZ_DIR)

# The tool path drawing's tests under ThreadSanitizer: a build of their own,
# as ThreadSanitizer cannot be mixed with the test build's sanitizers.
tsan-toolpath: deps
	cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVANE_TSAN=ON -DKORVANE_WERROR=ON
	cmake --build $(TSAN_DIR) -j $(JOBS) --target test_tsan_toolpath
	ctest --test-dir $(TSAN_DIR) -R '^tsan_toolpath$$' --output-on-failure

layer-check: deps
	scripts/check-layers.sh

format:
	clang-format -i $(FORMAT_SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(FORMAT_SOURCES)

clean:
	rm -rf build
