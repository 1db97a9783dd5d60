#!/bin/sh
# Long, random fuzzing of the object store's reader, outside the gate: run it
# for minutes or hours while working on the store.
#
#   tests/fuzz/fuzz_store.sh [seconds]      (default 600; HARKMOOR_FUZZ_SECONDS too)
#
# It builds the fuzzer with clang into build/fuzz-long, fuzzes from the seed
# corpus and the regressions with a working corpus under build/, and keeps
# each input that fails in build/fuzz-long/findings. At its next start every
# finding that no longer fails (the fault was fixed) moves into
# tests/data/fuzz_regressions, which the gate replays from then on.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build/fuzz-long"
seconds=${1:-${HARKMOOR_FUZZ_SECONDS:-600}}
clang=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$clang" ]; then
    echo "clang++ is needed for the fuzzer (./test.sh installs it)." >&2
    exit 1
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build"
fuzzer="$build/fuzz_retrieved"
findings="$build/findings"
work="$build/corpus"
regressions="$root/tests/data/fuzz_regressions"
mkdir -p "$findings" "$work" "$regressions"

for finding in "$findings"/*; do
    [ -f "$finding" ] || continue
    if "$fuzzer" -runs=0 -timeout=0 "$finding" >/dev/null 2>&1; then
        name="$(basename "$finding")"
        mv "$finding" "$regressions/$name"
        echo "fixed: $name is now a regression input"
    else
        echo "still failing: $finding"
    fi
done

exec "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=16384 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$work" "$root/tests/data/store_corpus" "$regressions"
