#!/bin/sh
# Long runs of the generators of random edits, outside the gate: each check
# that follows the journal's touches against its whole run on a copy, and
# each generator checked against a reference, over many seeds. The gate
# runs a few seeds of each and keeps, as regression rows, every seed that
# once found a difference.
#
#   tests/fuzz/checks_long.sh [seeds] [first]    (default 1000 seeds from 1000)
#
# HARKMOOR_JOBS (default 4) runs that many shards of each program side by
# side; HARKMOOR_CHECKS_BUILD names the build folder (default build/test, as
# ./test.sh makes it, sanitizers on); HARKMOOR_CHECKS_FILTER picks the
# generators (a gtest filter, default every swept generator);
# HARKMOOR_CHECKS_PROGRAMS names the test programs that hold them (targets
# of the build, or paths to programs, which are run as they are).
#
# It prints each failing seed with the first difference it found, the count
# per generator, and the reach tables of every shard added up per generator
# (each kind of step: tried, took effect, and for a follow how often it
# followed and walked whole). It ends with 1 when a seed failed, a shard's
# program ended with another status than 0 (a failing test, a sanitizer's
# report, a crash, in the middle or at its exit: it is named with its seeds,
# its status and its report's first lines), a generator printed no reach
# table, or a kind never took effect. The logs stay in <build>/checks.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/long_run.sh"
seeds=${1:-1000}
first=${2:-1000}
jobs=${HARKMOOR_JOBS:-4}
build=$(long_run_path "${HARKMOOR_CHECKS_BUILD:-$root/build/test}")
filter=${HARKMOOR_CHECKS_FILTER:-*SweptSeeds*}
programs=${HARKMOOR_CHECKS_PROGRAMS:-campaign_files_tests engine_tests model_tests document_tests}
for value in "$seeds" "$first" "$jobs"; do
    case "$value" in
    '' | *[!0-9]*) echo "checks_long.sh: '$value' is no number" >&2; exit 1 ;;
    esac
done

# The programs: a target of the build, or a path to a program as it is.
targets=
paths=
for program in $programs; do
    case "$program" in
    */*) paths="$paths $(long_run_path "$program")" ;;
    *) targets="$targets $program" paths="$paths $build/tests/$program" ;;
    esac
done
if [ -n "$targets" ]; then
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
            -DHARKMOOR_TESTS=ON -DHARKMOOR_SANITIZE=ON >/dev/null
    fi
    # shellcheck disable=SC2086
    cmake --build "$build" -j "$jobs" --target $targets
fi
out="$build/checks"
rm -rf "$out"
mkdir -p "$out"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
start=$(date +%s)
per=$(( (seeds + jobs - 1) / jobs ))
status=0
for path in $paths; do
    program=$(basename "$path")
    i=0
    pids=
    while [ "$i" -lt "$jobs" ]; do
        from=$(( first + i * per ))
        count=$per
        if [ $(( i * per + count )) -gt "$seeds" ]; then count=$(( seeds - i * per )); fi
        if [ "$count" -gt 0 ]; then
            HARKMOOR_SWEEP_SEEDS="$from:$count" "$path" --gtest_filter="$filter" >"$out/$program-$i.log" 2>&1 &
            pids="$pids $i:$from:$count:$!"
        fi
        i=$(( i + 1 ))
    done
    # Each shard's own status: a bare `wait` answers 0 whatever its children
    # did, and would hide a sanitizer's abort in a shard. A shard that
    # printed its counts and then ended badly (a leak report, a crash in a
    # destructor at its exit) is named as one that stopped in the middle.
    for entry in $pids; do
        shard=${entry%%:*} rest=${entry#*:}
        from=${rest%%:*} rest=${rest#*:}
        count=${rest%%:*} pid=${rest#*:}
        code=0
        wait "$pid" || code=$?
        if [ "$code" -ne 0 ]; then
            status=1
            long_run_ended "$path (shard $shard, HARKMOOR_SWEEP_SEEDS=$from:$count)" "$code" "$out/$program-$shard.log"
        fi
    done
done
end=$(date +%s)

logs=$(ls "$out"/*.log 2>/dev/null || true)
[ -n "$logs" ] || logs=/dev/null
# shellcheck disable=SC2086
grep -h "^failing seed" $logs | sort -t' ' -k3,3n || true
# Each generator's line "<generator>: <n> seeds from <first>, <m> failing".
# shellcheck disable=SC2086
ran=$(grep -h -E '^[^:]+: [0-9]+ seeds from [0-9]+, [0-9]+ failing$' $logs |
    awk -F': ' '{ split($2, a, " "); if (!($1 in total)) order[n++] = $1; total[$1] += a[1]; failed[$1] += a[5] }
        END { for (i = 0; i < n; i++) printf "%s: %d seeds, %d failing\n", order[i], total[order[i]], failed[order[i]] }')
if [ -z "$ran" ]; then
    echo "no generator ran a seed (filter '$filter' over: $programs)"
    status=1
else
    echo "$ran"
fi
# shellcheck disable=SC2086
long_run_reach $logs || status=1
# shellcheck disable=SC2086
tables=$(long_run_reach_generators $logs)
missing=$(printf '%s\n' "$ran" | sed -n 's/: [0-9]* seeds, .*//p' | while IFS= read -r generator; do
    printf '%s\n' "$tables" | grep -q -x -F -- "$generator" || echo "$generator: printed no reach table"
done)
if [ -n "$missing" ]; then
    echo "$missing"
    status=1
fi
echo "$seeds seeds from $first in $(( end - start )) s"
# shellcheck disable=SC2086
if grep -q "^failing seed" $logs; then status=1; fi
[ "$status" -eq 0 ] || echo "failures: the logs are in $out"
exit "$status"
