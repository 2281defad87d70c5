"""Sounds: effects and music loops synthesised with sox, voices with espeak-ng, MP3 by lame.

sox always runs with -R (repeatable: fixed seeds for noise and dither), so the
same recipe gives the same samples on every run.  Everything is mono 22050 Hz.
"""
import os
import subprocess
import tempfile

RATE = 22050


class Work:
    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="gloom_audio_")
        self.n = 0

    def tmp(self, ext="wav"):
        self.n += 1
        return os.path.join(self.dir, "t%05d.%s" % (self.n, ext))


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def sox(*args):
    run(["sox", "-R", "-V1"] + [str(a) for a in args])


def tone(w, dur, kind, freq, *effects, gain=-6):
    out = w.tmp()
    spec = [kind] + ([freq] if freq != "" else [])
    sox("-n", "-r", RATE, "-c", 1, "-b", 16, out, "synth", "%.4f" % dur, *spec, *effects, "gain", gain)
    return out


def silence(w, dur):
    out = w.tmp()
    sox("-n", "-r", RATE, "-c", 1, "-b", 16, out, "trim", 0, "%.4f" % dur)
    return out


def mix(w, files, *effects):
    out = w.tmp()
    if len(files) == 1:
        sox(files[0], out, *effects)
    else:
        sox("-m", *files, out, *effects)
    return out


def concat(w, files, *effects):
    out = w.tmp()
    sox(*files, out, *effects)
    return out


def delayed(w, f, t):
    out = w.tmp()
    sox(f, out, "pad", "%.4f" % t)
    return out


def encode(wav, mp3, bitrate=48):
    os.makedirs(os.path.dirname(mp3), exist_ok=True)
    run(["lame", "--silent", "--noreplaygain", "-m", "m", "-b", str(bitrate), "-q", "2", wav, mp3])


def note_hz(n):
    """n: semitones from A4."""
    return 440.0 * 2 ** (n / 12.0)


NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(name):
    """'C5', 'F#4', 'Bb3' -> Hz."""
    base = NOTES[name[0]]
    i = 1
    if name[i] == "#":
        base += 1; i += 1
    elif name[i] == "b":
        base -= 1; i += 1
    octave = int(name[i:])
    return note_hz(base + (octave - 4) * 12)


def bell(w, f, dur=1.2, gain=-10):
    parts = [tone(w, dur, "sine", "%.2f" % f, "fade", "l", 0.005, dur, dur, gain=gain),
             tone(w, dur * 0.6, "sine", "%.2f" % (f * 2.76), "fade", "l", 0.003, dur * 0.6, dur * 0.6, gain=gain - 8),
             tone(w, dur * 0.35, "sine", "%.2f" % (f * 5.4), "fade", "l", 0.002, dur * 0.35, dur * 0.35, gain=gain - 14)]
    return mix(w, parts)


def pluck(w, f, dur, gain=-8):
    return tone(w, dur, "pluck", "%.2f" % f, "fade", "q", 0.002, dur, dur * 0.3, gain=gain)


def seq(w, events, total):
    """events: (start time, file) -> one track of length total."""
    tracks = [delayed(w, f, t) for t, f in events]
    base = silence(w, total)
    m = mix(w, [base] + tracks) if tracks else base
    return concat(w, [m], "trim", 0, "%.4f" % total)


