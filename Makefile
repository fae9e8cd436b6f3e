# make run           configure, build and start quill in this terminal
# make test          check the formatting (format-check), then build and run every test: the
#                    release build, then the sanitizer build; each also replays every saved fuzz
#                    input (fuzz/corpus) as a regression test
# make fuzz          build the libFuzzer targets with clang and fuzz each for FUZZ_SECONDS
# make format-check  report every file clang-format 14 would change (nothing is rewritten)
# make install [PREFIX=/usr/local] [DESTDIR=...]  install quill, its manual page, the example
#                    configuration and the bash completion
# make package       a Debian package (build-package/quill_VERSION_ARCH.deb) installing under /usr
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Most tests wait on a terminal or a clock rather than on the processor: twice as many run at
# once as there are compile jobs.
TEST_JOBS ?= $(shell expr $(JOBS) \* 2)
ARGS ?=
FUZZ_SECONDS ?= 60
FORMATTED = src tests bench fuzz
PREFIX ?= /usr/local

.PHONY: run test build build-sanitize build-package bench fuzz format-check clean install package

# `run` and `test` configure build/ the same way (the presets set QUILL_WERROR), so going from one
# to the other rebuilds nothing; `run` builds the program alone. The build's sub-makes do not
# announce every directory they enter.
QUIET_MAKE = -- --no-print-directory

run: build
	./build/quill $(ARGS)

build:
	@sh scripts/ensure-deps.sh run
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target quill $(QUIET_MAKE)

test: format-check
	@sh scripts/ensure-deps.sh test
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) $(QUIET_MAKE)
	sh scripts/run-tests.sh release $(TEST_JOBS)
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS) $(QUIET_MAKE)
	sh scripts/run-tests.sh sanitize $(TEST_JOBS)

fuzz:
	@sh scripts/ensure-deps.sh fuzz
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUILL_FUZZ=ON -DQUILL_TESTS=OFF -DQUILL_WERROR=ON -DQUILL_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build build-fuzz -j $(JOBS) --target fuzz_all

format-check:
	@sh scripts/ensure-deps.sh format
	find $(FORMATTED) -name '*.cpp' -o -name '*.h' | sort | xargs clang-format-14 --dry-run -Werror

# The program alone (no tests, no benchmarks) in build-package/, for installing and packaging.
build-package:
	cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DQUILL_TESTS=OFF -DQUILL_BENCH=OFF >/dev/null
	cmake --build build-package -j $(JOBS) --target quill

install: build-package
	cmake --install build-package --prefix $(PREFIX)

package: build-package
	cd build-package && cpack -G DEB

bench: build
	cmake --build --preset release -j $(JOBS) $(QUIET_MAKE)
	for b in build/bench/bench_*; do $$b; done

clean:
	rm -rf build build-sanitize build-fuzz build-package
