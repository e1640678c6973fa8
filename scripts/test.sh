#!/usr/bin/env bash
# Installs what is missing, builds Chipfall with the debug preset, and runs every test through ctest.
# Usage: scripts/test.sh [preset]   (debug by default; release and asan also work)
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-debug}"
scripts/setup.sh

# Headless tests need neither a display nor a sound device.
export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy

cmake --preset "$preset"
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"
