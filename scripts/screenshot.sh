#!/bin/sh
# Runs the desktop window under a virtual X server and saves a picture of it.
#
# usage: scripts/screenshot.sh [BUILD_DIR] [OUTPUT.png] [IMAGE.bmp]
#   BUILD_DIR defaults to build, OUTPUT to docs/screenshot.png; IMAGE is
#   opened at start-up when given.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
output=${2:-$root/docs/screenshot.png}
image=${3:-}
program=$build/bin/vornel
[ -x "$program" ] || { echo "no program at $program (build first)" >&2; exit 1; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"

# A display of our own: the first free number from 99 up.
display=99
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT INT TERM
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# Start the window, wait for it, give the repaint timer time to settle.
if [ -n "$image" ]; then "$program" "$image" & else "$program" & fi
app=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name 'Vornel$' | head -n 1)
sleep 1
mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
echo "saved $output"
