#!/bin/sh
# The program as a whole process, beside /bin/true (the cost of starting any process):
#  - start-up: the median time of `quill --version` and `quill payment` over many runs, started
#    by build/bench/spawn_timer (posix_spawn and waitpid, nothing else), and their ratio to it;
#  - peak memory (maximum resident set, from GNU time) of every command and format for a
#    1024-row schedule, and of `quill batch` on a million payment requests;
#  - system calls per key on the menu and in a field (bench/key_syscalls.py, strace -c).
# Usage: bench/cli_process.sh [PATH-TO-QUILL]   (after `make bench` or a release build)
set -e
quill=${1:-build/quill}
timer=$(dirname "$quill")/bench/spawn_timer
# The defaults, from the example file: a named configuration must be readable.
none="--config $(dirname "$0")/../examples/quill.cfg"
runs=2000

# Three rounds, each putting both commands between two runs of /bin/true; the machine's load
# moves a round by tens of microseconds, so the median round's ratio is the figure.
# Measured side by side (2027-01-02, five rounds, median ratio to /bin/true at about 520 us):
#   before: --version 1.40x, payment 2.60x (libm loaded, a zeroed 1 MB buffer for the
#           configuration, some 700 allocations building the whole command table)
#   after:  --version 1.10x, payment 1.22x (rounds from 1.16x to 1.30x; target 1.2x); of what
#           payment adds, some 20 us is the C library reading the time zone for today's date
echo "== start-up (median of $runs runs, microseconds; libraries loaded: $(readelf -d "$quill" |
  sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | tr '\n' ' '))"
for round in 1 2 3; do
  true_us=$("$timer" $runs /bin/true)
  version_us=$("$timer" $runs "$quill" --version)
  payment_us=$("$timer" $runs "$quill" payment $none)
  true_again=$("$timer" $runs /bin/true)
  echo "$round $true_us $true_again $version_us $payment_us"
done | awk '{
  t = ($2 + $3) / 2
  v[NR] = $4 / t; p[NR] = $5 / t
  printf "round %d: /bin/true %7.1f  --version %7.1f %.2fx  payment %7.1f %.2fx\n", $1, t, $4, $4 / t, $5, $5 / t }
  function median(x) { return x[1] + x[2] + x[3] - max(x) - min(x) }
  function max(x) { return x[1] > x[2] ? (x[1] > x[3] ? x[1] : x[3]) : (x[2] > x[3] ? x[2] : x[3]) }
  function min(x) { return x[1] < x[2] ? (x[1] < x[3] ? x[1] : x[3]) : (x[2] < x[3] ? x[2] : x[3]) }
  END { printf "median ratio: quill --version %.2fx, quill payment %.2fx (target 1.2x)\n",
        median(v), median(p) }'

echo "== peak resident memory (KB; target below 4096)"
# The median of three runs: where the libraries and the heap land moves a run's peak by up to
# a few hundred KB.
rss() {
  label=$1
  shift
  for _ in 1 2 3; do
    /usr/bin/time -f "%M" -o /tmp/quill-rss.$$ "$@" >/dev/null 2>&1 </dev/null || true
    tail -n 1 /tmp/quill-rss.$$
  done | sort -n | sed -n 2p | xargs printf "%-44s %6s\n" "$label"
}
rss "/bin/true" /bin/true
rss "quill --version" "$quill" --version
rss "quill payment" "$quill" payment $none
long="--years 64 --per-year 16"
for format in text csv json; do
  rss "schedule 1024 rows, $format" "$quill" schedule $long --format $format $none
  rss "schedule --extra, $format" "$quill" schedule $long --extra 5=9000 --format $format $none
  rss "schedule --increase, $format" "$quill" schedule $long --increase 900 --format $format $none
  rss "schedule --accelerate, $format" "$quill" schedule $long --accelerate 2 --format $format $none
  rss "schedule --savings, $format" "$quill" schedule $long --savings 10,3 --format $format $none
  rss "schedule --arm (1020 rows), $format" "$quill" schedule --years 85 --arm 6,1,12 --format $format $none
  rss "schedule --biweekly, $format" "$quill" schedule --years 39 --biweekly --format $format $none
  rss "schedule --pmi-rate, $format" "$quill" schedule $long --pmi-rate 0.5 --format $format $none
  rss "tax-year 1024 rows, $format" "$quill" tax-year $long --first-payment 2027-01-01 --format $format $none
  rss "closing, $format" "$quill" closing --format $format $none
  rss "qualify, $format" "$quill" qualify --format $format $none
  rss "compare, $format" "$quill" compare --format $format $none
