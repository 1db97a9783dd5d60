#!/bin/sh
# Long runs of random edit sequences outside the gate: each seed is a
# sequence of edits on the editor's own window, the check at the door after
# every step, Save and Open at the end (tests/editing/edit_sequences.*).
#
#   tests/fuzz/edits_long.sh [seconds] [first seed] [steps]
#       (defaults 1800, a seed from the clock, 200; HARKMOOR_EDIT_SECONDS,
#        HARKMOOR_EDIT_FIRST_SEED and HARKMOOR_EDIT_STEPS too)
#   HARKMOOR_JOBS=n runs n programs side by side on seeds of their own;
#   HARKMOOR_EDIT_SEEDS=n gives each at most n seeds (the run then ends when
#   they are done or the seconds are up), so that a run covers a known set.
#   HARKMOOR_EDIT_SAVE_SELECTION_PERCENT=n makes n percent of the steps a
#   Save or a selection held over a change of size (besides the usual few);
#   10 by default for sequences of fewer than 100 steps, which draw too few
#   of them otherwise, else 0.
#   HARKMOOR_EDIT_PRINT=1 prints every seed's steps, HARKMOOR_EDIT_DEBUG=1
#   notes in them whether each step took effect, and why not.
#   HARKMOOR_EDIT_PICTURES=1 compares the map surface, the mini map and the
#   screen's map area with a whole redraw after every step (a difference
#   fails the seed) and prints how many steps of each kind were compared
#   equal; HARKMOOR_EDIT_LARGEST=1 starts every campaign at the largest size,
#   HARKMOOR_EDIT_KEEP_SIZE=1 keeps it there (no step changes the size).
#   HARKMOOR_EDIT_TEXT_PERCENT=n makes n percent of the steps text steps (a
#   place name put down, or taken away by a click or a remove stroke, then
#   its Undo and mostly its Redo); 10 by default with the pictures, else 0.
#   HARKMOOR_EDIT_WINDOW=1 compares the whole window with a fresh one after
#   every step (HARKMOOR_EDIT_WINDOW_EVERY=n: every n-th step and each of
#   the window's own kinds; about a second a compared step) and draws the
#   window's own kinds in HARKMOOR_EDIT_WINDOW_PERCENT (15) percent of steps.
#
# It builds the editing tests with the sanitizers into build/test (as
# ./test.sh does; HARKMOOR_EDIT_BUILD names another folder) and runs the
# disabled test that takes its seeds from the environment
# (HARKMOOR_EDIT_PROGRAM runs that program instead, built as it is). The
# logs stay in <build>/edit-sequences. It prints the reach of all programs
# together (each kind of step: tried, took effect) and exits 1 when a seed
# failed, a program ended with another status than 0 (a crash or a
# sanitizer report in the middle or at its exit, after its summary: it is
# named with its first seed, its status and its report's first lines), a
# program did not finish (no closing summary), no reach table was printed,
# or a kind of step never took effect. The tables name the kinds the run can
# draw often enough to be judged on them (the program declares them from its
# limits: the window's own kinds only with HARKMOOR_EDIT_WINDOW, the text
# steps only with text steps drawn, no change of size with
# HARKMOOR_EDIT_KEEP_SIZE, imports of parts and Save's steps past its
# capital warning only for sequences of 100 steps or more: shorter ones
# import nothing) and every kind a step was drawn of, so every kind named
# must take effect. A failing
# seed prints its steps; put it (with its number of steps) into the rows of
# EditSequences in edit_sequences_test.cpp once the fault is mended, so that
# the gate replays it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$here/long_run.sh"
build=$(long_run_path "${HARKMOOR_EDIT_BUILD:-$root/build/test}")
seconds=${1:-${HARKMOOR_EDIT_SECONDS:-1800}}
first=${2:-${HARKMOOR_EDIT_FIRST_SEED:-$(( $(date +%s) % 1000000 * 1000 ))}}
steps=${3:-${HARKMOOR_EDIT_STEPS:-200}}
jobs=${HARKMOOR_JOBS:-1}
seeds=${HARKMOOR_EDIT_SEEDS:-100000}
for value in "$seconds" "$first" "$steps" "$jobs" "$seeds"; do
    case "$value" in
    '' | *[!0-9]*) echo "edits_long.sh: '$value' is no number" >&2; exit 1 ;;
    esac
done
if [ -n "${HARKMOOR_EDIT_PROGRAM:-}" ]; then
    program=$(long_run_path "$HARKMOOR_EDIT_PROGRAM")
else
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
            -DHARKMOOR_TESTS=ON -DHARKMOOR_SANITIZE=ON >/dev/null
    fi
    cmake --build "$build" -j "${HARKMOOR_BUILD_JOBS:-4}" --target editing_tests
    program="$build/tests/editing_tests"
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
logs="$build/edit-sequences"
mkdir -p "$logs"
rm -f "$logs"/from-*.log
status=0
pids=""
i=0
while [ "$i" -lt "$jobs" ]; do
    seed=$((first + i * 100000))
    # The reach is judged below, over all programs: one program on a few
    # seeds may miss a rare kind that another reaches.
    HARKMOOR_EDIT_FIRST_SEED=$seed HARKMOOR_EDIT_SEEDS=$seeds HARKMOOR_EDIT_STEPS=$steps \
        HARKMOOR_EDIT_SECONDS=$seconds HARKMOOR_EDIT_REACH_BY_CALLER=1 "$program" --gtest_also_run_disabled_tests \
        --gtest_filter='EditSequences.DISABLED_ManySeeds' >"$logs/from-$seed.log" 2>&1 &
    pids="$pids $!:$seed"
    i=$((i + 1))
done
# Each program on its own: a bare `wait` answers 0 whatever they ended with.
# A program that printed its summary may still end badly (a leak report, a
# crash in a destructor at its exit): its status tells.
ended=" "
for entry in $pids; do
    code=0
    wait "${entry%%:*}" || code=$?
    if [ "$code" -ne 0 ]; then
        long_run_ended "$program (seeds from ${entry#*:})" "$code" "$logs/from-${entry#*:}.log"
        ended="$ended${entry#*:} "
        status=1
    fi
done
for log in "$logs"/from-*.log; do
    seed=${log##*/from-}
    if ! grep -q "^edit sequences:" "$log"; then
        # Named above when its status was not 0.
        case "$ended" in *" ${seed%.log} "*) continue ;; esac
        echo "$program (seeds from ${seed%.log}) did not finish (no closing summary): $log"
        tail -n 20 "$log"
        status=1
        continue
    fi
    grep -h "^edit sequences:" "$log"
    grep -h -A1 "^seed [0-9]*:" "$log" || true
done
# The reach of all programs together.
long_run_reach "$logs"/from-*.log || status=1
[ "$status" -eq 0 ] && echo "no failure" || echo "failures: see $logs"
exit "$status"
