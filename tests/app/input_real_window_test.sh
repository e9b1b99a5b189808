#!/usr/bin/env bash
# The built game in a real window, played with xdotool as a player would: from
# the menu through Options (music off and on, window and full screen, the text
# field), the high-score table, every help page, a started game left with
# Escape and YES, and out through "Exit?" YES. The game must end with status 0
# and Config.cfg must hold the settings changed on the way.
# Usage: input_real_window_test.sh path/to/reedwater data-dir [path/to/xmcompose]
#   (inside xvfb-run). data-dir holds the built Data/ and Sound/ folders; with
#   xmcompose the music is composed afresh for this run instead, so that a test
#   that wrote into the shared Sound/ folder cannot disturb this one.
set -u
game_exe=$1
data_dir=$2
composer=${3:-}
work=$(mktemp -d)
openbox_pid=""
game_pid=""
cleanup() {
  # REEDWATER_SHOTS_DIR keeps the screen pictures for a look afterwards.
  [ -n "${REEDWATER_SHOTS_DIR:-}" ] && cp "$work"/*.png "$REEDWATER_SHOTS_DIR"/ 2>/dev/null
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
alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended $*"; }

openbox >/dev/null 2>&1 &
openbox_pid=$!
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done

cp "$game_exe" "$work/reedwater"
ln -s "$data_dir/Data" "$work/Data"
if [ -n "$composer" ]; then
  "$composer" --out-dir "$work/Sound" || fail "the music could not be composed"
else
  ln -s "$data_dir/Sound" "$work/Sound"
fi
cd "$work" || exit 1
# No leak check in this run: after a switch from full screen to a window, the
# GL driver (unloaded before the check) leaves blocks that a sanitizer build
# reports at exit and no suppression can name, as their library is gone. The
# game's own code is leak-checked by the scenario tests on the same paths.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
  ./reedwater >"$work/game.log" 2>&1 &
game_pid=$!

# The main window: the largest window named Reedwater (message boxes share the name).
main_window=""
for _ in $(seq 100); do
  alive "during start-up"
  main_window=$(wmctrl -lG 2>/dev/null | awk '$NF == "Reedwater" && $5 >= 800 {print $1; exit}')
  [ -n "$main_window" ] && break
  sleep 0.1
done
[ -n "$main_window" ] || fail "no Reedwater window within 10 s"

# Client size of the main window ("1024x768" in full screen on this screen).
window_size() { xdotool getwindowgeometry --shell "$main_window" | awk -F= '/WIDTH|HEIGHT/ {printf "%s%s", $2, (/WIDTH/ ? "x" : "")}'; }
wait_for_size() {
  for _ in $(seq 50); do
    [ "$(window_size)" = "$1" ] && { sleep 0.3; return 0; }
    sleep 0.1
  done
  fail "the window is $(window_size), not $1, $2"
}
# Where a picture pixel lies in the client area: the picture fills it with its
# shape kept, centred (a window shows it 1:1). Pointer moves are given relative
# to the window, as its absolute position is reported with the frame's offsets.
client_point() {
  eval "$(xdotool getwindowgeometry --shell "$main_window")"
  awk -v x="$1" -v y="$2" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    s = w / 800 < h / 600 ? w / 800 : h / 600
    printf "%d %d", (w - 800 * s) / 2 + (x + 0.5) * s, (h - 600 * s) / 2 + (y + 0.5) * s }'
}
focus() { xdotool windowactivate --sync "$main_window" 2>/dev/null; sleep 0.3; }
click() {
  # Two moves, so that the last one is a movement onto the zone.
  read -r cx cy <<<"$(client_point "$1" "$2")"
  xdotool mousemove --window "$main_window" $((cx - 2)) "$cy"
  sleep 0.1
  xdotool mousemove --window "$main_window" "$cx" "$cy"
  sleep 0.15
  xdotool click 1
  sleep 0.4
  alive "after a click at $1,$2 ($3)"
}
keys() {
  focus
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.15
  done
  sleep 0.3
  alive "after the keys $*"
}
# Pictures of the screen, to tell that it changed: the last one taken is kept.
last_shot=""
shot() {
  import -window root "$work/$1.png" 2>/dev/null
  md5sum <"$work/$1.png"
}
# Waits up to 3 s for the screen to differ from the last picture.
changed() {
  local now
  for _ in $(seq 15); do
    now=$(shot "$1")
    [ "$now" != "$last_shot" ] && { last_shot=$now; return 0; }
    sleep 0.2
  done
  fail "the screen did not change: $2"
}
settings_byte() { od -An -tu1 -j"$1" -N1 Config.cfg | tr -d ' '; }
added_text() { dd if=Config.cfg bs=1 skip=5 count="$(settings_byte 4)" 2>/dev/null; }

# A first start runs in full screen.
wait_for_size 1024x768 "at the first start"
focus
last_shot=$(shot menu)

# Options by mouse.
click 400 340 "Options"
changed options "Options opened"
click 470 185 "music off"
click 370 185 "music on"
click 470 185 "music off again"
click 400 120 "Window"
wait_for_size 800x600 "after Window"
click 600 120 "Full Screen"
wait_for_size 1024x768 "after Full Screen"
click 400 120 "Window again"
wait_for_size 800x600 "after Window again"
click 500 350 "the text field"
keys shift+x v f b 1
click 50 535 "Back"
[ "$(settings_byte 0)" = 0 ] || fail "Back did not save the music off"
[ "$(settings_byte 2)" = 1 ] || fail "Back did not save the window mode"
[ "$(added_text)" = "Xvfb1" ] || fail "Back saved the text '$(added_text)'"
last_shot=$(shot menu2)

# The high-score table by keyboard: "Opt" is selected, one down is "HScores".
keys Down Return
changed table "the high-score table"
keys Escape
changed menu3 "back from the table"

# Help: every page with "Next", then back with Escape.
keys Down Return
changed help1 "the help screen"
for n in 2 3 4 1; do
  click 450 465 "Next"
  changed "help$n" "help page $n"
done
keys Escape
changed menu4 "back from Help"

# A game: started, played a moment, left with Escape and YES.
keys Up Up Up Return
changed play "the game started"
sleep 2.2
focus
xdotool keydown Right; sleep 0.4; xdotool keyup Right
xdotool keydown Down; sleep 0.6; xdotool keyup Down
sleep 0.3
keys Escape
changed exitgame "ExitGame? asked"
keys y
changed menu5 "the game left"

# Out through "Exit?" YES.
keys Escape
changed exit "Exit? asked"
focus
xdotool key Return
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after YES on Exit?"
wait "$game_pid"
status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game ended with status $status"
[ "$(settings_byte 0)" = 0 ] || fail "Config.cfg does not hold music off"
[ "$(settings_byte 1)" = 1 ] || fail "Config.cfg does not hold sound on"
[ "$(settings_byte 2)" = 1 ] || fail "Config.cfg does not hold the window mode"
[ "$(added_text)" = "Xvfb1" ] || fail "Config.cfg holds the text '$(added_text)'"
ls "$work" | grep -q '\.tmp' && fail "a temporary file was left behind"
grep -q "ERROR: \(Address\|Leak\)Sanitizer\|runtime error" "$work/game.log" && fail "sanitizer report"
echo "PASS"
