#!/usr/bin/env bash
# Builds the editor with its tests (AddressSanitizer and UndefinedBehaviorSanitizer
# on) and runs the whole test suite through CTest.
#
# The test build also makes the benchmark programs and runs each once as a
# smoke test (label bench_smoke: one iteration of every benchmark on a small
# campaign); ./run.sh builds them in Release for the figures. It keeps only
# line tables for debugging (-g1: the sanitizers' reports still name file and
# line), which makes the build markedly quicker. HARKMOOR_JOBS sets how many
# compilers and tests run at once (default: one per core).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-packages.sh"
build="$here/build/test"
jobs="${HARKMOOR_JOBS:-$(nproc)}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DHARKMOOR_TESTS=ON -DHARKMOOR_SANITIZE=ON -DHARKMOOR_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cd "$build"
ctest --output-on-failure -j "$jobs" "$@"
