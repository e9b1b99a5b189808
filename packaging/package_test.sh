#!/usr/bin/env bash
# The Debian package end to end: cpack builds it from the built tree; its
# control fields and its file list are checked; it is unpacked into a scratch
# root, whose desktop entry, metainfo and icons are checked; then the installed
# game is started through its launcher as a normal user under Xvfb, with a home
# and XDG folders of its own, and left through "Exit?" YES. Its settings and
# start counter must be in that user's XDG folders and nothing new in the
# install folder. Played twice: with the XDG variables set, and without them.
# Usage: package_test.sh BUILD_DIR APP_ID
set -u
build=$1
app_id=$2

work=$(mktemp -d /tmp/reedwater-package-XXXXXX)
chmod 755 "$work"
root=$work/root
home=$work/home
cleanup() {
  [ -d "$root" ] && chmod -R u+w "$root" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
t0=$(date +%s%N)
step() { echo "== $* (at $(( ($(date +%s%N) - t0) / 1000000 )) ms)"; }
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# --- The package ---
step "cpack"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack did not build the package"; }
debs=("$work"/out/reedwater_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not exactly one reedwater_*.deb: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = reedwater ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture is '$(field Architecture)'"
depends=$(field Depends)
echo "Depends: $depends"
depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for needed in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libxmp4 libfontconfig1 \
  libcurl4 libc6 libstdc++6 fonts-comic-neue fonts-liberation2; do
  grep -qxF "$needed" <<<"$depends_names" || fail "Depends lacks $needed"
done

# Exactly the game's files: no tools, no server, nothing outside /usr.
gamedir=./usr/lib/games/reedwater
expected=$(sort <<EOF
./usr/games/reedwater
$gamedir/reedwater
$gamedir/Installed.txt
$gamedir/Data/MenuImgs.dxg
$gamedir/Data/GameImgs.dxg
$gamedir/Sound/1.xm
$gamedir/Sound/2.xm
./usr/share/applications/$app_id.desktop
./usr/share/metainfo/$app_id.metainfo.xml
./usr/share/man/man6/reedwater.6.gz
./usr/share/doc/reedwater/changelog.gz
./usr/share/icons/hicolor/scalable/apps/$app_id.svg
$(for s in 16 24 32 48 64 128 256; do echo "./usr/share/icons/hicolor/${s}x${s}/apps/$app_id.png"; done)
EOF
)
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sort)
[ "$files" = "$expected" ] ||
  fail "files in the package differ from the game's:"$'\n'"$(diff <(echo "$expected") <(echo "$files"))"
awk '$2 != "root/root" {bad=1} END {exit bad}' <<<"$listing" || fail "a file not owned by root"
for exe in ./usr/games/reedwater "$gamedir/reedwater"; do
  awk -v f="$exe" '$6 == f && $1 == "-rwxr-xr-x" {ok=1} END {exit !ok}' <<<"$listing" ||
    fail "$exe is not rwxr-xr-x"
done

# --- Unpacked into a scratch root ---
step "unpack"
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" ||
  fail "the installed desktop entry does not validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the installed metainfo does not validate"
grep -qx "Icon=$app_id" "$root/usr/share/applications/$app_id.desktop" || fail "Icon= is not $app_id"
png_size() {
  od -An -tu1 -j16 -N8 "$1" |
    awk '{printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'
}
for s in 16 24 32 48 64 128 256; do
  got=$(png_size "$root/usr/share/icons/hicolor/${s}x${s}/apps/$app_id.png")
  [ "$got" = "${s}x${s}" ] || fail "the ${s}x${s} icon is $got"
done
zcat "$root/usr/share/man/man6/reedwater.6.gz" | grep -q '^\.TH REEDWATER 6' ||
  fail "the manual page is not one"

# --- The installed game, played as a normal user ---
mkdir -p "$home"
if [ "$(id -u)" -eq 0 ]; then
  # The install folder stays root's, as a package leaves it; the player is nobody.
  player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chown 65534:65534 "$home"
else
  player=()
  chmod -R a-w "$root/usr"
fi
snapshot() { (cd "$root" && find . -printf '%p %s %m %u %T@\n' | sort); }
before=$(snapshot)

# Runs inside xvfb-run as the player: the game from the PATH, in the player's
# home; its window, its two files, then a close request ("Exit?", YES is
# selected) answered with Enter; it must end with status 0.
cat >"$work/play.sh" <<'EOF'
set -u
config_file=$1
state_file=$2
log=$3
fail() {
  echo "FAIL: $*" >&2
  sed 's/^/  game: /' "$log" >&2
  echo "  window manager: $(wmctrl -m 2>&1 | head -1)" >&2
  wmctrl -lG 2>&1 | sed 's/^/  window: /' >&2
  sed 's/^/  openbox: /' "$HOME/openbox.log" >&2
  ls -la "$(dirname "$config_file")" "$(dirname "$state_file")" 2>&1 | sed 's/^/  /' >&2
  exit 1
}
trap 'kill ${wm:-} 2>/dev/null; [ -n "${game:-}" ] && kill -KILL $game 2>/dev/null' EXIT
# The close request needs a window manager; one that did not come up is started again.
for _ in 1 2 3; do
  openbox >>"$HOME/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break 2; sleep 0.1; done
  kill $wm 2>/dev/null
done
wmctrl -m >/dev/null 2>&1 || fail "no window manager came up"
cd "$HOME" || exit 1
command -v reedwater >/dev/null || fail "reedwater is not on the PATH"
reedwater >"$log" 2>&1 &
game=$!
main=""
for _ in $(seq 200); do
  kill -0 $game 2>/dev/null || fail "the game ended during start-up"
  main=$(wmctrl -lG 2>/dev/null | awk '$NF == "Reedwater" && $5 >= 800 {print $1; exit}')
  [ -n "$main" ] && [ -s "$config_file" ] && [ -s "$state_file" ] && break
  sleep 0.05
done
[ -n "$main" ] || fail "no Reedwater window within 10 s"
[ -s "$state_file" ] || fail "no $state_file"
[ -s "$config_file" ] || fail "no $config_file"
sleep 0.5
boxes=$(wmctrl -lG | awk '$NF == "Reedwater" && $5 < 800' | wc -l)
[ "$boxes" -eq 0 ] || fail "a message box at start-up (missing data?)"
wmctrl -i -c "$main"
sleep 0.5
kill -0 $game 2>/dev/null || fail "the game ended on a close request"
timeout 5 xdotool windowactivate --sync "$main" key Return
for _ in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
kill -0 $game 2>/dev/null && fail "the game did not end after YES on Exit?"
wait $game
status=$?
game=""
[ $status -eq 0 ] || fail "the game ended with status $status"
echo "played: window $main, ended with status 0"
EOF
chmod 644 "$work/play.sh"

# play XDG_CONFIG_HOME XDG_STATE_HOME (empty: unset) EXPECTED_CONFIG_DIR EXPECTED_STATE_DIR
play() {
  local env_vars=(
    "PATH=$root/usr/games:/usr/bin:/bin" "HOME=$home" "LANG=C.UTF-8"
    "SDL_AUDIODRIVER=dummy"
    # Leaks are the unit tests' business: the packaged program is stripped, and
    # what the system's unloaded drivers keep at exit can't be named to suppress.
    "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  [ -n "$1" ] && env_vars+=("XDG_CONFIG_HOME=$1")
  [ -n "$2" ] && env_vars+=("XDG_STATE_HOME=$2")
  local config_dir=$3 state_dir=$4
  # A display number of its own, far from the ones other Xvfb tests start from.
  "${player[@]}" env -i "${env_vars[@]}" \
    xvfb-run -a -n $((200 + RANDOM % 700)) -s "-screen 0 1024x768x24" \
    bash "$work/play.sh" "$config_dir/Config.cfg" "$state_dir/Ver.ini" "$home/game.log" ||
    fail "playing the installed game"

  [ "$(stat -c %s "$config_dir/Config.cfg")" -eq 240 ] || fail "Config.cfg is not 240 bytes"
  # A first start goes full screen: Windowed (byte 2) is 0, music on (byte 0).
  [ "$(od -An -tu1 -N3 "$config_dir/Config.cfg" | tr -s ' ')" = " 1 1 0" ] ||
    fail "Config.cfg does not start with the first start's settings"
  [ "$(cat "$state_dir/Ver.ini")" = $'[Version Info]\nMinorVer=0\nRelease=0\nBuild=1' ] ||
    fail "Ver.ini is not a first start's: $(cat "$state_dir/Ver.ini")"
  [ "$(stat -c %a "$config_dir")" = 700 ] || fail "$config_dir is not private"
  [ "$(stat -c %a "$state_dir")" = 700 ] || fail "$state_dir is not private"
  [ "$(stat -c %u "$config_dir/Config.cfg")" = "$(stat -c %u "$home")" ] ||
    fail "Config.cfg does not belong to the player"
  [ "$(snapshot)" = "$before" ] ||
    fail "the install folder changed:"$'\n'"$(diff <(echo "$before") <(snapshot))"
}

step "play with XDG_CONFIG_HOME and XDG_STATE_HOME set"
play "$home/xdg-config" "$home/xdg-state" "$home/xdg-config/reedwater" "$home/xdg-state/reedwater"
step "play with them unset"
play "" "" "$home/.config/reedwater" "$home/.local/state/reedwater"
[ -z "$(find "$root" -name Config.cfg -o -name Ver.ini)" ] || fail "written files in the root"
step "PASS"
