#!/usr/bin/env bash
# Installs what is missing, then builds Chipfall and runs every test through ctest: with g++ (the
# debug preset) and with clang (the compiler of the web build), and builds the program without SDL
# and tries its headless commands, so that the core stays portable.
# Usage: scripts/test.sh [preset]   (one preset only: debug, clang, release or asan)
# CHIPFALL_JOBS=N caps the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

# Headless tests need neither a display nor a sound device.
export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy

jobs="${CHIPFALL_JOBS:-$(nproc)}"

build_and_test() {
  cmake --preset "$1"
  cmake --build --preset "$1" --parallel "$jobs"
  ctest --preset "$1" --parallel "$jobs"
}

if [ $# -gt 0 ]; then
  build_and_test "$1"
  exit 0
fi

build_and_test debug
build_and_test clang

cmake --preset nosdl
cmake --build --preset nosdl --parallel "$jobs"
nosdl=build/nosdl/src/app/chipfall
"$nosdl" --version
"$nosdl" validate levels/*.json
"$nosdl" run --level levels/001.json --swap 1,3,Top > /dev/null
echo "test: the program without SDL validates and runs levels"
