#!/bin/sh
# Many loans at once, measured side by side in one run:
#  - 100,000 payment requests and 10,000 schedules of 360 rows through `quill batch` (CSV in and
#    out) on one thread and on four;
#  - the same answers from one process of Debian's python3-numpy (bench/batch_numpy.py: the
#    closed form vectorised for the payments; the recurrence over every loan at once plus
#    numpy's CSV writer for the schedules), reading and writing the same CSV;
#  - 1,000 separate `quill payment` and `quill schedule` processes, scaled to the same count.
# Each figure is the best of five runs (two for the separate processes), in seconds, timed to
# the microsecond (python's perf_counter around the process); the ratios are quill's throughput
# over the other's. The answers are checked equal to numpy's before anything is timed.
# Usage: bench/batch.sh [PATH-TO-QUILL]
set -e
quill=${1:-build/quill}
here=$(dirname "$0")
sh "$here/../scripts/ensure-deps.sh" bench
python=/usr/bin/python3  # Debian's, which python3-numpy belongs to
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The defaults, from the example file: a named configuration must be readable.
none="--config $here/../examples/quill.cfg"

awk 'BEGIN { srand(1); print "command,amount,rate,years"
             for (i = 0; i < 100000; i++)
               printf "payment,%.2f,%.3f,%d\n", 1000 + int(rand() * 99900000) / 100, int(rand() * 20000) / 1000, 1 + int(rand() * 40) }' > "$work/payments.csv"
awk 'BEGIN { srand(2); print "command,amount,rate,years"
             for (i = 0; i < 10000; i++)
               printf "schedule,%.2f,%.3f,30\n", 1000 + int(rand() * 99900000) / 100, 0.5 + int(rand() * 19500) / 1000 }' > "$work/schedules.csv"

best() {  # best of $1 wall times of "$@" reading the file $2 (output to /dev/null)
  "$python" -c '
import subprocess, sys, time
best = None
for _ in range(int(sys.argv[1])):
    with open(sys.argv[2], "rb") as requests:
        start = time.perf_counter()
        subprocess.run(sys.argv[3:], stdin=requests, stdout=subprocess.DEVNULL)
        took = time.perf_counter() - start
    best = took if best is None else min(best, took)
print("%.4f" % best)' "$@"
}

# The same answers first: quill's CSV and numpy's CSV must agree line for line.
"$quill" batch $none <"$work/payments.csv" >"$work/quill.csv" || true
"$python" "$here/batch_numpy.py" payments "$work/payments.csv" >"$work/numpy.csv"
cmp -s "$work/quill.csv" "$work/numpy.csv" || { echo "payments: quill and numpy differ" >&2; exit 1; }
"$quill" batch $none <"$work/schedules.csv" >"$work/quill.csv" || true
"$python" "$here/batch_numpy.py" schedules "$work/schedules.csv" >"$work/numpy.csv"
cmp -s "$work/quill.csv" "$work/numpy.csv" || { echo "schedules: quill and numpy differ" >&2; exit 1; }

head -1001 "$work/payments.csv" | tail -1000 | tr ',' ' ' >"$work/payments.1000"
head -1001 "$work/schedules.csv" | tail -1000 | tr ',' ' ' >"$work/schedules.1000"

for kind in payments schedules; do
  requests=100000
  [ $kind = schedules ] && requests=10000
  one=$(best 5 "$work/$kind.csv" "$quill" batch $none)
  four=$(best 5 "$work/$kind.csv" "$quill" batch --jobs 4 $none)
  numpy=$(best 5 /dev/null "$python" "$here/batch_numpy.py" $kind "$work/$kind.csv")
  export quill none work kind
  separate=$(best 2 "$work/$kind.1000" sh -c 'while read -r c a r y; do
    "$quill" $c --amount $a --rate $r --years $y --format csv $none; done')
  echo "$kind $requests $one $four $numpy $separate" | awk '{
    scaled = $6 * $2 / 1000
    printf "== %s: %d requests (seconds)\n", $1, $2
    printf "quill batch --jobs 1   %8.4f\n", $3
    printf "quill batch --jobs 4   %8.4f   %.2fx --jobs 1\n", $4, $3 / $4
    printf "numpy, one process     %8.4f   quill --jobs 1 is %.2fx its throughput\n", $5, $5 / $3
    printf "separate processes     %8.3f   (1,000 timed, scaled)   quill --jobs 1 is %.1fx\n", scaled, scaled / $3 }'
done
