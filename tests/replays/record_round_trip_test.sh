#!/usr/bin/env bash
# "replay record" in a real window, played by xdotool, then "replay play": the
# playback must end exactly as the recorded game did, down to the number of
# frames, a hash of every picture and the clock.
# Usage: record_round_trip_test.sh path/to/replay data-dir   (inside xvfb-run)
set -u
replay_exe=$1
data_dir=$2
# shellcheck source=../app/real_window_helpers.sh
source "$(dirname "$0")/../app/real_window_helpers.sh"
rw_begin "$replay_exe" "$data_dir"

ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
  ./reedwater record "$work/game.rec" --data "$work" >"$work/recorded.txt" 2>"$work/game.log" &
game_pid=$!
rw_find_main_window
wait_for_size 1024x768 "at the first start"
focus

# A short game: started from the menu (the pointer on "Start"), the angler
# walked and the hook lowered, a name-less end through "ExitGame?" YES, and out
# through "Exit?" YES.
start_game
sleep 2.5
focus
xdotool keydown Right; sleep 0.5; xdotool keyup Right
xdotool keydown Down; sleep 1.5; xdotool keyup Down
sleep 1
xdotool keydown Left; sleep 0.3; xdotool keyup Left
keys shift+p
keys p
ask_exit_game
keys Up Return
sleep 5
shot after-game >/dev/null
ask_exit  # a catch that ends level 1 may reach the name entry first
focus
xdotool key Return
rw_wait_for_exit "after YES on Exit?"

[ -s "$work/game.rec" ] || fail "no recording was written"
grep -q "^event .* keyup 13 " "$work/game.rec" || fail "the recording holds no Enter"
"$replay_exe" play "$work/game.rec" --data "$data_dir" >"$work/played.txt" 2>>"$work/game.log" ||
  fail "the playback failed"
if ! diff -u "$work/recorded.txt" "$work/played.txt"; then
  fail "the playback ended otherwise than the recorded game (above: - recorded, + played)"
fi
if ! grep -q "^level: [0-9]" "$work/played.txt"; then  # a catch may finish level 1
  echo "the playback ended with:" >&2
  cat "$work/played.txt" >&2
  echo "the first events recorded:" >&2
  grep "^event" "$work/game.rec" | head -40 >&2
  fail "the recorded game did not reach play"
fi
[ -n "${REEDWATER_SHOTS_DIR:-}" ] && cp "$work/game.rec" "$REEDWATER_SHOTS_DIR/"
cat "$work/played.txt"
echo "PASS"
