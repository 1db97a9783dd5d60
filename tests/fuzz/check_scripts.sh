#!/bin/sh
# The long-run scripts' own check, in the gate: each script runs a stand-in
# program (stand_in_program.sh) that ends cleanly, crashes in the middle of
# its work or crashes at its exit (with a sanitizer's report or none), from
# another folder than the project's and with a relative build folder. A crash must end the script with a
# status other than 0 and a message that names the program and its signal;
# a clean run must pass; a kind that never took effect and a generator
# without a reach table must fail; the fuzzing script must never file the
# input of a crash at exit as a regression, and files a finding only once
# it passes alone. Seconds long, the same on every run.
set -u
here=$(cd "$(dirname "$0")" && pwd)
stand_in="$here/stand_in_program.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/long-run-scripts.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

# holds <name> <text>: the last run's output holds the text.
holds() {
    grep -q -F -- "$2" out.txt || { echo "FAILED $1: the output lacks \"$2\""; failures=$((failures + 1)); }
}

# expect <name> <wanted status: 0 or nonzero> <text the output must hold> <command>...
expect() {
    name=$1 wanted=$2 text=$3
    shift 3
    code=0
    "$@" >out.txt 2>&1 || code=$?
    if { [ "$wanted" = 0 ] && [ "$code" -ne 0 ]; } || { [ "$wanted" != 0 ] && [ "$code" -eq 0 ]; }; then
        echo "FAILED $name: ended with $code, expected $wanted"
        sed 's/^/    /' out.txt
        failures=$((failures + 1))
    elif [ -n "$text" ] && ! grep -q -F -- "$text" out.txt; then
        echo "FAILED $name: the output lacks \"$text\""
        sed 's/^/    /' out.txt
        failures=$((failures + 1))
    else
        echo "ok $name"
    fi
}

named="stand_in_program.sh"
for end in middle exit signal; do
    export STAND_IN_END=$end
    crashed="status 134 (SIGABRT)"
    [ "$end" = signal ] && crashed="status 139 (SIGSEGV)"
    # The report ends with the log's place, and the script goes on to its
    # summary.
    expect "checks_long.sh, a crash $end" 1 "$named (shard 0, HARKMOOR_SWEEP_SEEDS=10:2) ended with $crashed" \
        env HARKMOOR_JOBS=2 HARKMOOR_CHECKS_BUILD=rel HARKMOOR_CHECKS_PROGRAMS="$stand_in" sh "$here/checks_long.sh" 4 10
    holds "checks_long.sh, a crash $end" "(log: $work/rel/checks/$named-0.log)"
    holds "checks_long.sh, a crash $end" "failures: the logs are in $work/rel/checks"
    expect "edits_long.sh, a crash $end" 1 "$named (seeds from 7) ended with $crashed" \
        env HARKMOOR_EDIT_BUILD=rel HARKMOOR_EDIT_PROGRAM="$stand_in" sh "$here/edits_long.sh" 1 7 5
    holds "edits_long.sh, a crash $end" "(log: $work/rel/edit-sequences/from-7.log)"
    holds "edits_long.sh, a crash $end" "failures: see $work/rel/edit-sequences"
    expect "sweep_long.sh, a crash $end" 1 "$named" \
        env HARKMOOR_SWEEP_BUILD=rel HARKMOOR_SWEEP_PROGRAM="$stand_in" sh "$here/sweep_long.sh" 1
    holds "sweep_long.sh, a crash $end" "ended with $crashed"
    holds "sweep_long.sh, a crash $end" "(log: $work/rel/sweep/shard-0-1.log)"
    holds "sweep_long.sh, a crash $end" "ended the program or a shard: 1"
done
crashed="status 134 (SIGABRT)"
unset STAND_IN_END
expect "checks_long.sh, clean" 0 "reach: stand-in follow: second kind: 6 tried, 2 took effect, 4 followed, 0 whole" \
    env HARKMOOR_JOBS=2 HARKMOOR_CHECKS_BUILD=rel HARKMOOR_CHECKS_PROGRAMS="$stand_in" sh "$here/checks_long.sh" 4 10
