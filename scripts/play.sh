#!/usr/bin/env bash
# Installs what is missing, builds Chipfall (release preset) and starts the game.
# Arguments are passed to `chipfall play`, e.g. scripts/play.sh --data-dir /tmp/chipfall
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release
cmake --build --preset release --parallel "$(nproc)" --target chipfall
exec build/release/src/app/chipfall play --levels levels "$@"
