# Entry points: `make run` builds and starts Korvane, `make test` builds under
# AddressSanitizer/UndefinedBehaviorSanitizer and runs every test.

JOBS      ?= $(shell nproc)
RUN_DIR   := build/run
TEST_DIR  := build/test
FORMAT_SOURCES = $(shell find src tests bench tools -name '*.cpp' -o -name '*.h' 2>/dev/null)

.PHONY: run test deps build-run build-test format format-check clean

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

test: build-test format-check
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

format:
	clang-format -i $(FORMAT_SOURCES)

format-check: deps
	clang-format --dry-run --Werror $(FORMAT_SOURCES)

clean:
	rm -rf build
