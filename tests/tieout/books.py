"""Demo books and the reports on them, read as numbers.

Every amount is a Decimal, so that a cent of difference is a difference.
"""
import csv
import io
import subprocess
from decimal import Decimal


class Books:
    def __init__(self, qledger, db):
        self.qledger = qledger
        self.db = db

    def _csv(self, argv):
        done = subprocess.run([self.qledger] + argv + ["--format", "csv"], capture_output=True)
        if done.returncode != 0:
            raise RuntimeError(f"{' '.join(argv)}: exit {done.returncode}: {done.stderr.decode(errors='replace')}")
        return list(csv.DictReader(io.StringIO(done.stdout.decode())))

    def sql(self, query):
        return self._csv(["sql", "--db", self.db, "-e", query])

    def run(self, method, options, ap=False, extra=()):
        argv = ["run", method, "--db", self.db] + list(extra)
        if ap:
            argv.append("--ap")
        for key, value in options.items():
            argv += ["--opt", f"{key}={value}"]
        return self._csv(argv)


def money(text):
    """A money field: empty (null) reads as 0."""
    return Decimal(text) if text not in ("", None) else Decimal(0)


def period_index(year, period):
    return int(year) * 12 + int(period)


def period_of(index):
    """(year, period) of a year * 12 + period index."""
    return (index - 1) // 12, (index - 1) % 12 + 1
