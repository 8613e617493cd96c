#!/bin/sh
# Installs what is missing, builds Vornel (Release) and starts it. Without a
# display it plays a short demonstration headlessly and writes pictures to out/.
set -eu
cd "$(dirname "$0")"

scripts/install-deps.sh

BUILD=build/release
# The folder test.sh builds too, with Ninja: one that make was set up for
# starts afresh.
if [ -f "$BUILD/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$BUILD/CMakeCache.txt"; then
    rm -rf "$BUILD"
fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNEL_BUILD_TESTS=OFF -DVORNEL_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)"

IMAGE=${1:-samples/face-130x150.bmp}

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$BUILD/bin/vornel" "$IMAGE"
fi

echo "No display found: playing a headless demonstration on $IMAGE instead."
mkdir -p out
sed "s|@IMAGE@|$IMAGE|" samples/demo.play | "$BUILD/bin/vornel-cli" play -
for view in photo raised turned side top; do
    if command -v convert >/dev/null 2>&1; then
        convert "out/$view.ppm" "out/$view.png" && rm "out/$view.ppm"
    fi
done
echo "Pictures, the model and the exported view are in out/:"
ls out
