#!/bin/sh
# Long, random fuzzing of the object store's reader (tests/fuzz/fuzz_long.sh
# store):
#
#   tests/fuzz/fuzz_store.sh [seconds]      (default 600; HARKMOOR_FUZZ_SECONDS too)
exec "$(cd "$(dirname "$0")" && pwd)/fuzz_long.sh" store "$@"
