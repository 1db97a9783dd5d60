#!/bin/sh
# The sweep of every stored field at the extreme values of its kind, outside
# the gate: each field of a campaign the editor made, in turn, through Open
# (and Import of each part file that holds it) and the whole visit, under the
# sanitizers (tests/editing/field_sweep_test.cpp). Tens of minutes on a few
# cores.
#
#   tests/fuzz/sweep_long.sh [shards]     (default 4; HARKMOOR_SWEEP_SHARDS too)
#
#   HARKMOOR_SWEEP_PARTS=0    Open only, no part imports (about half the time)
#   HARKMOOR_SWEEP_BUILD=dir  the sanitized build to use (default build/test)
#   HARKMOOR_SWEEP_PROGRAM=p  run that program, built as it is, instead of
#                             the build's editing tests
#
# The shards run side by side, each its own process. A case that ends its
# process (a sanitizer's report, a fatal signal) is reported with the
# program's name, its status and its report's first lines, and its shard
# goes on at the next case. At the end it prints every failing (field,
# value) with its reason, the reach of the visits added up over the shards
# (each kind of step: tried, took effect), the sweep's size and its time;
# the logs stay in <build>/sweep. It ends with 1 when a case failed or ended
# its process, a shard did not finish, a program of a shard ended with a
# status other than 0 (a leak report or a crash at its exit, after its last
# case), a shard's run printed no reach table, or a kind of step never took
# effect.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/long_run.sh"
build=$(long_run_path "${HARKMOOR_SWEEP_BUILD:-$root/build/test}")
shards=${1:-${HARKMOOR_SWEEP_SHARDS:-4}}
out="$build/sweep"

if [ -n "${HARKMOOR_SWEEP_PROGRAM:-}" ]; then
    source_program=$(long_run_path "$HARKMOOR_SWEEP_PROGRAM")
else
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DHARKMOOR_TESTS=ON \
            -DHARKMOOR_SANITIZE=ON >/dev/null || exit 1
    fi
    cmake --build "$build" -j "${HARKMOOR_JOBS:-4}" --target editing_tests || exit 1
    source_program="$build/tests/editing_tests"
fi
mkdir -p "$build" || exit 1
rm -rf "$out"
mkdir -p "$out"
# The shards run a copy of the program, so that a build during the run
# changes no part of it.
program="$out/$(basename "$source_program")"
cp "$source_program" "$program" || exit 1

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen

# One shard: the program is started again after a case that ended it, at the
# case after that one.
run_shard() {
    shard=$1
    from=0
    round=0
    while :; do
        round=$((round + 1))
        log="$out/shard-$shard-$round.log"
        (cd "$build" && HARKMOOR_SWEEP="$shard/$shards" HARKMOOR_SWEEP_FROM=$from \
            "$program" --gtest_filter='FieldSweep.*') >"$log" 2>&1
        code=$?
        if grep -q '^sweep done:' "$log"; then
            # The run's own failures outside the cases (a malformed choice,
            # a kind that never took effect in a whole shard), and what
            # ended the program after its last case: its status, not its
            # log, says so (a leak report or a crash in a destructor comes
            # after the test's summary).
            if [ "$code" -ne 0 ] || ! grep -q '^\[  PASSED  \] 1 test' "$log"; then
                long_run_ended "shard $shard: $source_program, after its last case," "$code" "$log" >>"$out/ended-$shard.txt"
            fi
            if ! grep -q '^reach: field sweep: ' "$log"; then
                echo "shard $shard: the run printed no reach table (see $log)" >>"$out/ended-$shard.txt"
            fi
            break
        fi
        last=$(grep '^sweep case ' "$log" | tail -n 1)
        if [ -z "$last" ]; then
            long_run_ended "shard $shard: $source_program, before its first case," "$code" "$log" >>"$out/ended-$shard.txt"
            break
        fi
        index=$(echo "$last" | sed 's/^sweep case \([0-9]*\):.*/\1/')
        {
            echo "sweep ENDED $index: ${last#sweep case *: }"
            long_run_ended "    shard $shard: $source_program in case $index" "$code" "$log"
            grep -m 6 -E '^ *#[0-9]+ .* (/[^ ]*)?src/' "$log" | sed 's/^/    /'
        } >>"$out/ended-$shard.txt"
        from=$((index + 1))
    done
}

start=$(date +%s)
i=0
pids=
while [ "$i" -lt "$shards" ]; do
    run_shard "$i" &
    pids="$pids $!"
    i=$((i + 1))
done
status=0
for pid in $pids; do
    wait "$pid" || status=1
done
end=$(date +%s)

size=$(grep -h -m 1 '^sweep: ' "$out"/shard-*-1.log | head -n 1)
runs=$(cat "$out"/shard-*.log | grep -c '^sweep case ')
echo "== failures"
cat "$out"/shard-*.log | sed -n '/^sweep FAIL/,/^sweep \(case\|done\)/p' | grep -v '^sweep \(case\|done\)'
cat "$out"/ended-*.txt 2>/dev/null
echo "== reach (kind of step: tried, took effect), over every shard"
long_run_reach "$out"/shard-*.log || status=1
warned=$(cat "$out"/shard-*.log | sed -n 's/^sweep design warnings: \([0-9]*\) .*/\1/p' | awk '{ n += $1 } END { print n + 0 }')
echo "  (Saves stopped at a design warning, writing nothing: $warned)"
fails=$(cat "$out"/shard-*.log | grep -c '^sweep FAIL')
ends=$(cat "$out"/ended-*.txt 2>/dev/null | grep -c -E '^sweep ENDED|^shard ')
finished=$(grep -l '^sweep done:' "$out"/shard-*.log 2>/dev/null | wc -l)
echo "== size and time"
echo "$size"
echo "cases run: $runs"
echo "failed: $fails, ended the program or a shard: $ends"
echo "time: $((end - start)) s on $shards shards"
if [ "$fails" -gt 0 ] || [ "$ends" -gt 0 ] || [ "$runs" -eq 0 ] || [ "$finished" -eq 0 ]; then status=1; fi
exit "$status"
