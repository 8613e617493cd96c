#!/bin/sh
# Makes the reference outputs in tests/face/data: the original TFLite networks
# run by TFLite's own runtime (WebAssembly, from the npm package
# @tensorflow/tfjs-tflite) in Debian's headless Chromium, driven through
# playwright-core, on the committed input pictures. See tests/face/data/README.md.
#
# usage: scripts/reference/make-references.sh
# Needs chromium, npm and what scripts/fetch-face-networks.sh needs.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
data="$here/../../tests/face/data"
networks=$(mktemp -d)
trap 'rm -rf "$networks"' EXIT INT TERM

"$here/../fetch-face-networks.sh" --check --keep-tflite "$networks"
(cd "$here" && npm ci --silent --no-audit --no-fund)
node "$here/make_references.mjs" "$networks" "$data"
