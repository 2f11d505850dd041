# Finds every picture, armature and sound the tables, layouts and game code name, and describes a plain
# stand-in for each one the manifest does not cover, so no screen ever shows the missing-file placeholder.
import os
import re
import zlib
import xml.etree.ElementTree as ET

# A name in quotes (SQL '…', C++ "…") or between XML tags (>…<).
NAME_RE = re.compile(r"""["'>]\s*([A-Za-z0-9_][A-Za-z0-9_./%-]*\.(?:png|ExportJson|wav))\s*["'<]""")
SCANNED_EXTENSIONS = (".sql", ".xml", ".cpp", ".h")
PATTERN_FRAMES = range(0, 4)  # frames made for a "%d" name nobody described


class Use:
    """Where a name was found and how it is used (digit atlas, button, armature movement)."""

    def __init__(self):
        self.files = set()
        self.glyphs = None  # glyph count when a layout uses it as a digit atlas
        self.button = False
        self.movements = set()
        self.cover = None  # (w, h) of the layout an image fills, when it sits at its middle or corner

    def where(self):
        return ", ".join(sorted(self.files))


def safe_name(name):
    """Only plain relative paths inside the resource root are written."""
    if name.startswith("/") or "\\" in name:
        return False
    parts = name.split("/")
    return all(part not in ("", ".", "..") for part in parts)


def _files(paths):
    for path in paths:
        if os.path.isdir(path):
            for root, dirs, names in os.walk(path):
                dirs.sort()
                for n in sorted(names):
                    if n.endswith(SCANNED_EXTENSIONS):
                        yield os.path.join(root, n)
        elif os.path.isfile(path):
            yield path


def _layout_uses(text, uses, label):
    """Reads how a layout uses its pictures; a malformed file is left to the plain name scan."""
    try:
        root = ET.fromstring(text)
    except ET.ParseError:
        return
    def number(text):
        try:
            return float(text)
        except (TypeError, ValueError):
            return 0.0
    lw, lh = number(root.get("width")), number(root.get("height"))
    for element in root.iter():
        def child(tag):
            node = element.find(tag)
            return (node.text or "").strip() if node is not None else ""
        if element.tag == "image" and lw > 0 and lh > 0:
            x, y, ax, ay = (number(child(t)) for t in ("x", "y", "anchorPtX", "anchorPtY"))
            scale = number(child("scale")) or 1.0
            centred = abs(x - lw / 2) < 1 and abs(y - lh / 2) < 1 and ax == 0.5 and ay == 0.5
            cornered = x == 0 and y == 0 and ax == 0 and ay == 0
            name = child("path")
            if name and (centred or cornered):
                use = uses.setdefault(name, Use())
                use.files.add(label)
                size = (int(round(lw / scale)), int(round(lh / scale)))
                if use.cover is None or size[0] * size[1] > use.cover[0] * use.cover[1]:
                    use.cover = size
        if element.tag == "imageNum":
            name = child("path")
            try:
                amount = int(child("amount"))
            except ValueError:
                amount = 0
            if name and amount > 0:
                uses.setdefault(name, Use()).glyphs = amount
                uses[name].files.add(label)
        elif element.tag == "button":
            for tag in ("normal", "selected", "disabled"):
                name = child(tag)
                if name:
                    uses.setdefault(name, Use()).button = True
                    uses[name].files.add(label)
        elif element.tag == "animation":
            name = child("path")
            movement = child("movement")
            if name:
                use = uses.setdefault(name, Use())
                use.files.add(label)
                if movement and movement != "0":
                    use.movements.add(movement)


# In code only string literals count: a name in a comment is an example, not a file the game loads.
CODE_TOKEN_RE = re.compile(r"""'(?:\\.|[^'\\\n])*'|"(?:\\.|[^"\\\n])*"|//[^\n]*|/\*.*?\*/""", re.S)
XML_COMMENT_RE = re.compile(r"<!--.*?-->", re.S)


def _scannable(path, text):
    if path.endswith((".cpp", ".h")):
        return "\n".join(t for t in (m.group(0) for m in CODE_TOKEN_RE.finditer(text)) if t.startswith('"'))
    if path.endswith(".xml"):
        return XML_COMMENT_RE.sub("", text)
    return text


def scan(paths, root_for_labels=None):
    """Every file name the given files and folders mention, with how it is used."""
    uses = {}
    for path in _files(paths):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        label = os.path.relpath(path, root_for_labels) if root_for_labels else path
        for name in NAME_RE.findall(_scannable(path, text)):
            uses.setdefault(name, Use()).files.add(label)
        if path.endswith(".xml"):
            _layout_uses(text, uses, label)
    return uses


def pattern_regex(name):
    return re.compile("^" + re.escape(name).replace("%d", r"\d+") + "$")


# ---------------------------------------------------------------- stand-ins

_COLOURS = ["teal", "blue", "green", "orange", "purple", "pink", "red"]
_PREFIXES = ("btn_", "button_", "img_", "pic_", "icon_", "bg_", "bk_")


def caption_of(name):
    stem = os.path.splitext(os.path.basename(name))[0]
    words = stem
    for prefix in _PREFIXES:
        if words.lower().startswith(prefix) and len(words) > len(prefix):
            words = words[len(prefix):]
            break
    words = re.sub(r"\d+x\d+", "", words)
    words = re.sub(r"[_\-.]+", " ", words).strip() or stem
    return words[:1].upper() + words[1:]


def colour_of(name):
    return _COLOURS[zlib.crc32(name.encode()) % len(_COLOURS)]


_BACKGROUND_WORDS = {"bg", "bk", "background"}
_TOOLBAR_WORDS = {"top", "bottom", "title", "tool", "menu", "nav", "status"}


