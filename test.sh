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
#
# Address checking keeps model objects on the general heap, so the suite
# above never sees the object arenas of the program: threads filling them
# side by side, and a freed object's place handed to the next new one. Run
# without arguments (the full gate), it then builds two parts of the suite
# again:
# - with ThreadSanitizer, the support, model, store and render tests, and
#   runs those of work on several threads (threads/support, threads/model,
#   threads/store, threads/render);
# - without sanitizers (Debug, -O1, as a designer's program uses its heap),
#   the tests whose path can hang on where objects lie (arena/model,
#   arena/engine, arena/campaign_files, arena/editing: the journal's indexes and census,
#   every follow of edits against the whole walks, the edit sequences' gate
#   rows).
# The lists are at the top of tests/CMakeLists.txt.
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

if [ $# -eq 0 ]; then
    threads="$here/build/threads"
    cmake -S "$here" -B "$threads" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1" \
        -DHARKMOOR_TESTS=ON -DHARKMOOR_SANITIZE_THREADS=ON -DHARKMOOR_BENCH=OFF >/dev/null
    cmake --build "$threads" -j "$jobs" --target support_tests model_tests store_tests render_tests
    # The thread checker's fixed layout of memory can clash with the widest
    # randomisation of addresses that some kernels apply: the tests run with
    # it off where the system allows that.
    fixed=()
    if setarch "$(uname -m)" -R true 2>/dev/null; then
        fixed=(setarch "$(uname -m)" -R)
    fi
    export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
    (cd "$threads" && "${fixed[@]}" ctest --output-on-failure -j "$jobs")

    arena="$here/build/arena"
    cmake -S "$here" -B "$arena" -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1" \
        -DHARKMOOR_TESTS=ON -DHARKMOOR_ARENA_TESTS=ON -DHARKMOOR_BENCH=OFF >/dev/null
    cmake --build "$arena" -j "$jobs" --target model_tests engine_tests campaign_files_tests editing_tests
    (cd "$arena" && ctest --output-on-failure -j "$jobs")
fi
