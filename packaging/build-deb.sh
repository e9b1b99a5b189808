#!/usr/bin/env bash
# Builds the game's Debian package from a Release build of its own, without the
# tests, tools' tests or the score server: only the game and its desktop files
# are built, then cpack packs them (dpkg-shlibdeps works out the libraries).
#   packaging/build-deb.sh [BUILD_DIR]     (default: build-deb)
# The package lands in BUILD_DIR as reedwater_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
scripts/install-deps.sh run
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DREEDWATER_TESTS=OFF
cmake --build "$build" --target reedwater reedwater_desktop_files -j"$(nproc)"
(cd "$build" && cpack -G DEB)
ls -l "$build"/reedwater_*.deb
