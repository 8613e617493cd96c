#!/bin/sh
# Installs what is missing, then builds and runs every test of Vornel:
#   1. the Release build that run.sh makes, which must compile warning-free,
#      and its Debian package, unpacked and checked;
#   2. the Debug build: core, vornel-cli and window tests (benchmarks are
#      built and smoke-run);
#   3. the same core and vornel-cli tests under AddressSanitizer and
#      UndefinedBehaviorSanitizer (the window tests stay in the normal build);
#   4. the fuzz targets, each for a short fixed number of inputs.
set -eu
cd "$(dirname "$0")"

scripts/install-deps.sh
JOBS=$(nproc)

echo "== Release build"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVORNEL_BUILD_TESTS=OFF -DVORNEL_BUILD_BENCH=OFF
cmake --build build/release -j"$JOBS"

echo "== Debian package"
rm -rf build/release/package
(cd build/release && cpack -G DEB)
python3 tests/packaging/check_package.py build/release

echo "== Debug build and tests"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVORNEL_BUILD_TESTS=ON -DVORNEL_BUILD_BENCH=ON
cmake --build build/test -j"$JOBS"
ctest --test-dir build/test --output-on-failure -j"$JOBS"

echo "== Sanitizer build and tests"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DVORNEL_SANITIZE=ON \
    -DVORNEL_BUILD_GUI=OFF -DVORNEL_BUILD_BENCH=OFF
cmake --build build/asan -j"$JOBS"
ctest --test-dir build/asan --output-on-failure -j"$JOBS"

echo "== Fuzz targets"
CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNEL_FUZZ=ON \
    -DVORNEL_BUILD_GUI=OFF -DVORNEL_BUILD_TESTS=OFF -DVORNEL_BUILD_BENCH=OFF
cmake --build build/fuzz -j"$JOBS"
ctest --test-dir build/fuzz --output-on-failure -j"$JOBS"
