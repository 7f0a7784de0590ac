"""The identities the reports of one set of books must keep."""
from collections import defaultdict

from books import money, period_index, period_of
from documents import ZERO, Movements, add, sub

OPENING, PERIOD, YEAR = "期初余额", "本期合计", "本年累计"


def pair(row, column):
    return (money(row[column]), money(row[column + "For"]))


def text(index):
    year, period = period_of(index)
    return f"{year}.{period}"


class Differences(list):
    def expect(self, where, what, got, want, foreign_only=False):
        """Records a difference of two (local, foreign) pairs; with
        `foreign_only` only of their foreign amounts."""
        if got[1] != want[1] or (got[0] != want[0] and not foreign_only):
            self.append(f"{where}: {what} is {got[0]}/{got[1]}, expected {want[0]}/{want[1]}")


def general_ledger(books, arp, start, end, options=None):
    """{contact: {period index: {row kind: row}}} of NewLedger.GetGenLdg, the
    total line under contact 0."""
    (sy, sp), (ey, ep) = period_of(start), period_of(end)
    rows = books.run("NewLedger.GetGenLdg", {
        "iStartYear": sy, "iStartPeriod": sp, "iEndYear": ey, "iEndPeriod": ep,
        "CurrencyID": 0, "FItemClassID": 1 if arp else 8, **(options or {})}, ap=not arp)
    lines = defaultdict(lambda: defaultdict(dict))
    for r in rows:
        lines[int(r["FCustomer"])][period_index(r["FLngYear"], r["FLngPeriod"])][r["FExplanation"]] = r
    return lines


def check_general_ledger(books, arp, start, end, movements, out, options=None):
    side = ("AR" if arp else "AP") + (" " + " ".join(options) if options else "")
    lines = general_ledger(books, arp, start, end, options)
    totals = lines.pop(0, {})
    # Every contact with a balance or a movement in the range has its line.
    for contact in sorted(movements.contacts):
        opening = movements.balance_before(contact, start)
        moved = any(movements.charges[contact, i] != ZERO or movements.settlements[contact, i] != ZERO
                    for i in range(start, end + 1))
        if (opening != ZERO or moved) and contact not in lines:
            out.append(f"{side} general ledger {text(start)}-{text(end)}: contact {contact} is missing"
                       f" (opening {opening[0]}, moved {moved})")
    summed = defaultdict(lambda: defaultdict(lambda: ZERO))
    for contact, periods in sorted(lines.items()):
        # A line begins in the first period with a balance or a movement.
        first = min(periods)
        expected_opening = movements.balance_before(contact, first)
        for index in range(first, end + 1):
            where = f"{side} general ledger {text(start)}-{text(end)}, contact {contact}, {text(index)}"
            triple = periods.get(index)
            if triple is None or set(triple) != {OPENING, PERIOD, YEAR}:
                out.append(f"{where}: rows {sorted(triple or {})}")
                break
            opening, period, year = pair(triple[OPENING], "FEndBalance"), triple[PERIOD], triple[YEAR]
            charges, settlements = pair(period, "FMustRPAmount"), pair(period, "FRPAmount")
            closing = pair(period, "FEndBalance")
            out.expect(where, "opening", opening, expected_opening)
            out.expect(where, "closing", closing, sub(add(opening, charges), settlements))
            out.expect(where, "charges", charges, movements.charges[contact, index])
            out.expect(where, "settlements", settlements, movements.settlements[contact, index])
            ytd_charges, ytd_settlements = movements.year_to_date(contact, index)
            out.expect(where, "charges to date", pair(year, "FMustRPAmount"), ytd_charges)
            out.expect(where, "settlements to date", pair(year, "FRPAmount"), ytd_settlements)
            for kind, row in triple.items():
                for column in ("FMustRPAmount", "FRPAmount", "FEndBalance"):
                    summed[index, kind][column] = add(summed[index, kind][column], pair(row, column))
            expected_opening = closing
    if len(lines) > 1:
        for (index, kind), columns in sorted(summed.items()):
            row = totals.get(index, {}).get(kind)
            where = f"{side} general ledger {text(start)}-{text(end)}, total, {text(index)} {kind}"
            if row is None:
                out.append(f"{where}: missing")
                continue
            for column, amount in columns.items():
                out.expect(where, column, pair(row, column), amount)
    return lines