done
# Printing 1024 rows from the screens: item 8 with a 64-year term of 16 payments a year, F1 to a
# file printer, then Esc twice to leave; the program runs under GNU time in a tmux pane.
print_rss() {
  if ! command -v tmux >/dev/null 2>&1; then
    printf "%-44s %6s\n" "printing 1024 rows (screens, F1)" "no tmux"
    return
  fi
  dir=$(mktemp -d)
  sed 's/^30 12 360 8 /64 16 1024 8/' "$(dirname "$0")/../examples/quill.cfg" >"$dir/long.cfg"
  socket="quill-rss-$$"
  screen_has() { # waits up to 10 s for TEXT on the pane
    for _ in $(seq 100); do
      tmux -L "$socket" capture-pane -p 2>/dev/null | grep -q "$1" && return 0
      sleep 0.1
    done
    return 1
  }
  tmux -L "$socket" new -d -x 80 -y 25 "cd $dir && env TERM=screen-256color LANG=C.UTF-8 \
    QUILL_PRINTER=$dir/out.prn /usr/bin/time -f %M -o $dir/rss $(realpath "$quill") long.cfg"
  screen_has "Esc = Exit" && for _ in 1 2 3 4 5 6 7; do tmux -L "$socket" send-keys Down; done
  tmux -L "$socket" send-keys Enter
  screen_has "Amount of Loan" && tmux -L "$socket" send-keys Escape
  screen_has "F1 = Print" && tmux -L "$socket" send-keys F1
  screen_has "Hit any Key" && tmux -L "$socket" send-keys x
  for _ in $(seq 100); do # the printout ends with its last payment's line and a form feed
    [ "$(tail -c 1 "$dir/out.prn" 2>/dev/null | od -An -c | tr -d ' ')" = '\f' ] &&
      grep -q "^ *1024 " "$dir/out.prn" && break
    sleep 0.1
  done
  screen_has "F1 = Print" && tmux -L "$socket" send-keys Escape
  screen_has "Esc = Exit" && tmux -L "$socket" send-keys Escape
  for _ in $(seq 100); do [ -s "$dir/rss" ] && break; sleep 0.1; done
  printf "%-44s %6s\n" "printing 1024 rows (screens, F1)" "$(tail -n 1 "$dir/rss" 2>/dev/null)"
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$dir"
}
print_rss
awk 'BEGIN { print "command,amount,rate,years"
             for (i = 0; i < 1000000; i++) printf "payment,%d.%02d,%.3f,%d\n", 1000 + i % 900000, i % 100, (i % 2000) / 100, 1 + i % 40 }' \
  > /tmp/quill-million.$$
/usr/bin/time -f "%M" -o /tmp/quill-rss.$$ "$quill" batch $none </tmp/quill-million.$$ >/dev/null
printf "%-44s %6s\n" "batch, 1,000,000 payment requests" "$(cat /tmp/quill-rss.$$)"
/usr/bin/time -f "%M" -o /tmp/quill-rss.$$ "$quill" batch --jobs 4 $none </tmp/quill-million.$$ >/dev/null
printf "%-44s %6s\n" "batch --jobs 4, 1,000,000 payment requests" "$(cat /tmp/quill-rss.$$)"
rm -f /tmp/quill-million.$$ /tmp/quill-rss.$$

echo "== system calls per key (target at most 3)"
if command -v strace >/dev/null 2>&1; then
  python3 "$(dirname "$0")/key_syscalls.py" "$quill"
else
  echo "strace is not installed"
fi
