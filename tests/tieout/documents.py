"""The books recomputed from the documents by plain queries: what every ledger
must show, per contact and period.
"""
from collections import defaultdict
from decimal import Decimal

from books import money, period_index

ZERO = (Decimal(0), Decimal(0))

# Document types by their effect on a ledger line, per side.
CHARGES = {True: (1, 3, 11, 13), False: (2, 4, 12, 14)}
REVERSING = {True: (8, 101), False: (101,)}
SETTLEMENTS = {True: (5, 15, 9), False: (6, 16, 9)}


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


class Movements:
    """Checked documents of one side: charges and settlements (local, foreign)
    per contact and period index; initial documents count before every period.
    With `estimates` (the payable side), goods received on estimate count as
    charges: in the period of their voucher, or before every period while
    their voucher is still to be made (FVchInterID -1)."""

    def __init__(self, books, arp, estimates=False):
        types = CHARGES[arp] + REVERSING[arp] + SETTLEMENTS[arp]
        rows = books.sql(
            "select FCustomer, FYear, FPeriod, FType, FIsInit, sum(FAmount) FAmount, sum(FAmountFor) FAmountFor"
            " from t_RP_Contact where FRP=" + ("1" if arp else "0") + " and (FStatus & 1)=1 and (FStatus & 16)=0"
            " and FType in(" + ",".join(str(t) for t in types) + ")"
            " group by FCustomer, FYear, FPeriod, FType, FIsInit")
        self.charges = defaultdict(lambda: ZERO)
        self.settlements = defaultdict(lambda: ZERO)
        self.contacts = set()
        for r in rows:
            contact = int(r["FCustomer"])
            self.contacts.add(contact)
            index = 0 if r["FIsInit"] == "1" else period_index(r["FYear"], r["FPeriod"])
            amount = (money(r["FAmount"]), money(r["FAmountFor"]))
            kind = int(r["FType"])
            if kind in CHARGES[arp]:
                self.charges[contact, index] = add(self.charges[contact, index], amount)
            elif kind in REVERSING[arp]:
                self.charges[contact, index] = sub(self.charges[contact, index], amount)
            else:
                self.settlements[contact, index] = add(self.settlements[contact, index], amount)
        if estimates and not arp:
            for r in books.sql(
                    "select b.FSupplyID FCustomer, t.FYear, t.FPeriod, t.FVchInterID,"
                    " sum(e.FAmount*t.FTranType/4000) FAmount"
                    " from t_MakeVouchTemp t join ICStockBill b on b.FInterID=t.FSCBillInterID"
                    " join ICStockBillEntry e on e.FInterID=b.FInterID"
                    " where t.FTranType in (4000,-4000) and t.FVchInterID<>0 and isnull(b.FCurrencyID,1)=1"
                    " group by b.FSupplyID, t.FYear, t.FPeriod, t.FVchInterID"):
                contact = int(r["FCustomer"])
                self.contacts.add(contact)
                index = 0 if r["FVchInterID"] == "-1" else period_index(r["FYear"], r["FPeriod"])
                amount = (money(r["FAmount"]), money(r["FAmount"]))
                self.charges[contact, index] = add(self.charges[contact, index], amount)

    def balance_before(self, contact, index):
        total = ZERO
        for (c, i), amount in self.charges.items():
            if c == contact and i < index:
                total = add(total, amount)
        for (c, i), amount in self.settlements.items():
            if c == contact and i < index:
                total = sub(total, amount)
        return total

    def year_to_date(self, contact, index):
        """Charges and settlements from the first period of the year to `index`."""
        first = (index - 1) // 12 * 12 + 1
        charges = settlements = ZERO
        for i in range(first, index + 1):
            charges = add(charges, self.charges[contact, i])
            settlements = add(settlements, self.settlements[contact, i])
        return charges, settlements
