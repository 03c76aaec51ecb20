#!/usr/bin/env python3
"""Draws docs/layers.svg from the code itself: one box per folder of src/ (and bench/), on the
floor its imports put it (a folder stands above every folder it includes from), with its files
listed inside and an arrow for each folder it includes from. Run it after moving code:
    python3 scripts/draw-layers.py > docs/layers.svg
"""
import os
import re
import sys
from html import escape

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
folders = {}
for base in ("src", "bench"):
    for dirpath, _, files in os.walk(os.path.join(root, base)):
        sources = [f for f in files if f.endswith((".h", ".cpp"))]
        if not sources:
            continue
        name = os.path.relpath(dirpath, os.path.join(root, "src")) if base == "src" else "bench"
        folders[name] = sorted(sources)

include = re.compile(r'#include "([a-z_]+)/[^"]+"')
uses = {name: set() for name in folders}
for name, files in folders.items():
    path = os.path.join(root, "src", name) if name != "bench" else os.path.join(root, "bench")
    for f in files:
        with open(os.path.join(path, f), encoding="utf-8") as source:
            for used in include.findall(source.read()):
                if used != name and used in folders:
                    uses[name].add(used)

floor = {}
def floor_of(name, seen=()):
    if name in seen:
        sys.exit("import circle through " + " -> ".join(seen + (name,)))
    if name not in floor:
        floor[name] = 1 + max((floor_of(u, seen + (name,)) for u in uses[name]), default=-1)
    return floor[name]
for name in folders:
    floor_of(name)

# The rooms of a folder: its files by stem, a .h and .cpp pair once.
rooms = {name: sorted({os.path.splitext(f)[0] for f in files}) for name, files in folders.items()}
box_w, line_h, gap_x, gap_y, pad = 190, 14, 24, 56, 8
floors = max(floor.values()) + 1
rows = [sorted(n for n in folders if floor[n] == k) for k in range(floors)]
heights = [max(pad * 2 + line_h * (1 + len(rooms[n])) for n in row) for row in rows]
width = max(len(r) for r in rows) * (box_w + gap_x) + gap_x
height = sum(heights) + gap_y * (floors + 1)
pos = {}
y = height - gap_y
for k, row in enumerate(rows):
    y -= heights[k]
    x = (width - len(row) * (box_w + gap_x) + gap_x) / 2
    for n in row:
        pos[n] = (x, y, heights[k])
        x += box_w + gap_x
    y -= gap_y

out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:.0f}" height="{height:.0f}" '
       f'font-family="DejaVu Sans, sans-serif" font-size="11">',
       '<defs><marker id="a" markerWidth="8" markerHeight="8" refX="7" refY="4" '
       'orient="auto"><path d="M0,0 L8,4 L0,8 z" fill="#555"/></marker></defs>',
       f'<rect width="100%" height="100%" fill="white"/>']
for n, used in sorted(uses.items()):
    x1, y1, _ = pos[n]
    for u in sorted(used):
        x2, y2, h2 = pos[u]
        out.append(f'<line x1="{x1 + box_w / 2:.0f}" y1="{y1 + pad:.0f}" x2="{x2 + box_w / 2:.0f}" '
                   f'y2="{y2 + h2:.0f}" stroke="#999" marker-end="url(#a)"/>')
for n in folders:
    x, y, h = pos[n]
    out.append(f'<rect x="{x:.0f}" y="{y:.0f}" width="{box_w}" height="{h:.0f}" rx="6" '
               f'fill="#eef6ff" stroke="#336"/>')
    out.append(f'<text x="{x + pad:.0f}" y="{y + pad + line_h - 3:.0f}" font-weight="bold">'
               f'{escape(n)}/</text>')
    for i, r in enumerate(rooms[n]):
        out.append(f'<text x="{x + pad:.0f}" y="{y + pad + line_h * (i + 2) - 3:.0f}">'
                   f'{escape(r)}</text>')
out.append("</svg>")
print("\n".join(out))
