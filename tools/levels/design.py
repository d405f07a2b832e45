#!/usr/bin/env python3
"""Writes the campaign's level files and data/stages.dat from the table in levels.py.

    python3 tools/levels/design.py

Each level is drawn as a picture of its cells and a picture of what lies on them; the
chips are dealt here from a seed of their own, so a level changes only when its row of
the table does. The level files are authored content: commit what this writes.
The star thresholds are measured by play and written into data/stages.dat by the
threshold tool; a level whose file stays the same keeps the thresholds it has there.
"""
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from levels import STAGES  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
LEVELS = "data/levels"

# What a mark on a cell puts there: (chain, chest, chip).
MARKS = {
    ".": (0, 0, None), "c": (1, 0, None), "C": (2, 0, None), "x": (0, 1, None), "X": (0, 2, None),
    "p": (0, 0, 23), "s": (0, 0, 101), "o": (0, 0, 104), "f": (0, 0, 107), "r": (0, 0, 110),
    "S": (0, 0, 113), "h": (0, 0, 114), "v": (0, 0, 115),
}


def fail(where, why):
    sys.exit(f"{where}: {why}")


def line_at(chips, r, c):
    v = chips[r][c]
    if v in (0, 23) or v > 100:
        return False
    rows, cols = len(chips), len(chips[0])
    for dr, dc in ((0, 1), (1, 0)):
        n = 1
        k = 1
        while 0 <= r + dr * k < rows and 0 <= c + dc * k < cols and chips[r + dr * k][c + dc * k] == v:
            n, k = n + 1, k + 1
        k = 1
        while 0 <= r - dr * k < rows and 0 <= c - dc * k < cols and chips[r - dr * k][c - dc * k] == v:
            n, k = n + 1, k + 1
        if n >= 3:
            return True
    return False


def free(lv, r, c):
    # A chip that can move: on a cell, with no chain or chest, and not the goal.
    return lv["tiles"][r][c] and not lv["chain"][r][c] and not lv["chest"][r][c] and 0 < lv["chips"][r][c] < 100 \
        and lv["chips"][r][c] != 23


def has_swap(lv):
    chips, rows, cols = lv["chips"], len(lv["chips"]), len(lv["chips"][0])
    for r in range(rows):
        for c in range(cols):
            for r2, c2 in ((r, c + 1), (r + 1, c)):
                if r2 >= rows or c2 >= cols or not free(lv, r, c) or not free(lv, r2, c2):
                    continue
                chips[r][c], chips[r2][c2] = chips[r2][c2], chips[r][c]
                hit = line_at(chips, r, c) or line_at(chips, r2, c2)
                chips[r][c], chips[r2][c2] = chips[r2][c2], chips[r][c]
                if hit:
                    return True
    return False


def has_group(lv):
    rows, cols = len(lv["chips"]), len(lv["chips"][0])
    seen = set()
    for r in range(rows):
        for c in range(cols):
            if (r, c) in seen or not free(lv, r, c):
                continue
            todo, size = [(r, c)], 0
            seen.add((r, c))
            while todo:
                a, b = todo.pop()
                size += 1
                for a2, b2 in ((a + 1, b), (a - 1, b), (a, b + 1), (a, b - 1)):
                    if 0 <= a2 < rows and 0 <= b2 < cols and (a2, b2) not in seen and free(lv, a2, b2) \
                            and lv["chips"][a2][b2] == lv["chips"][r][c]:
                        seen.add((a2, b2))
                        todo.append((a2, b2))
            if size >= 3:
                return True
    return False


def build(where, d):
    cells, marks = d["cells"], d.get("marks")
    rows, cols = len(cells), len(cells[0])
    if marks is None:
        marks = ["." * cols] * rows
    # "put" names marks by cell: "c 2,2 2,5; f 0,3" puts chains on two cells and a
    # cross-fire chip on one.
    marks = [list(row) for row in marks]
    for part in filter(None, (p.strip() for p in d.get("put", "").split(";"))):
        mark, *cells_at = part.split()
        for at in cells_at:
            r, c = (int(v) for v in at.split(","))
            if not (0 <= r < rows and 0 <= c < cols) or mark not in MARKS:
                fail(where, f"put {mark} {at}")
            marks[r][c] = mark
    marks = ["".join(row) for row in marks]
    if len(marks) != rows or any(len(x) != cols for x in cells + marks):
        fail(where, "the pictures are not one size")
    lv = {"tiles": [[0 if ch == "." else int(ch) for ch in row] for row in cells],
          "chain": [[MARKS[ch][0] for ch in row] for row in marks],
          "chest": [[MARKS[ch][1] for ch in row] for row in marks]}
    kinds = list(range(1, d.get("kinds", 6) + 1))
    # Groups take only the first five kinds the level names (the loader turns the rest
    # into the first), so a group board is dealt from those.
    deal = kinds[:5] if d["mode"] == "GROUP" else kinds
    rng = random.Random(f"{where}/{d.get('seed', 0)}")
    for attempt in range(1000):
        chips = [[0] * cols for _ in range(rows)]
        for r in range(rows):
            for c in range(cols):
                if not lv["tiles"][r][c]:
                    if marks[r][c] != ".":
                        fail(where, f"a mark on the hole [{r},{c}]")
                    continue
                fixed = MARKS[marks[r][c]][2]
                if fixed:
                    chips[r][c] = fixed
                    continue
                options = deal[:]
                rng.shuffle(options)
                for k in options:
                    chips[r][c] = k
                    if not line_at(chips, r, c):
                        break
                else:
                    fail(where, f"no chip fits [{r},{c}]")
        lv["chips"] = chips
        if any(line_at(chips, r, c) for r in range(rows) for c in range(cols)):
            continue
        if has_swap(lv) and (d["mode"] != "GROUP" or has_group(lv)):
            break
    else:
        fail(where, "no deal with a first move")
    # A creator on the top cell of every run of cells down a column.
    creators = []
    for c in range(cols):
        for r in range(rows):
            if lv["tiles"][r][c] and (r == 0 or not lv["tiles"][r - 1][c]):
                if lv["chain"][r][c] or lv["chest"][r][c]:
                    fail(where, f"the creator cell [{r},{c}] is locked")
                creators.append((r, c))
    creators.sort()
    for r in range(rows):
        for c in range(cols):
            if lv["chips"][r][c] == 23:
                for below in range(r + 1, rows):
                    if not lv["tiles"][below][c] or lv["chain"][below][c]:
                        fail(where, f"the parcel at [{r},{c}] cannot come down")
    lv["creators"] = creators
    return lv


