"""The sample's sounds, made from sine waves and noise and encoded by oggenc."""
import math
import struct
import subprocess
from random import Random

from canvas import TREE

RATE = 22050
BEAT = 0.3
# In semitones from middle C, a bar a row: the bass note, then the tune.
TUNE = [(-12, [4, 7, 12, 7, 9, 7]), (-15, [4, 9, 12, 16, 12, 9]), (-19, [5, 9, 12, 9, 14, 12]),
        (-17, [11, 7, 2, 7, 11, 14]), (-12, [16, 12, 7, 12, 16, 19]), (-15, [16, 12, 9, 4, 9, 12]),
        (-19, [14, 9, 5, 11, 7, 2]), (-12, [12, 7, 4, 0, 4, 7])]


def strike(samples, start, semitones, seconds, level):
    """Adds a mallet note. What rings past the end comes in at the start, so that music loops cleanly."""
    step = math.tau * 261.63 * 2 ** (semitones / 12) / RATE
    length = int(seconds * RATE)
    for at in range(length):
        fade = min(at / 60, 1) * (1 - at / length) ** 3
        tone = math.sin(at * step) + 0.25 * fade * math.sin(4 * at * step)
        samples[(int(start * RATE) + at) % len(samples)] += level * fade * tone


def phrase(notes, gap=0.08, ring=0.35):
    samples = [0.0] * int((gap * len(notes) + ring) * RATE)
    for index, note in enumerate(notes):
        strike(samples, index * gap, note, ring, 0.35)
    return samples


def music():
    samples = [0.0] * int(len(TUNE) * 6 * BEAT * RATE)
    for bar, (bass, notes) in enumerate(TUNE):
        strike(samples, bar * 6 * BEAT, bass, 2.0, 0.2)
        for beat, note in enumerate(notes):
            strike(samples, (bar * 6 + beat) * BEAT, note, 0.9, 0.13)
    return samples


def noise(seconds, smoothing, loudness):
    """Low-passed noise; loudness takes the share of the time that has passed."""
    random, value, samples = Random(1), 0.0, []
    length = int(seconds * RATE)
    for at in range(length):
        value += (random.uniform(-1, 1) - value) * smoothing
        samples.append(value * loudness(at / length))
    return samples


def write(name, samples):
    file = TREE / name
    file.parent.mkdir(parents=True, exist_ok=True)
    encode(file, samples)


def encode(file, samples):
    raw = struct.pack(f"<{len(samples)}h", *(int(32767 * max(-1, min(1, sample))) for sample in samples))
    subprocess.run(["oggenc", "--quiet", "--raw", "--raw-chan=1", f"--raw-rate={RATE}", "--quality=0", "--serial=1",
                    "-o", file, "-"], input=raw, check=True)


def make():
    effects = {"tick": phrase([19], ring=0.06), "pop": phrase([0, 12], 0.03, 0.12), "chime": phrase([12, 19]),
               "fanfare": phrase([0, 4, 7, 12, 16], ring=0.6), "sigh": phrase([-1, -5, -8], 0.12), "tune": music(),
               "surf": noise(5, 0.06, lambda time: 0.15 + 0.5 * math.sin(math.pi * time) ** 2)}
    for name, samples in effects.items():
        write(f"aurel/audio/{name}.ogg", samples)
    # The engine asks for these by their file names.
    for index in range(1, 5):
        write(f"sfx/sfx_typing_0{index}.ogg", phrase([20 + index], ring=0.03))
