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
# It builds the fuzzers with clang into build/fuzz-long, fuzzes from the
# seed corpus and the regressions with a working corpus under build/, on one
# core, and keeps each input that fails in build/fuzz-long/findings-<name>. At
# its next start every finding that no longer fails (the fault was fixed)
# moves into the regressions, which the gate replays from then on. It ends
# with 1 when the fuzzer ended with any status but 0.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/fuzz-long"
name=${1:-}
seconds=${2:-${HARKMOOR_FUZZ_SECONDS:-600}}
case "$name" in
    store) fuzzer=fuzz_retrieved corpus=store_corpus regressions=fuzz_regressions max_len=16384 ;;
    parts) fuzzer=fuzz_parts corpus=part_corpus regressions=part_regressions max_len=300000 ;;
    *) echo "usage: $0 store|parts [seconds]" >&2; exit 2 ;;
esac
clang=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$clang" ]; then
    echo "clang++ is needed for the fuzzer (./test.sh installs it)." >&2
    exit 1
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j "${HARKMOOR_JOBS:-2}" --target "$fuzzer"
fuzzer="$build/$fuzzer"
findings="$build/findings-$name"
work="$build/corpus-$name"
regressions="$root/tests/data/$regressions"
mkdir -p "$findings" "$work" "$regressions"

for finding in "$findings"/*; do
    [ -f "$finding" ] || continue
    if "$fuzzer" -runs=0 -timeout=0 "$finding" >/dev/null 2>&1; then
        moved="$(basename "$finding")"
        mv "$finding" "$regressions/$moved"
        echo "fixed: $moved is now a regression input"
    else
        echo "still failing: $finding"
    fi
done

# The fuzzer's own status, whatever ended it: a finding (77), a crash or a
# leak report at its exit, after its last input (a crash in a destructor
# leaves an empty input among the findings). Any of them ends the run with 1.
code=0
"$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len="$max_len" \
    -artifact_prefix="$findings/" -print_final_stats=1 "$work" "$root/tests/data/$corpus" "$regressions" || code=$?
if [ "$code" -ne 0 ]; then
    echo "fuzz_long.sh: the fuzzer ended with status $code (findings in $findings)" >&2
    exit 1
fi
