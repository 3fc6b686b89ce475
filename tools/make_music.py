#!/usr/bin/env python3
"""Synthesises the game's two music loops and writes them as 16-bit mono WAV files to
assets/sounds, next to the sounds of make_sounds.py.

The output is deterministic, so running it again reproduces the shipped files byte for byte:
  menu_tune.wav    8 s: a bright four-bar tune for the menu (plucked lead, bass, soft chords)
  drive_loop.wav   4.8 s: a calm two-bar groove under driving (bass, brushed beat, pad), quieter

Each loop is rendered into a ring: a note that rings past the end goes on at the start, so the
loop has no seam to click at.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


def write(name, samples, level):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = level / peak
    frames = b"".join(struct.pack("<h", int(round(s * scale * 32767))) for s in samples)
    with wave.open(os.path.join(OUT, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def add(ring, start, length, voice):
    """Adds voice(t) for `length` seconds from `start` seconds, wrapping round the ring."""
    n = len(ring)
    s0 = int(round(start * RATE))
    for i in range(int(length * RATE)):
        ring[(s0 + i) % n] += voice(i / RATE)


def pluck(f, decay):
    # A soft plucked string: fundamental and two overtones, a 4 ms attack and a gentle fall.
    def v(t):
        env = min(1.0, t / 0.004) * math.exp(-t / decay)
        return env * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(2 * math.pi * 2 * f * t)
                      + 0.1 * math.sin(2 * math.pi * 3 * f * t))
    return v


def bass(f, length):
    def v(t):
        env = min(1.0, t / 0.01) * min(1.0, max(0.0, (length - t) / 0.05)) * math.exp(-t / 0.6)
        return env * (math.sin(2 * math.pi * f * t) + 0.25 * math.sin(2 * math.pi * 2 * f * t))
    return v


def pad(freqs, length):
    # A slow-swelling chord; it fades out before its end so chords hand over smoothly.
    def v(t):
        env = min(1.0, t / 0.3) * min(1.0, max(0.0, (length - t) / 0.3))
        return env * sum(math.sin(2 * math.pi * f * t) for f in freqs) / len(freqs)
    return v


def brush(seed, length, bright):
    # A short burst of filtered noise: a brushed snare or a hi-hat.
    rnd = random.Random(seed)
    noise = [rnd.uniform(-1, 1) for _ in range(int(length * RATE) + 1)]
    state = [0.0]

    def v(t):
        i = int(t * RATE)
        state[0] += bright * (noise[i] - state[0])
        return math.exp(-t / (length / 4)) * state[0]
    return v


def menu_tune():
    beat = 0.5  # 120 beats a minute, four bars of four beats: 8 s
    ring = [0.0] * int(16 * beat * RATE)
    # C major, G, A minor, F: one chord a bar.
    chords = [(48, (60, 64, 67)), (43, (59, 62, 67)), (45, (60, 64, 69)), (41, (60, 65, 69))]
    # The lead: (beat, midi note, beats held).
    lead = [(0, 72, 1), (1, 76, 1), (2, 79, 1.5), (3.5, 76, 0.5),
            (4, 74, 1), (5, 71, 1), (6, 74, 2),
            (8, 72, 1), (9, 76, 1), (10, 81, 1.5), (11.5, 79, 0.5),
            (12, 77, 1), (13, 76, 1), (14, 74, 1), (15, 71, 1)]
    for bar, (root, chord) in enumerate(chords):
        t0 = bar * 4 * beat
        for b in range(4):
            add(ring, t0 + b * beat, beat * 0.95, bass(freq(root if b % 2 == 0 else root + 7),
                                                        beat * 0.95))
        add(ring, t0, 4 * beat, pad([freq(m) for m in chord], 4 * beat))
    for start, note, held in lead:
        add(ring, start * beat, held * beat + 0.6, pluck(freq(note), 0.25 + 0.1 * held))
    return ring


def drive_loop():
    beat = 0.6  # 100 beats a minute, two bars: 4.8 s
    ring = [0.0] * int(8 * beat * RATE)
    roots = [43, 43, 46, 41, 43, 43, 48, 46]  # G, with a lift through Bb and F
    for b, root in enumerate(roots):
        add(ring, b * beat, beat * 0.9, bass(freq(root), beat * 0.9))
        add(ring, b * beat + beat / 2, beat * 0.4, bass(freq(root + 12), beat * 0.4))
    for b in range(8):
        snare, hat = brush(100 + b, 0.12, 0.6), brush(200 + b, 0.06, 0.9)
        add(ring, b * beat, 0.12, lambda t, v=snare: 0.5 * v(t))
        add(ring, b * beat + beat / 2, 0.06, lambda t, v=hat: 0.3 * v(t))
    add(ring, 0, 4 * beat, pad([freq(m) for m in (55, 59, 62)], 4 * beat))
    add(ring, 4 * beat, 4 * beat, pad([freq(m) for m in (53, 57, 60)], 4 * beat))
    return ring


def main():
    os.makedirs(OUT, exist_ok=True)
    # The driving loop sits under the motor, so it is made quieter than the menu's tune.
    write("menu_tune.wav", menu_tune(), 0.7)
    write("drive_loop.wav", drive_loop(), 0.45)


if __name__ == "__main__":
    main()
