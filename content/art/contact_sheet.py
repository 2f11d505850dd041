#!/usr/bin/python3
# Renders the generated pictures of a resource root onto one PNG for review (not part of the build).
#
#   contact_sheet.py ASSETS_DIR OUT.png [--filter TEXT] [--cell 120] [--columns 10]
#
# Each picture is shown at its own size (shrunk to fit its cell if larger) over a checkerboard, so
# transparent edges show, with its path underneath.
import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"


def checker(w, h, step=8):
    img = Image.new("RGBA", (w, h), (60, 64, 80, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, step):
        for x in range((y // step) % 2 * step, w, step * 2):
            d.rectangle((x, y, x + step - 1, y + step - 1), fill=(84, 90, 110, 255))
    return img


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("assets")
    ap.add_argument("out")
    ap.add_argument("--filter", default="")
    ap.add_argument("--cell", type=int, default=120)
    ap.add_argument("--columns", type=int, default=10)
    args = ap.parse_args(argv)

    paths = []
    for root, dirs, names in os.walk(args.assets):
        dirs.sort()
        for n in sorted(names):
            if n.endswith(".png"):
                rel = os.path.relpath(os.path.join(root, n), args.assets)
                if args.filter in rel:
                    paths.append(rel)
    if not paths:
        print("no pictures match", file=sys.stderr)
        return 1
    cell, label_h = args.cell, 26
    cols = min(args.columns, len(paths))
    rows = (len(paths) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell, rows * (cell + label_h)), (30, 32, 40, 255))
    font = ImageFont.truetype(FONT, 10)
    back = checker(cell - 4, cell - 4)
    for i, rel in enumerate(paths):
        x, y = (i % cols) * cell, (i // cols) * (cell + label_h)
        img = Image.open(os.path.join(args.assets, rel)).convert("RGBA")
        size = "%dx%d" % img.size
        k = min(1.0, (cell - 8) / max(img.size))
        if k < 1:
            img = img.resize((max(1, int(img.size[0] * k)), max(1, int(img.size[1] * k))), Image.LANCZOS)
        tile = back.copy()
        tile.alpha_composite(img, ((tile.size[0] - img.size[0]) // 2, (tile.size[1] - img.size[1]) // 2))
        sheet.paste(tile, (x + 2, y + 2))
        d = ImageDraw.Draw(sheet)
        name = rel if len(rel) <= 24 else "…" + rel[-23:]
        d.text((x + 3, y + cell), name, font=font, fill=(230, 230, 240, 255))
        d.text((x + 3, y + cell + 12), size, font=font, fill=(160, 170, 190, 255))
    sheet.save(args.out)
    print("%s: %d pictures" % (args.out, len(paths)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