expect "checks_long.sh, a kind never took effect" 1 "second kind: 6 tried, 0 took effect, 4 followed, 0 whole   (never took effect)" \
    env STAND_IN_REACH=never HARKMOOR_JOBS=2 HARKMOOR_CHECKS_BUILD=rel HARKMOOR_CHECKS_PROGRAMS="$stand_in" \
    sh "$here/checks_long.sh" 4 10
expect "checks_long.sh, no reach table" 1 "stand-in follow: printed no reach table" \
    env STAND_IN_REACH=none HARKMOOR_JOBS=2 HARKMOOR_CHECKS_BUILD=rel HARKMOOR_CHECKS_PROGRAMS="$stand_in" \
    sh "$here/checks_long.sh" 4 10
expect "edits_long.sh, clean" 0 "no failure" \
    env HARKMOOR_EDIT_BUILD=rel HARKMOOR_EDIT_PROGRAM="$stand_in" sh "$here/edits_long.sh" 1 7 5
expect "sweep_long.sh, clean" 0 "cases run: 6" \
    env HARKMOOR_SWEEP_BUILD=rel HARKMOOR_SWEEP_PROGRAM="$stand_in" sh "$here/sweep_long.sh" 2
expect "sweep_long.sh, a kind never took effect" 1 "(never took effect)" \
    env STAND_IN_REACH=never HARKMOOR_SWEEP_BUILD=rel HARKMOOR_SWEEP_PROGRAM="$stand_in" sh "$here/sweep_long.sh" 1

# The fuzzing script, on corpora and regressions of its own.
mkdir -p data/store_corpus
echo seed >data/store_corpus/a
# fuzz <how the stand-in ends>
fuzz() { env STAND_IN_END="$1" HARKMOOR_FUZZ_BUILD=rel HARKMOOR_FUZZ_DATA=data HARKMOOR_FUZZ_PROGRAM="$stand_in" sh "$here/fuzz_long.sh" store 1; }
count() { find "$1" -type f | wc -l; }
expect "fuzz_long.sh, a crash at exit" 1 "$named (store) ended with $crashed" fuzz exit
holds "fuzz_long.sh, a crash at exit" "no input's finding"
if [ "$(count rel/findings-store)" -ne 0 ] || [ "$(count data/fuzz_regressions)" -ne 0 ]; then
    echo "FAILED fuzz_long.sh: the input of a crash at exit was kept as a finding or filed"
    failures=$((failures + 1))
fi
expect "fuzz_long.sh, a crash outside any input" 1 "the input it wrote is empty" fuzz empty
[ "$(count rel/findings-store)" -eq 0 ] || { echo "FAILED fuzz_long.sh: an empty input was kept as a finding"; failures=$((failures + 1)); }
expect "fuzz_long.sh, a crash in the middle" 1 "finding: $work/rel/findings-store/crash-1234" fuzz middle
expect "fuzz_long.sh, the finding still fails alone" 1 "$named on crash-1234 ended with $crashed" fuzz middle
[ "$(count data/fuzz_regressions)" -eq 0 ] || { echo "FAILED fuzz_long.sh: a failing finding was filed"; failures=$((failures + 1)); }
# An empty input among the findings (an earlier run filed a crash at exit
# under it) passes alone, and is still no input's finding.
: >rel/findings-store/crash-empty
expect "fuzz_long.sh, the finding passes alone" 0 "fixed: crash-1234 passes alone" fuzz ""
[ -f data/fuzz_regressions/crash-1234 ] || { echo "FAILED fuzz_long.sh: the fixed finding was not filed"; failures=$((failures + 1)); }
[ ! -f data/fuzz_regressions/crash-empty ] || { echo "FAILED fuzz_long.sh: an empty input was filed"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "every long-run script passed its check" || echo "$failures checks failed"
[ "$failures" -eq 0 ]
