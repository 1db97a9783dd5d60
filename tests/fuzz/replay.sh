#!/bin/sh
# The gate's use of the reader's fuzzer: every input of the given folders
# (the seed corpus and the regressions of earlier findings) is read once; an
# input that makes the reader allocate beyond bound fails, as it always will. No
# mutation, no time bound and no working corpus: the same build answers the
# same way on every run, however loaded the machine. Random fuzzing for
# minutes or hours is tests/fuzz/fuzz_store.sh.
set -eu
fuzzer=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$fuzzer" -runs=0 -timeout=0 -rss_limit_mb=2048 -malloc_limit_mb=2048 -artifact_prefix="$scratch/" "$@"
