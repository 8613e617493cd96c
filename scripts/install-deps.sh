#!/bin/sh
# Installs the Debian packages that building, running and testing need, when
# any of them is missing. Uses sudo when not run as root.
set -eu

# Making the face networks again (scripts/fetch-face-networks.sh) also needs
# npm, python3-onnx and python3-numpy, and their reference outputs chromium
# (scripts/reference/make-references.sh); building and running do not.
# One group per line: build, window, tests, packaging, 3D files, options and faces.
PACKAGES="cmake g++ make ninja-build pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev libpng-dev
qt6-base-dev libqt6test6 qt6-qpa-plugins libgl-dev qt6-translations-l10n fonts-ipafont-gothic
qt6-image-formats-plugins
xvfb xauth xdotool imagemagick python3 python3-pil clang libclang-rt-14-dev lld
dpkg-dev file desktop-file-utils appstream shared-mime-info groff-base
lib3mf-dev admesh prusa-slicer assimp-utils libdeflate-dev zlib1g-dev
libcli11-dev libdlib-dev libdlib-data libopencv-imgproc-dev libopencv-dnn-dev libeigen3-dev"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    run() { "$@"; }
elif command -v sudo >/dev/null 2>&1; then
    run() { sudo "$@"; }
else
    echo "Missing packages:$missing (run as root or install sudo)" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
run apt-get update -qq
# shellcheck disable=SC2086
run apt-get install -y -qq --no-install-recommends $missing
