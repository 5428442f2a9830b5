#!/bin/bash
# Times the match's frame and the bare physics step with two builds of the benchmark, in turn, so that both meet the
# same load. Prints the least and the most CPU time of each benchmark for each program.
#   tools/bench/side_by_side.sh ROUNDS OLD_BENCH NEW_BENCH
set -euo pipefail
rounds=$1
shift
for _ in $(seq "$rounds"); do
    for bench in "$@"; do
        "$bench" --benchmark_filter='^(Frame|BareStep)/(500|2000)$' --benchmark_repetitions=3 2>/dev/null |
            grep -E '^(Frame|BareStep)/[0-9]+ ' | awk -v bench="$bench" '{print bench, $1, $4}'
    done
done | awk '{
    key = $1 " " $2
    if (!(key in least) || $3 < least[key]) least[key] = $3
    if (!(key in most) || $3 > most[key]) most[key] = $3
} END { for (key in least) printf "%s %.3f-%.3f ms\n", key, least[key], most[key] }' | sort
