"""Makes the demo books of one set and runs every documented report call on them.

    run_calls.py QLEDGER docs/report-calls.md SET OUTDIR

writes OUTDIR/<books>/<call>.csv, the csv output of each call, and fails when a
call exits non-zero or writes to standard error.
"""
import hashlib
import json
import os
import subprocess
import sys

from documented_calls import documented_calls, golden_call, shown

# A set of books is made by one `qledger demo`; the group's branches are demo
# books of their own seeds (the group's seed plus their number), so the first set
# holds two seeds at scale 1 (the default seed, 20250101, among them) and the
# group, and the second a third seed at scale 2. Each entry: the database file,
# the database named by the calls that run on it, and arguments added to each call
# (the payable side of the default seed's books).
SETS = {
    "scale1": {
        "demo": ["--db", "group.db", "--group", "2", "--seed", "20250100", "--scale", "1"],
        "books": {
            "group": ("group.db", "group.db", []),
            "seed20250101-scale1": ("group-branch1.db", "demo.db", []),
            "seed20250101-scale1-ap": ("group-branch1.db", "demo.db", ["--ap"]),
            "seed20250102-scale1": ("group-branch2.db", "demo.db", []),
        },
    },
    "scale2": {
        "demo": ["--db", "demo.db", "--seed", "7", "--scale", "2"],
        "books": {"seed7-scale2": ("demo.db", "demo.db", [])},
    },
}


def call_name(call):
    """A file name that follows the call, not its place on the page."""
    digest = hashlib.sha1("\0".join(call).encode()).hexdigest()[:10]
    return f"{call[0]}-{digest}"


def unique_calls(page):
    """[(line, name, call)] without repeats (a call shown again for --format xlsx)."""
    seen = set()
    calls = []
    for line, argv in documented_calls(page):
        call = golden_call(argv, f"{shown(page)}:{line}")
        name = call_name(call)
        if name not in seen:
            seen.add(name)
            calls.append((line, name, call))
    return calls


def calls_index(page):
    """The text of data/calls.json: each call's name, the database it names and its arguments,
    for `qledger verify`, which runs the calls on a database of its caller's."""
    calls = [{"name": name, "args": call} for _, name, call in unique_calls(page)]
    return json.dumps({"calls": calls}, ensure_ascii=False, indent=1) + "\n"


def run(cmd, cwd):
    done = subprocess.run(cmd, cwd=cwd, capture_output=True)
    if done.returncode != 0 or done.stderr:
        sys.exit(f"FAIL: {' '.join(cmd)}\nexit {done.returncode}: {done.stderr.decode(errors='replace')}")
    return done.stdout


def main(qledger, page, set_name, outdir):
    qledger = os.path.abspath(qledger)  # the calls run in the books' folder
    books = SETS[set_name]
    dbdir = os.path.join(outdir, "db")
    os.makedirs(dbdir)
    demo_out = run([qledger, "demo", *books["demo"]], dbdir).decode()
    info = [line[len("SonCompanyInfo="):] for line in demo_out.splitlines() if line.startswith("SonCompanyInfo=")]
    calls = unique_calls(page)
    for book, (db_file, page_db, extra) in books["books"].items():
        os.makedirs(os.path.join(outdir, book))
        for line, name, call in calls:
            if call[call.index("--db") + 1] != page_db:
                continue
            args = [a.replace("$info", info[0]) if "$info" in a else a for a in call]
            args[args.index("--db") + 1] = db_file
            out = run([qledger, "run", *args, *extra, "--format", "csv"], dbdir)
            with open(os.path.join(outdir, book, name + ".csv"), "wb") as f:
                f.write(out)


if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[3] not in SETS:
        sys.exit(f"usage: run_calls.py QLEDGER docs/report-calls.md ({'|'.join(SETS)}) OUTDIR")
    main(*sys.argv[1:])
