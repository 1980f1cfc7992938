# The front door: `make` builds build/check, `make example` shows verdicts on the
# bundled tests, `make test` runs every test.
.PHONY: all build example test sanitize clean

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

clean:
	rm -rf build build-sanitize