# ---------------------------------------------------------------------------
# effects
def fx(w, name):
    if name == "button":
        return mix(w, [tone(w, 0.12, "sine", "520:1180", "fade", "q", 0.004, 0.12, 0.08, gain=-4)])
    if name in ("sfx_bells1", "sfx_bells2"):
        notes = ["C6", "E6", "G6", "C7"] if name == "sfx_bells1" else ["G6", "E6", "C6", "E6"]
        return seq(w, [(i * 0.14, bell(w, hz(n), 1.0)) for i, n in enumerate(notes)], 1.5)
    if name == "door":
        creak = tone(w, 0.9, "sawtooth", "95:150", "tremolo", 22, 70, "lowpass", 1400, "fade", "q", 0.05, 0.9, 0.3, gain=-14)
        thud = tone(w, 0.25, "sine", "110:60", "fade", "q", 0.002, 0.25, 0.2, gain=-4)
        return seq(w, [(0, creak), (0.85, thud)], 1.2)
    if name == "drop_touch":
        return tone(w, 0.1, "sine", "300:760", "fade", "q", 0.003, 0.1, 0.06, gain=-5)
    if name == "drop_right":
        return seq(w, [(0, pluck(w, hz("C6"), 0.3)), (0.1, pluck(w, hz("G6"), 0.45))], 0.6)
    if name == "drop_wrong":
        return tone(w, 0.4, "sine", "420:160", "tremolo", 12, 40, "fade", "q", 0.005, 0.4, 0.15, gain=-5)
    if name == "camera":
        click = tone(w, 0.03, "square", 1800, "fade", "q", 0.001, 0.03, 0.02, gain=-12)
        shut = tone(w, 0.18, "whitenoise", "", "highpass", 2500, "fade", "q", 0.002, 0.18, 0.15, gain=-10)
        return seq(w, [(0, click), (0.04, shut), (0.2, click)], 0.35)
    if name == "pageTurn":
        return tone(w, 0.4, "pinknoise", "", "sinc", "1000-5000", "fade", "q", 0.12, 0.4, 0.25, gain=-8)
    if name == "0_up":
        return tone(w, 0.35, "sine", "330:990", "tremolo", 30, 30, "fade", "q", 0.01, 0.35, 0.12, gain=-6)
    if name == "0_down":
        return tone(w, 0.35, "sine", "900:300", "fade", "q", 0.01, 0.35, 0.15, gain=-7)
    if name == "apple_yay":
        notes = ["C5", "E5", "G5", "C6", "E6"]
        ev = [(i * 0.07, pluck(w, hz(n), 0.5, -9)) for i, n in enumerate(notes)]
        ev.append((0.35, bell(w, hz("C7"), 0.6, -14)))
        return seq(w, ev, 1.0)
    if name == "right":
        return seq(w, [(0, bell(w, hz("E6"), 0.8, -8)), (0.16, bell(w, hz("A6"), 1.0, -8))], 1.2)
    if name == "1_tag":
        return tone(w, 0.22, "square", "660:990", "lowpass", 2200, "fade", "q", 0.003, 0.22, 0.12, gain=-12)
    if name == "6_entry":
        notes = ["E6", "G6", "B6", "E7", "G7", "B7"]
        return seq(w, [(i * 0.05, tone(w, 0.25, "sine", "%.1f" % hz(n), "fade", "l", 0.002, 0.25, 0.22, gain=-12))
                       for i, n in enumerate(notes)], 0.6)
    raise KeyError(name)


# ---------------------------------------------------------------------------
# music: every note ends inside its own step, so the loop joins cleanly
TUNES = {
    # bpm, melody (note or '-', one per eighth), bass (one per quarter)
    "menu": (132,
             "E5 G5 B5 G5 A5 - G5 E5 D5 E5 G5 E5 D5 - B4 - "
             "E5 G5 B5 D6 C6 B5 A5 G5 F#5 G5 A5 F#5 E5 - - - "
             "G5 - A5 B5 C6 - B5 A5 G5 - F#5 E5 D5 E5 F#5 D5 "
             "E5 G5 B5 G5 A5 G5 F#5 D5 E5 - B4 - E5 - - -",
             "E3 B2 E3 B2 A2 E3 A2 E3 E3 B2 C3 D3 B2 F#3 B2 - "
             "C3 G3 C3 G3 G2 D3 B2 D3 E3 B2 A2 B2 E3 B2 E3 -"),
    "picker": (116,
               "C5 E5 G5 E5 A5 G5 E5 - D5 F5 A5 F5 G5 - - - "
               "E5 G5 C6 G5 A5 G5 F5 E5 D5 E5 F5 D5 C5 - - - "
               "A4 C5 E5 C5 F5 E5 D5 - G4 B4 D5 B4 E5 D5 C5 - "
               "C5 E5 G5 C6 B5 G5 A5 F5 G5 E5 D5 B4 C5 - - -",
               "C3 G2 C3 G2 F2 C3 G2 D3 C3 G2 F2 A2 G2 D3 G2 - "
               "A2 E3 F2 C3 G2 D3 G2 - C3 G2 F2 G2 C3 G2 C3 -"),
    "parents": (92,
                "E5 - G5 - A5 - G5 E5 D5 - E5 - C5 - - - "
                "E5 - G5 - C6 - B5 A5 G5 - A5 - G5 - - - "
                "A5 - G5 - E5 - D5 C5 D5 - E5 - D5 - - - "
                "E5 - G5 - A5 - G5 E5 D5 - C5 - C5 - - -",
                "C3 G2 C3 E3 F2 C3 F2 A2 G2 D3 G2 B2 C3 G2 C3 - "
                "A2 E3 F2 C3 D3 A2 G2 D3 F2 C3 G2 D3 C3 G2 C3 -"),
}


