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
# shellcheck source=real_window_helpers.sh
source "$(dirname "$0")/real_window_helpers.sh"
rw_begin "$1" "$2" "${3:-}"
rw_start_game
rw_find_main_window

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
ask_exit_game
keys y
changed menu5 "the game left"

# Out through "Exit?" YES.
ask_exit
focus
xdotool key Return
rw_wait_for_exit "after YES on Exit?"
[ "$(settings_byte 0)" = 0 ] || fail "Config.cfg does not hold music off"
[ "$(settings_byte 1)" = 1 ] || fail "Config.cfg does not hold sound on"
[ "$(settings_byte 2)" = 1 ] || fail "Config.cfg does not hold the window mode"
[ "$(added_text)" = "Xvfb1" ] || fail "Config.cfg holds the text '$(added_text)'"
ls "$work" | grep -q '\.tmp' && fail "a temporary file was left behind"
grep -q "ERROR: \(Address\|Leak\)Sanitizer\|runtime error" "$work/game.log" && fail "sanitizer report"
echo "PASS"
