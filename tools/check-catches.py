#!/usr/bin/env python3
"""Fails on a catch that drops a failure without saying why. A handler passes when it throws
(again or anew), when it uses what it caught (the exception's message or the exception
itself, handed on), or when a comment says why the failure may go: in the handler, on the
line of its catch, or just above its try. Tests, fuzz targets and benchmarks catch as their checks need and are not
read.

    tools/check-catches.py [ROOT]
"""
import os
import re
import sys

SOURCES = ("platform", "core", "app", "editor", "querybuilder", "controls", "helpkit")
CATCH = re.compile(r"\bcatch\s*\(")


def code_only(text):
    """The text with comments, string and character literals blanked (lengths kept), so that
    braces and words inside them are not read as code; and the spans of its comments."""
    out, comments, i, n = [], [], 0, len(text)
    while i < n:
        two = text[i:i + 2]
        if two == "//":
            end = text.find("\n", i)
            end = n if end < 0 else end
            comments.append((i, end))
        elif two == "/*":
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            comments.append((i, end))
        elif text[i] in "\"'":
            quote, end = text[i], i + 1
            while end < n and text[end] != quote and text[end] != "\n":
                end += 2 if text[end] == "\\" else 1
            end = min(end + 1, n)
        else:
            out.append(text[i])
            i += 1
            continue
        out.append("".join(c if c == "\n" else " " for c in text[i:end]))
        i = end
    return "".join(out), comments


def matching(code, start, opening, closing):
    """The index just past the bracket that closes the one at START."""
    depth = 0
    for i in range(start, len(code)):
        if code[i] == opening:
            depth += 1
        elif code[i] == closing:
            depth -= 1
            if depth == 0:
                return i + 1
    return len(code)


def matching_back(code, close, opening="{", closing="}"):
    """The index of the bracket that opens the one that closes at CLOSE."""
    depth = 0
    for i in range(close, -1, -1):
        if code[i] == closing:
            depth += 1
        elif code[i] == opening:
            depth -= 1
            if depth == 0:
                return i
    return 0


def try_of(code, catch_at):
    """Where the try keyword of the catch at CATCH_AT stands (handlers before it skipped)."""
    at = catch_at
    while True:
        close = code.rfind("}", 0, at)
        if close < 0:
            return None
        before = code[:matching_back(code, close)].rstrip()
        if re.search(r"\btry$", before):
            return len(before) - 3
        handler = re.search(r"\bcatch\s*\((?:[^()]|\([^()]*\))*\)$", before)
        if not handler:
            return None
        at = handler.start()


def silent_catches(text):
    """Line numbers of the catches in TEXT that drop their failure without a word."""
    code, comments = code_only(text)
    found = []
    for match in CATCH.finditer(code):
        params_end = matching(code, match.end() - 1, "(", ")")
        caught = code[match.end():params_end - 1].strip()
        body_start = code.find("{", params_end)
        if body_start < 0:
            continue
        body_end = matching(code, body_start, "{", "}")
        body = code[body_start:body_end]
        line_start = text.rfind("\n", 0, match.start()) + 1
        # A comment in the handler, on the catch's line, or just above its try.
        said = any(line_start <= start < body_end for start, _ in comments)
        at_try = try_of(code, match.start())
        if at_try is not None:
            above = len(code[:code.rfind("\n", 0, at_try) + 1].rstrip())
            said = said or any(above <= start < at_try for start, _ in comments)
        name = re.search(r"(\w+)\s*$", caught) if caught != "..." else None
        variable = name.group(1) if name and not re.search(r"[&*]\s*$", caught) and " " in caught else None
        uses = variable and re.search(r"\b" + re.escape(variable) + r"\b", body)
        rethrows = re.search(r"\bthrow\b", body) or "current_exception" in body
        if not (said or uses or rethrows):
            found.append(text.count("\n", 0, match.start()) + 1)
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = []
    for top in SOURCES:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames[:] = [d for d in dirnames if d != "tests" and not d.startswith((".", "build"))]
            for name in sorted(filenames):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for line in silent_catches(source.read()):
                        faults.append(f"{os.path.relpath(path, root)}:{line}: a catch drops its failure without a comment saying why")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
