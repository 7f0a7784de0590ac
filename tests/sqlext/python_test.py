"""Loads libqomarsql into Python's sqlite3 module and queries the database of
fixture.sh. Exits with 77 (a skipped test) when this Python's sqlite3 module
was built without extension loading."""
import sqlite3
import sys

SKIPPED = 77


def main(extension, database):
    if not hasattr(sqlite3.Connection, "enable_load_extension"):
        print(f"SKIP: this Python's sqlite3 module ({sys.executable}, SQLite {sqlite3.sqlite_version}) "
              "was built without extension loading")
        return SKIPPED
    connection = sqlite3.connect(database)
    try:
        connection.execute("select FName from t_Currency order by FName").fetchall()
        print("FAIL: the collated column sorted without the extension")
        return 1
    except sqlite3.OperationalError as error:
        if "no such collation sequence: TSQL_CI" not in str(error):
            print(f"FAIL: without the extension: {error}")
            return 1
    connection.enable_load_extension(True)
    connection.load_extension(extension)
    connection.enable_load_extension(False)

    cases = [
        ("order by a collated column ignores letter case",
         "select FName from t_Currency where FCurrencyID > 1 order by FName",
         [("Dollar",), ("euro",), ("Pound",), ("yen",)]),
        ("comparison ignores letter case and trailing blanks",
         "select FNumber from t_Currency where FCurrencyID > 1 and (FName = 'POUND  ' or FName > 'X')", [("GBP",), ("JPY",)]),
        ("engine functions",
         "select tsql_div(7, 2), tsql_datetime_text('2024-03-01', 0), charindex('B', 'abc')",
         [(3, "Mar  1 2024 12:00AM", 2)]),
        ("decimals stored as units, shown as text",
         "select FNumber, tsql_xstr(FExchangeRate, 10, 4, -1) from t_Currency where FCurrencyID > 1 "
         "order by FCurrencyID",
         [("EUR", "7.8125"), ("GBP", "9.1000"), ("JPY", "0.0480"), ("USD", "7.2500")]),
    ]
    failures = 0
    for name, query, expected in cases:
        actual = connection.execute(query).fetchall()
        if actual != expected:
            print(f"FAIL {name}\n  query:    {query}\n  expected: {expected}\n  actual:   {actual}")
            failures += 1
    try:
        connection.execute("select tsql_div(1, 0)").fetchall()
        print("FAIL: division by zero gave no error")
        failures += 1
    except sqlite3.OperationalError as error:
        if str(error) != "[8134] Divide by zero error encountered.":
            print(f"FAIL: division by zero: {error}")
            failures += 1
    # A char of 2^63-1 blanks once threw std::bad_alloc through SQLite and
    # ended the interpreter; it is SQL Server's error 131 now.
    try:
        connection.execute("select tsql_pad('x', 9223372036854775807, 0)").fetchall()
        print("FAIL: a char of 2^63-1 blanks gave no error")
        failures += 1
    except sqlite3.OperationalError as error:
        if not str(error).startswith("[131] The size (9223372036854775807) given to the type 'char' exceeds"):
            print(f"FAIL: a char of 2^63-1 blanks: {error}")
            failures += 1
    connection.close()
    if failures == 0:
        print("all Python checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