def level_text(d, lv):
    rows, cols = len(lv["tiles"]), len(lv["tiles"][0])
    kinds = " ".join(str(k) for k in range(1, d.get("kinds", 6) + 1))
    out = ["level {", "", "\tdata {",
           f"\t\tdims = {rows}, {cols}", f"\t\tbackGround = {d['back']}", f"\t\ttime = {d['time']}, {d['time']}",
           "\t\tscore = 0", "\t\tcollect = 0", "\t\ttilesCount = 0", "\t\tcoinsCollected = 0",
           f"\t\tmatchType = \"{d['mode']}\"", f"\t\tsaPuzzle = \"{1 if any(23 in r for r in lv['chips']) else 0}\"",
           "\t\tpuzzles = \"0\"", "\t\tcash = 0", "\t\tstars = 0", "\t\tnextChangeTime = 0"]
    out += [f"\t\tpowerUp{k} = 0" for k in range(6)]
    out += [f"\t\tavailableChips = \"{kinds}\"", f"\t\tavailableBonus = \"{d.get('bonus', '101 104 107 110')}\"",
            "\t}", "", "\tzasoby {"] + [f"\t\tres{k} = 0" for k in range(4)] + ["\t}", ""]
    for group in ("tiles", "chips", "chain", "chest"):
        out.append(f"\t{group} {{")
        out += [f"\t\trow{r} = \"{' '.join(str(v) for v in lv[group][r])}\"" for r in range(rows)]
        out += ["\t}", ""]
    out += ["\tchipCreators {", f"\t\ti = {len(lv['creators'])}"]
    out += [f"\t\tcc{k} = {r}, {c}" for k, (r, c) in enumerate(lv["creators"], 1)]
    out += ["\t}", "", "}", ""]
    return "\n".join(out)


def old_thresholds(path):
    # The thresholds data/stages.dat holds now, by level file.
    kept = {}
    if os.path.exists(path):
        for m in re.finditer(r'= "([^"]+)", "([^"]*)"', open(path).read()):
            kept[m.group(1)] = m.group(2).split(" ")[:3]
    return kept


def main():
    stages_path = os.path.join(ROOT, "data", "stages.dat")
    kept = old_thresholds(stages_path)
    os.makedirs(os.path.join(ROOT, LEVELS), exist_ok=True)
    wanted = set()
    out = ["stages {", f"\ti = {len(STAGES)}"]
    n = 0
    for s, stage in enumerate(STAGES, 1):
        levels = stage["levels"]
        extra = [lv for lv in levels if lv.get("add")]
        if levels[len(levels) - len(extra):] != extra:
            fail(f"stage {s}", "the additional levels must come last")
        out += [f"\tstage{s} {{", f"\t\tposition = {stage['pos'][0]}, {stage['pos'][1]}",
                f"\t\tlevels = {len(levels)}", f"\t\ttitle = {s}"]
        for j, d in enumerate(levels, 1):
            n += 1
            name = f"{LEVELS}/level-{n}.lvl"
            wanted.add(os.path.basename(name))
            lv = build(f"stage {s} level {j}", d)
            text, path = level_text(d, lv), os.path.join(ROOT, name)
            same = os.path.exists(path) and open(path).read() == text
            with open(path, "w") as f:
                f.write(text)
            words = kept.get(name, []) if same else []
            if len(words) != 3:
                words = [str(t) for t in d["stars"]]
            out.append(f"\t\tlevel{j} = \"{name}\", \"{' '.join(words)}{' add' if d.get('add') else ''}\"")
        out.append("\t}")
    out += ["}", ""]
    with open(stages_path, "w") as f:
        f.write("\n".join(out))
    for old in os.listdir(os.path.join(ROOT, LEVELS)):
        if old.endswith(".lvl") and old not in wanted:
            os.remove(os.path.join(ROOT, LEVELS, old))
    print(f"{n} levels in {len(STAGES)} stages")


if __name__ == "__main__":
    main()
