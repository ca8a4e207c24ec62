#!/usr/bin/env python3
"""Remakes the 120 stages of a static data document with roadmend-levels, from fixed seeds.

Every stage is generated towards a target on a normal player's measure (expected attempts) and
towards the taps, slack and speed of its episode; each idea is first met on a sparse board where it
is the only new thing; then among a few candidates per stage the one nearest its target is kept,
and each run of stages between two first meetings is put in order of expected attempts. Stage
numbers, episodes and every key of a stage other than its board ("unlock_car", "random_car", ...)
are kept. The same seed gives the same document.

usage: remake_curve.py --tool build/release/bin/roadmend-levels [--seed N] [--jobs N] \
           assets/static.json
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

STAGES = 120
PER_EPISODE = 12
# Where each idea is first met, in the order they are taught; a trap needs forks and locks.
# The first stages are the tutorial's boards and stay as they are.
KEPT = (1, 2)
# A trap costs a normal player a try: its first meeting, and the first one of the crossing (which
# may carry a trap), end an episode, so that no stage after them in the episode falls far below.
INTRODUCTIONS = {7: "fork", 13: "dead-end", 19: "lock", 25: "crossroads", 36: "trap",
                 37: "queue", 48: "crossing"}
IDEAS = list(INTRODUCTIONS.values())
TEACHING_DECOYS = 0.12  # share of off-road cells with a piece on a teaching board
# Per episode: car speed, taps from the first to the last stage, slack of the last tap.
EPISODES = [
    (0.50, 2, 4, 9.5), (0.53, 3, 6, 7.0), (0.57, 4, 7, 6.2), (0.61, 5, 8, 4.8),
    (0.66, 6, 9, 4.0), (0.70, 8, 11, 3.2), (0.74, 9, 12, 2.6), (0.79, 11, 14, 1.9),
    (0.83, 13, 16, 1.5), (0.90, 14, 18, 1.15),
]
FINALE_ATTEMPTS = 3.2
CANDIDATES = 5
TAP_WEIGHT = 0.02  # expected attempts a missing tap is worth when choosing among candidates
LAYOUTS = 250


def target_attempts(stage):
    if stage == STAGES:
        return FINALE_ATTEMPTS
    return 1.0 + 1.7 * ((stage - 1) / (STAGES - 1)) ** 1.1


def planned_taps(stage):
    e, pos = divmod(stage - 1, PER_EPISODE)
    _, taps_lo, taps_hi, _ = EPISODES[e]
    return round(taps_lo + (taps_hi - taps_lo) * pos / (PER_EPISODE - 1))


def introduced_before(stage):
    return [idea for s, idea in INTRODUCTIONS.items() if s < stage]


def plan(stage):
    """The generate options of one stage, without its seed."""
    e, pos = divmod(stage - 1, PER_EPISODE)
    speed, _, _, slack = EPISODES[e]
    taps = planned_taps(stage)
    allowed = introduced_before(stage)
    new = INTRODUCTIONS.get(stage)
    require = [new] if new else []
    # Each idea comes back twice in every episode after the one that teaches it.
    for j, (s, idea) in enumerate(INTRODUCTIONS.items()):
        if (s - 1) // PER_EPISODE < e and pos in ((j + 1) % PER_EPISODE, (j + 7) % PER_EPISODE):
            require.append(idea)
    forbid = [i for i in IDEAS if i not in allowed and i != new]
    args = ["--difficulty", "%.2f" % (1 + 9 * (stage - 1) / (STAGES - 1)),
            "--taps", str(taps), "--slack", "%.2f" % slack, "--speed", "%.2f" % speed,
            "--expected-attempts", "%.3f" % target_attempts(stage),
            "--attempts", str(LAYOUTS)]
    # Boards fill up episode by episode; a teaching board is sparse.
    args += ["--decoys", str(TEACHING_DECOYS if new else round(0.35 + 0.45 * e / 9, 2))]
    if require:
        args += ["--with", ",".join(require)]
    if forbid:
        args += ["--without", ",".join(forbid)]
    return args


def generate(tool, episode, stage, seed):
    cmd = [tool, "generate", "--episode", episode, "--seed", str(seed)] + plan(stage)
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        return None
    return json.loads(done.stdout)


def measure(tool, doc, levels):
    """Per stage: expected attempts, within-5 chance, decoys, of `levels` put into `doc`."""
    trial = dict(doc, levels=levels)
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(trial, f)
        path = f.name
    try:
        out = subprocess.run([tool, "stats", path], capture_output=True, text=True).stdout
    finally:
        os.unlink(path)
    figures = {}
    for line in out.splitlines():
        cols = line.split()
        if len(cols) >= 20 and cols[0].isdigit():
            figures[int(cols[0])] = {"attempts": float(cols[16]), "in5": float(cols[15]),
                                     "decoys": int(cols[9]), "slack": cols[4],
                                     "taps": int(cols[3])}
    return figures


def stage_text(stage, record):
    """One stage in the document's own layout: a line per board list."""
    compact = lambda v: json.dumps(v, separators=(",", ":"))
    head = ["episode_id", "tiles", "fixed", "flip"]
    rest = [k for k in record if k not in head]
    parts = ['  "%d":{"episode_id":%s' % (stage, compact(record["episode_id"]))]
    parts += ['     "%s":%s' % (k, compact(record[k])) for k in head[1:]]
    parts += ['     "%s":%s' % (k, compact(record[k])) for k in rest]
    return ",\n".join(parts) + "}"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("document")
    ap.add_argument("--tool", required=True, help="the roadmend-levels program")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=6)
    a = ap.parse_args()

    with open(a.document) as f:
        doc = json.load(f)
    old = doc["levels"]
    episode_of = {str(s): old[str(s)]["episode_id"] for s in range(1, STAGES + 1)}

    jobs = [(s, k) for s in range(1, STAGES + 1) if s not in KEPT for k in range(CANDIDATES)]
    with ThreadPoolExecutor(a.jobs) as pool:
        made = list(pool.map(
            lambda sk: generate(a.tool, episode_of[str(sk[0])], sk[0],
                                a.seed * 100000 + sk[0] * 10 + sk[1]), jobs))
    candidates = {s: [] for s in range(1, STAGES + 1)}
    for s in KEPT:
        candidates[s].append(old[str(s)])
    for (s, k), record in zip(jobs, made):
        if record:
            candidates[s].append(record)
    for s, c in candidates.items():
        if not c:
            sys.exit("stage %d: no candidate could be generated" % s)

    # Measure candidate k of every stage in one document per k.
    figures = {s: [] for s in candidates}
    for k in range(CANDIDATES):
        levels = {str(s): c[k % len(c)] for s, c in candidates.items()}
        got = measure(a.tool, doc, levels)
        for s in candidates:
            if k < len(candidates[s]):
                figures[s].append(got.get(s))

    excluded = set()  # (stage slot, candidate) that repeat another stage
    for round_ in range(8):
        chosen = pick(candidates, figures, excluded)
        write(a.document, old, chosen)
        repeats = repeated_stages(a.tool, a.document)
        if not repeats:
            break
        if repeats & set(KEPT):
            sys.exit("a kept stage repeats another: %s" % sorted(repeats & set(KEPT)))
        for s in repeats:
            excluded.add(chosen[s][3])
    else:
        sys.exit("stages still repeat others: %s" % sorted(repeats))
    for s in range(1, STAGES + 1):
        print(s, "%.2f" % chosen[s][2]["attempts"], "target %.2f" % target_attempts(s))


