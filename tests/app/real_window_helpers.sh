# Shell functions shared by the tests that run the built game in a real window
# under Xvfb with openbox and drive it with xdotool. Source this file; it uses
# and sets these variables:
#   work         the game's fresh folder (made by rw_begin)
#   game_pid     the running game
#   main_window  the game's main window (set by rw_find_main_window)
#   last_shot    the checksum of the last screen picture taken by changed()
# REEDWATER_SHOTS_DIR, when set, keeps the screen pictures for a look afterwards.

work=""
openbox_pid=""
game_pid=""
main_window=""
last_shot=""

rw_cleanup() {
  [ -n "${REEDWATER_SHOTS_DIR:-}" ] && mkdir -p "$REEDWATER_SHOTS_DIR" &&
    cp "$work"/*.png "$REEDWATER_SHOTS_DIR"/ 2>/dev/null
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  [ -n "$openbox_pid" ] && kill "$openbox_pid" 2>/dev/null
  [ -n "$work" ] && rm -rf "$work"
}

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" >&2
  exit 1
}
alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended $*"; }

# A fresh folder with the game and its data, and the window manager running.
#   rw_begin path/to/reedwater data-dir [path/to/xmcompose]
# data-dir holds the built Data/ and Sound/ folders; with xmcompose the music
# is composed afresh for this run instead, so that a test that wrote into the
# shared Sound/ folder cannot disturb this one.
rw_begin() {
  local game_exe=$1 data_dir=$2 composer=${3:-}
  work=$(mktemp -d)
  trap rw_cleanup EXIT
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
}

# Starts the game in its folder. No leak check in these runs: after a switch
# from full screen to a window, the GL driver (unloaded before the check) leaves
# blocks that a sanitizer build reports at exit and no suppression can name, as
# their library is gone. The game's own code is leak-checked by the scenario
# tests on the same paths.
rw_start_game() {
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
    ./reedwater >"$work/game.log" 2>&1 &
  game_pid=$!
}

# The main window: the largest window named Reedwater (message boxes share the name).
rw_find_main_window() {
  main_window=""
  for _ in $(seq 300); do
    alive "during start-up"
    main_window=$(wmctrl -lG 2>/dev/null | awk '$NF == "Reedwater" && $5 >= 800 {print $1; exit}')
    [ -n "$main_window" ] && return 0
    sleep 0.1
  done
  fail "no Reedwater window within 30 s"
}

# Waits for the game to end by itself and checks that it ended with status 0.
rw_wait_for_exit() {
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end $1"
  wait "$game_pid"
  local status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
}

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
# The colour of a picture pixel as "r g b", read from the screen now.
picture_pixel() {
  read -r cx cy <<<"$(client_point "$1" "$2")"
  import -window "$main_window" -crop "1x1+$cx+$cy" -depth 8 rgb:- 2>/dev/null | od -An -tu1 | awk '{print $1, $2, $3}'
}
# Whether the picture pixel at x y is within 12 of the colour r g b in each channel.
pixel_is() {
  local got
  got=$(picture_pixel "$1" "$2")
  [ -n "$got" ] && awk -v got="$got" -v want="$3 $4 $5" 'BEGIN {
    split(got, a, " "); split(want, b, " ")
    for (i = 1; i <= 3; i++) if (a[i] - b[i] > 12 || b[i] - a[i] > 12) exit 1 }'
}
# The light face of the question box, which covers the task bar and the roofs
# while a question, a game-over text or the name entry is up.
question_up() {
  pixel_is 200 100 247 230 189 && pixel_is 230 105 247 230 189 && pixel_is 600 100 247 230 189
}
# The menu with "Start" selected: the yellow face of its button.
start_selected() { pixel_is 300 290 255 211 93 && pixel_is 500 290 255 211 93; }
# The task panel across the top of the play screen.
in_play() { pixel_is 200 104 74 52 38 && pixel_is 300 104 74 52 38; }
# Starts a game from the menu with Enter on "Start". The pointer is put on
# "Start" first: the menu selects what the pointer is over, and the pointer's
# first position may have been taken while the window was still small, over
# another button. Then Enter is pressed until the play screen shows.
start_game() {
  local cx cy
  for _ in $(seq 25); do
    read -r cx cy <<<"$(client_point 400 292)"
    xdotool mousemove --window "$main_window" $((cx - 2)) "$cy"
    sleep 0.1
    xdotool mousemove --window "$main_window" "$cx" "$cy"
    sleep 0.2
    start_selected && break
    alive "while waiting for the menu"
  done
  start_selected || fail "the menu with Start selected did not come up"
  press_until Return 3 "the play screen" in_play
}
# Presses key $1 up to $2 times, waiting up to 3 s after each press for the
# command after $3 to hold; fails naming $3 when it never does. On a busy
# machine a key pressed while the focus is handed over or while a screen is
# still changing can go astray, so it is pressed again.
press_until() {
  local key=$1 tries=$2 what=$3
  shift 3
  for _ in $(seq "$tries"); do
    keys "$key"
    for _ in $(seq 15); do
      "$@" && return 0
      alive "while waiting for $what"
      sleep 0.2
    done
  done
  fail "$what did not come up"
}
# The menu: the face of its "High Scores" or "Help" button (at most one of
# them is selected), below where the question box shows.
menu_up() { pixel_is 300 390 237 221 188 || pixel_is 300 440 237 221 188; }
exit_question_up() { question_up && menu_up; }
# Asks "Exit?" with Escape from the menu, or from a screen that Escape leaves
# for the menu (a table, a name entry).
ask_exit() { press_until Escape 6 "Exit?" exit_question_up; }
# Asks "ExitGame?" in play with Escape. During a level's intro Escape does
# nothing, and on a busy machine the intro may outlast the sleep before it.
ask_exit_game() { press_until Escape 8 "ExitGame?" question_up; }
settings_byte() { od -An -tu1 -j"$1" -N1 Config.cfg | tr -d ' '; }
added_text() { dd if=Config.cfg bs=1 skip=5 count="$(settings_byte 4)" 2>/dev/null; }
# The names in the high-score table of Config.cfg, one a line (stored with
# each character of entry n shifted up by n).
table_names() {
  local n len
  for n in $(seq 1 10); do
    len=$(od -An -tu1 -j$((36 + (n - 1) * 20)) -N1 Config.cfg | tr -d ' ')
    od -An -tu1 -v -j$((37 + (n - 1) * 20)) -N"$len" Config.cfg |
      awk -v n="$n" '{for (i = 1; i <= NF; i++) printf "%c", ($i - n + 256) % 256} END {print ""}'
  done
}
# The plain score of table entry n (scores are stored XOR 27183).
table_score() {
  local raw
  raw=$(od -An -tu4 -j$((52 + ($1 - 1) * 20)) -N4 Config.cfg | tr -d ' ')
  echo $((raw ^ 27183))
}
