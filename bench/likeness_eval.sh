#!/bin/sh
# Scores the shape from shading on the faces of known shape:
#   bench/likeness_eval.sh FACES_DIR BUILD_DIR [name=value ...]
# FACES_DIR holds mean/ and id01/ ... with face-130x150.png and score.py;
# each face's picture becomes a 24-bit bitmap, likeness_eval writes the
# reliefs, score.py scores them; the mean over the identities for each amount.
set -eu
faces=$1 build=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for dir in "$faces"/id0*; do
    name=$(basename "$dir")
    convert "$dir/face-130x150.png" "BMP3:$work/$name.bmp"
done
"$build/bench/likeness_eval" "$work/out" "$work"/id0*.bmp "$@"
/usr/bin/python3 "$(dirname "$0")/likeness_score.py" "$faces" "$work/out"
