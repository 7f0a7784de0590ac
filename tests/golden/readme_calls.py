"""The qledger run calls of README.md, as argument lists.

A call is an indented line that starts with `qledger run`, continued by a trailing
backslash or by a quote left open. The usage line (CLASS.METHOD) is not a call.
"""
import shlex
import sys

DATABASES = ("demo.db", "group.db")  # the books a README call names with --db


def _complete(text):
    try:
        shlex.split(text)
        return True
    except ValueError:  # a quote still open
        return False


def readme_calls(readme_path):
    """Returns [(line_number, argv)] with argv the arguments after `qledger run`."""
    with open(readme_path, encoding="utf-8") as f:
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
                raise ValueError(f"README.md:{first}: the call never ends")
            text = text[:-1] + " " + lines[i].strip() if text.endswith("\\") else text + "\n" + lines[i]
        i += 1
        argv = shlex.split(text)[2:]
        if argv[0] == "CLASS.METHOD":
            continue
        calls.append((first, argv))
    return calls


def golden_call(argv, line):
    """The call as the golden test runs it: its arguments with the output options
    taken out (the test prints csv), or an error naming the README line."""
    out = []
    i = 0
    while i < len(argv):
        if argv[i] in ("--format", "--out"):
            i += 2
            continue
        if argv[i] == "--db" and argv[i + 1] not in DATABASES:
            raise ValueError(f"README.md:{line}: --db {argv[i + 1]} is none of {', '.join(DATABASES)}")
        out.append(argv[i])
        i += 1
    return out


if __name__ == "__main__":
    seen = set()
    for line, argv in readme_calls(sys.argv[1]):
        call = golden_call(argv, line)
        key = "\0".join(call)
        print(line, "dup" if key in seen else "", call)
        seen.add(key)
