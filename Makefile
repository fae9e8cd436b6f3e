# make run   configure, build and start quill in this terminal
# make test  build and run every test (release build, then the sanitizer build)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: run test build build-sanitize bench clean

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

bench: build
	for b in build/bench/bench_*; do $$b; done

clean:
	rm -rf build build-sanitize
