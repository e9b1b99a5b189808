#!/usr/bin/env bash
# The built game in a real window: started from a fresh folder under Xvfb with a
# window manager, it must open "Reedwater", count its start in Ver.ini, refuse a
# close request, and end cleanly (saving nothing) on SIGTERM. The time to the
# window is printed; on a busy machine a sanitizer build may take many times
# the 3 s a player may wait, so that goal is measured on the Release build by
# bench/run_play_measures.sh (about 110 ms) instead of being failed here.
# Usage: real_window_test.sh path/to/reedwater   (run inside xvfb-run)
set -u
game_exe=$1
work=$(mktemp -d)
openbox_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" >&2
  exit 1
}

openbox >/dev/null 2>&1 &
openbox_pid=$!
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done

cp "$game_exe" "$work/reedwater"
cd "$work" || exit 1
start=$(date +%s%N)
# Started without its data, the game leaks a little inside the OpenGL driver,
# which has no frame pointers and is unloaded before the leak check, so the quick
# unwinder cannot trace it to the suppressed libraries that called the driver.
# The full unwinder can. (The tests that play whole games turn the leak check
# off instead, see rw_start_game: the full unwinder slows every allocation.)
ASAN_OPTIONS="${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0" SDL_AUDIODRIVER=dummy \
  ./reedwater >"$work/game.log" 2>&1 &
game_pid=$!

# The main window: the largest window named Reedwater (message boxes share the name).
main_window=""
while [ -z "$main_window" ]; do
  elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
  [ "$elapsed_ms" -gt 30000 ] && fail "no Reedwater window within 30 s"
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended during start-up"
  main_window=$(wmctrl -lG 2>/dev/null | awk '$NF == "Reedwater" && $5 >= 800 {print $1; exit}')
  [ -z "$main_window" ] && sleep 0.05
done
echo "window $main_window after ${elapsed_ms} ms"

# Start-up counts the start right after the window opens.
while [ ! -s Ver.ini ] && [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 30000 ]; do sleep 0.05; done
grep -q '^\[Version Info\]' Ver.ini || fail "Ver.ini has no [Version Info] section"
grep -q '^Build=1$' Ver.ini || fail "Ver.ini does not hold Build=1"

sleep 0.5
config_before=$(md5sum Config.cfg 2>/dev/null)
wmctrl -i -c "$main_window"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game ended on a close request"
wmctrl -lG | grep -q "^$main_window" || fail "the window went away on a close request"

# Dismiss the start-up messages (missing music and pictures) so that the
# signal reaches a running message loop.
dismissed=0
for _ in $(seq 20); do
  box=$(wmctrl -lG | awk '$NF == "Reedwater" && $5 < 800 {print $1; exit}')
  [ -z "$box" ] && break
  xdotool windowactivate --sync "$box" key Return 2>/dev/null
  dismissed=$((dismissed + 1))
  sleep 0.3
done
echo "start-up messages dismissed: $dismissed"
wmctrl -lG | awk '$NF == "Reedwater" && $5 < 800' | grep -q . && fail "a message box stays open"

kill -0 "$game_pid" 2>/dev/null || fail "the game ended after its messages were dismissed"

kill -TERM "$game_pid"
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 5 s of SIGTERM"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status on SIGTERM"
[ "$(md5sum Config.cfg 2>/dev/null)" = "$config_before" ] || fail "Config.cfg changed on SIGTERM"
ls "$work" | grep -q '\.tmp' && fail "a temporary file was left behind"
echo "PASS"
