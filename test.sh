#!/bin/sh
# Installs what is missing, builds Vornel with its tests (Debug) and runs them.
set -eu
cd "$(dirname "$0")"

scripts/install-deps.sh

BUILD=${VORNEL_TEST_BUILD_DIR:-build/test}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DVORNEL_BUILD_TESTS=ON -DVORNEL_BUILD_BENCH=ON
cmake --build "$BUILD" -j"$(nproc)"
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"
