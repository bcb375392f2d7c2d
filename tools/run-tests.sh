#!/usr/bin/env bash
# Builds the program and runs every test twice: an optimised build, then a
# build under AddressSanitizer and UndefinedBehaviourSanitizer; then short
# fuzzing runs. Run from anywhere; builds go into build/ and build-san/.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DTAGLINER_SANITIZE=ON -DTAGLINER_BENCH=OFF
cmake --build build-san -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-san --output-on-failure -j"$jobs"

if [ -x fuzz/run-fuzz.sh ]; then
  fuzz/run-fuzz.sh smoke
fi