def check_subsidiary_ledger(books, arp, start, end, contact, gl_periods, out, options=None, year_to_date=True):
    """NewLedger.GetSubLdg of one contact against its general ledger line (its
    year to date too unless told otherwise)."""
    side = ("AR" if arp else "AP") + (" " + " ".join(options) if options else "")
    (sy, sp), (ey, ep) = period_of(start), period_of(end)
    rows = books.run("NewLedger.GetSubLdg", {
        "iStartYear": sy, "iStartPeriod": sp, "iEndYear": ey, "iEndPeriod": ep,
        "CustomerID": contact, "CurrencyID": 0, **(options or {})}, ap=not arp)
    where = f"{side} subsidiary ledger {text(start)}-{text(end)}, contact {contact}"
    if not rows or rows[0]["FExplanation"] != OPENING:
        out.append(f"{where}: no opening row")
        return
    first = min(gl_periods) if gl_periods else start
    balance = pair(rows[0], "FEndBalance")
    expected = pair(gl_periods[first][OPENING], "FEndBalance") if gl_periods else ZERO
    out.expect(where, "opening", balance, expected)
    # Without documents in the range the ledger has one pair of totals, those
    # of the last period; otherwise one pair per period.
    documents = any(r["FDate"] for r in rows[1:])
    index = start if documents else end
    for row in rows[1:]:
        kind = row["FExplanation"]
        if row["FDate"]:  # a document row: the running balance
            balance = sub(add(balance, pair(row, "FMustRPAmount")), pair(row, "FRPAmount"))
            out.expect(f"{where}, {row['FNumber']}", "balance", pair(row, "FEndBalance"), balance)
        elif kind in (PERIOD, YEAR):
            gl = gl_periods.get(index, {}).get(kind)
            for column in ("FMustRPAmount", "FRPAmount") if kind == PERIOD or year_to_date else ():
                out.expect(f"{where}, {text(index)} {kind}", column, pair(row, column),
                           pair(gl, column) if gl else ZERO)
            if kind == PERIOD and gl:
                out.expect(f"{where}, {text(index)}", "closing", balance, pair(gl, "FEndBalance"))
            if kind == YEAR:
                index += 1
    if index != end + 1:
        out.append(f"{where}: totals up to {text(index - 1)}, expected up to {text(end)}")
    last = [r for r in rows if r["FExplanation"] == PERIOD][-1:]
    if last:
        out.expect(where, "closing on the last period total", pair(last[0], "FEndBalance"), balance)


def check_period_subsidiary_ledger(books, arp, start, end, number, gl_periods, out):
    """CRPDataLdg.GetSubLdg of one contact against its general ledger line:
    opening, each period's totals and year to date, the running balance."""
    side = "AR" if arp else "AP"
    (sy, sp), (ey, ep) = period_of(start), period_of(end)
    rows = books.run("CRPDataLdg.GetSubLdg", {
        "intStartYear": sy, "intStartPeriod": sp, "intEndYear": ey, "intEndPeriod": ep,
        "sItemNoStart": number, "cmbBillType0": 5, "optPeriod": "True"}, ap=not arp)
    where = f"{side} period subsidiary ledger {text(start)}-{text(end)}, contact {number}"
    kinds = {"100": OPENING, "101": PERIOD, "103": YEAR}
    balance = None
    for r in rows:
        kind = kinds.get(r["FSumSort"])
        if kind == OPENING:
            balance = pair(r, "FEndBalance")
            first = min(gl_periods) if gl_periods else start
            expected = pair(gl_periods[first][OPENING], "FEndBalance") if gl_periods and first == start else ZERO
            out.expect(where, "opening", balance, expected)
        elif kind is None:
            if balance is None:
                out.append(f"{where}: a document before the opening row")
                return
            balance = sub(add(balance, pair(r, "FMustRPAmount")), pair(r, "FRPAmount"))
            out.expect(f"{where}, {r['FNumber']}", "balance", pair(r, "FEndBalance"), balance)
        else:
            index = period_index(r["FYear"], r["FPeriod"])
            gl = gl_periods.get(index, {}).get(kind)
            for column in ("FMustRPAmount", "FRPAmount"):
                out.expect(f"{where}, {text(index)} {kind}", column, pair(r, column), pair(gl, column) if gl else ZERO)
            if kind == PERIOD and gl:
                out.expect(f"{where}, {text(index)}", "closing", balance, pair(gl, "FEndBalance"))


