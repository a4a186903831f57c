#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then runs
# the tests that cross threads (label "threads") again under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
JOBS="$(nproc)"
# Tests and benchmarks are asked for here, whatever an earlier tools/run-game.sh
# left in the shared build folder's cache; the project's own code builds with
# warnings as errors.
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLORAM_BUILD_TESTS=ON -DVELLORAM_BUILD_BENCH=ON \
  -DVELLORAM_WERROR=ON
cmake --build "$BUILD_DIR" -j"$JOBS"
ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error -j"$JOBS"

if [ "${VELLORAM_SKIP_TSAN:-0}" != "1" ]; then
  TSAN_DIR="${BUILD_DIR}-tsan"
  cmake -S . -B "$TSAN_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLORAM_SANITIZE_THREAD=ON \
    -DVELLORAM_BUILD_TESTS=ON -DVELLORAM_BUILD_BENCH=OFF
  cmake --build "$TSAN_DIR" -j"$JOBS" --target velloram_tests
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --test-dir "$TSAN_DIR" --output-on-failure \
    --no-tests=error -j"$JOBS" -L threads
fi
