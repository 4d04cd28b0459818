#!/bin/sh
# Plays every level of both campaigns in every mode with one seed and writes the bot's JSON
# result lines, one per run, in level and mode order. Two binaries give two files to compare:
#   bench/bot/bot_results.sh OLD/keepstone > before.txt
#   bench/bot/bot_results.sh build/release/keepstone > after.txt
#   diff before.txt after.txt
# The seed of level N is SEED + N (default SEED 1000, as in the bot's test of every level).
set -eu
bin=${1:?usage: bot_results.sh KEEPSTONE [SEED] [JOBS]}
seed=${2:-1000}
jobs=${3:-4}
seq 1 320 | while read -r level; do
    for mode in 0 1 2 3; do echo "$level $mode"; done
done | xargs -P "$jobs" -n 2 sh -c '
    level=$1 mode=$2
    ce=""
    [ "$level" -gt 200 ] && ce=--collectors-edition
    out=$("$0" --headless --bot --level "$level" --mode "$mode" --seed $(('"$seed"' + level)) $ce 2>/dev/null || true)
    printf "%04d %d %s\n" "$level" "$mode" "$out"
' "$bin" | sort | cut -d" " -f3-