def check_period_general_ledger(books, arp, start, end, gl_lines, out):
    """CRPDataLdg.GetGenLdg, one row per contact and period, against the
    general ledger's triples."""
    side = "AR" if arp else "AP"
    (sy, sp), (ey, ep) = period_of(start), period_of(end)
    rows = books.run("CRPDataLdg.GetGenLdg", {
        "intStartYear": sy, "intStartPeriod": sp, "intEndYear": ey, "intEndPeriod": ep, "GroupByClass": 0},
        ap=not arp)
    seen = set()
    for r in rows:
        if r["FSumSort"] != "0" or not r["FLngYear"]:
            continue
        contact, index = int(r["FCustomer"]), period_index(r["FLngYear"], r["FLngPeriod"])
        seen.add((contact, index))
        where = f"{side} period general ledger {text(start)}-{text(end)}, contact {contact}, {text(index)}"
        triple = gl_lines.get(contact, {}).get(index)
        if triple is None:
            if any(pair(r, c) != ZERO for c in ("FBegAmount", "FMustRPAmount", "FRPAmount", "FEndBalance")):
                out.append(f"{where}: not in the general ledger")
            continue
        out.expect(where, "opening", pair(r, "FBegAmount"), pair(triple[OPENING], "FEndBalance"))
        out.expect(where, "charges", pair(r, "FMustRPAmount"), pair(triple[PERIOD], "FMustRPAmount"))
        out.expect(where, "settlements", pair(r, "FRPAmount"), pair(triple[PERIOD], "FRPAmount"))
        out.expect(where, "closing", pair(r, "FEndBalance"), pair(triple[PERIOD], "FEndBalance"))
        out.expect(where, "charges to date", pair(r, "FYearMustRPAmount"), pair(triple[YEAR], "FMustRPAmount"))
        out.expect(where, "settlements to date", pair(r, "FYearRPAmount"), pair(triple[YEAR], "FRPAmount"))
    for contact, periods in gl_lines.items():
        for index in periods:
            if (contact, index) not in seen:
                out.append(f"{side} period general ledger {text(start)}-{text(end)}: contact {contact},"
                           f" {text(index)} is missing")


def statement_balances(rows, number_column, opening, subtotal):
    """{contact number: (opening, closing)} of a statement's rows; `opening` and
    `subtotal` tell the two made rows apart."""
    balances, number = {}, None
    for r in rows:
        if r[number_column] and not subtotal(r):
            number = r[number_column]
            balances.setdefault(number, [ZERO, None])
        if opening(r):
            balances[number][0] = pair(r, "FEndBalance")
        elif subtotal(r) and number is not None:
            balances[number][1] = pair(r, "FEndBalance")
            number = None
    return {n: tuple(b) for n, b in balances.items()}


