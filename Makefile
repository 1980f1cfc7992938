# The front door: `make` builds build/check, `make example` shows verdicts on the
# bundled tests, `make test` runs every test. `./run TARGET` does the same on a machine
# that has no make yet.
.PHONY: all deps build example test sanitize bench bench-icpc bench-readers bench-generators clean fuzz-build fuzz fuzz-smoke stress

all: build

# Installs the Debian packages the build and the tests need, where any are missing.
deps:
	@tools/ensure-deps

build: deps
	cmake --preset default
	cmake --build --preset default

# Builds only the two programs it shows.
example: deps
	cmake --preset default
	cmake --build --preset default --target check check-icpc
	@bash examples/run

# ctest runs TEST_JOBS tests at once: CTEST_PARALLEL_LEVEL where it is set, else one a core.
TEST_JOBS ?= $(or $(CTEST_PARALLEL_LEVEL),$(shell nproc))

test: build
	ctest --preset default -j$(TEST_JOBS)

# The tests once more, built by Clang with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize -j$(TEST_JOBS)

# Fuzzing: `make fuzz` runs the three fuzz targets in turn on every core, FUZZ_TIME
# seconds in all (10 minutes unless set), a third each: the character comparison
# against its model (seeds in fuzz/corpus/, finds kept in build-fuzz/corpus/),
# check-icpc's body against the model of its rules (fuzz/corpus-icpc/,
# build-fuzz/corpus-icpc/), then the readers at two refill sizes (build-fuzz/corpus-readers/).
# An input that breaks a check lands in build-fuzz/artifacts/ and fails the target.
# `make fuzz-smoke` is the one-minute run.
FUZZ_TIME ?= 600
FUZZ_JOBS ?= $(shell nproc)
FUZZ_THIRD = $(shell echo $$(( $(FUZZ_TIME) / 3 )))

fuzz-build: deps
	cmake --preset fuzz
	cmake --build --preset fuzz

fuzz: fuzz-build
	@mkdir -p build-fuzz/corpus build-fuzz/corpus-icpc build-fuzz/corpus-readers build-fuzz/artifacts
	build-fuzz/fuzz/check_fuzzer -fork=$(FUZZ_JOBS) -max_total_time=$(FUZZ_THIRD) -timeout=10 \
	  -dict=fuzz/check.dict -artifact_prefix=build-fuzz/artifacts/ build-fuzz/corpus fuzz/corpus
	build-fuzz/fuzz/check_icpc_fuzzer -fork=$(FUZZ_JOBS) -max_total_time=$(FUZZ_THIRD) -timeout=10 \
	  -max_len=4096 -dict=fuzz/check-icpc.dict -artifact_prefix=build-fuzz/artifacts/icpc- \
	  build-fuzz/corpus-icpc fuzz/corpus-icpc
	build-fuzz/fuzz/readers_fuzzer -fork=$(FUZZ_JOBS) -max_total_time=$(FUZZ_THIRD) -timeout=10 \
	  -max_len=2048 -artifact_prefix=build-fuzz/artifacts/readers- \
	  build-fuzz/corpus-readers fuzz/corpus-readers

fuzz-smoke:
	$(MAKE) fuzz FUZZ_TIME=60

# Load: tens of thousands of checks at once on every core, every outcome verified.
STRESS_CHECKS ?= 50000

stress: build
	build/tests/check_stress build/check $(STRESS_CHECKS)

# The benchmark (never part of the tests): the release checker timed against cmp and a
# plain read-and-memcmp loop on generated files, 1 GiB each unless BENCH_SIZE says
# otherwise (make bench BENCH_SIZE=10M); the files go in $$TMPDIR and are removed.
BENCH_SIZE ?= 1G
bench: build
	python3 bench/run.py --set classic --program build/check --size $(BENCH_SIZE)

# The token validator's workloads, T1-T7: build/check-icpc run as a judge runs it, on
# 512 MiB per file and long tokens of 1 GiB unless BENCH_ICPC_SIZE and BENCH_TOKEN_SIZE
# say otherwise (make bench-icpc BENCH_ICPC_SIZE=16M BENCH_TOKEN_SIZE=32M).
BENCH_ICPC_SIZE ?= 512M
BENCH_TOKEN_SIZE ?= 1G
bench-icpc: build
	python3 bench/run.py --set icpc --program build/check-icpc --size $(BENCH_ICPC_SIZE) \
	  --token-size $(BENCH_TOKEN_SIZE)

# The readers' workloads, R1-R4: an input validator reading 10^7 integers strictly, one
# at a time and a line a call (bench/read_integers*.cc), beside peers built for the
# benchmark only (bench/peers/: scanf, strtoll) and the ready validators that BENCH_PEERS
# names (NAME=PROGRAM ..., names without spaces, each run as PROGRAM < file); the derangement output validator on n = 10^6
# (bench/derangement*.cc); an input validator reading 10^6 words strictly
# (bench/read_words.cc), also against the same validator on scanf (bench/scanf_words.cc);
# and 10^6 real pairs under a tolerance (bench/read_reals.cc); each against the limit
# reader on the same files (make bench-readers BENCH_INTEGERS=1000000 BENCH_N=100000
# BENCH_REALS=100000 for a short run).
BENCH_INTEGERS ?= 10000000
BENCH_N ?= 1000000
BENCH_WORDS ?= 1000000
BENCH_REALS ?= 1000000
BENCH_PEERS ?=
bench-readers: build
	python3 bench/run.py --set readers --program build/bench_read_integers \
	  --derangement build/bench_derangement --integers $(BENCH_INTEGERS) --n $(BENCH_N) \
	  --words-program build/bench_read_words --scanf-words build/bench_scanf_words \
	  --words $(BENCH_WORDS) --reals $(BENCH_REALS) $(addprefix --peer ,$(BENCH_PEERS))

# The generators' workloads (bench/generators.cc: 10^7 integers, a permutation of 10^7,
# distinct values, trees, a graph, points), each timed against a plain loop writing
# the same bytes 1 MiB a write, and against the ready programs that
# BENCH_GENERATOR_PEERS names ("jngen=PROGRAM tgen=PROGRAM": the same workloads on other
# libraries, built outside this tree; see bench/RESULTS.md). make bench-generators
# BENCH_GENERATORS_SCALE=10 for a short run; BENCH_GENERATORS_BEFORE=PROGRAM times an
# earlier build of build/bench_generators beside this one.
BENCH_GENERATOR_PEERS ?=
BENCH_GENERATORS_SCALE ?= 1
BENCH_GENERATORS_BEFORE ?=
bench-generators: build
	python3 bench/generators.py --program build/bench_generators \
	  --yardstick build/bench_write_yardstick --scale $(BENCH_GENERATORS_SCALE) \
	  $(addprefix --peer ,$(BENCH_GENERATOR_PEERS)) $(addprefix --before ,$(BENCH_GENERATORS_BEFORE))

clean:
	rm -rf build build-sanitize build-fuzz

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
