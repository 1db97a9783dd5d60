#!/bin/sh
# Runs the reader's fuzzer for a bounded time, starting from the seed corpus.
# New inputs go to a working corpus in the build folder, so later runs go on
# from where earlier ones stopped; a crashing input is kept beside it.
set -eu
fuzzer=$1
work=$2
seeds=$3
mkdir -p "$work"
exec "$fuzzer" -max_total_time="${HARKMOOR_FUZZ_SECONDS:-45}" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -artifact_prefix="$(dirname "$work")/crash-" -print_final_stats=1 "$work" "$seeds"
