#!/usr/bin/env bash
# The built game measured from outside, as a player runs it, under Xvfb with
# openbox: the time from the start of the process to its window and to the
# first picture drawn in it, its CPU share on the menu and in play (the hook
# lowered and raised all the while), and its peak memory (VmHWM).
#   bench/run_play_measures.sh BUILD_DIR [SECONDS]
# BUILD_DIR should be a Release build (without sanitizers). Music and sound are
# on, mixed by SDL's dummy audio driver in real time as a sound card would take it.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
seconds=${2:-10}
cmake --build "$build" --target reedwater
if [ -z "${REEDWATER_MEASURE_INSIDE_XVFB:-}" ]; then
  REEDWATER_MEASURE_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d)
openbox >/dev/null 2>&1 &
openbox_pid=$!
game_pid=""
trap '[ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null; kill "$openbox_pid" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
cp "$build/reedwater" "$work/"
ln -s "$build/Data" "$work/Data"
ln -s "$build/Sound" "$work/Sound"
cd "$work"

ms_since() { echo $((($(date +%s%N) - $1) / 1000000)); }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
# The CPU share of the game over the next $seconds.
cpu_share() {
  local t0 c0 c1 t1
  t0=$(date +%s%N)
  c0=$(cpu_ticks)
  sleep "$seconds"
  c1=$(cpu_ticks)
  t1=$(date +%s%N)
  awk -v c=$((c1 - c0)) -v hz="$(getconf CLK_TCK)" -v ns=$((t1 - t0)) \
    'BEGIN {printf "%.1f%%", 100 * c / hz / (ns / 1e9)}'
}

# A first start (full screen, music on), as a new player has it.
start=$(date +%s%N)
SDL_AUDIODRIVER=dummy ./reedwater >game.log 2>&1 &
game_pid=$!
window=""
while [ -z "$window" ]; do
  window=$(wmctrl -lG 2>/dev/null | awk '$NF == "Reedwater" && $5 >= 800 {print $1; exit}')
  [ "$(ms_since "$start")" -gt 20000 ] && { echo "no window"; exit 1; }
done
window_ms=$(ms_since "$start")
# The first picture: the middle of the screen is no longer black.
while :; do
  pixel=$(import -window root -crop 1x1+512+384 -depth 8 rgb:- 2>/dev/null | od -An -tu1 | tr -s ' ')
  [ -n "$pixel" ] && [ "$pixel" != " 0 0 0" ] && break
  [ "$(ms_since "$start")" -gt 20000 ] && { echo "nothing drawn"; exit 1; }
done
frame_ms=$(ms_since "$start")
sleep 2
xdotool windowactivate --sync "$window" 2>/dev/null || true
menu_share=$(cpu_share)

xdotool key Return
sleep 2.5
xdotool keydown Down
play_share_file=$work/play_share
(cpu_share >"$play_share_file") &
measuring=$!
end=$(($(date +%s) + seconds))
while [ "$(date +%s)" -lt "$end" ]; do
  xdotool keydown Down
  sleep 1.5
  xdotool keyup Down
  sleep 1
done
wait "$measuring"
play_share=$(cat "$play_share_file")
peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$game_pid/status")

echo "window after:        $window_ms ms"
echo "first picture after: $frame_ms ms (screen polled with import, about 50 ms a look)"
echo "CPU share, menu:     $menu_share of one core"
echo "CPU share, play:     $play_share of one core"
echo "peak memory (VmHWM): $((peak_kb / 1024)) MiB"
