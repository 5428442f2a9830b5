#!/usr/bin/env bash
# Measures the game as a player starts it, on software GL: the time from exec to the first picture shown, and the peak
# memory after some seconds in a level.
#     tools/bench/first_picture.sh [BUILD_DIR] [SECONDS] [GAME ARGUMENTS...]
set -euo pipefail
build=$(realpath "${1:-build}")
seconds=${2:-20}
shift $(($# < 2 ? $# : 2))
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# A stand-in for the swap that tells the time of the first one.
cat >"$work/first_swap.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>
void SDL_GL_SwapWindow(void* window) {
    static void (*swap)(void*);
    static int swapped;
    if (!swap) swap = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    swap(window);
    if (!swapped++) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        fprintf(stderr, "first picture at %ld.%09ld\n", (long)now.tv_sec, now.tv_nsec);
    }
}
C
cc -shared -fPIC -O2 -o "$work/first_swap.so" "$work/first_swap.c" -ldl

if [[ -z "${DISPLAY:-}" ]]; then
    Xvfb :77 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
    export DISPLAY=:77
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
fi
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

start=$(date +%s.%N)
LD_PRELOAD="$work/first_swap.so" "$build/brambleton" --data-dir "$work/data" "$@" 2>"$work/log" &
game=$!
until grep -q "first picture" "$work/log"; do
    kill -0 $game 2>/dev/null || { cat "$work/log"; exit 1; }
    sleep 0.01
done
shown=$(sed -n 's/^first picture at //p' "$work/log")
echo "exec to first picture: $(echo "($shown - $start) * 1000" | bc -l | xargs printf '%.0f') ms"
sleep "$seconds"
echo "peak memory after ${seconds} s: $(awk '/VmHWM/ { printf "%.0f MiB", $2 / 1024 }' /proc/$game/status)"
grep -E "^[0-9:.]+ error" "$work/log" || true
