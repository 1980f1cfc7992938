# The front door: `make` builds build/check, `make example` shows verdicts on the
# bundled tests, `make test` runs every test.
.PHONY: all build example test sanitize bench clean

all: build

build:
	cmake --preset default
	cmake --build --preset default

example: build
	@bash examples/run

test: build
	ctest --preset default

# The tests once more, built by Clang with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

# The benchmark (never part of the tests): the release checker timed against cmp and a
# plain read-and-memcmp loop on generated files, 1 GiB each unless BENCH_SIZE says
# otherwise (make bench BENCH_SIZE=10M); the files go in $$TMPDIR and are removed.
BENCH_SIZE ?= 1G
bench: build
	python3 bench/run.py --program build/check --size $(BENCH_SIZE)

clean:
	rm -rf build build-sanitize
