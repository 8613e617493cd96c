#!/bin/sh
# Installs what is missing, then builds and runs every test of Vornel in two
# builds:
#   1. the Release build that run.sh makes, with the tests as a default build
#      has them, which must compile warning-free with the system's compiler
#      (GCC): its tests are compiled here and run in the checked build;
#      its Debian package, unpacked and checked; its benchmarks, each run once
#      as a smoke test (figures come from longer runs by hand);
#   2. the checked build (clang, AddressSanitizer and UndefinedBehaviorSanitizer,
#      assertions on): every test — core, vornel-cli, the real file checkers
#      and the windows under offscreen Qt — and the fuzz targets, each for
#      10 000 inputs (docs/bad-input.md tells how to run one longer).
set -eu
cd "$(dirname "$0")"

scripts/install-deps.sh
JOBS=$(nproc)
START=$(date +%s)
elapsed() { echo "   ($(($(date +%s) - START)) s so far)"; }
# Ninja starts a target's files while the libraries it links are still being
# linked, which keeps both cores busy; a build folder that an older version
# configured for make starts afresh.
ninja_build_dir() {
    if [ -f "$1/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$1/CMakeCache.txt"; then
        rm -rf "$1"
    fi
}

echo "== Release build"
ninja_build_dir build/release
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNEL_BUILD_TESTS=ON -DVORNEL_BUILD_BENCH=ON
cmake --build build/release -j"$JOBS"
elapsed

echo "== Debian package"
rm -rf build/release/package
(cd build/release && cpack -G DEB)
python3 tests/packaging/check_package.py build/release

echo "== Benchmarks, once each"
build/release/bench/vornel_bench --benchmark_min_time=0.001 >/dev/null
elapsed

echo "== Checked build: every test and the fuzz targets"
# -O1 keeps the sanitized libraries, tests and fuzz runs quick, while the test
# programs themselves compile unoptimised, in less time; line tables are all
# the sanitizers need for their reports and build faster than full debug
# information; lld links the many test programs faster than ld.bfd.
ninja_build_dir build/check
CXX=clang++ cmake -S . -B build/check -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -O1" \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DVORNEL_FUZZ=ON -DVORNEL_BUILD_TESTS=ON -DVORNEL_BUILD_BENCH=OFF \
    -DVORNEL_UNOPTIMIZED_TESTS=ON -DVORNEL_FUZZ_RUNS=10000
cmake --build build/check -j"$JOBS"
elapsed
ctest --test-dir build/check --output-on-failure -j"$JOBS"
elapsed
