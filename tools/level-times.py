#!/usr/bin/env python3
"""Plays every timed level headless with both autopilot drivers (the keyboard player and the
exact one) and prints how much time each had left, as a share of all the time the level gives
(a checkpoint level's start time and every checkpoint's bonus), beside the curve the level times
are set for: 35 % at level 1 falling evenly to 10 % at level 10, for the keyboard player.

    tools/level-times.py [--build build] [--assets DIR] [--modes farming,transport,checkpoint] [-j 8]

--assets plays a copy of the content (say, with other level times) instead of the shipped one.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DRIVERS = ("keyboard", "exact")


def curve(index):
    return 35 - 25 * index / 9


def given(mode, level):
    seconds = level["levelTime"]
    if mode == "checkpoint":
        seconds += sum(c.get("timeToAdd", 0) for c in level.get("checkPoints", []))
    return seconds


def play(binary, assets, data, mode, index, driver):
    folder = os.path.join(data, f"{mode}-{index}-{driver}")
    run = subprocess.run([binary, "--headless", "--assets", assets, "--data-dir", folder,
                          "--level", f"{mode}:{index}", f"--autopilot={driver}"],
                         capture_output=True, text=True, timeout=900)
    found = re.search(r"(not finished|finished) after [\d.]+ s, ([\d.]+) s left", run.stdout)
    if not found:
        return None
    return found.group(1) == "finished", float(found.group(2))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    parser.add_argument("--modes", default="farming,transport,checkpoint")
    parser.add_argument("-j", type=int, default=8)
    args = parser.parse_args()
    binary = os.path.join(args.build, "furrow")
    modes = args.modes.split(",")
    levels = {m: json.load(open(os.path.join(args.assets, "levels", m + ".json")))["levels"]
              for m in modes}
    jobs = [(m, i, d) for m in modes for i in range(len(levels[m])) for d in DRIVERS]
    with tempfile.TemporaryDirectory() as data, \
            concurrent.futures.ThreadPoolExecutor(args.j) as pool:
        results = dict(zip(jobs, pool.map(lambda job: play(binary, args.assets, data, *job), jobs)))
    misses = 0
    for mode in modes:
        print(f"\n{mode}\n")
        print("| level | time given (s) | keyboard player left | exact autopilot left | curve |")
        print("|---|---|---|---|---|")
        for i, level in enumerate(levels[mode]):
            seconds = given(mode, level)
            cells = []
            for driver in DRIVERS:
                result = results[(mode, i, driver)]
                if result is None:
                    cells.append("no result")
                    misses += 1
                    continue
                won, left = result
                share = 100 * left / seconds
                cells.append(f"{left:.1f} s, {share:.0f} %" if won else "lost")
                if driver == "keyboard" and (not won or share < curve(i)):
                    misses += 1
            print(f"| {i + 1} | {seconds} | {cells[0]} | {cells[1]} | {curve(i):.0f} % |")
    return 1 if misses else 0


if __name__ == "__main__":
    raise SystemExit(main())