def repeated_stages(tool, path):
    out = subprocess.run([tool, "check", path], capture_output=True, text=True).stdout
    found = set()
    for line in out.splitlines():
        if "same board as" in line or "same road as" in line or "shares most of" in line:
            found.add(int(line.split("stage ")[1].split(":")[0]))
    return found


def pick(candidates, figures, excluded):
    chosen = {}
    # First meetings are picked last, against the stages around them.
    for s in [s for s in range(1, STAGES + 1) if s not in INTRODUCTIONS or s in KEPT]:
        best = None
        for k, (record, fig) in enumerate(zip(candidates[s], figures[s])):
            if fig is None or fig["in5"] < 0.5 or (s, k) in excluded:
                continue
            # Among candidates about as hard, the one with the taps its episode asks for.
            miss = abs(fig["attempts"] - target_attempts(s)) + TAP_WEIGHT * max(
                0, planned_taps(s) - fig["taps"])
            if s == STAGES:
                miss = -fig["attempts"]  # the finale: the hardest that a player still clears
            if best is None or miss < best[0]:
                best = (miss, record, fig, (s, k))
        if best is None:
            sys.exit("stage %d: no candidate left that a normal player clears" % s)
        chosen[s] = best

    # Between two first meetings (and episode ends), stages go in order of expected attempts.
    starts = sorted(set(INTRODUCTIONS) | {1 + PER_EPISODE * e for e in range(STAGES // PER_EPISODE)})
    bounds = starts + [STAGES + 1]
    for lo, hi in zip(bounds, bounds[1:]):
        run = [s for s in range(lo, hi) if s not in INTRODUCTIONS and s not in KEPT and s != STAGES]
        ordered = sorted((chosen[s] for s in run), key=lambda c: c[2]["attempts"])
        for s, c in zip(run, ordered):
            chosen[s] = c

    # A first meeting sits near the stage before it and not far above the one after it, so that
    # neither step is a sharp drop.
    for s in sorted(set(INTRODUCTIONS) - set(KEPT)):
        before = chosen[s - 1][2]["attempts"]
        best = None
        for k, (record, fig) in enumerate(zip(candidates[s], figures[s])):
            if fig is None or fig["in5"] < 0.5 or (s, k) in excluded or fig["decoys"] > 6:
                continue
            miss = abs(fig["attempts"] - before)
            if s % PER_EPISODE:  # the stage after it is in the same episode
                miss += 10 * max(0.0, fig["attempts"] - chosen[s + 1][2]["attempts"] - 0.15)
            if best is None or miss < best[0]:
                best = (miss, record, fig, (s, k))
        if best is None:
            sys.exit("stage %d: no sparse candidate left that a normal player clears" % s)
        chosen[s] = best
    return chosen


def write(path, old, chosen):
    lines = []
    for s in range(1, STAGES + 1):
        record = dict(chosen[s][1])
        for key, value in old[str(s)].items():
            if key not in record and key != "speed":
                record[key] = value
        lines.append(stage_text(s, record))
    # Only the stages block changes; episodes, cars and the file's layout stay as they were.
    with open(path) as f:
        text = f.read()
    begin = text.index('"levels":{\n') + len('"levels":{\n')
    end = text.index('},\n"episodes"')
    text = text[:begin] + ",\n".join(lines) + "\n" + text[end:]
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
