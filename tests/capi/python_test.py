"""Calls the engine through its C entry point from Python, with ctypes and the
standard library only. Takes the shared library and the database file that
python_test.sh fills with three contact documents of customer 11."""
import ctypes
import decimal
import json
import sys

library_path, database = sys.argv[1], sys.argv[2]
lib = ctypes.CDLL(library_path)
lib.qomar_create.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_void_p)]
lib.qomar_create.restype = ctypes.c_int32
lib.qomar_invoke.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.POINTER(ctypes.c_void_p),
                             ctypes.POINTER(ctypes.c_void_p)]
lib.qomar_invoke.restype = ctypes.c_int32
lib.qomar_invoke_ex.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.POINTER(ctypes.c_void_p),
                                ctypes.POINTER(ctypes.c_void_p), ctypes.POINTER(ctypes.c_void_p)]
lib.qomar_invoke_ex.restype = ctypes.c_int32
lib.qomar_release.argtypes = [ctypes.c_void_p]
lib.qomar_free_string.argtypes = [ctypes.c_void_p]
lib.qomar_error_number.argtypes = [ctypes.c_void_p]
lib.qomar_error_number.restype = ctypes.c_int32
for name in ("qomar_error_source", "qomar_error_description"):
    getattr(lib, name).argtypes = [ctypes.c_void_p]
    getattr(lib, name).restype = ctypes.c_char_p
lib.qomar_error_free.argtypes = [ctypes.c_void_p]


class CallError(Exception):
    def __init__(self, number, source, description):
        super().__init__(f"0x{number & 0xFFFFFFFF:08X} ({source}): {description}")
        self.number = number & 0xFFFFFFFF
        self.source = source


def raise_error(error):
    failure = CallError(lib.qomar_error_number(error), lib.qomar_error_source(error).decode(),
                        lib.qomar_error_description(error).decode())
    lib.qomar_error_free(error)
    raise failure


def take_json(text):
    """The JSON of a string the library returned, which it then frees. Money
    is exact: read as decimals, never as binary fractions."""
    value = json.loads(ctypes.string_at(text.value).decode(), parse_float=decimal.Decimal)
    lib.qomar_free_string(text)
    return value


def call_with_options(class_name, method, arguments):
    """The result and the options as the method left them."""
    obj, error, result, options = ctypes.c_void_p(), ctypes.c_void_p(), ctypes.c_void_p(), ctypes.c_void_p()
    if lib.qomar_create(class_name.encode(), ctypes.byref(obj), ctypes.byref(error)) != 0:
        raise_error(error)
    try:
        if lib.qomar_invoke_ex(obj, method.encode(), json.dumps(arguments).encode(), ctypes.byref(result),
                               ctypes.byref(options), ctypes.byref(error)) != 0:
            raise_error(error)
        return take_json(result), take_json(options)
    finally:
        lib.qomar_release(obj)


def call(class_name, method, arguments):
    obj, error, result = ctypes.c_void_p(), ctypes.c_void_p(), ctypes.c_void_p()
    if lib.qomar_create(class_name.encode(), ctypes.byref(obj), ctypes.byref(error)) != 0:
        raise_error(error)
    try:
        if lib.qomar_invoke(obj, method.encode(), json.dumps(arguments).encode(), ctypes.byref(result),
                            ctypes.byref(error)) != 0:
            raise_error(error)
        return take_json(result)
    finally:
        lib.qomar_release(obj)


D = decimal.Decimal
sdsn = f"ConnectString={{Provider=SQLite;Data Source={database}}};UserID=1;UserName=administrator;LANGUAGE=en;SubID=AR"
init_arguments = {"mMustAmount": 0, "mMustAmountFor": 0, "mRPAmount": 0, "mRPAmountFor": 0, "iBillType": 2,
                  "CustomerID": 11, "DepartmentID": 0, "DepartmentNumber": "", "EmployeeID": 0, "CurrencyID": 0,
                  "iYear": 2024, "arp": True, "bFlag": True, "sdsn": sdsn}
failures = []
# (what, class, method, arguments, expected result)
cases = [
    ("unchecked documents before period 2 (the checked one left out)", "NewLedger", "GetUnCkeckInit",
     dict(init_arguments, iPeriod=2),
     {"mMustAmount": D("100.0000"), "mMustAmountFor": D("1000.0000"), "mRPAmount": D("40.0000"),
      "mRPAmountFor": D("400.0000")}),
    ("nothing before period 1", "qomarLedger.NewLedger", "getunckeckinit", dict(init_arguments, iPeriod=1),
     {"mMustAmount": D("0.0000"), "mMustAmountFor": D("0.0000"), "mRPAmount": D("0.0000"),
      "mRPAmountFor": D("0.0000")}),
    ("currencies", "clsStmt", "GetCur", {"sdsn": sdsn},
     [[{"FCurrencyID": 1, "FNumber": "RMB", "FName": "人民币", "FScale": 2, "FExchangeRate": 1, "FOperator": "*"}]]),
]
for what, class_name, method, arguments, expected in cases:
    try:
        got = call(class_name, method, arguments)
    except CallError as error:
        failures.append(f"{what}: {error}")
        continue
    if got != expected:
        failures.append(f"{what}: {got!r}, expected {expected!r}")
    elif any(type(got[k]) is not D for k in expected if isinstance(expected, dict)):
        failures.append(f"{what}: money read back as {got!r}")

# Options a method writes back: (what, class, method, arguments, expected result, expected options)
option_cases = [
    ("the current year and periods filled in", "NewLedger", "GetDataForReport",
     {"sdsn": sdsn, "arp": True, "prop": {"ARP": True, "DataType": "endb", "Year": 0, "StartPeriod": 0,
                                          "EndPeriod": 0}},
     D("0.0000"), {"ARP": True, "DataType": "endb", "EndPeriod": 1, "StartPeriod": 1, "Year": 2024,
                   "bFCheckAccount": False}),
    ("a method without options", "clsStmt", "GetCur", {"sdsn": sdsn}, cases[-1][4], None),
]
for what, class_name, method, arguments, expected_result, expected_options in option_cases:
    try:
        got = call_with_options(class_name, method, arguments)
    except CallError as error:
        failures.append(f"{what}: {error}")
        continue
    if got != (expected_result, expected_options):
        failures.append(f"{what}: {got!r}, expected {(expected_result, expected_options)!r}")

# (what, class, method, arguments, expected number, source)
error_cases = [
    ("no such class", "Nothing", "GetCur", {"sdsn": sdsn}, 0x800401F3, "qomarLedger"),
    ("no such method", "clsStmt", "GetNothing", {"sdsn": sdsn}, 0x80020006, "qomarLedger"),
    ("a required parameter missing", "NewLedger", "GetUnCkeckInit", {"sdsn": sdsn}, 0x80070057, "qomarLedger"),
    ("rsUnage not day counts", "clsStmt", "GetCur", {"sdsn": sdsn, "rsUnage": ["thirty"]}, 0x80070057,
     "qomarLedger"),
]
for what, class_name, method, arguments, number, source in error_cases:
    try:
        got = call(class_name, method, arguments)
        failures.append(f"{what}: answered {got!r}, expected error 0x{number:08X}")
    except CallError as error:
        if (error.number, error.source) != (number, source):
            failures.append(f"{what}: {error}, expected 0x{number:08X} ({source})")

for failure in failures:
    print("FAIL", failure)
print("ok" if not failures else f"{len(failures)} failed")
sys.exit(1 if failures else 0)
