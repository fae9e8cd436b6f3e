#!/bin/sh
# Checks that the tools and libraries the build needs are installed. Missing Debian packages are
# installed through apt when run as root; otherwise the one apt command that would is printed.
# Usage: ensure-deps.sh run|test|fuzz
set -e
need="g++ cmake make"
pkgs=""
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

have_cmd g++ || pkgs="$pkgs g++"
have_cmd cmake || pkgs="$pkgs cmake"
have_cmd make || pkgs="$pkgs make"
# The build always compiles the tests and benchmarks, so both libraries are needed for run too.
have_pkg libgtest-dev || pkgs="$pkgs libgtest-dev"
have_pkg libbenchmark-dev || pkgs="$pkgs libbenchmark-dev"
if [ "$1" = "fuzz" ] || [ "$1" = "test" ]; then
  # libFuzzer comes with clang; its runtime is a package of its own.
  have_cmd clang++-14 || pkgs="$pkgs clang-14"
  have_pkg libclang-rt-14-dev || pkgs="$pkgs libclang-rt-14-dev"
fi
if [ "$1" = "test" ]; then
  have_cmd tmux || pkgs="$pkgs tmux"
  have_cmd python3 || pkgs="$pkgs python3"
fi

if [ -z "$pkgs" ]; then
  exit 0
fi
if [ "$(id -u)" = "0" ] && have_cmd apt-get; then
  echo "installing:$pkgs"
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $pkgs
else
  echo "missing packages; install them with:" >&2
  echo "  sudo apt-get install$pkgs" >&2
  exit 1
fi
