#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs and that are not yet on the machine.
#   scripts/install-deps.sh run   - what building and playing needs
#   scripts/install-deps.sh test  - that, plus what the test suite needs
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libxmp-dev libfontconfig-dev libcurl4-openssl-dev
  librsvg2-bin fonts-comic-neue fonts-liberation2 libpng-dev
  libcpp-httplib-dev libsqlite3-dev libpq-dev libssl-dev
  dpkg-dev
)
test_packages=(
  clang libclang-rt-14-dev clang-format
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick openbox wmctrl sox xmp
  postgresql chromium wrk
  desktop-file-utils appstream
)

wanted=("${run_packages[@]}")
if [ "${1:-run}" = "test" ]; then
  wanted+=("${test_packages[@]}")
fi

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