def check_statements(books, arp, start, end, gl_lines, skip, foreign, out):
    """Both contact statements over the dates of the range: each contact opens
    at the ledger's opening of the first period and closes at its closing of the
    last. The contacts in `skip` are left out (a statement leaves a written-off
    document out of its opening even before the write-off); the contacts
    numbered in `foreign` are compared in their currency only."""
    side = "AR" if arp else "AP"
    dates = {(int(r["FYear"]), int(r["FPeriod"])): (r["FStartDate"][:10], r["FEndDate"][:10])
             for r in books.sql("select FYear, FPeriod, FStartDate, FEndDate from t_PeriodDate")}
    if period_of(start) not in dates or period_of(end) not in dates:
        return
    date_from, date_to = dates[period_of(start)][0], dates[period_of(end)][1]
    ledger = {}
    for contact, periods in gl_lines.items():
        if contact in skip:
            continue
        number = next(iter(periods.values()))[PERIOD]["FNumber"]
        first = min(periods)
        opening = pair(periods[first][OPENING], "FEndBalance") if first == start else ZERO
        last = periods.get(end)
        ledger[number] = (opening, pair(last[PERIOD], "FEndBalance") if last else None)
    statements = {
        "NewLedger.GetContactStmt": statement_balances(
            books.run("NewLedger.GetContactStmt", {"DateFrom": date_from, "DateTo": date_to}, ap=not arp),
            "FCustNumber", lambda r: r["FBillType"] == OPENING, lambda r: r["FName"] == "小计"),
        "clsStmt.GetContactStmt": statement_balances(
            books.run("clsStmt.GetContactStmt", {"DateFrom": date_from, "DateTo": date_to}, ap=not arp),
            "FCustNumber", lambda r: r["FSumSort"] == "100", lambda r: r["FSumSort"] == "101"),
    }
    skipped = {r["FNumber"] for r in books.sql("select FNumber from t_Item where FItemID in (" +
                                               ",".join(str(c) for c in skip or [0]) + ")")}
    for method, balances in statements.items():
        for number, (opening, closing) in sorted(ledger.items()):
            where = f"{side} {method} {date_from} to {date_to}, contact {number}"
            got = balances.get(number)
            if got is None:
                if opening != ZERO or (closing or ZERO) != ZERO:
                    out.append(f"{where}: missing")
                continue
            out.expect(where, "opening", got[0], opening, number in foreign)
            if closing is not None and got[1] is not None:
                out.expect(where, "closing", got[1], closing, number in foreign)
        for number in sorted(set(balances) - set(ledger) - skipped):
            if balances[number][1] not in (None, ZERO):
                out.append(f"{side} {method} {date_from} to {date_to}: contact {number} is not in the ledger")


def check_aging(books, arp, index, gl_lines, skip, foreign, now, out):
    """NewLedger.GetContactAge of both sides of the books: each contact's open
    amount equals its ledger balance at the end of period `index` (open at that
    date, or open today when `now`, `index` then being the last period), under
    every age basis; the contacts numbered in `foreign` in their currency only."""
    side = "AR" if arp else "AP"
    date = books.sql("select FEndDate from t_PeriodDate where FYear*12+FPeriod=" + str(index))[0]["FEndDate"][:10]
    ledger = {}
    for contact, periods in gl_lines.items():
        if contact not in skip and index in periods:
            ledger[next(iter(periods.values()))[PERIOD]["FNumber"]] = pair(periods[index][PERIOD], "FEndBalance")
    for basis in ("bBillDate", "bVoucherDate", "due date"):
        options = {"DateTo": date, "bDebit": "False", "bAll": "True", "bCurBal": str(now)}
        if basis != "due date":
            options[basis] = "True"
        # One not-due group long enough for every plan line not yet due.
        rows = books.run("NewLedger.GetContactAge", options, ap=not arp, extra=["--unage", "36500"])
        aged = {r["FNumber"]: pair(r, "FSum") for r in rows if r["FNumber"]}
        where = f"{side} NewLedger.GetContactAge {'open today' if now else 'at ' + date} by {basis}"
        for number, balance in sorted(ledger.items()):
            out.expect(f"{where}, contact {number}", "open amount", aged.get(number, ZERO), balance,
                       number in foreign)


def sample_contacts(books, arp):
    """The three busiest contacts of the side and the first by number."""
    side = "1" if arp else "0"
    busiest = books.sql("select top 3 FCustomer from t_RP_Contact where FRP=" + side +
                        " group by FCustomer order by count(*) desc, FCustomer")
    first = books.sql("select top 1 i.FItemID FCustomer from t_Item i where i.FItemClassID=" +
                      ("1" if arp else "8") + " order by i.FNumber")
    return sorted({int(r["FCustomer"]) for r in busiest + first})


def contacts_with(books, condition):
    """The contacts of the documents that meet `condition`."""
    return {int(r["FCustomer"]) for r in books.sql("select distinct FCustomer from t_RP_Contact where " + condition)}


def current_period(books):
    def setting(key):
        return books.sql("select FValue from t_rp_systemprofile where FKey='" + key + "'")[0]["FValue"]
    return period_index(setting("FARCurYear"), setting("FARCurPeriod"))


