# What every long-run script of this folder does alike, sourced by them
# (". long_run.sh"): paths read from the caller's folder, the report of a
# program that ended badly, and the reach tables added up and judged.

# long_run_path <path>: the path made absolute, read from the folder the
# script was started in (a relative build folder names the same folder
# after a cd).
long_run_path() {
    if [ -d "$1" ]; then
        (cd "$1" && pwd)
        return
    fi
    case "$1" in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s\n' "$PWD/$1" ;;
    esac
}

# long_run_status <status>: a program's exit status in words, with the
# signal that ended it ("status 134 (SIGABRT)").
long_run_status() {
    if [ "$1" -gt 128 ] && signal=$(kill -l "$(($1 - 128))" 2>/dev/null); then
        printf 'status %s (SIG%s)\n' "$1" "${signal#SIG}"
    else
        printf 'status %s\n' "$1"
    fi
}

# long_run_ended <what> <status> <log>: names the program that ended badly
# (<what>: the program and what it ran, a shard, seeds, an input), its
# status, the first lines of its report (the last of its log when it
# printed no report) and where its log is.
long_run_ended() {
    echo "$1 ended with $(long_run_status "$2")"
    # (The callers may run under set -e: a report that is not there is no
    # failure of this function.)
    report=$(grep -m 5 -E 'runtime error|ERROR: |SUMMARY: |terminate called|what\(\): |Assertion .* failed|deadly signal|\[  FAILED  \]' "$3" || true)
    [ -n "$report" ] || report=$(tail -n 5 "$3" || true)
    printf '%s\n' "$report" | sed 's/^/    /'
    echo "    (log: $3)"
}

# long_run_reach <log>...: the reach tables the logs print, in the reach
# table's line form
#   reach: <generator>: <kind>: <tried> tried, <took> took effect[, <f> followed, <w> whole]
# (tests/reach_table.hpp), added up per generator and kind over every log,
# and shown per generator in the same form. Fails (status 1) when a kind
# never took effect or no log printed a table.
long_run_reach() {
    cat "$@" 2>/dev/null |
        sed -n 's/^reach: \([^:|]*\): \([^|]*\): \([0-9][0-9]*\) tried, \([0-9][0-9]*\) took effect\(, \([0-9][0-9]*\) followed, \([0-9][0-9]*\) whole\)\{0,1\}$/\1|\2|\3|\4|\6|\7/p' |
        awk -F'|' '
        {
            key = $1 SUBSEP $2
            if (!($1 in generator)) { generator[$1] = 1; generators[g++] = $1 }
            if (!(key in tried)) kinds[$1, count[$1]++] = $2
            tried[key] += $3; took[key] += $4
            if ($5 != "") { follows[key] = 1; followed[key] += $5; whole[key] += $6 }
        }
        END {
            bad = 0
            for (i = 0; i < g; i++) {
                gen = generators[i]
                for (j = 0; j < count[gen]; j++) {
                    key = gen SUBSEP kinds[gen, j]
                    printf "reach: %s: %s: %d tried, %d took effect", gen, kinds[gen, j], tried[key], took[key]
                    if (key in follows) printf ", %d followed, %d whole", followed[key], whole[key]
                    if (took[key] == 0) { printf "   (never took effect)"; bad = 1 }
                    printf "\n"
                }
            }
            if (g == 0) { print "no reach table was printed"; bad = 1 }
            exit bad
        }'
}

# long_run_reach_generators <log>...: the generators whose reach tables the
# logs print, one a line.
long_run_reach_generators() {
    cat "$@" 2>/dev/null | sed -n 's/^reach: \([^:|]*\): .* tried, [0-9]* took effect.*$/\1/p' | sort -u
}
