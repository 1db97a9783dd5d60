#!/bin/sh
# A stand-in for the programs the long-run scripts run, for their own check
# (check_scripts.sh): it prints what the program it stands for prints (the
# gtest filter or libFuzzer's options tell which) and ends as
# STAND_IN_END says:
#   (unset)  cleanly, status 0
#   middle   with a sanitizer's report and SIGABRT amid its work (the
#            field sweep at its case 1, the fuzzer on an input "crash")
#   exit     with a sanitizer's report and SIGABRT after its work and its
#            summary, as a crash in a destructor at exit does
#   signal   with SIGSEGV after its work and its summary, and no report
#   empty    (the fuzzer) with SIGABRT amid its work, outside any input
# STAND_IN_REACH=never prints a kind that never took effect, none no reach
# table.
end=${STAND_IN_END:-}
ulimit -c 0 2>/dev/null || true

die() {
    echo "==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010 ($1)"
    echo "SUMMARY: AddressSanitizer: heap-use-after-free"
    kill -s ABRT $$
    exit 99
}

reach() {
    [ "${STAND_IN_REACH:-}" = none ] && return
    echo "reach: $1: first kind: 3 tried, 2 took effect$2"
    if [ "${STAND_IN_REACH:-}" = never ]; then
        echo "reach: $1: second kind: 3 tried, 0 took effect$2"
    else
        echo "reach: $1: second kind: 3 tried, 1 took effect$2"
    fi
}

filter=
for arg in "$@"; do
    case "$arg" in
    --gtest_filter=*) filter=${arg#--gtest_filter=} ;;
    esac
done

case "$filter" in
*SweptSeeds*)
    # checks_long.sh: a generator over HARKMOOR_SWEEP_SEEDS.
    count=${HARKMOOR_SWEEP_SEEDS#*:}
    first=${HARKMOOR_SWEEP_SEEDS%%:*}
    [ "$end" = middle ] && die "in the middle of seed $first"
    reach "stand-in follow" ", 2 followed, 0 whole"
    echo "stand-in follow: $count seeds from $first, 0 failing"
    echo "[  PASSED  ] 1 test."
    ;;
EditSequences.*)
    # edits_long.sh: the edit sequences from HARKMOOR_EDIT_FIRST_SEED.
    [ "$end" = middle ] && die "in the middle of seed $HARKMOOR_EDIT_FIRST_SEED"
    reach "edit sequences" ""
    echo "edit sequences: 3 seeds from $HARKMOOR_EDIT_FIRST_SEED, 600 steps, 0 failed, 1 s"
    echo "[  PASSED  ] 1 test."
    ;;
FieldSweep.*)
    # sweep_long.sh: the cases of shard HARKMOOR_SWEEP from HARKMOOR_SWEEP_FROM.
    echo "sweep: 3 cases"
    case=${HARKMOOR_SWEEP_FROM:-0}
    while [ "$case" -lt 3 ]; do
        echo "sweep case $case: a field at a value"
        [ "$end" = middle ] && [ "$case" -eq 1 ] && die "in case 1"
        case=$((case + 1))
    done
    reach "field sweep" ""
    echo "sweep done: 3 cases"
    echo "[  PASSED  ] 1 test."
    ;;
'')
    # fuzz_long.sh: libFuzzer's options, then inputs (files) or corpora
    # (folders).
    prefix=
    for arg in "$@"; do
        case "$arg" in
        -artifact_prefix=*) prefix=${arg#-artifact_prefix=} ;;
        -*) ;;
        *)
            if [ -f "$arg" ] && [ -z "$prefix" ]; then
                echo "Running: $arg"
                [ "$end" = middle ] && grep -q crash "$arg" && die "on the input $arg"
                echo "Executed $arg in 1 ms"
            fi
            ;;
        esac
    done
    if [ -n "$prefix" ]; then
        echo "#2 INITED cov: 10 ft: 10 corp: 1/1b exec/s: 0 rss: 30Mb"
        if [ "$end" = empty ]; then
            : >"${prefix}crash-da39a3ee5e6b4b0d3255bfef95601890afd80709"
            echo "artifact_prefix='$prefix'; Test unit written to ${prefix}crash-da39a3ee5e6b4b0d3255bfef95601890afd80709"
            die "outside any input"
        fi
        if [ "$end" = middle ]; then
            echo crash >"${prefix}crash-1234"
            echo "==4242== ERROR: libFuzzer: deadly signal"
            echo "artifact_prefix='$prefix'; Test unit written to ${prefix}crash-1234"
            die "on an input"
        fi
        echo "Done 100 runs in 1 second(s)"
        if [ "$end" = exit ]; then
            : >"${prefix}crash-da39a3ee5e6b4b0d3255bfef95601890afd80709"
            echo "artifact_prefix='$prefix'; Test unit written to ${prefix}crash-da39a3ee5e6b4b0d3255bfef95601890afd80709"
        fi
    else
        echo "INFO: Running with entropic power schedule (0xFF, 100)."
    fi
    ;;
*)
    echo "[  PASSED  ] 0 tests."
    ;;
esac
[ "$end" = exit ] && die "at exit"
[ "$end" = signal ] && kill -s SEGV $$
exit 0