def check_books(books):
    out = Differences()
    current = current_period(books)
    last = int(books.sql("select max(FYear*12+FPeriod) n from t_RP_Contact")[0]["n"])
    ranges = [(current - 7, current - 3), (current + 2, last), (last + 1, last + 2)]
    for arp in (True, False):
        movements = Movements(books, arp)
        contacts = sample_contacts(books, arp)
        numbers = {int(r["FItemID"]): r["FNumber"] for r in books.sql("select FItemID, FNumber from t_Item")}
        side = " and FRP=" + ("1" if arp else "0")
        bad = contacts_with(books, "FIsBad=1" + side)
        # Open items in local currency differ from the ledger balance where a
        # receipt settled an invoice at another rate: the realised exchange
        # difference stays in the ledger and in no open item. The statements and
        # agings of the foreign-currency contacts are compared in their currency.
        foreign = {r["FNumber"] for r in books.sql(
            "select distinct i.FNumber from t_RP_Contact c join t_Item i on i.FItemID=c.FCustomer"
            " where c.FCurrencyID<>1" + side.replace("FRP", "c.FRP"))}
        for start, end in ranges:
            lines = check_general_ledger(books, arp, start, end, movements, out)
            check_period_general_ledger(books, arp, start, end, lines, out)
            check_statements(books, arp, start, end, lines, bad, foreign, out)
            if end in (current - 3, last):
                check_aging(books, arp, end, lines, bad, foreign, end == last, out)
            for contact in contacts:
                check_subsidiary_ledger(books, arp, start, end, contact, lines.get(contact, {}), out)
                check_period_subsidiary_ledger(books, arp, start, end, numbers[contact], lines.get(contact, {}), out)
    check_estimates(books, current, last, out)
    return out


def check_estimates(books, current, last, out):
    """The payable ledgers with goods received on estimate: the general ledger
    against the documents and the estimates, over the periods of the estimates
    and after them, and the subsidiary ledgers of the suppliers with estimates
    against it."""
    options = {"bIncludeEst": "True"}
    movements = Movements(books, False, estimates=True)
    suppliers = {int(r["FSupplyID"]) for r in books.sql(
        "select distinct b.FSupplyID from t_MakeVouchTemp t join ICStockBill b on b.FInterID=t.FSCBillInterID"
        " where t.FTranType in (4000,-4000)")}
    for start, end in ((current - 1, current + 1), (current + 2, last)):
        lines = check_general_ledger(books, False, start, end, movements, out, options)
        # The subsidiary ledger counts estimates before its range in its opening
        # balance only, not in its year to date, as the general ledger does.
        for contact in sorted(suppliers):
            check_subsidiary_ledger(books, False, start, end, contact, lines.get(contact, {}), out, options,
                                    year_to_date=start <= current)


def check_consolidation(group, info, branches, out):
    """NewLedger.GetGroupGenLdg with one line per branch: each branch's line is
    the total line of that branch's own general ledger, period by period."""
    current = current_period(branches[0][1])
    start, end = current - 7, current - 3
    (sy, sp), (ey, ep) = period_of(start), period_of(end)
    for arp in (True, False):
        side = "AR" if arp else "AP"
        rows = group.run("NewLedger.GetGroupGenLdg", {
            "SonCompanyInfo": info, "iStartYear": sy, "iStartPeriod": sp, "iEndYear": ey, "iEndPeriod": ep,
            "CurrencyID": 0, "FItemClassID": 10}, ap=not arp)
        lines = {}
        index = None
        for r in rows:
            if r["FPeriod"]:
                year, period = r["FPeriod"].split(".")
                index = period_index(year, period)
            lines[r["FSonCompany"], index, r["FExplanation"]] = r
        for name, books in branches:
            totals = general_ledger(books, arp, start, end).get(0, {})
            for index in range(start, end + 1):
                for kind in (OPENING, PERIOD, YEAR):
                    where = f"{side} group general ledger, {name}, {text(index)} {kind}"
                    row, total = lines.get((name, index, kind)), totals.get(index, {}).get(kind)
                    if row is None or total is None:
                        out.append(f"{where}: {'missing' if row is None else 'no branch total'}")
                        continue
                    for column in ("FMustRPAmount", "FRPAmount", "FEndBalance"):
                        out.expect(where, column, pair(row, column), pair(total, column))
