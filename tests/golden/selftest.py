"""The golden test's own parts: the comparator catches every kind of change to a
recorded output, and the documented calls are read as a shell reads them."""
import os
import tempfile
import unittest

from compare import compare_outputs
from documented_calls import documented_calls, golden_call

RECORDED = (
    "FNumber,FName,FAmount,FNote\r\n"
    "01,甲,1.5000,\r\n"
    "02,\"O\"\"Neil, Ltd\",-2.0000,\"\"\r\n"
    "03,\"two\r\nlines\",0.0000,x\r\n"
    "\r\n"
    "FTotal\r\n"
    "-0.5000\r\n"
    "\n"
    "[mMustAmount]\n"
    "600753.9000\n"
)


class ComparatorTest(unittest.TestCase):
    def assert_caught(self, changed, *messages):
        diffs = compare_outputs(RECORDED.encode(), changed.encode())
        self.assertTrue(diffs, "the change was not caught")
        for message in messages:
            self.assertTrue(any(message in d for d in diffs), f"{message!r} not in {diffs}")

    def test_same_output(self):
        self.assertEqual(compare_outputs(RECORDED.encode(), RECORDED.encode()), [])

    def test_each_change_named_with_recordset_row_and_field(self):
        cases = [
            ("changed field", RECORDED.replace("-2.0000", "-2.0001"),
             ['recordset 1, row 2, field FAmount: expected "-2.0000", got "-2.0001"']),
            ("decimals dropped", RECORDED.replace("1.5000", "1.5"),
             ['row 1, field FAmount: expected "1.5000", got "1.5"']),
            ("missing row", RECORDED.replace('02,"O""Neil, Ltd",-2.0000,""\r\n', ""),
             ["recordset 1: 2 rows instead of 3 (first missing row 3)",
              'row 2, field FNumber: expected "02", got "03"']),
            ("extra row", RECORDED.replace("-0.5000\r\n", "-0.5000\r\n-0.5000\r\n"),
             ["recordset 2: 2 rows instead of 1 (first extra row 2)"]),
            ("changed column name", RECORDED.replace("FName,", "FCustomer,"),
             ['recordset 1: column 2 named "FCustomer" instead of "FName"']),
            ("NULL became empty", RECORDED.replace("1.5000,\r\n", '1.5000,""\r\n'),
             ['row 1, field FNote: expected NULL, got ""']),
            ("empty became NULL", RECORDED.replace('-2.0000,""', "-2.0000,"),
             ['row 2, field FNote: expected "", got NULL']),
            ("line break inside a field", RECORDED.replace("two\r\nlines", "two lines"),
             ['row 3, field FName: expected "two\r\nlines", got "two lines"']),
            ("field lost", RECORDED.replace("0.0000,x", "0.0000"),
             ["row 3, field FNote: expected \"x\", got (no field)"]),
            ("recordset lost", RECORDED.split("\r\n\r\n")[0] + "\r\n",
             ["1 recordsets instead of 3"]),
            ("named value changed", RECORDED.replace("600753.9000", "600753.8000"),
             ['recordset 3 [mMustAmount]: value ["600753.9000"] expected, got ["600753.8000"]']),
            ("line ends changed", RECORDED.replace("\r\n", "\n", 1),
             ["same fields, different bytes from byte 27"]),
        ]
        for name, changed, messages in cases:
            with self.subTest(name):
                self.assert_caught(changed, *messages)

    def test_long_differences_are_cut(self):
        wide = "A\r\n" + "".join(f"{k}\r\n" for k in range(30))
        diffs = compare_outputs(wide.encode(), wide.replace("\r\n", "0\r\n").encode())
        self.assertEqual(diffs[-1], "... and 21 more differences")


PAGE = """\
## The qledger command

    qledger run CLASS.METHOD (--db FILE | --dsn DESCRIPTOR) [--ap]

    qledger run clsStmt.GetCur --db demo.db
    qledger run NewLedger.GetGenLdg --db demo.db --opt iStartYear=2026 \\
        --opt FItemClassID=1 --format xlsx --out ledger.xlsx
    qledger run NewLedger.GetDataForReport2 --db demo.db \\
        --arg 'Params=[[{"Year":2026}],
                       [{"BillType":"销售发票"}]]'
    qledger run NewLedger.GetGroupGenLdg --db group.db --opt SonCompanyInfo="$info"

Prose that mentions qledger run --format json is no call.
"""


class DocumentedCallsTest(unittest.TestCase):
    def calls(self, text):
        with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".md", delete=False) as f:
            f.write(text)
        try:
            return documented_calls(f.name)
        finally:
            os.unlink(f.name)

    def test_calls_as_a_shell_splits_them(self):
        calls = [(line, golden_call(argv, f"page:{line}")) for line, argv in self.calls(PAGE)]
        self.assertEqual(calls, [
            (5, ["clsStmt.GetCur", "--db", "demo.db"]),
            (6, ["NewLedger.GetGenLdg", "--db", "demo.db", "--opt", "iStartYear=2026", "--opt", "FItemClassID=1"]),
            (8, ["NewLedger.GetDataForReport2", "--db", "demo.db", "--arg",
                 'Params=[[{"Year":2026}],\n                       [{"BillType":"销售发票"}]]']),
            (11, ["NewLedger.GetGroupGenLdg", "--db", "group.db", "--opt", "SonCompanyInfo=$info"]),
        ])

    def test_unknown_books_and_unended_calls_fail(self):
        (line, argv), = self.calls("    qledger run clsStmt.GetCur --db other.db\n")
        with self.assertRaisesRegex(ValueError, "^page.md:1: --db other.db is none of demo.db, group.db$"):
            golden_call(argv, f"page.md:{line}")
        with self.assertRaisesRegex(ValueError, r"\.md:2: the call never ends$"):
            self.calls("\n    qledger run clsStmt.GetCur --db demo.db --arg 'x\n")


if __name__ == "__main__":
    unittest.main()
