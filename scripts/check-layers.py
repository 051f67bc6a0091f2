#!/usr/bin/env python3
"""Checks that the folders of src/ include one another only as the layout tables allow.

The folder graph is recomputed from the #include "..." lines of every .h and .cpp file under src/.
The tables it checks against are the two README tables with a "may include" column: the game's in
README.md and the engine's in src/platform/README.md. Each row names one folder; its "may include"
cell names, in backticks, the folders its files may include (a folder always includes itself).

It fails (exit 1) on an include the tables do not allow, on a folder of src/ without a row (or a row
without a folder), and on a cycle between folders, naming the files that make each edge.

  scripts/check-layers.py              check, and print a one-line summary
  scripts/check-layers.py --graph      print the folder graph (each folder and what it includes)
  scripts/check-layers.py --allow-cycles  report the folders in cycles without failing on them
  scripts/check-layers.py --root DIR      check another tree laid out the same way (its tests)
"""
import argparse
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SRC = os.path.join(ROOT, "src")


def use_root(root):
    global ROOT, SRC
    ROOT = os.path.normpath(os.path.abspath(root))
    SRC = os.path.join(ROOT, "src")
TABLES = ["README.md", "src/platform/README.md"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
TICKED = re.compile(r"`([^`]+)`")


def folder_of(path):
    """The folder a file under src/ belongs to: 'platform/ui', 'level', or '' for src/ itself."""
    parts = os.path.relpath(path, SRC).split(os.sep)[:-1]
    if parts[:1] == ["platform"]:
        return "/".join(parts[:2])
    return "/".join(parts[:1])


def row_name(cell, table):
    """The folder a table cell names: `ui/` in the engine's table is platform/ui."""
    names = TICKED.findall(cell)
    if len(names) != 1:
        return None
    name = names[0].rstrip("/")
    if name.startswith("src/"):
        name = name[4:]
    if name == "src":
        return ""
    if table.startswith("src/platform/") and not name.startswith("platform"):
        name = "platform/" + name
    return name


def read_tables():
    """Every row of a table with a 'may include' column: folder -> (file, line, allowed tokens)."""
    rows = {}
    problems = []
    for table in TABLES:
        column = None
        with open(os.path.join(ROOT, table), encoding="utf-8") as text:
            for number, line in enumerate(text, 1):
                if not line.startswith("|"):
                    column = None
                    continue
                cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
                if column is None:
                    lowered = [cell.lower() for cell in cells]
                    column = lowered.index("may include") if "may include" in lowered else -1
                    continue
                if column < 0 or set(cells[0]) <= set("-: "):
                    continue
                name = row_name(cells[0], table)
                if name is None:
                    problems.append(f"{table}:{number}: a row names one folder in backticks: {cells[0]}")
                    continue
                allowed = [token.rstrip("/") for token in TICKED.findall(cells[column])]
                rows[name] = (table, number, allowed)
    return rows, problems


def resolve(token, folders):
    """A 'may include' token: a game folder, an engine folder, or 'platform/x'."""
    token = token[4:] if token.startswith("src/") else token
    for candidate in (token, "platform/" + token):
        if candidate in folders:
            return candidate
    return None


def read_includes():
    """folder -> included folder -> [file:line that includes it]."""
    edges = defaultdict(lambda: defaultdict(list))
    folders = set()
    for directory, _, files in os.walk(SRC):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(directory, name)
            source = folder_of(path)
            folders.add(source)
            with open(path, encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = match.group(1)
                    target = os.path.join(SRC, included)
                    if not os.path.exists(target):
                        target = os.path.normpath(os.path.join(directory, included))
                        if not os.path.exists(target):
                            continue  # a generated or system header
                    if not os.path.normpath(target).startswith(SRC + os.sep):
                        continue
                    destination = folder_of(target)
                    if destination != source:
                        where = f"{os.path.relpath(path, ROOT)}:{number}"
                        edges[source][destination].append(where)
    return folders, edges


def cycles(nodes, edges):
    """The strongly connected components of more than one folder (Tarjan's algorithm)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for other in sorted(edges.get(node, {})):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            component = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                component.append(other)
                if other == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return found


def label(folder):
    return (folder or "src") + "/"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--graph", action="store_true", help="print the folder graph")
    parser.add_argument("--allow-cycles", action="store_true", help="report cycles without failing")
    parser.add_argument("--root", help="the tree to check (default: this repository)")
    options = parser.parse_args()
    if options.root:
        use_root(options.root)

    rows, problems = read_tables()
    folders, edges = read_includes()

    for folder in sorted(folders - set(rows)):
        problems.append(f"{label(folder)} has no row in a layout table ({' or '.join(TABLES)})")
    for folder in sorted(set(rows) - folders):
        table, number, tokens = rows[folder]
        if not tokens:
            continue  # a row about something other than a folder of sources (data/, app/, ...)
        problems.append(f"{table}:{number}: {label(folder)} has a row but no files")

    for source in sorted(edges):
        if source not in rows:
            continue
        table, number, tokens = rows[source]
        allowed = set()
        for token in tokens:
            resolved = resolve(token, folders)
            if resolved is None:
                problems.append(f"{table}:{number}: {label(source)} may include an unknown folder `{token}`")
            else:
                allowed.add(resolved)
        for destination, places in sorted(edges[source].items()):
            if destination not in allowed:
                problems.append(
                    f"{label(source)} includes {label(destination)}, which {table}:{number} does not allow: "
                    + ", ".join(places[:3]) + (f" (+{len(places) - 3} more)" if len(places) > 3 else ""))

    found = cycles(folders, edges)
    in_cycles = sum(len(component) for component in found)
    for component in found:
        line = "cycle between " + ", ".join(label(folder) for folder in component)
        if options.allow_cycles:
            print("check-layers: " + line)
        else:
            problems.append(line)

    if options.graph:
        for source in sorted(folders):
            print(f"{label(source)} -> " + " ".join(label(d) for d in sorted(edges.get(source, {}))))

    for problem in problems:
        print("check-layers: " + problem)
    engine = sum(1 for component in found for folder in component if folder.startswith("platform"))
    print(f"check-layers: {len(folders)} folders, {sum(len(d) for d in edges.values())} edges, "
          f"{in_cycles} folders in {len(found)} cycles ({engine} of the engine's), "
          f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
