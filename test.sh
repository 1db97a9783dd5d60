#!/usr/bin/env bash
# Builds the editor with its tests (AddressSanitizer and UndefinedBehaviorSanitizer
# on) and runs the whole test suite through CTest.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/install-packages.sh"
build="$here/build/test"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHARKMOOR_TESTS=ON -DHARKMOOR_SANITIZE=ON >/dev/null
cmake --build "$build" ${HARKMOOR_JOBS:+-j "$HARKMOOR_JOBS"}
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
