#!/bin/sh
# Runs one CTest preset with output that reads in 80 columns: the "Start" lines are left out and
# each passing test is one short line (its name cut to fit); a failing test keeps its whole name
# and its whole output, and the summary is as CTest writes it. Exits with CTest's status.
# Usage: run-tests.sh PRESET JOBS
set -e
preset=$1
jobs=$2
exec 4>&1
# The status is caught with ||, since set -e would end the group before a failing ctest's
# status is written.
status=$({ { rc=0; ctest --preset "$preset" -j "$jobs" 2>&1 || rc=$?; echo $rc >&3; } | awk '
  /^ +Start +[0-9]+: / { next }
  /^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: .* +Passed +[0-9.]+ sec$/ {
    name = $0
    sub(/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: /, "", name)
    sub(/ *\.* +Passed.*$/, "", name)
    if (length(name) > 56) name = substr(name, 1, 53) "..."
    printf "%9s %-56s %6s s\n", $1, name, $(NF - 1)
    fflush()
    next
  }
  /^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: / { gsub(/ \.\.+/, " "); gsub(/  +/, " ") }
  { print; fflush() }
' >&4; } 3>&1)
exec 4>&-
exit "$status"
