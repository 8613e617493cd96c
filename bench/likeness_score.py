#!/usr/bin/python3
"""Scores reliefs NAME-A.npy of OUT_DIR with the scorer of the faces of known shape:
    likeness_score.py FACES_DIR OUT_DIR
prints, for each amount A, the mean gain and partial over the identities (and each face's with -v)."""
import functools, glob, os, re, sys

faces, out = sys.argv[1], sys.argv[2]
verbose = "-v" in sys.argv[3:]
sys.path.insert(0, faces)
import score  # noqa: E402  (the scorer beside the faces)

score.placed_mean = functools.lru_cache(maxsize=None)(score.placed_mean)
amounts = sorted({re.search(r"-([0-9.]+)\.npy$", f).group(1) for f in glob.glob(os.path.join(out, "*.npy"))})
for amount in amounts:
    gains, partials = [], []
    for path in sorted(glob.glob(os.path.join(out, f"id*-{amount}.npy"))):
        name = os.path.basename(path).split("-")[0]
        s = score.score(score.read_relief(path), os.path.join(faces, name))
        gains.append(s["gain"]); partials.append(s["partial"])
        if verbose:
            print(f"  {name} {amount}: gain {s['gain']:+.3f} partial {s['partial']:+.3f}")
    print(f"detail {amount}: gain {sum(gains) / len(gains):+.3f} partial {sum(partials) / len(partials):+.3f}")
