#!/usr/bin/env bash
# Starts the game and a reference platformer (Debian's `supertux`) in turn on one X server, on Mesa's software GL, and
# prints how the game compares: the time from exec to the first picture on a cold shader cache, the peak memory at the
# title and in a level, and the CPU time of a drawn frame in a level with a character running, uncapped and at a
# common rate. Each figure is taken RUNS times, the two programs alternating, and the ratios are of the medians.
#     tools/bench/compare_start.sh [BUILD_DIR] [RUNS]
# With START_ONLY=1 it takes only the start-up figures, each run a start of each program. EARLIER=BUILD_DIR adds
# another build of the game to each run, so that a change can be measured beside what it changed, in the same load.
# The reference is installed with apt when it is missing; nothing else needs it.
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-3}
here=$(dirname "$(realpath "$0")")
titleSeconds=${TITLE_SECONDS:-8}    # from the first picture to the title's memory
levelSeconds=${LEVEL_SECONDS:-14}   # from the first picture to the running
window=${WINDOW_SECONDS:-10}        # over which a frame's CPU time is taken
commonRate=${COMMON_RATE:-4}        # presents a second, for the capped pass: below what either draws on software GL
reference=/usr/games/supertux2
referenceLevel=/usr/share/games/supertux2/levels/world1/welcome_antarctica.stl

if [[ ! -x $reference ]]; then
    echo "installing the reference platformer for the comparison"
    DEBIAN_FRONTEND=noninteractive apt-get install -y supertux >/dev/null
fi

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
cc -shared -fPIC -O2 -o "$work/present_counter.so" "$here/beside/present_counter.c" -ldl
cc -O2 -o "$work/x_probe" "$here/beside/x_probe.c" -lX11 -lz -ldl
probe=$work/x_probe

# One server for both. The game opens its window at nine tenths of the screen, so this screen gives it 1280x720, the
# size the reference is asked for. A black root lets the probe tell a window that shows nothing yet.
for display in $(seq 90 140); do [[ -e /tmp/.X$display-lock ]] || break; done
Xvfb ":$display" -screen 0 1423x800x24 -br -nolisten tcp >/dev/null 2>&1 &
export DISPLAY=":$display"
for _ in $(seq 200); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

game=0
# Starts one of the programs in a fresh data folder and shader cache: ours or reference, then title or level.
start() {
    local who=$1 where=$2 run=$work/run
    rm -rf "$run" && mkdir -p "$run/cache" "$run/data"
    local -a command
    if [[ $who == ours || $who == earlier ]]; then
        command=("$([[ $who == ours ]] && echo "$build" || realpath "$EARLIER")/brambleton" --data-dir "$run/data")
        [[ $where == level ]] && command+=(--level Farm --animals HORSE)
    else
        command=("$reference" --renderer opengl -w -g 1280x720 --userdir "$run/data")
        [[ $where == level ]] && command+=("$referenceLevel")
    fi
    started=$(date +%s%N)
    MESA_SHADER_CACHE_DIR=$run/cache XDG_CACHE_HOME=$run/cache PRESENT_LOG=$run/presents \
        LD_PRELOAD=$work/present_counter.so "${command[@]}" >"$run/log" 2>&1 &
    game=$!
    shown=$("$probe" picture 120) || { cat "$run/log"; exit 1; }
}

stop() {
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
}