def size_hint(name, use):
    """(kind, (width, height)) guessed from the name and its use: an explicit WxH in the name wins, then
    the size of the layout a background fills, then words such as btn, bg, panel, bar, icon."""
    stem = os.path.splitext(os.path.basename(name))[0].lower()
    m = re.search(r"(\d{1,4})x(\d{1,4})", stem)
    explicit = (int(m.group(1)), int(m.group(2))) if m else None
    words = set(re.split(r"[_\-.\d]+", stem))
    cover = use.cover if use is not None else None
    if (use is not None and use.button) or words & {"btn", "button"}:
        return "button", explicit or (160, 64)
    if words & {"bar"} and words & _TOOLBAR_WORDS:
        return "toolbar", explicit or cover or (480, 96)
    if words & _BACKGROUND_WORDS and (cover or explicit):
        return "panel", explicit or cover
    if words & _BACKGROUND_WORDS and not words & {"slot", "item", "node", "cell", "text", "num"}:
        return "panel", (480, 800)
    if words & {"panel", "dialog", "dlg", "board", "frame", "window", "card"}:
        return "panel", explicit or cover or (400, 300)
    if words & {"bar", "slider", "progress"}:
        return "bar", explicit or (240, 16)
    if words & {"dot", "tips", "tip", "badge", "point"}:
        return "dot", explicit or (28, 28)
    if words & {"icon", "ico"}:
        return "generic", explicit or (64, 64)
    if words & {"title", "logo"}:
        return "generic", explicit or (300, 60)
    if words & {"tab"}:
        return "generic", explicit or (120, 50)
    return "generic", explicit or cover or (120, 60)


def digit_chars(count):
    """Glyphs from '0' on; the two after '9' are the separators ':' (drawn '/') and ';' (drawn '×')."""
    chars = "".join(chr(ord("0") + i) for i in range(count))
    shown = chars.replace(":", "/").replace(";", "\u00d7")
    return chars, shown


def describe_picture(name, use):
    """A manifest entry (kind, params) for a picture nobody described."""
    if use is not None and use.glyphs:
        chars, shown = digit_chars(use.glyphs)
        return "digits", {"glyph_w": 20, "glyph_h": 28, "chars": chars, "shown": shown}
    kind, (w, h) = size_hint(name, use)
    caption = caption_of(name)
    if kind == "button":
        return "button", {"text": caption, "width": w, "height": h, "colour": colour_of(name)}
    if kind == "panel":
        full = w >= 480 and h >= 700
        return "panel", {"width": w, "height": h, "colour": "blue" if full else "white",
                         "title": caption if h >= 80 and not full else None, "radius": 0 if full else None}
    if kind == "toolbar":
        return "panel", {"width": w, "height": h, "colour": "blue", "radius": min(18, h // 4), "alpha": 230}
    if kind == "bar":
        return "bar", {"width": w, "height": h, "colour": colour_of(name)}
    if kind == "dot":
        return "dot", {"size": min(w, h)}
    return "generic", {"caption": caption, "width": w, "height": h, "colour": colour_of(name)}


def describe_armature(name, use):
    """An armature entry and its one frame picture for an animation nobody described."""
    stem = os.path.splitext(os.path.basename(name))[0]
    folder = os.path.dirname(name)
    image_rel = "%s_frames/figure.png" % stem
    image = (folder + "/" if folder else "") + image_rel
    frames = [{"image": image_rel, "duration": 0.3, "y": 0}, {"image": image_rel, "duration": 0.3, "y": 3},
              {"image": image_rel, "duration": 0.3, "y": 5}, {"image": image_rel, "duration": 0.3, "y": 3}]
    movements = [{"name": "standby", "loop": True, "frames": frames}]
    for m in sorted(use.movements if use else ()):
        if m != "standby":
            movements.append({"name": m, "loop": True, "frames": frames})
    picture = ("generic", {"caption": caption_of(name), "width": 100, "height": 100, "colour": colour_of(name)})
    return {"armature": stem, "movements": movements}, image, picture


def cover(uses, pictures, armatures, sounds_known=None):
    """Adds a stand-in for every used name the manifest lacks; answers the warning lines."""
    warnings = []
    patterns = {}
    for name in sorted(uses):
        use = uses[name]
        if not safe_name(name):
            warnings.append("warning: skipped unsafe file name %r (named in %s)" % (name, use.where()))
            continue
        if name.endswith(".wav"):
            continue  # the sound generator covers sounds
        if "%d" in name:
            patterns[name] = use
            continue
        if name.endswith(".png") and name not in pictures:
            pictures[name] = describe_picture(name, use)
            warnings.append("warning: no look for %s (named in %s): drew a plain %s" % (name, use.where(), pictures[name][0]))
        elif name.endswith(".ExportJson") and name not in armatures:
            data, image, picture = describe_armature(name, use)
            armatures[name] = data
            pictures.setdefault(image, picture)
            warnings.append("warning: no armature for %s (named in %s): made a plain one" % (name, use.where()))
    for name, use in patterns.items():
        rx = pattern_regex(name)
        table = armatures if name.endswith(".ExportJson") else pictures
        if any(rx.match(known) for known in table):
            continue
        for i in PATTERN_FRAMES:
            concrete = name.replace("%d", str(i))
            if name.endswith(".png"):
                pictures[concrete] = describe_picture(concrete, None)
        warnings.append("warning: no look for the frames %s (named in %s): drew plain frames %d-%d"
                        % (name, use.where(), PATTERN_FRAMES[0], PATTERN_FRAMES[-1]))
    return warnings
