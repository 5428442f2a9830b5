#!/bin/bash
# Counts what 60 frames of the benchmark's match do in a simulated cache, for 100, 500 or 2000 pieces: instructions, the
# reads and writes of data that miss the first level, and those that miss a last level of the given size, a frame.
# Unlike timing, these hardly move with the load of the machine, so two programs can be compared on a busy one. About
# two minutes a run.
#     tools/bench/cache_sim.sh BENCH PIECES [LAST_LEVEL_BYTES, a power of two; 2 MiB unless given]
set -euo pipefail
bench=$1
pieces=$2
last=${3:-2097152}
frames=60
out=$(mktemp)
trap 'rm -f "$out" "$out.log"' EXIT
valgrind --tool=callgrind --cache-sim=yes --LL="$last,16,64" --collect-atstart=no \
    --toggle-collect='*RunCountedFrames*' --callgrind-out-file="$out" \
    "$bench" --benchmark_filter="^CountedFrames/$pieces/$frames/" >"$out.log" 2>&1
awk -v frames=$frames -v pieces="$pieces" -v last="$last" '/^summary:/ {
    printf "%s pieces, last level %d KiB: %.0f instructions, %.0f first-level misses, %.0f last-level misses a frame\n",
        pieces, last / 1024, $2 / frames, ($6 + $7) / frames, ($9 + $10) / frames
}' "$out"
