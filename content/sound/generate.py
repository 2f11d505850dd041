#!/usr/bin/python3
# Synthesises the game's music loop and sound effects as WAV files in the resource root (run by the build).
#
#   generate.py --out ASSETS_DIR [--scan PATH]... [--stamp FILE]
#
# Everything is made from sine, triangle and noise voices with Python's wave module: 22 050 Hz, mono,
# 16-bit. Loops are rendered with their tails wrapped around to the start, so they repeat without a
# click. Any other .wav a scanned table or layout names gets a short neutral blip and a warning.
import argparse
import array
import math
import os
import random
import re
import sys
import wave

RATE = 22050
MUSIC_PEAK = 0.5
EFFECT_PEAK = 0.9
NAME_RE = re.compile(r"""["'>]\s*([A-Za-z0-9_][A-Za-z0-9_./-]*\.wav)\s*["'<]""")


# ---------------------------------------------------------------- voices

def note_hz(name):
    """'C5', 'F#4', 'Bb3' -> frequency."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    n = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        n, rest = n + 1, rest[1:]
    elif rest.startswith("b"):
        n, rest = n - 1, rest[1:]
    return 440.0 * 2 ** ((n + 12 * (int(rest) - 4)) / 12)


def envelope(i, n, attack, release):
    a = int(attack * RATE)
    r = int(release * RATE)
    if i < a:
        return i / max(1, a)
    if i > n - r:
        return max(0.0, (n - i) / max(1, r))
    return 1.0


def tone(freq, seconds, wave_="sine", volume=0.5, attack=0.005, release=0.05, decay=0.0, sweep_to=None, vibrato=0.0):
    n = int(seconds * RATE)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq if sweep_to is None else freq + (sweep_to - freq) * (i / n)
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 5.5 * t)
        phase += f / RATE
        x = phase % 1.0
        if wave_ == "sine":
            v = math.sin(2 * math.pi * x)
        elif wave_ == "triangle":
            v = 4 * abs(x - 0.5) - 1
        elif wave_ == "square":
            v = 0.6 if x < 0.5 else -0.6
        elif wave_ == "bell":  # a sine with a decaying inharmonic partial
            v = math.sin(2 * math.pi * x) + 0.4 * math.exp(-t * 8) * math.sin(2 * math.pi * x * 2.76)
        else:
            raise ValueError(wave_)
        gain = volume * envelope(i, n, attack, release)
        if decay:
            gain *= math.exp(-t * decay)
        out[i] = v * gain
    return out


def noise(seconds, volume=0.3, decay=30.0, seed=1, lowpass=0.5):
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    out = [0.0] * n
    prev = 0.0
    attack = int(0.002 * RATE)  # even a hat starts from silence: an instant onset clicks
    for i in range(n):
        prev = prev + lowpass * (rnd.uniform(-1, 1) - prev)
        out[i] = prev * volume * math.exp(-i / RATE * decay) * min(1.0, i / attack)
    return out


def mix_into(buf, samples, at_seconds, wrap=False):
    start = int(at_seconds * RATE)
    n = len(buf)
    for i, v in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                buf.extend([0.0] * (j - n + 1))
                n = len(buf)
            else:
                j %= n
        buf[j] += v
    return buf


def normalise(buf, peak):
    top = max(1e-9, max(abs(v) for v in buf))
    return [v * peak / top for v in buf]


def to_wav_bytes(buf):
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in buf))
    if sys.byteorder == "big":
        pcm.byteswap()
    return pcm.tobytes()


def write_wav(path, buf, peak):
    data = to_wav_bytes(normalise(buf, peak))
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".part"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    with open(tmp, "rb") as f:
        new = f.read()
    try:
        with open(path, "rb") as f:
            if f.read() == new:
                os.remove(tmp)
                return False
    except OSError:
        pass
    os.replace(tmp, path)
    return True


# ---------------------------------------------------------------- the sounds

def tap(pitch=1.0):
    """Buttons and taps: a short rounded pop."""
    buf = tone(880 * pitch, 0.09, "sine", 0.7, 0.002, 0.04, decay=25, sweep_to=1500 * pitch)
    return mix_into(buf, noise(0.02, 0.25, 120, seed=3), 0)


def ring(pitch=1.0):
    """Area erases: a bright chime over a soft whoosh."""
    buf = noise(0.4, 0.18, 7, seed=5, lowpass=0.15)
    for k, (n, at) in enumerate((("E6", 0.0), ("B6", 0.05), ("E7", 0.1))):
        mix_into(buf, tone(note_hz(n) * pitch, 0.3, "bell", 0.32, 0.003, 0.12, decay=9), at)
    return buf


def bling(pitch=1.0):
    """A group of pieces erased: three quick rising notes."""
    buf = []
    for n, at in (("C6", 0.0), ("E6", 0.05), ("G6", 0.1)):
        mix_into(buf, tone(note_hz(n) * pitch, 0.16, "triangle", 0.45, 0.003, 0.08, decay=12), at)
    return buf


def music(bpm, bars, melody, chords, bass_octave=3, lead="triangle", seed=11):
    """A loop of `bars` bars in 4/4: a lead line, soft chord stabs, a walking bass and light hats."""
    beat = 60.0 / bpm
    length = bars * 4 * beat
    buf = [0.0] * int(length * RATE)
    t = 0.0
    for name, beats in melody:
        if name != "-":
            mix_into(buf, tone(note_hz(name), beats * beat * 0.95, lead, 0.3, 0.01, 0.08, vibrato=0.004), t, wrap=True)
        t += beats * beat
    for bar, chord in enumerate(chords):
        root = chord[0]
        for b in range(4):
            at = (bar * 4 + b) * beat
            bass_note = root + str(bass_octave) if b % 2 == 0 else chord[2] + str(bass_octave)
            mix_into(buf, tone(note_hz(bass_note), beat * 0.8, "sine", 0.42, 0.005, 0.08), at, wrap=True)
            if b in (1, 3):
                for n in chord:
                    mix_into(buf, tone(note_hz(n + "4"), beat * 0.4, "sine", 0.09, 0.01, 0.1), at, wrap=True)
            for half in (0, 0.5):
                mix_into(buf, noise(0.05, 0.1 if half else 0.16, 60, seed=seed + bar * 8 + b * 2 + int(half * 2), lowpass=0.9),
                         at + half * beat, wrap=True)
    return buf


MAIN_MELODY = [("E5", 1), ("G5", 0.5), ("A5", 0.5), ("G5", 1), ("E5", 1),
               ("D5", 0.5), ("E5", 0.5), ("G5", 1), ("C5", 1), ("-", 1),
               ("A4", 1), ("C5", 0.5), ("D5", 0.5), ("E5", 1), ("G5", 1),
               ("F5", 0.5), ("E5", 0.5), ("D5", 1), ("C5", 1.5), ("-", 0.5)]
MAIN_CHORDS = [("C", "E", "G"), ("G", "B", "D"), ("A", "C", "E"), ("F", "A", "C")]

OLD_MELODY = [("G4", 1), ("C5", 1), ("E5", 1), ("D5", 1), ("C5", 1), ("A4", 1), ("G4", 2)]
OLD_CHORDS = [("C", "E", "G"), ("F", "A", "C")]

SOUNDS = {
    "sound/music_0.wav": lambda: music(120, 4, MAIN_MELODY, MAIN_CHORDS),
    "sound/effect_0.wav": lambda: tap(),
    "sound/effect_1.wav": lambda: ring(),
    "sound/effect_2.wav": lambda: bling(),
    # the older set the first sound row keeps for reference
    "sound/music_old.wav": lambda: music(100, 2, OLD_MELODY, OLD_CHORDS, lead="sine", seed=23),
    "sound/effect_old_0.wav": lambda: tap(0.8),
    "sound/effect_old_1.wav": lambda: ring(0.85),
    "sound/effect_old_2.wav": lambda: bling(0.8),
}


def blip():
    return tone(660, 0.12, "sine", 0.5, 0.003, 0.06, decay=15)


# ---------------------------------------------------------------- build

def safe_name(name):
    return not name.startswith("/") and "\\" not in name and all(p not in ("", ".", "..") for p in name.split("/"))


def scanned_names(paths):
    names = {}
    for path in paths:
        files = []
        if os.path.isdir(path):
            for root, dirs, fs in os.walk(path):
                dirs.sort()
                files += [os.path.join(root, f) for f in sorted(fs) if f.endswith((".sql", ".xml"))]
        elif os.path.isfile(path):
            files.append(path)
        for f in files:
            with open(f, encoding="utf-8", errors="replace") as h:
                for name in NAME_RE.findall(h.read()):
                    names.setdefault(name, set()).add(f)
    return names


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--scan", action="append", default=[])
    ap.add_argument("--stamp")
    args = ap.parse_args(argv)

    sounds = dict(SOUNDS)
    for name, where in sorted(scanned_names(args.scan).items()):
        if name in sounds:
            continue
        if not safe_name(name):
            print("sound: warning: skipped unsafe file name %r" % name)
            continue
        print("sound: warning: no sound for %s (named in %s): made a plain blip" % (name, ", ".join(sorted(where))))
        sounds[name] = blip
    written = 0
    for name in sorted(sounds):
        # music sits under the effects, so a tap is always heard over it
        peak = MUSIC_PEAK if os.path.basename(name).startswith("music") else EFFECT_PEAK
        written += write_wav(os.path.join(args.out, name), sounds[name](), peak)
    print("sound: %d files (%d updated)" % (len(sounds), written))
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("%d sounds\n" % len(sounds))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
