#!/usr/bin/env python3
"""How the game plays for a person: win, draw and loss rates of scripted
fingers against each nation, from seeded headless matches.

    bench/balance.py [--headless build/tryline-headless] [--matches 60]
                     [--skills 0.3,0.6,0.9] [--teams 0-15] [--difficulty easy,normal]
                     [--p1 9] [--jobs N] [--out figures.md]

Each cell plays --matches matches of team --p1 (a finger) against one
nation (the computer), seeds 1..N, and prints the rates and mean scores,
with the standard error of the win rate. The random tapper is the row
"random". Matches run as separate processes, --jobs at a time.
"""
import argparse
import concurrent.futures as cf
import json
import math
import os
import subprocess
import sys

NATIONS = "ARG AUS CAN ENG FIJ FRA IRL ITA JPN NZL SAM SCO SAF TON USA WAL ZIM".split()


def play(headless, p1, p2, player, difficulty, seed):
    args = [headless, "--p1", str(p1), "--p2", str(p2), "--seed", str(seed), "--until-state", "MatchEnded"]
    args += ["--p1-random"] if player == "random" else ["--p1-human", player]
    if difficulty:
        args += ["--difficulty", difficulty]
    out = subprocess.run(args, capture_output=True, text=True, check=False)
    if out.returncode != 0:
        raise RuntimeError(f"{' '.join(args)}: exit {out.returncode}: {out.stderr.strip()}")
    s = json.loads(out.stdout.strip().splitlines()[-1])
    return s["p1_score"], s["p2_score"]


def teams_of(spec):
    out = []
    for part in spec.split(","):
        if "-" in part:
            a, b = part.split("-")
            out += range(int(a), int(b) + 1)
        else:
            out.append(int(part))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--headless", default="build/tryline-headless")
    ap.add_argument("--matches", type=int, default=60)
    ap.add_argument("--skills", default="0.3,0.6,0.9")
    ap.add_argument("--random", action=argparse.BooleanOptionalAction, default=True)
    ap.add_argument("--teams", default="0-15")
    ap.add_argument("--difficulty", default="easy,normal")
    ap.add_argument("--p1", type=int, default=9)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--out")
    a = ap.parse_args()

    players = [s for s in a.skills.split(",") if s] + (["random"] if a.random else [])
    teams = [t for t in teams_of(a.teams)]
    diffs = [d for d in a.difficulty.split(",") if d]
    cells = [(d, pl, t) for d in diffs for pl in players for t in teams]
    results = {c: [] for c in cells}
    with cf.ThreadPoolExecutor(a.jobs) as pool:
        futs = {pool.submit(play, a.headless, a.p1 if a.p1 != t else (t + 1) % 16, t, pl, d, seed): c
                for c in cells for d, pl, t in [c] for seed in range(1, a.matches + 1)}
        for f in cf.as_completed(futs):
            results[futs[f]].append(f.result())

    lines = [f"Team 1 {NATIONS[a.p1]} played by a finger against the computer; {a.matches} seeded matches a cell.",
             "", "| difficulty | player | opponent | won % | drawn % | lost % | mean score | win % s.e. |",
             "|---|---|---|---|---|---|---|---|"]
    for c in cells:
        d, pl, t = c
        r = results[c]
        n = len(r)
        w = sum(1 for x, y in r if x > y) / n
        dr = sum(1 for x, y in r if x == y) / n
        mx = sum(x for x, _ in r) / n
        my = sum(y for _, y in r) / n
        se = math.sqrt(w * (1 - w) / n)
        who = "random tapper" if pl == "random" else f"human-like {pl}"
        lines.append(f"| {d} | {who} | {NATIONS[t]} | {100*w:.0f} | {100*dr:.0f} | {100*(1-w-dr):.0f} | "
                     f"{mx:.1f}-{my:.1f} | {100*se:.0f} |")
    text = "\n".join(lines) + "\n"
    sys.stdout.write(text)
    if a.out:
        with open(a.out, "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
