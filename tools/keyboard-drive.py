#!/usr/bin/env python3
"""Turns a recorded drive into a window script of held keys.

A recording (`furrow --record FILE`) keeps the controls the vehicle read every frame. Driven by
the keyboard driver (`autopilot keyboard` in a script), those controls are keys: full throttle or
none, full lock or none (eased by the vehicle), the brake on or off. This writes them back as the
keys a player holds (`hold Up Left`, `frames N`, ...) after the script's own start, so the window
plays the same drive from the keyboard path, frame for frame.

    furrow --headless --script drive.txt --record drive.json   # drive.txt: start, then
                                                               # `autopilot keyboard`, `wait ...`
    tools/keyboard-drive.py drive.json start.txt [--shot FRAME:FILE ...] > keyboard_drive.txt

`start.txt` holds the lines before the drive (prefs, `scene GamePlay`); --shot takes a screenshot
at that frame of the drive.
"""
import argparse
import json

# The keys a frame's controls come from; steering counts only where it was the keys' (eased).
def keys_of(frame):
    keys = []
    if frame["b"] > 0.5:
        keys.append("Space")
    elif frame["t"] > 0.5:
        keys.append("Up")
    elif frame["t"] < -0.5:
        keys.append("Down")
    if frame["d"] and frame["s"] > 0.5:
        keys.append("Right")
    elif frame["d"] and frame["s"] < -0.5:
        keys.append("Left")
    return keys


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("recording")
    parser.add_argument("start")
    parser.add_argument("--shot", action="append", default=[], metavar="FRAME:FILE")
    args = parser.parse_args()
    with open(args.recording) as f:
        frames = [json.loads(line) for line in f][1:]
    events = []
    held = []
    for index, frame in enumerate(frames):
        keys = keys_of(frame)
        if keys != held:
            # `hold` acts from the frame after it, so it goes in one frame early.
            events.append((index - 1, 0, "hold " + (" ".join(keys) if keys else "none")))
            held = keys
    for shot in args.shot:
        at, name = shot.split(":", 1)
        events.append((int(at), 1, "screenshot " + name))
    events.sort()
    with open(args.start) as f:
        lines = [line.rstrip("\n") for line in f]
    ran = 0
    for at, _, line in events:
        at = max(at, 0)
        if at > ran:
            lines.append(f"frames {at - ran}")
            ran = at
        lines.append(line)
        if line.startswith("screenshot"):
            ran += 1  # the picture is taken at the end of the next frame, which it runs
    print("\n".join(lines))


if __name__ == "__main__":
    main()
