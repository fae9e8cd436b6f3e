# make run   configure, build and start quill in this terminal
# make test  build and run every test (release build, then the sanitizer build)
# make fuzz  build the libFuzzer targets with clang and run each for FUZZ_SECONDS seconds
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
FUZZ_SECONDS ?= 60

.PHONY: run test build build-sanitize bench fuzz clean

run: build
	./build/quill $(ARGS)

build:
	@sh scripts/ensure-deps.sh run
	cmake --preset release -DQUILL_WERROR=OFF >/dev/null
	cmake --build --preset release -j $(JOBS)

test:
	@sh scripts/ensure-deps.sh test
	cmake --preset release -DQUILL_WERROR=ON
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)
	cmake --preset sanitize -DQUILL_WERROR=ON
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

fuzz:
	@sh scripts/ensure-deps.sh fuzz
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUILL_FUZZ=ON -DQUILL_TESTS=OFF -DQUILL_WERROR=ON -DQUILL_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build build-fuzz -j $(JOBS) --target fuzz_all

bench: build
	for b in build/bench/bench_*; do $$b; done

clean:
	rm -rf build build-sanitize build-fuzz
