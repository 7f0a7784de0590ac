"""The qledger run calls of the report calls page (docs/report-calls.md), as argument lists.

A call is an indented line that starts with `qledger run`, continued by a trailing
backslash or by a quote left open. The usage line (CLASS.METHOD) is not a call.
"""
import os
import shlex
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CALLS_PAGE = os.path.join(ROOT, "docs", "report-calls.md")

DATABASES = ("demo.db", "group.db")  # the books a documented call names with --db


def _complete(text):
    try:
        shlex.split(text)
        return True
    except ValueError:  # a quote still open
        return False


def shown(path):
    """The page's name in messages: its path in the source tree, when it is there."""
    relative = os.path.relpath(os.path.abspath(path), ROOT)
    return path if relative.startswith("..") else relative


def documented_calls(path):
    """Returns [(line_number, argv)] with argv the arguments after `qledger run`."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    calls = []
    i = 0
    while i < len(lines):
        if not lines[i].startswith("    qledger run "):
            i += 1
            continue
        first = i + 1
        text = lines[i].strip()
        while text.endswith("\\") or not _complete(text):
            i += 1
            if i == len(lines):
                raise ValueError(f"{shown(path)}:{first}: the call never ends")
            text = text[:-1] + " " + lines[i].strip() if text.endswith("\\") else text + "\n" + lines[i]
        i += 1
        argv = shlex.split(text)[2:]
        if argv[0] == "CLASS.METHOD":
            continue
        calls.append((first, argv))
    return calls


def golden_call(argv, where):
    """The call as the golden test runs it: its arguments with the output options
    taken out (the test prints csv), or an error naming the call's place `where`
    ("docs/report-calls.md:12")."""
    out = []
    i = 0
    while i < len(argv):
        if argv[i] in ("--format", "--out"):
            i += 2
            continue
        if argv[i] == "--db" and argv[i + 1] not in DATABASES:
            raise ValueError(f"{where}: --db {argv[i + 1]} is none of {', '.join(DATABASES)}")
        out.append(argv[i])
        i += 1
    return out


if __name__ == "__main__":
    seen = set()
    for line, argv in documented_calls(sys.argv[1]):
        call = golden_call(argv, f"{shown(sys.argv[1])}:{line}")
        key = "\0".join(call)
        print(line, "dup" if key in seen else "", call)
        seen.add(key)
