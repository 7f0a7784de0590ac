#!/usr/bin/env python3
"""Times every documented `qledger run` call at several scales of the demo books.

    report_scales.py QLEDGER [--scales 1,10,50] [--calls REGEX] [--markdown FILE]

The calls are those of tests/golden/data/calls.json (the README's), run as the
golden test runs them: the calls on demo.db on the first branch of a group demo
(the default seed), the group calls on the group's database. The books of each
scale are made once by `qledger demo --group 2` and kept in
$QOMAR_BENCH_DIR/books-scale-N (default /tmp/qomar_ledger_bench): a scale-50
group takes a while to write.

Each call runs as its own process; its wall time, CPU time (user + system) and
peak memory are the operating system's accounting of that process. Beside it,
where one can be written, runs a floor: a plain query on a raw SQLite handle
(Python's sqlite3, no T-SQL layer) that reads every row the report reads,
timed in CPU seconds around the query alone; a consolidation's floor is the
sum of its branches' floors. The growth exponent is
log(t50 / t10) / log(5) of the CPU times: 1 is linear.
"""
import argparse
import json
import math
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CALLS = os.path.join(HERE, "..", "tests", "golden", "data", "calls.json")
GROUP_SEED = "20250100"  # the branches are seeds 20250101 (the default) and 20250102


def books_dir(scale):
    root = os.environ.get("QOMAR_BENCH_DIR") or "/tmp/qomar_ledger_bench"
    return os.path.join(root, f"books-scale-{scale}")


def make_books(qledger, scale):
    """The folder of a scale's group and branch books, and the group's SonCompanyInfo."""
    folder = books_dir(scale)
    info_file = os.path.join(folder, "info.txt")
    if not os.path.exists(info_file):
        os.makedirs(folder, exist_ok=True)
        print(f"writing the demo books of scale {scale} in {folder}", file=sys.stderr)
        done = subprocess.run(
            [qledger, "demo", "--db", "group.db", "--group", "2", "--seed", GROUP_SEED, "--scale", str(scale)],
            cwd=folder, capture_output=True, text=True, check=True)
        info = [l[len("SonCompanyInfo="):] for l in done.stdout.splitlines() if l.startswith("SonCompanyInfo=")]
        if len(info) != 1:
            sys.exit(f"qledger demo printed no SonCompanyInfo line:\n{done.stdout}")
        with open(info_file + ".partial", "w") as f:
            f.write(info[0])
        os.rename(info_file + ".partial", info_file)
    with open(info_file) as f:
        return folder, f.read()


