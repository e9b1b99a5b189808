#!/usr/bin/env bash
# Installs what is missing, builds the game (Release, in build/) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DREEDWATER_TESTS=OFF
cmake --build build --target reedwater -j"$(nproc)"
exec build/reedwater
