#!/bin/sh
# Checks that the tools and libraries a step of the build needs are installed. Missing Debian
# packages are installed through apt when run as root; otherwise the one apt command that would
# install them is printed. This file holds the project's only list of them.
# Needs nothing but a shell, so it can come first on a fresh machine (before make is there).
# Usage: ensure-deps.sh run|test|fuzz|format|package|bench|all
set -e

# One line a package: the package, the step that needs it, and how to tell that it is there
# (cmd:NAME, a command on the PATH; pkg, the installed Debian package). Configuring the
# build looks for the test and benchmark libraries, so they belong to run.
deps="
g++                run     cmd:g++
cmake              run     cmd:cmake
make               run     cmd:make
libgtest-dev       run     pkg
libbenchmark-dev   run     pkg
pkg-config         run     cmd:pkg-config
libcairo2-dev      run     pkg
libfreetype-dev    run     pkg
fonts-dejavu-core  run     pkg
librsvg2-bin       test    cmd:rsvg-convert
poppler-utils      test    cmd:pdftotext
tmux               test    cmd:tmux
python3            test    cmd:python3
parallel           test    cmd:parallel
python3-numpy      bench   pkg
clang-14           fuzz    cmd:clang++-14
libclang-rt-14-dev fuzz    pkg
clang-format-14    format  cmd:clang-format-14
dpkg-dev           package cmd:dpkg-shlibdeps
groff-base         package cmd:groff
"

case "$1" in
  run) steps="run" ;;
  test) steps="run test format" ;;
  fuzz) steps="run fuzz" ;;
  format) steps="format" ;;
  package) steps="run package" ;;
  bench) steps="run bench" ;;
  all) steps="run test fuzz format package bench" ;;
  *) echo "usage: $0 run|test|fuzz|format|package|bench|all" >&2; exit 2 ;;
esac

have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

pkgs=""
while read -r package step check; do
  [ -n "$package" ] || continue
  case " $steps " in *" $step "*) ;; *) continue ;; esac
  case "$check" in
    cmd:*) have_cmd "${check#cmd:}" && continue ;;
    *) have_pkg "$package" && continue ;;
  esac
  pkgs="$pkgs $package"
done <<LIST
$deps
LIST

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