def music(w, tune):
    bpm, mel, bass = TUNES[tune]
    beat = 60.0 / bpm
    eighth = beat / 2
    mel = mel.split(); bass = bass.split()
    total = len(mel) * eighth
    cache = {}

    def note(kind, n, dur, gain):
        key = (kind, n, round(dur, 4), gain)
        if key not in cache:
            f = "%.2f" % hz(n)
            if kind == "lead":
                cache[key] = tone(w, dur * 0.95, "triangle", f, "tremolo", 6, 20, "fade", "q", 0.01, dur * 0.95, dur * 0.5, gain=gain)
            elif kind == "bass":
                cache[key] = tone(w, dur * 0.95, "pluck", f, "fade", "q", 0.003, dur * 0.95, dur * 0.6, gain=gain)
            elif kind == "bell":
                cache[key] = tone(w, dur * 0.95, "sine", "%.2f" % (hz(n) * 2), "fade", "l", 0.002, dur * 0.95, dur * 0.9, gain=gain)
        return cache[key]

    lead_ev = []
    i = 0
    while i < len(mel):
        n = mel[i]
        j = i + 1
        while j < len(mel) and mel[j] == "-":
            j += 1
        if n != "-":
            lead_ev.append((i * eighth, note("lead", n, (j - i) * eighth, -13)))
            if i % 8 == 0:
                lead_ev.append((i * eighth, note("bell", n, eighth * 2, -24)))
        i = j
    bass_ev = []
    for k, n in enumerate(bass * (len(mel) // 2 // len(bass) or 1)):
        if n != "-" and k * beat < total - 1e-6:
            bass_ev.append((k * beat, note("bass", n, beat, -9)))
    # soft tick on every beat, a little louder on bar starts
    tick = tone(w, 0.05, "whitenoise", "", "highpass", 6000, "fade", "q", 0.001, 0.05, 0.045, gain=-30)
    tock = tone(w, 0.09, "sine", "140:60", "fade", "q", 0.001, 0.09, 0.08, gain=-12)
    perc = [(k * beat, tick) for k in range(int(round(total / beat)))]
    perc += [(k * beat * 4, tock) for k in range(int(round(total / beat / 4)))]
    tracks = [seq(w, lead_ev, total), seq(w, bass_ev, total), seq(w, perc, total)]
    return mix(w, tracks, "gain", "-n", -3)


# ---------------------------------------------------------------------------
def speech(w, text, voice="en-us+f3", pitch=58, speed=140, effects=()):
    raw = w.tmp()
    run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", raw, text])
    out = w.tmp()
    sox(raw, "-r", RATE, "-c", 1, "-b", 16, out, *effects, "gain", "-n", -1, "pad", 0.05, 0.1)
    return out


def make(kind, name, recipe, text, out_path):
    """Build one sound from its manifest row (recipe column, spoken text)."""
    w = Work()
    words = recipe.split()
    try:
        if kind == "effect":            # sox-fx NAME
            final = w.tmp()
            sox(fx(w, words[1]), final, "gain", "-n", -1)
            encode(final, out_path, 48)
        elif kind == "music":           # sox-tune NAME
            encode(music(w, words[1]), out_path, 64)
        elif kind in ("speech", "voice"):  # espeak VOICE PITCH SPEED [sox effects...]
            encode(speech(w, text, words[1], int(words[2]), int(words[3]), words[4:]), out_path, 48)
        else:
            raise KeyError(kind)
    finally:
        import shutil
        shutil.rmtree(w.dir, ignore_errors=True)
