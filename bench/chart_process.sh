#!/bin/sh
# Charts as whole processes: a 1024-row schedule drawn as SVG, PNG and PDF, each next to
# `quill schedule --format csv` of the same loan, with the ratio of each to the CSV. Every run
# writes into a scratch folder that is removed at the end.
# Usage: bench/chart_process.sh [PATH-TO-QUILL] [RUNS]
set -e
quill=${1:-build/quill}
runs=${2:-200}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
loan="--years 64 --per-year 16 --config /nonexistent/none"  # 1024 payments

# Microseconds per run of the command line given.
per_run() {
  start=$(date +%s%N)
  i=0
  while [ $i -lt "$runs" ]; do
    "$@" >/dev/null
    i=$((i + 1))
  done
  end=$(date +%s%N)
  echo $(( (end - start) / runs / 1000 ))
}

"$quill" schedule $loan --chart "$dir/warm.svg"  # the font files into the page cache
csv=$(per_run "$quill" schedule $loan --format csv)
echo "csv: $csv us per run"
for format in svg png pdf; do
  took=$(per_run "$quill" schedule $loan --chart "$dir/chart.$format")
  ratio=$(awk "BEGIN { printf \"%.2f\", $took / $csv }")
  echo "$format: $took us per run, ${ratio}x the csv ($(wc -c <"$dir/chart.$format") bytes)"
done
