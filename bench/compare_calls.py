#!/usr/bin/env python3
"""Runs report calls on two builds of qledger and compares their outputs.

    compare_calls.py OLD NEW --calls FILE --db BOOKS.db [--db ...] [--repeat N]

FILE holds one call a line: the method and its arguments as `qledger run`
takes them after the method (`--opt KEY=VALUE`, `--ap`, ...), without `--db`
and `--format`; blank lines and lines starting with # are skipped. Each call
runs on each database with both binaries as `--format csv`; the outputs must
be byte-identical. Beside each it prints both runs' CPU time (user + system,
the least of --repeat runs) and peak memory, as the operating system
accounts the process. Exits 1 when an output differs or a run fails, so that
a change meant to keep every result can be checked over a table of option
combinations.
"""
import argparse
import os
import shlex
import subprocess
import sys
import tempfile


def run_measured(qledger, method, args, db, repeat):
    """As run(), with the least CPU time and the largest peak of `repeat` runs."""
    best = None
    for _ in range(repeat):
        argv = [qledger, "run", method, "--db", db, *args, "--format", "csv"]
        # Files rather than pipes: the process is reaped by wait4 alone, for its usage.
        with open(os.devnull, "rb") as null, tempfile.TemporaryFile() as out_file, \
                tempfile.TemporaryFile() as err_file:
            child = subprocess.Popen(argv, stdin=null, stdout=out_file, stderr=err_file)
            _, status, usage = os.wait4(child.pid, 0)
            child.returncode = os.waitstatus_to_exitcode(status)
            out_file.seek(0)
            err_file.seek(0)
            out = out_file.read()
            err = err_file.read().decode(errors="replace")
        result = (os.waitstatus_to_exitcode(status), out, err, usage.ru_utime + usage.ru_stime,
                  usage.ru_maxrss / 1024)
        if best is None:
            best = result
        else:
            best = (best[0], best[1], best[2], min(best[3], result[3]), max(best[4], result[4]))
    return best


def read_calls(path):
    calls = []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            words = shlex.split(line)
            calls.append((words[0], words[1:]))
    return calls


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--calls", required=True)
    parser.add_argument("--db", action="append", required=True)
    parser.add_argument("--repeat", type=int, default=1)
    a = parser.parse_args()
    a.old = os.path.abspath(a.old)
    a.new = os.path.abspath(a.new)

    failures = 0
    print("db\tcall\trows\tcpu_old_s\tcpu_new_s\tpeak_old_mb\tpeak_new_mb\tresult")
    for db in a.db:
        for number, (method, args) in enumerate(read_calls(a.calls), 1):
            old = run_measured(a.old, method, args, db, a.repeat)
            new = run_measured(a.new, method, args, db, a.repeat)
            if old[0] != 0 or new[0] != 0:
                verdict = f"FAILED (exit {old[0]} / {new[0]}): {(old[2] or new[2]).strip()[:200]}"
            elif old[1] != new[1]:
                verdict = "DIFFERS"
            else:
                verdict = "same"
            if verdict != "same":
                failures += 1
            rows = max(old[1].count(b"\n") - 1, 0)
            print(f"{os.path.basename(db)}\t{number}:{method}\t{rows}\t{old[3]:.2f}\t{new[3]:.2f}\t"
                  f"{old[4]:.0f}\t{new[4]:.0f}\t{verdict}", flush=True)
    print(f"{failures} of the runs differ or fail" if failures else "every output is the same")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
