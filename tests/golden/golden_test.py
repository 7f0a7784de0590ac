"""Runs every documented report call (docs/report-calls.md) on one set of demo books and compares each output with
its golden file (tests/golden/data/<books>/<call>.csv.xz), field by field.

    golden_test.py QLEDGER SET

A call without a golden file, or a golden file without a call, fails too: record
them with tests/golden/record.
"""
import lzma
import os
import sys
import tempfile

import run_calls
from documented_calls import CALLS_PAGE, shown
from compare import compare_outputs

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data")


def main(qledger, set_name):
    calls = {name: (line, call) for line, name, call in run_calls.unique_calls(CALLS_PAGE)}
    failures = []
    index = os.path.join(DATA, "calls.json")
    with open(index, encoding="utf-8") as f:
        if f.read() != run_calls.calls_index(CALLS_PAGE):
            failures.append(f"{index} does not list the calls of {shown(CALLS_PAGE)}")
    with tempfile.TemporaryDirectory() as outdir:
        run_calls.main(qledger, CALLS_PAGE, set_name, outdir)
        for book in run_calls.SETS[set_name]["books"]:
            produced = {f[:-len(".csv")] for f in os.listdir(os.path.join(outdir, book))}
            golden_dir = os.path.join(DATA, book)
            golden = {f[:-len(".csv.xz")] for f in os.listdir(golden_dir) if f.endswith(".csv.xz")} if os.path.isdir(golden_dir) else set()
            for name in sorted(golden - produced):
                failures.append(f"{book}: golden file {name}.csv.xz has no call in {shown(CALLS_PAGE)}")
            for name in sorted(produced):
                line, call = calls[name]
                where = f"{shown(CALLS_PAGE)}:{line} {' '.join(call)}\n  on books {book}"
                if name not in golden:
                    failures.append(f"{where}: no golden file {book}/{name}.csv.xz")
                    continue
                with lzma.open(os.path.join(golden_dir, name + ".csv.xz"), "rb") as f:
                    expected = f.read()
                with open(os.path.join(outdir, book, name + ".csv"), "rb") as f:
                    actual = f.read()
                diffs = compare_outputs(expected, actual)
                if diffs:
                    failures.append(where + ":\n" + "\n".join("    " + d for d in diffs))
    if failures:
        print("\n".join("FAIL: " + f for f in failures))
        print("(a result changed on purpose: re-record with tests/golden/record and say why in the commit)")
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in run_calls.SETS:
        sys.exit(f"usage: golden_test.py QLEDGER ({'|'.join(run_calls.SETS)})")
    sys.exit(main(*sys.argv[1:]))
