#!/usr/bin/env bash
# A whole game in a real window, played with xdotool: the first start goes full
# screen, Alt+Enter makes it a window, a game is started, fish are caught by
# lowering and raising the hook, the clock runs out, a name is typed and lands
# in the table (checked in Config.cfg), and the game ends through "Exit?" YES
# with status 0. Screen pictures of each stage are kept in REEDWATER_SHOTS_DIR.
#
# The folder is fresh but for a Config.cfg with the first start's settings
# (music and sound on, full screen) and a table of small scores, 9 down to 0, so
# that any catch beats its tenth entry. The hook goes down and up at one place;
# fish cross the whole width, but the rising hook meets one only now and then:
# about half the games end with a catch, and a game that ends without one is
# followed by another (ten at most).
# Usage: play_real_window_test.sh path/to/reedwater data-dir [path/to/xmcompose]
#   (inside xvfb-run)
set -u
# shellcheck source=real_window_helpers.sh
source "$(dirname "$0")/real_window_helpers.sh"
rw_begin "$1" "$2" "${3:-}"

# The settings record: 240 bytes (see records/config_rec.h for the layout).
write_prepared_settings() {
  local out="" n i c name="Anonymous" score
  hex() { printf '\\x%02x' "$@"; }
  out+=$(hex 1 1 0 0)                                    # music, sound, full screen, no sending
  out+=$(hex 0 0 0 0 0 0 0 0 0 0 0)                      # the text field, empty
  out+=$(hex 4 71 65 77 69 0 0 0 0)                      # "GAME"
  out+=$(hex 6 65 78 79 78 73 77 0 0)                    # "ANONIM"
  out+=$(hex 1 53 0)                                     # "5"
  for n in $(seq 1 10); do
    out+=$(hex ${#name})
    for ((i = 0; i < ${#name}; i++)); do
      c=$(printf '%d' "'${name:i:1}")
      out+=$(hex $(((c + n) % 256)))
    done
    out+=$(hex 0 0 0 0 0 0)
    score=$(((10 - n) ^ 27183))
    out+=$(hex $((score & 255)) $(((score >> 8) & 255)) $(((score >> 16) & 255)) $(((score >> 24) & 255)))
  done
  out+=$(hex 5 0 0 0)
  printf '%b' "$out" >Config.cfg
  [ "$(stat -c %s Config.cfg)" = 240 ] || fail "the prepared Config.cfg is not 240 bytes"
}
# The game has ended: play's task panel is gone under the game's end, twice in
# a row, as a bird flying low can hide it for a moment.
play_ended() { ! in_play && sleep 0.3 && ! in_play; }

# Waits up to 6 s for something to move in the water right where the lowered
# hook hangs (x 374 at the angler's first place): a fish, most likely, that
# the hook will meet as it rises.
await_motion_by_hook() {
  local x y before now
  read -r x y <<<"$(client_point 359 503)"
  before=""
  for _ in $(seq 40); do
    now=$(import -window "$main_window" -crop "30x36+$x+$y" gray:- 2>/dev/null | md5sum)
    [ -n "$before" ] && [ "$now" != "$before" ] && return 0
    before=$now
    sleep 0.05
  done
}

write_prepared_settings
[ "$(table_score 10)" = 0 ] || fail "the prepared table does not end in 0"

rw_start_game
rw_find_main_window

wait_for_size 1024x768 "at the first start"
focus
shot 01-first-start-full-screen >/dev/null

keys alt+Return
wait_for_size 800x600 "after Alt+Enter"
[ "$(settings_byte 2)" = 1 ] || fail "Alt+Enter did not save the window mode"
shot 02-window >/dev/null

# A game, started from the menu.
start_game
shot 03-play >/dev/null
name_entry=0
for game in $(seq 10); do
  sleep 2.3  # the level's intro
  # Down, and up again once something moves in the water by the hook, until
  # the clock runs out and the game's end covers the play screen. Only a rising
  # hook strips a dress, and it passes a fish's height in a few frames, so it
  # is let go when a fish comes by rather than at random. A dress scores once
  # the hook has brought it to the top, and Down held during the rise stops
  # the hook, so the rise is given time even when a busy machine slows frames.
  for cycle in $(seq 40); do
    alive "during play"
    # A game that has lost the focus stands still.
    xdotool windowactivate --sync "$main_window" 2>/dev/null
    xdotool keydown Down
    sleep 1.2
    [ "$cycle" = 3 ] && shot "04-game$game-hook-down" >/dev/null
    await_motion_by_hook
    xdotool keyup Down
    sleep 2.2
    play_ended && break
  done
  if ! play_ended; then
    shot "05-game$game-no-end" >/dev/null
    fail "game $game did not end within its clock"
  fi
  shot "05-game$game-over" >/dev/null
  # "GameOver", then "GameOver2", 2 s each; then the name entry for a score
  # that beats the tenth, or the menu.
  sleep 5
  if question_up; then
    name_entry=1
    break
  fi
  echo "game $game ended without a catch; another one"
  start_game
done
[ "$name_entry" = 1 ] || fail "ten games ended without a catch"
shot 06-name-entry >/dev/null

keys shift+r e e d 7
keys Return
sleep 0.5
shot 07-table >/dev/null
table=$(table_names)
echo "$table" | grep -qx "Reed7" || fail "the name is not in the table: $(echo "$table" | tr '\n' ',')"
place=$(echo "$table" | grep -nx "Reed7" | cut -d: -f1 | head -1)
score=$(table_score "$place")
[ "$score" -gt 0 ] || fail "Reed7 is in the table with score $score"
echo "Reed7 is entry $place of the table with $score points"

# Back to the menu, and out through "Exit?" YES.
ask_exit
shot 08-exit >/dev/null
focus
xdotool key Return
rw_wait_for_exit "after YES on Exit?"
[ "$(settings_byte 2)" = 1 ] || fail "Config.cfg does not hold the window mode"
table_names | grep -qx "Reed7" || fail "the name is gone from Config.cfg at the end"
ls "$work" | grep -q '\.tmp' && fail "a temporary file was left behind"
grep -q "ERROR: \(Address\|Leak\)Sanitizer\|runtime error" "$work/game.log" && fail "sanitizer report"
echo "PASS"
