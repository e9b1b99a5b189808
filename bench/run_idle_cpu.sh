#!/usr/bin/env bash
# Measures the idle game against the bare presenter under Xvfb.
#   bench/run_idle_cpu.sh BUILD_DIR [SECONDS]
# BUILD_DIR should be a Release build (without sanitizers).
set -euo pipefail
build=${1:?build folder}
export REEDWATER_BENCH_SECONDS=${2:-10}
export SDL_AUDIODRIVER=dummy
cmake --build "$build" --target idle_cpu bare_presenter
exec xvfb-run -a -s "-screen 0 1024x768x24" "$build/bench/idle_cpu"
