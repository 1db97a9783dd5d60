#!/bin/sh
# Long, random fuzzing outside the gate: run it for minutes or hours while
# working on what a fuzzer covers.
#
#   tests/fuzz/fuzz_long.sh store|parts [seconds]   (default 600; HARKMOOR_FUZZ_SECONDS too)
#
#   store   the object store's reader (any bytes)
#   parts   Import's part files and Open's campaign files past the reader
#           (the check at the door, the import and the checks after it)
#
# It builds the fuzzers with clang into build/fuzz-long (HARKMOOR_FUZZ_BUILD
# names another folder), fuzzes from the seed corpus and the regressions
# with a working corpus in that folder, on one core, and keeps each input
# that made the fuzzer fail in <build>/findings-<name>, the fuzzer's output
# in <build>/logs-<name>. HARKMOOR_FUZZ_PROGRAM runs that program instead of
# building the fuzzer, HARKMOOR_FUZZ_DATA takes the corpora and regressions
# from another folder than tests/data.
#
# At its next start it runs every finding alone, with the same program,
# options and environment as the fuzzing: a finding that passes so (the
# fault was fixed) moves into the regressions, which the gate replays from
# then on; one that still fails is named with its status and report. A
# crash that no input made (a crash in a destructor at the fuzzer's exit, a
# leak report at its shutdown, after its last input) is reported as such
# and its empty input is put aside, never filed. It ends with 1 when the
# fuzzer ended with any status but 0 or a finding still fails.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/long_run.sh"
build=$(long_run_path "${HARKMOOR_FUZZ_BUILD:-$root/build/fuzz-long}")
data=$(long_run_path "${HARKMOOR_FUZZ_DATA:-$root/tests/data}")
name=${1:-}
seconds=${2:-${HARKMOOR_FUZZ_SECONDS:-600}}
case "$name" in
    store) target=fuzz_retrieved corpus=store_corpus regressions=fuzz_regressions max_len=16384 ;;
    parts) target=fuzz_parts corpus=part_corpus regressions=part_regressions max_len=300000 ;;
    *) echo "usage: $0 store|parts [seconds]" >&2; exit 2 ;;
esac
if [ -n "${HARKMOOR_FUZZ_PROGRAM:-}" ]; then
    fuzzer=$(long_run_path "$HARKMOOR_FUZZ_PROGRAM")
else
    clang=$(command -v clang++ || command -v clang++-14 || true)
    if [ -z "$clang" ]; then
        echo "clang++ is needed for the fuzzer (./test.sh installs it)." >&2
        exit 1
    fi
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE=Debug >/dev/null
    cmake --build "$build" -j "${HARKMOOR_JOBS:-2}" --target "$target"
    fuzzer="$build/$target"
fi
findings="$build/findings-$name"
logs="$build/logs-$name"
work="$build/corpus-$name"
regressions="$data/$regressions"
mkdir -p "$findings" "$logs" "$work" "$regressions"
# The options of every run of the fuzzer: the fuzzing and each replay of a
# finding alone, so that a finding passes alone only where it would pass in
# the fuzzing.
options="-rss_limit_mb=2048 -max_len=$max_len"
status=0

for finding in "$findings"/*; do
    [ -f "$finding" ] || continue
    base=$(basename "$finding")
    if [ ! -s "$finding" ]; then
        # The fuzzer runs the empty input first at every start: a failure
        # filed under it (by an earlier run) came from no input, at the
        # fuzzer's exit or outside its inputs.
        mv "$finding" "$logs/$base.empty"
        echo "not filed: $base is empty, no input's finding (put aside in $logs)"
        continue
    fi
    log="$logs/replay-$base.log"
    code=0
    # shellcheck disable=SC2086
    "$fuzzer" $options "$finding" >"$log" 2>&1 || code=$?
    # Passed only when the fuzzer ran the input through and then ended with
    # 0: a crash at its exit fails the replay too.
    if [ "$code" -eq 0 ] && grep -q -F "Executed $finding" "$log"; then
        mv "$finding" "$regressions/$base"
        echo "fixed: $base passes alone and is now a regression input"
    else
        echo "still failing: $finding"
        long_run_ended "    $(basename "$fuzzer") on $base" "$code" "$log"
        status=1
    fi
done

# The fuzzer's own status, whatever ended it: a finding (an input that
# crashed, leaked, ran out of time or memory), or a crash or a leak report
# after its last input, at its exit.
log="$logs/fuzz-$(date +%Y%m%d-%H%M%S).log"
code=0
# shellcheck disable=SC2086
{ "$fuzzer" $options -max_total_time="$seconds" -artifact_prefix="$findings/" -print_final_stats=1 \
    "$work" "$data/$corpus" "$regressions" 2>&1 || echo "$?" >"$log.status"; } | tee "$log"
if [ -f "$log.status" ]; then
    code=$(cat "$log.status")
    rm -f "$log.status"
fi
if [ "$code" -ne 0 ]; then
    status=1
    long_run_ended "fuzz_long.sh: $(basename "$fuzzer") ($name)" "$code" "$log" >&2
    artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
    # libFuzzer says "Done <n> runs" once its last input has run: what
    # failed after it is no input's.
    if grep -q '^Done [0-9]* runs' "$log"; then
        echo "fuzz_long.sh: the failure came after the fuzzer's last input (at its exit): no input's finding" >&2
        if [ -n "$artifact" ] && [ -f "$artifact" ]; then
            mv "$artifact" "$logs/$(basename "$artifact").at-exit"
            echo "    the input it wrote, $(basename "$artifact"), is put aside in $logs, not filed" >&2
        fi
    elif [ -n "$artifact" ] && [ -f "$artifact" ] && [ ! -s "$artifact" ]; then
        # The empty input: what failed ran outside any input (at the start,
        # on another thread), or on the empty input the fuzzer runs at every
        # start anyway. No regression to file either way.
        mv "$artifact" "$logs/$(basename "$artifact").empty"
        echo "fuzz_long.sh: the input it wrote is empty: the failure came from no input, or comes at every start" >&2
        echo "    $(basename "$artifact") is put aside in $logs, not filed" >&2
    elif [ -n "$artifact" ] && [ -f "$artifact" ]; then
        echo "fuzz_long.sh: finding: $artifact" >&2
    else
        echo "fuzz_long.sh: the fuzzer named no input" >&2
    fi
fi
exit "$status"
