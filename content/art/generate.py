#!/usr/bin/python3
# Writes every picture and armature file of the game into the resource root (run by the build).
#
#   generate.py --out ASSETS_DIR [--scan PATH]... [--stamp FILE] [--jobs N] [--only-named]
#
# The manifest (manifest.py) says how each known picture looks; every other .png or .ExportJson that a
# scanned file names (tables, layouts, game code) gets a plain stand-in and a warning line. Files whose
# bytes would not change are left alone, so their times stay put. Exits non-zero on any drawing error.
import argparse
import io
import json
import os
import sys
import time
from concurrent.futures import ProcessPoolExecutor
from concurrent.futures.process import BrokenProcessPool

sys.dont_write_bytecode = True  # the build must not leave caches in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fallback  # noqa: E402
import looks  # noqa: E402
import manifest  # noqa: E402


def png_bytes(kind, params):
    img = looks.render(kind, params)
    out = io.BytesIO()
    img.save(out, "PNG", optimize=False, compress_level=6)
    return out.getvalue()


def _render_one(item):
    path, (kind, params) = item
    try:
        return path, png_bytes(kind, params), None
    except Exception as e:  # reported with the picture's name, the build then fails
        return path, None, "%s: %s (%s: %s)" % (path, type(e).__name__, kind, e)


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".part"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def armature_bytes(data):
    return (json.dumps(data, indent=1, ensure_ascii=False) + "\n").encode("utf-8")


def check_armature_frames(pictures, armatures):
    """Every frame picture an armature shows must be one we draw."""
    errors = []
    for path, data in sorted(armatures.items()):
        for image in frame_pictures(path, data):
            if image not in pictures:
                errors.append("%s shows %s, which nothing draws" % (path, image))
    return errors


def frame_pictures(path, data):
    folder = os.path.dirname(path)
    for m in data["movements"]:
        for f in m["frames"]:
            if f.get("image"):
                yield folder + "/" + f["image"] if folder else f["image"]


def only_named(pictures, armatures, uses):
    """Keeps what the scanned files name (and the frames of those armatures): a quick look at one layout."""
    armatures = {k: v for k, v in armatures.items() if k in uses}
    keep = set(uses)
    for path, data in armatures.items():
        keep.update(frame_pictures(path, data))
    patterns = [fallback.pattern_regex(n) for n in uses if "%d" in n]
    return {k: v for k, v in pictures.items() if k in keep or any(rx.match(k) for rx in patterns)}, armatures


def build(out, scan_paths, jobs=1, label_root=None, log=print, named_only=False):
    pictures = dict(manifest.PICTURES)
    armatures = dict(manifest.ARMATURES)
    for path in manifest.DUPLICATES:
        log("art: warning: %s is described more than once in the manifest; the last entry wins" % path)
    uses = fallback.scan(scan_paths, label_root)
    for line in fallback.cover(uses, pictures, armatures):
        log("art: " + line)
    if named_only:
        pictures, armatures = only_named(pictures, armatures, uses)
    errors = check_armature_frames(pictures, armatures)

    items = sorted(pictures.items())
    results = None
    if jobs > 1:
        try:
            with ProcessPoolExecutor(max_workers=jobs) as pool:
                results = list(pool.map(_render_one, items, chunksize=8))
        except (OSError, ImportError, BrokenProcessPool) as e:
            # some sandboxes allow no worker processes: draw everything here instead
            log("art: drawing in one process (%s)" % e)
    if results is None:
        results = [_render_one(i) for i in items]
    written = 0
    for path, data, error in results:
        if error:
            errors.append(error)
            continue
        written += write_if_changed(os.path.join(out, path), data)
    for path, data in sorted(armatures.items()):
        written += write_if_changed(os.path.join(out, path), armature_bytes(data))
    return len(pictures), len(armatures), written, errors


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True, help="the resource root to write into")
    ap.add_argument("--scan", action="append", default=[], help="a file or folder whose file names must exist")
    ap.add_argument("--label-root", help="folder that scanned paths are shown relative to in warnings")
    ap.add_argument("--stamp", help="file touched after a successful run")
    ap.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    ap.add_argument("--only-named", action="store_true",
                    help="write only what the scanned files name (to preview one layout's pictures)")
    args = ap.parse_args(argv)

    start = time.time()
    n_pictures, n_armatures, written, errors = build(args.out, args.scan, args.jobs, args.label_root,
                                                     named_only=args.only_named)
    for e in errors:
        print("art: error: " + e, file=sys.stderr)
    if errors:
        return 1
    print("art: %d pictures, %d armatures (%d files updated) in %.1f s"
          % (n_pictures, n_armatures, written, time.time() - start))
    if args.stamp:
        os.makedirs(os.path.dirname(args.stamp) or ".", exist_ok=True)
        with open(args.stamp, "w") as f:
            f.write("%d pictures, %d armatures\n" % (n_pictures, n_armatures))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
