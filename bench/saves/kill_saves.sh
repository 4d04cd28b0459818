#!/usr/bin/env bash
# bench/saves/kill_saves.sh GAME NRBF_DUMP [KILLS]
# Kills the game with SIGKILL at random moments while it saves, KILLS times (default 400),
# on a data folder with a profile. The game runs headless with --save-every 1, so it writes
# every player and the settings on every frame. After each kill every file must decode, the
# list must name the one player, no file may be set aside as damaged, and the player's play
# time (the progress of this run) must never go backwards. Prints the figures; fails on the
# first lost or older file.
set -uo pipefail
if [ $# -lt 2 ]; then
  echo "usage: bench/saves/kill_saves.sh GAME NRBF_DUMP [KILLS]" >&2
  exit 2
fi
game=$1
dump=$2
kills=${3:-400}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"

fail() {
  echo "kill_saves: $*" >&2
  ls -la "$data" >&2
  exit 1
}

# The player's play time in seconds, as saved; empty when the file does not decode.
progress() {
  "$dump" --as Profile "$data/profile1.dat" 2>/dev/null |
    awk -F': *' '/"timePlayedMin"/ { gsub(/[ ,]/, "", $2); m = $2 }
                 /"timePlayedSec"/ { gsub(/[ ,]/, "", $2); s = $2 }
                 END { if (m != "" && s != "") printf "%.4f\n", m * 60 + s }'
}

# A folder with a profile: one first run that quits normally.
"$game" --headless --frames 120 --data-dir "$data" > /dev/null 2>&1 || fail "the first run failed"
[ -f "$data/profile1.dat" ] || fail "the first run wrote no profile"
last=$(progress)
[ -n "$last" ] || fail "the first profile does not decode"

inside_save=0
inside_write=0
lost=0
for ((k = 1; k <= kills; k++)); do
  "$game" --headless --save-every 1 --data-dir "$data" > "$work/out" 2>/dev/null &
  pid=$!
  # Between 30 and 330 milliseconds: past the start, at some moment of some save.
  sleep "0.$(printf '%03d' $(( 30 + RANDOM % 300 )))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ "$(tail -n 1 "$work/out")" = "save-begin" ] && inside_save=$((inside_save + 1))
  if compgen -G "$data/*.tmp-*" > /dev/null; then inside_write=$((inside_write + 1)); fi

  for f in "$data"/*; do
    case "$f" in
      *.damaged-*) lost=$((lost + 1)); fail "kill $k: $(basename "$f") was set aside as damaged" ;;
    esac
  done
  "$dump" --as SettingsSave "$data/settings.dat" > /dev/null 2>&1 ||
    { lost=$((lost + 1)); fail "kill $k: settings.dat does not decode"; }
  [ "$(cat "$data/currprofile.txt" 2>/dev/null)" = "$(printf '0\n1')" ] ||
    { lost=$((lost + 1)); fail "kill $k: currprofile.txt is '$(cat "$data/currprofile.txt")'"; }
  now=$(progress)
  [ -n "$now" ] || { lost=$((lost + 1)); fail "kill $k: profile1.dat does not decode"; }
  awk -v a="$now" -v b="$last" 'BEGIN { exit !(a + 0 >= b + 0) }' ||
    fail "kill $k: the play time went back from $last to $now seconds"
  last=$now
done
echo "kills: $kills, inside a save: $inside_save, inside a write: $inside_write," \
  "files lost: $lost, play time saved: $last s"
