#!/usr/bin/env bash
# Plays the long play over many seeds, a few at a time, and keeps the log of every seed that fails.
#
#   tools/long_play/seeds.sh FIRST LAST [PARALLEL] [TESTS]
#
# LONG_PLAY_ROUNDS and LONG_PLAY_LEVEL_SECONDS pass through (ten rounds of 35 s, about ten game minutes, unless set);
# TESTS is a gtest filter, and BRAMBLETON_TESTS names the test program (build/brambleton-tests unless set).
set -u
first=${1:?first seed}
last=${2:?last seed}
parallel=${3:-4}
filter=${4:-LongPlayTest.FourPlayersPlayEveryLevelThatTheSave*}
tests=${BRAMBLETON_TESTS:-build/brambleton-tests}
export LONG_PLAY_ROUNDS=${LONG_PLAY_ROUNDS:-10}
export LONG_PLAY_LEVEL_SECONDS=${LONG_PLAY_LEVEL_SECONDS:-35}
logs=$(mktemp -d "${TMPDIR:-/tmp}/long-play-XXXXXX")

play() {
    local seed=$1
    local started=$SECONDS
    if LONG_PLAY_SEED=$seed "$tests" --gtest_filter="$filter" >"$logs/$seed.log" 2>&1; then
        echo "seed $seed passed in $((SECONDS - started)) s: $(grep -h 'rounds with doomsday' "$logs/$seed.log")"
        rm "$logs/$seed.log"
    else
        echo "seed $seed FAILED in $((SECONDS - started)) s: $logs/$seed.log"
    fi
}
export -f play
export tests filter logs

started=$SECONDS
seq "$first" "$last" | xargs -P "$parallel" -I{} bash -c 'play {}' | tee "$logs/summary"
passed=$(grep -c ' passed ' "$logs/summary")
failed=$(grep -c ' FAILED ' "$logs/summary")
echo "$passed passed, $failed failed, $((SECONDS - started)) s in all; logs of failures in $logs"
[ "$failed" -eq 0 ]
