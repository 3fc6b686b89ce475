#!/usr/bin/env python3
"""Synthesises the game's sounds and writes them as 16-bit mono WAV files to assets/sounds.

The output is deterministic, so running it again reproduces the shipped files byte for byte:
  click.wav       a short soft button click
  chime.wav       a cheerful two-note chime for checkpoints and completion
  engine_hum.wav  one second of engine hum that loops without a seam (pitch is set at play time)
and the example pack's sound to packs/example/sounds:
  putter.wav      one second of a slow single-cylinder putter, also a seamless loop
"""
import math
import os
import struct
import wave

RATE = 44100
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


PACK_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packs", "example",
                        "sounds")
PACK_RATE = 22050


def write(name, samples, folder=OUT, rate=RATE):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.85 / peak  # leave headroom
    frames = b"".join(struct.pack("<h", int(round(s * scale * 32767))) for s in samples)
    with wave.open(os.path.join(folder, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


def click():
    # A damped pair of partials with a 1 ms fade-in: a soft "tock" rather than a harsh tick.
    n = int(RATE * 0.045)
    out = []
    for i in range(n):
        t = i / RATE
        attack = min(1.0, t / 0.001)
        env = attack * math.exp(-t / 0.008)
        out.append(env * (math.sin(2 * math.pi * 1400 * t) + 0.5 * math.sin(2 * math.pi * 2300 * t)))
    return out


def chime():
    # Two bell-like notes a fourth apart (E6 then A6), each with soft overtones and a long tail.
    n = int(RATE * 0.9)
    out = [0.0] * n
    for start, freq in ((0.0, 1318.5), (0.14, 1760.0)):
        s0 = int(start * RATE)
        for i in range(s0, n):
            t = (i - s0) / RATE
            env = min(1.0, t / 0.004) * math.exp(-t / 0.22)
            out[i] += env * (math.sin(2 * math.pi * freq * t)
                             + 0.35 * math.sin(2 * math.pi * 2 * freq * t)
                             + 0.12 * math.sin(2 * math.pi * 3.01 * freq * t))
    return out


def engine_hum():
    # Whole numbers of cycles of every partial and of the throb in one second: a seamless loop.
    n = RATE
    out = []
    for i in range(n):
        t = i / RATE
        throb = 0.8 + 0.2 * math.sin(2 * math.pi * 8 * t)
        v = (math.sin(2 * math.pi * 55 * t)
             + 0.6 * math.sin(2 * math.pi * 110 * t + 0.3)
             + 0.3 * math.sin(2 * math.pi * 165 * t + 1.1)
             + 0.15 * math.sin(2 * math.pi * 220 * t + 2.0))
        out.append(throb * v)
    return out


def putter():
    # Twelve firing strokes a second, each a thump of low partials dying away before the next:
    # whole cycles of everything in one second, so it loops without a seam.
    n = PACK_RATE
    out = []
    for i in range(n):
        t = i / PACK_RATE
        since = (t * 12) % 1.0 / 12
        env = math.exp(-since / 0.018) + 0.25
        v = (math.sin(2 * math.pi * 48 * t)
             + 0.7 * math.sin(2 * math.pi * 96 * t + 0.5)
             + 0.35 * math.sin(2 * math.pi * 144 * t + 1.3)
             + 0.2 * math.sin(2 * math.pi * 300 * t + 0.2))
        out.append(env * v)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    write("click.wav", click())
    write("chime.wav", chime())
    write("engine_hum.wav", engine_hum())
    os.makedirs(PACK_OUT, exist_ok=True)
    write("putter.wav", putter(), PACK_OUT, PACK_RATE)


if __name__ == "__main__":
    main()
