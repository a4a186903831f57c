#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLORAM_BUILD_TESTS=OFF -DVELLORAM_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" -j"$(nproc)" --target velloram
exec "$BUILD_DIR/velloram" "$@"
