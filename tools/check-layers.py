#!/usr/bin/env python3
"""Reads every #include of the tree and fails on one that goes up a layer or on a cycle
between folders. An include is resolved as the compiler resolves it: "..." first beside the
including file, then from the root (the tree's one include folder); <...> from the root only.
An include that reaches no file of the tree (a system or library header) is no concern here. The rules are the README's "Layers" section, written here as a table:
a folder may include its own headers and those of the folders its row names (a prefix names
every folder below it). A folder's tests may also use the rest of its layer (a test of the ODBC
layer drives it through the BDE classes) and the test support; fuzz targets and benchmarks
stand outside the layers.

    tools/check-layers.py [ROOT]
"""
import os
import re
import sys

PLATFORM_ORDER = [
    "platform/text", "platform/testing", "platform/classes", "platform/graphics", "platform/system",
    "platform/data", "platform/odbc", "platform/ado", "platform/bde", "platform/controls", "platform/forms",
]

# Each platform folder stands on the ones before it in the build order, never on a later one.
ALLOWED = {folder: PLATFORM_ORDER[:i] for i, folder in enumerate(PLATFORM_ORDER)}
ALLOWED.update({
    "core": ["platform"],
    "core/utCommon": ["platform"],
    "core/VeskDB2007": ["platform", "core/utCommon"],
    "editor": ["platform"],
    "editor/view": ["platform", "editor"],
    "controls/base": ["platform"],
    "controls/containers": ["platform", "controls/base"],
    "querybuilder": ["platform", "controls"],
    "helpkit": ["platform"],
    "app/utExchange": ["platform", "core"],
    # What the windows share stands below every window, the main one included.
    "app/common": ["platform", "core", "editor", "querybuilder", "controls", "helpkit"],
    "app": ["platform", "core", "editor", "querybuilder", "controls", "helpkit", "app"],
})

FREE = ("fuzz", "bench")
INCLUDE = re.compile(r'\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def resolve(root, including, match):
    """The folder, relative to the root, of the tree's file an include names, or None."""
    quoted, angled = match.group(1), match.group(2)
    bases = [os.path.dirname(including), root] if quoted else [root]
    for base in bases:
        candidate = os.path.realpath(os.path.join(base, quoted or angled))
        rel = os.path.relpath(candidate, os.path.realpath(root))
        if os.path.isfile(candidate):
            return None if rel.startswith("..") else os.path.dirname(rel)
    return None


def rule_for(folder):
    """The row of the table that governs a folder: its own, or its nearest parent's."""
    probe = folder
    while probe:
        if probe in ALLOWED:
            return probe
        probe = probe.rpartition("/")[0]
    return None


def within(folder, prefixes):
    return any(folder == p or folder.startswith(p + "/") for p in prefixes)


def source_folders(root):
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        dirnames[:] = [d for d in dirnames if not d.startswith((".", "build"))]
        if rel == "." or rel.startswith(FREE):
            continue
        for name in filenames:
            if name.endswith((".cpp", ".h")):
                yield rel, os.path.join(dirpath, name)


def strongly_connected(graph):
    """Tarjan's components of size above one: the cycles between folders."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in graph.get(node, ()):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults, graph = [], {}
    for folder, path in source_folders(root):
        is_test = folder.endswith("/tests") or "/tests/" in folder
        owner = re.sub(r"/tests(/.*)?$", "", folder)
        row = rule_for(owner)
        if row is None:
            faults.append(f"{os.path.relpath(path, root)}: folder {owner} has no row in the layer table")
            continue
        with open(path, encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                target = resolve(root, path, match) if match else None
                if target is None or target == owner or target == folder:
                    continue
                if is_test:
                    # A test may use what its folder may use, the test support and the folder's own.
                    layer = owner.split("/")[0]
                    if within(target, ALLOWED[row] + [layer, "platform/testing"]):
                        continue
                elif within(target, ALLOWED[row]):
                    graph.setdefault(owner, set()).add(target)
                    continue
                faults.append(f"{os.path.relpath(path, root)}:{number}: {owner} may not include "
                              f"{match.group(1) or match.group(2)} (in {target})")
    for cycle in strongly_connected(graph):
        faults.append("folders include each other in a cycle: " + ", ".join(cycle))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
