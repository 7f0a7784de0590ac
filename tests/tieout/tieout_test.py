"""Sets the reports of demo books side by side and checks that they tie out.

    tieout_test.py QLEDGER SEED

It makes a group over two branches' demo books (scale 1, seeds SEED+1 and
SEED+2) and checks, for each branch and on both sides, for a
range inside the closed periods, one starting two periods after the current
period and one after the last document:
- the general ledger against itself: closing = opening + charges - settlements
  on every line and period, the next period opening where this one closes,
  year to date the sum of the year's periods, totals the sum of their lines;
- the general ledger against the documents, recomputed by a plain query;
- the subsidiary ledgers of some contacts against their general ledger lines;
- the statements' closing balances against the ledger at their end date;
- the agings' open amounts at a date, and today, against the ledger balance;
and that the group's consolidation is the sum of its branches.
Each difference is printed with the books, the report, the contact and the
period; the test fails when there is any.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))

from books import Books  # noqa: E402
from checks import Differences, check_books, check_consolidation  # noqa: E402


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    qledger, seed = os.path.abspath(sys.argv[1]), sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        group_db = os.path.join(tmp, "group.db")
        made = subprocess.run([qledger, "demo", "--db", group_db, "--group", "2", "--seed", seed],
                              check=True, capture_output=True, text=True)
        info = next(line.split("=", 1)[1] for line in made.stdout.splitlines() if line.startswith("SonCompanyInfo="))
        failures = Differences()
        branches = []
        for n in (1, 2):
            name = f"Branch {n}"
            books = Books(qledger, os.path.join(tmp, f"group-branch{n}.db"))
            branches.append((name, books))
            failures += [f"{name}: {f}" for f in check_books(books)]
        check_consolidation(Books(qledger, group_db), info, branches, failures)
    for failure in failures[:200]:
        print(failure)
    if failures:
        sys.exit(f"FAIL: {len(failures)} differences")
    print("the reports tie out")


if __name__ == "__main__":
    main()
