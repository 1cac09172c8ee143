#!/usr/bin/env python3
"""Checks that the source folders form one-way layers.

Every #include "folder/file" names a folder of the tree; a file may include
only from its own layer and the layers below it, and the folders may not
include each other in a cycle. XML files are read only through the bounded
loader (core/rv_xml_load.*): no other source loads a wxXmlDocument itself.
Exits 1 and lists each offending line.

    check_layers.py [ROOT]
"""
import re
import sys
from pathlib import Path

# Lowest first. Folders of one rank may include each other as long as they
# form no cycle. The user interface: shared window pieces (ui), the chart
# view, the dialogs, the frames (main window, chart windows and report
# windows, which open their dialogs directly), and the application object on
# top.
LAYERS = [
    ("platform", 0), ("analysis/talib", 0), ("analysis/talib_ext", 0),
    ("core", 1),
    ("analysis", 2),
    ("chart", 3),
    ("ui", 4),
    ("view", 5),
    ("dialogs", 6),
    ("frame", 7),
    ("app", 8),
]
# Plug-ins see the model, never windows nor each other.
PLUGIN_RANK = 3.5
SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
XML_LOADER = "core/rv_xml_load."
# A document made from a file or stream, or the toolkit's loader called.
XML_DIRECT = re.compile(r"\bwxXmlDocument\s*(?:::\s*Load\b|\(|\{|\s\w+\s*[({]\s*[^)}\s])")
XML_VARIABLE = re.compile(r"\bwxXmlDocument\s*[*&]?\s+(\w+)")


def direct_xml_loads(rel: str, text: str):
    """Lines that load XML without the bounded loader."""
    if rel.startswith(XML_LOADER):
        return []
    code = [line.split("//", 1)[0] for line in text.splitlines()]
    names = {m.group(1) for line in code for m in XML_VARIABLE.finditer(line)}
    load = re.compile(r"\b(?:%s)\s*(?:\.|->)\s*Load\s*\(" % "|".join(map(re.escape, names))) if names else None
    return [f"{rel}:{number}: loads XML without core/rv_xml_load"
            for number, line in enumerate(code, 1)
            if XML_DIRECT.search(line) or (load and load.search(line))]


def folder_of(path: str):
    """The layer folder of a path relative to the root, or None."""
    best = None
    for folder, rank in LAYERS:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best[0]):
                best = (folder, rank)
    if best is None and path.startswith("plugins/"):
        parts = path.split("/")
        if len(parts) > 2:
            return ("plugins/" + parts[1], PLUGIN_RANK)
    return best


def check(root: Path):
    problems = []
    edges = {}
    for file in sorted(root.rglob("*")):
        if file.suffix not in SOURCE_SUFFIXES or not file.is_file():
            continue
        rel = file.relative_to(root).as_posix()
        if rel.startswith(("build/", "tests/", "bench/", "fuzz/", ".")):
            continue
        text = file.read_text(errors="replace")
        problems.extend(direct_xml_loads(rel, text))
        here = folder_of(rel)
        if here is None:
            continue
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            there = folder_of(match.group(1))
            if there is None or there[0] == here[0]:
                continue
            if there[1] > here[1] or there[0].startswith("plugins/"):
                problems.append(f"{rel}:{number}: includes {match.group(1)} from a higher layer")
            edges.setdefault(here[0], set()).add(there[0])
    # Folders that reach each other, also through others, form a cycle.
    for start in sorted(edges):
        seen, todo = set(), list(edges[start])
        while todo:
            folder = todo.pop()
            if folder == start:
                problems.append(f"{start}: its folders include each other in a cycle")
                break
            if folder not in seen:
                seen.add(folder)
                todo.extend(edges.get(folder, ()))
    return problems


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} layer problem(s)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
