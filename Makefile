# The front door: `make` builds build/check, `make example` shows verdicts on the
# bundled tests, `make test` runs every test.
.PHONY: all deps build example test sanitize clean

all: build

# Installs the Debian packages the build and the tests need, where any are missing.
deps:
	@tools/ensure-deps

build: deps
	cmake --preset default
	cmake --build --preset default

example: build
	@bash examples/run

test: build
	ctest --preset default

# The tests once more, built by Clang with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

clean:
	rm -rf build build-sanitize

# `make install PREFIX=/opt/check` installs the program, its manual page and the
# framework for custom checkers there (default /usr/local); DESTDIR is honoured.
# `make package` builds the Debian package build/contest-check_<version>_<arch>.deb;
# MAINTAINER='Name <mail>' sets its maintainer field (kept for later runs).
.PHONY: install package
PREFIX ?= /usr/local

install: build
	cmake --install build --prefix "$(PREFIX)"

package: build
	$(if $(MAINTAINER),cmake build "-DCHECK_PACKAGE_MAINTAINER=$(MAINTAINER)")
	cd build && cpack
