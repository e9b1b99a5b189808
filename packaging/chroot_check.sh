#!/usr/bin/env bash
# The package on a fresh Debian 12: debootstrap makes a minimal bookworm, apt
# installs the .deb there with everything it depends on, the installed game is
# started as a normal user (SDL's offscreen video, so no X server is needed)
# until it has written a first start's files into that user's XDG folders, and
# then the package is purged: none of its files may be left.
# It needs root and Debian's mirror and takes a few minutes, so it is run by
# hand rather than by ctest (package_install_and_run is the quick one).
# Usage: packaging/chroot_check.sh path/to/reedwater_*.deb [PRISTINE_ROOT]
#   PRISTINE_ROOT (default /var/tmp/reedwater-bookworm) is made by debootstrap
#   once and copied for every run; DEBIAN_MIRROR names another mirror.
set -euo pipefail
[ $# -ge 1 ] || { sed -n 's/^# Usage: //p' "$0"; exit 2; }
deb=$(readlink -f "$1")
pristine=${2:-/var/tmp/reedwater-bookworm}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
[ "$(id -u)" -eq 0 ] || { echo "needs root (debootstrap, chroot, mount)" >&2; exit 1; }
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if [ ! -x "$pristine/usr/bin/apt-get" ]; then
  command -v debootstrap >/dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
  debootstrap --variant=minbase bookworm "$pristine" "$mirror"
fi

work=$(mktemp -d /var/tmp/reedwater-chroot-XXXXXX)
root=$work/root
cleanup() {
  mountpoint -q "$root/proc" && umount "$root/proc"
  rm -rf "$work"
}
trap cleanup EXIT
cp -a "$pristine" "$root"
# The game finds its folder through /proc/self/exe.
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/reedwater.deb"
in_root() {
  chroot "$root" env -i PATH=/usr/games:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}
all_paths() { in_root find / -xdev -path /proc -prune -o -print | sort; }

echo "== apt install ./$(basename "$deb")"
in_root apt-get update -qq
before=$(all_paths)
in_root apt-get install -y -qq --no-install-recommends /tmp/reedwater.deb
in_root dpkg -L reedwater >"$work/files"
missing=$(in_root ldd /usr/lib/games/reedwater/reedwater | grep 'not found' || true)
[ -z "$missing" ] || fail "libraries the package does not bring: $missing"

echo "== first start as a normal user"
in_root mkdir -p /tmp/player
in_root chown 65534:65534 /tmp/player
in_root setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/tmp/player \
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy reedwater >"$work/game.log" 2>&1 &
game=$!
config=$root/tmp/player/.config/reedwater/Config.cfg
state=$root/tmp/player/.local/state/reedwater/Ver.ini
for _ in $(seq 200); do
  [ -s "$config" ] && [ -s "$state" ] && break
  kill -0 $game 2>/dev/null || break
  sleep 0.1
done
sleep 1
kill -TERM $game 2>/dev/null || true
wait $game || true
[ -s "$config" ] || { cat "$work/game.log"; fail "no Config.cfg in the player's XDG folder"; }
[ "$(stat -c %s "$config")" -eq 240 ] || fail "Config.cfg is not 240 bytes"
grep -qx 'Build=1' "$state" || fail "Ver.ini is not a first start's"
[ -z "$(find "$root/usr/lib/games/reedwater" -name Config.cfg -o -name Ver.ini)" ] ||
  fail "the game wrote into its install folder"

echo "== apt purge reedwater"
in_root apt-get purge -y -qq reedwater
in_root dpkg -s reedwater >/dev/null 2>&1 && fail "reedwater is still known to dpkg"
left=$(comm -13 <(echo "$before") <(all_paths) | grep -Fxf "$work/files" || true)
[ -z "$left" ] || fail "left behind by the package:"$'\n'"$left"
echo "PASS: installed with its dependencies, started, and purged without a trace"
