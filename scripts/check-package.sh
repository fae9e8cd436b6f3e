#!/bin/sh
# Builds the Debian package, lists its files, unpacks it into a temporary root and runs the
# program from there; also checks the manual page with groff and installs with
# `make install` into a second temporary root. Run from CI after `make test`.
set -e
cd "$(dirname "$0")/.."
sh scripts/ensure-deps.sh package

warnings=$(groff -man -ww -z man/quill.1 2>&1)
if [ -n "$warnings" ]; then
  echo "check-package: groff warns about man/quill.1:" >&2
  echo "$warnings" >&2
  exit 1
fi

make package
deb=$(ls build-package/quill_*.deb)
echo "== $deb"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$deb" "$root/package"
for file in usr/bin/quill usr/share/man/man1/quill.1 usr/share/doc/quill/quill.cfg \
            usr/share/bash-completion/completions/quill; do
  test -f "$root/package/$file" || { echo "check-package: $file is not in the package" >&2; exit 1; }
done
version=$("$root/package/usr/bin/quill" --version)
echo "== $root/package/usr/bin/quill --version: $version"
test "$version" = "QUILL Version  2.04"
test "$("$root/package/usr/bin/quill" payment --amount 100000 --rate 6 --years 30)" = "599.56"

make install PREFIX=/usr DESTDIR="$root/install" >/dev/null
test -x "$root/install/usr/bin/quill"
test -f "$root/install/usr/share/bash-completion/completions/quill"
echo "check-package: ok"