# Holds the presents to so many a second from now on; only once in the level, as the game's set-up of a level keeps
# to the clock and gives up when its frames come too slowly.
holdToRate() { perl -e 'print pack("q<", shift)' "$1" | dd of="$work/run/presents" bs=8 seek=2 conv=notrunc status=none; }
presents() { od -An -t d8 -j 8 -N 8 "$work/run/presents" | tr -d ' '; }
firstPresent() { od -An -t d8 -N 8 "$work/run/presents" | tr -d ' '; }
cpuTicks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
peakMiB() { awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$game/status"; }
key() { "$probe" key "$1" "$2"; }
tap() { key "$1" down && sleep 0.15 && key "$1" up; }

# Through the title to the level's running: ours plays free play, and holding B takes its one character from
# building to playing; the reference shows the level's name until a key is pressed.
beginRunning() {
    if [[ $1 == ours ]]; then
        key b down && sleep 2.5 && key b up
    else
        tap space
    fi
    sleep 2
    key Right down
}

# Keeps the character running right and jumping, and takes the CPU time and presents over the window.
measureRunning() {
    local ticks0 frames0 ticks1 frames1 end=$((SECONDS + window))
    ticks0=$(cpuTicks) frames0=$(presents)
    while ((SECONDS < end)); do
        tap space
        sleep 0.6
    done
    ticks1=$(cpuTicks) frames1=$(presents)
    key Right up
    local hz
    hz=$(getconf CLK_TCK)
    frames=$((frames1 - frames0))
    cpuPerFrame=$(awk -v t=$((ticks1 - ticks0)) -v f=$frames -v hz="$hz" 'BEGIN { printf "%.1f", f ? t * 1000 / hz / f : 0 }')
    fps=$(awk -v f=$frames -v w="$window" 'BEGIN { printf "%.1f", f / w }')
}

declare -A samples
note() { samples[$1]+="$2 "; }

for run in $(seq "$runs"); do
    for who in ours ${EARLIER:+earlier} reference; do
        start "$who" title
        picture=$(((shown - started) / 1000000))
        note "$who.picture" "$picture"
        note "$who.present" "$((($(firstPresent) - started) / 1000000))"
        if [[ -n ${START_ONLY:-} ]]; then
            stop
            echo "run $run, $who: first picture $picture ms" >&2
            continue
        fi
        sleep "$titleSeconds"
        [[ -n ${PICTURES:-} ]] && "$probe" shot "$PICTURES/$who-title.png"
        titleMiB=$(peakMiB)
        note "$who.title" "$titleMiB"
        stop

        for rate in 0 "$commonRate"; do
            start "$who" level
            sleep "$levelSeconds"
            beginRunning "$who"
            ((rate == 0)) || holdToRate "$rate"
            sleep 2
            measureRunning
            [[ -n ${PICTURES:-} ]] && "$probe" shot "$PICTURES/$who-level-$rate.png"
            if ((rate == 0)); then
                note "$who.level" "$(peakMiB)"
                note "$who.cpu" "$cpuPerFrame"
                note "$who.fps" "$fps"
            else
                note "$who.cpuCapped" "$cpuPerFrame"
                note "$who.fpsCapped" "$fps"
            fi
            stop
        done
        echo "run $run, $who: first picture $picture ms, title $titleMiB MiB, a frame $cpuPerFrame ms at $fps a second" >&2
    done
done

median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
row() {
    local what=$1 key=$2 budget=$3 unit=$4 who=${5:-ours} ours reference
    ours=$(median "${samples[$who.$key]}")
    reference=$(median "${samples[reference.$key]}")
    awk -v w="$what" -v o="$ours" -v r="$reference" -v b="$budget" -v u="$unit" 'BEGIN {
        ratio = r ? o / r : 0
        printf "%-40s %9s %-4s %9s %-4s %6.2f   %s (at most %s)\n", w, o, u, r, u, ratio, ratio <= b ? "met" : "MISSED", b
    }'
}

printf '%-40s %14s %14s %6s\n' "" "game" "reference" "ratio"
row "exec to the first picture, cold cache" picture 0.3333 ms
row "exec to the first present" present 0.3333 ms
if [[ -n ${START_ONLY:-} ]]; then
    if [[ -n ${EARLIER:-} ]]; then
        row "the earlier build, first picture" picture 0.3333 ms earlier
    fi
    for who in ours ${EARLIER:+earlier} reference; do echo "$who, each run: picture ${samples[$who.picture]}ms"; done
    exit
fi
row "peak memory at the title" title 0.7 MiB
row "peak memory in a level" level 0.7 MiB
if [[ -n ${EARLIER:-} ]]; then
    row "the earlier build, peak memory at the title" title 0.7 MiB earlier
    row "the earlier build, peak memory in a level" level 0.7 MiB earlier
fi
row "CPU a drawn frame, running" cpu 0.3333 ms
row "CPU a drawn frame, at $commonRate a second" cpuCapped 0.3333 ms
if [[ -n ${EARLIER:-} ]]; then
    row "the earlier build, CPU a drawn frame" cpu 0.3333 ms earlier
    row "the earlier build, at $commonRate a second" cpuCapped 0.3333 ms earlier
fi
echo "frames a second, running: game ${samples[ours.fps]}; reference ${samples[reference.fps]}"
echo "frames a second, capped at $commonRate: game ${samples[ours.fpsCapped]}; reference ${samples[reference.fpsCapped]}"
for who in ours ${EARLIER:+earlier} reference; do
    echo "$who, each run: picture ${samples[$who.picture]}ms; title ${samples[$who.title]}MiB;" \
        "level ${samples[$who.level]}MiB; frame ${samples[$who.cpu]}ms; capped ${samples[$who.cpuCapped]}ms"
done
