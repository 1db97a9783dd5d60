#!/bin/sh
# Long runs of the generators of random edits, outside the gate: each check
# that follows the journal's touches against its whole run on a copy, over
# many seeds. The gate runs a few seeds of each and keeps, as regression
# rows, every seed that once found a difference.
#
#   tests/fuzz/checks_long.sh [seeds] [first]    (default 1000 seeds from 1000)
#
# HARKMOOR_JOBS (default 4) runs that many shards side by side;
# HARKMOOR_CHECKS_BUILD names the build folder (default build/test, as
# ./test.sh makes it, sanitizers on); HARKMOOR_CHECKS_FILTER picks the
# generators (a gtest filter, default every swept generator). It prints each
# failing seed with the first difference it found, and the count per
# generator; it ends with 1 when a seed failed or a shard did not end
# cleanly (a sanitizer's abort, a crash, a failing test).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seeds=${1:-1000}
first=${2:-1000}
jobs=${HARKMOOR_JOBS:-4}
build=${HARKMOOR_CHECKS_BUILD:-$root/build/test}
filter=${HARKMOOR_CHECKS_FILTER:-*SweptSeeds*}
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHARKMOOR_TESTS=ON -DHARKMOOR_SANITIZE=ON >/dev/null
fi
cmake --build "$build" -j "$jobs" --target campaign_files_tests
program="$build/tests/campaign_files_tests"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
start=$(date +%s)
per=$(( (seeds + jobs - 1) / jobs ))
i=0
pids=
while [ "$i" -lt "$jobs" ]; do
    from=$(( first + i * per ))
    count=$per
    if [ $(( i * per + count )) -gt "$seeds" ]; then count=$(( seeds - i * per )); fi
    if [ "$count" -gt 0 ]; then
        HARKMOOR_SWEEP_SEEDS="$from:$count" "$program" --gtest_filter="$filter" >"$out/$i.log" 2>&1 &
        pids="$pids $i:$!"
    fi
    i=$(( i + 1 ))
done
# Each shard's own status: a bare `wait` answers 0 whatever its children
# did, and would hide a sanitizer's abort in a shard. A shard that printed
# its counts and then ended badly (a leak report, a crash in a destructor
# at its exit) is named with its status and its report's first lines.
status=0
for entry in $pids; do
    code=0
    wait "${entry#*:}" || code=$?
    if [ "$code" -ne 0 ]; then
        status=1
        echo "shard ${entry%%:*} ended with status $code"
        grep -m 3 -E 'runtime error|ERROR: [A-Za-z]*Sanitizer|SUMMARY|terminate called|\[  FAILED  \]' \
            "$out/${entry%%:*}.log" | sed 's/^/    /' || true
    fi
done
end=$(date +%s)

grep -h "^failing seed" "$out"/*.log | sort -t' ' -k3,3n || true
grep -h "seeds from" "$out"/*.log | awk -F': ' '{ split($2, a, " "); total[$1] += a[1]; failed[$1] += a[5] }
    END { for (g in total) printf "%s: %d seeds, %d failing\n", g, total[g], failed[g] }'
# A shard that stopped (a sanitizer report, a crash) shows its log's end.
for log in "$out"/*.log; do
    if ! grep -q "seeds from" "$log"; then
        echo "a shard stopped:"
        tail -20 "$log"
        status=1
    fi
done
echo "$seeds seeds from $first in $(( end - start )) s"
if grep -q "^failing seed" "$out"/*.log; then status=1; fi
exit "$status"