def measure(argv, cwd):
    """(wall seconds, CPU seconds, peak MiB) of one run of argv, its output thrown away."""
    start = time.monotonic()
    with open(os.devnull, "wb") as null:
        child = subprocess.Popen(argv, cwd=cwd, stdout=null, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(child.pid, 0)
        error = child.stderr.read().decode(errors="replace")
        child.stderr.close()
    wall = time.monotonic() - start
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        raise RuntimeError(f"exit {code}: {' '.join(argv)}\n{error}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


# Floors: a plain query reading the rows a report reads, keyed by the method.
# The collation of the text columns is registered as a plain comparison.
LEDGER_FLOOR = ("select b.FCustomer, b.FYear, b.FPeriod, k.FNumber, k.FName, sum(b.FAmount), sum(b.FAmountFor) "
                "from t_RP_Contact b join t_Item k on k.FItemID = b.FCustomer where b.FRP = 1 "
                "group by b.FCustomer, b.FYear, b.FPeriod, k.FNumber, k.FName "
                "union all select FCustomer, FYear, FPeriod, '', '', sum(FBeginBalance), sum(FEndBalance) "
                "from t_RP_ContactBal where FRP = 1 group by FCustomer, FYear, FPeriod")
ONE_CUSTOMER_FLOOR = ("select c.FType, c.FDate, c.FAmount, c.FAmountFor from t_RP_Contact c "
                      "join t_Item i on i.FItemID = c.FCustomer where {customer} and c.FRP = 1")
OPEN_LINES_FLOOR = ("select c.FCustomer, c.FNumber, c.FDate, c.FType, p.FRemainAmount, p.FRemainAmountFor "
                    "from t_RP_Contact c join t_RP_Plan_AR p on p.FOrgID = c.FID join t_Item i on i.FItemID = "
                    "c.FCustomer where c.FRP = 1 order by i.FNumber, c.FCustomer, c.FDate")
SETTLEMENT_FLOOR = ("select c.FCustomer, c.FNumber, c.FDate, d.FAmount, d.FAmountFor from t_RP_Contact c "
                    "join t_RP_RPDetail d on d.FOrgID = c.FID where c.FRP = 1 order by c.FCustomer, c.FDate")
PRODUCT_FLOOR = ("select e.FItemID, e.FQty, e.FAmount, h.FCustID from ICSaleEntry e "
                 "join ICSale h on h.FInterID = e.FInterID")
FLOORS = [
    (r"\.(GetGenLdg|GetGroupGenLdg|GetTrendList|GetDataForReport2?|GetCompContact\w*)$", LEDGER_FLOOR),
    (r"\.(GetSubLdg|GetSMSGenLdg|GetContactStmt\w*)$", ONE_CUSTOMER_FLOOR),
    (r"\.(GetContactAge|GetGroupContactAge|GetARInt)$", OPEN_LINES_FLOOR),
    (r"\.(GetContractDetail\w*|GetContractExe\w*|GetContractReport)$", SETTLEMENT_FLOOR),
]
FLOOR_SCRIPT = r"""
import sqlite3, sys, time
cn = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
cn.create_collation("TSQL_CI", lambda a, b: (a.lower() > b.lower()) - (a.lower() < b.lower()))
start = time.process_time()
cn.execute(sys.argv[2]).fetchall()
print(time.process_time() - start)
"""


def customer_filter(call):
    """The one customer a call names, as a condition on t_Item i; None when it names none."""
    for arg in call:
        for key in ("CustomerNumberFrom=", "ItemNoStart=", "sItemNoStart=", "FItemNumber="):
            if arg.startswith(key):
                return "i.FNumber = '" + arg[len(key):].replace("'", "''") + "'"
        if arg.startswith("CustomerID="):
            return "i.FItemID = " + str(int(arg[len("CustomerID="):]))
    return None


def floor_sql(call):
    method = call[0]
    if "bAnaByStock=true" in call:
        return PRODUCT_FLOOR
    for pattern, sql in FLOORS:
        if re.search(pattern, method):
            if "{customer}" in sql:
                customer = customer_filter(call)
                return sql.format(customer=customer) if customer else None
            return sql
    return None


def run_call(qledger, call, folder, info):
    args = [a.replace("$info", info) for a in call]
    db = args[args.index("--db") + 1]
    args[args.index("--db") + 1] = "group.db" if db == "group.db" else "group-branch1.db"
    return measure([qledger, "run", *args, "--format", "csv"], folder)


def run_floor(call, folder):
    sql = floor_sql(call)
    if not sql:
        return None
    # A consolidation reads both branches.
    books = ["group-branch1.db", "group-branch2.db"] if "group.db" in call else ["group-branch1.db"]
    seconds = 0.0
    for book in books:
        done = subprocess.run([sys.executable, "-c", FLOOR_SCRIPT, os.path.join(folder, book), sql],
                              capture_output=True, text=True, check=True)
        seconds += float(done.stdout)
    return seconds


def exponent(small, large, ratio):
    if not small or not large or small <= 0 or large <= 0:
        return None
    return math.log(large / small) / math.log(ratio)


def markdown(results, scales):
    head = ["call"]
    for s in scales:
        head += [f"wall {s}", f"CPU {s}", f"MiB {s}", f"floor {s}", f"x floor {s}"]
    if 10 in scales and 50 in scales:
        head.append("growth 10->50")
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    for name, by_scale in results.items():
        cells = [name]
        for s in scales:
            r = by_scale.get(s)
            if not r:
                cells += ["-"] * 5
                continue
            wall, cpu, mib, floor = r
            cells += [f"{wall:.2f}", f"{cpu:.2f}", f"{mib:.0f}", f"{floor:.3f}" if floor else "-",
                      f"{cpu / floor:.1f}" if floor else "-"]
        if 10 in scales and 50 in scales:
            g = exponent(by_scale.get(10, (0, 0))[1], by_scale.get(50, (0, 0))[1], 5)
            cells.append(f"{g:.2f}" if g is not None else "-")
        lines.append("| " + " | ".join(cells) + " |")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("qledger")
    parser.add_argument("--scales", default="1,10,50")
    parser.add_argument("--calls", default="", help="only the calls whose name matches this regular expression")
    parser.add_argument("--markdown", help="also write the table to this file")
    a = parser.parse_args()
    qledger = os.path.abspath(a.qledger)
    scales = [int(s) for s in a.scales.split(",")]
    with open(CALLS) as f:
        calls = json.load(f)["calls"]
    calls = [c for c in calls if re.search(a.calls, c["name"])]
    results = {}
    for scale in scales:
        folder, info = make_books(qledger, scale)
        for c in calls:
            wall, cpu, mib = run_call(qledger, c["args"], folder, info)
            floor = run_floor(c["args"], folder)
            results.setdefault(c["name"], {})[scale] = (wall, cpu, mib, floor)
            print(f"scale {scale:>3} {c['name']:<55} wall {wall:7.2f} cpu {cpu:7.2f} peak {mib:7.0f} MiB"
                  + (f" floor {floor:7.3f}" if floor else ""), file=sys.stderr, flush=True)
    table = markdown(results, scales)
    print(table)
    if a.markdown:
        with open(a.markdown, "w") as f:
            f.write(table)


if __name__ == "__main__":
    main()
