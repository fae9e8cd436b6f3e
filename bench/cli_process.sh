#!/bin/sh
# The command line as a whole process: `quill schedule --format csv` for 1024 payments next to
# /bin/true, the cost of starting any process. Uses hyperfine when installed, else a timed loop.
# Usage: bench/cli_process.sh [PATH-TO-QUILL]
set -e
quill=${1:-build/quill}
schedule="$quill schedule --years 64 --per-year 16 --format csv"
if command -v hyperfine >/dev/null 2>&1; then
  hyperfine --warmup 20 --runs 500 -N "/bin/true" "$schedule" "$quill payment"
  exit 0
fi
for command in /bin/true "$schedule"; do
  start=$(date +%s%N)
  i=0
  while [ $i -lt 500 ]; do
    $command >/dev/null
    i=$((i + 1))
  done
  end=$(date +%s%N)
  echo "$command: $(( (end - start) / 500000 )) us per run"
done
