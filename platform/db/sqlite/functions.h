// SQL Server semantics as SQLite functions and a collation.
//
// The T-SQL translator emits calls to these functions wherever SQLite's own
// meaning differs from SQL Server's. Storage conventions they rely on:
//   money, smallmoney, decimal(p,s)  units of 10^-scale: INTEGER, or a 16-byte
//                                    BLOB for a decimal of 19 to 38 digits
//                                    (platform/db/exact_storage.h; functions in
//                                    functions_exact.cpp)
//   datetime, smalldatetime          TEXT 'yyyy-mm-dd' at midnight,
//                                    else 'yyyy-mm-dd hh:mm:ss[.fff]'
//   int, smallint, tinyint, bit      INTEGER
//   (n)varchar, (n)char, (n)text     TEXT, compared under the TSQL_CI collation
//
// Every function returns NULL for a NULL argument unless its comment says
// otherwise. A function that fails raises an SQLite error whose message starts
// with the SQL Server error number in brackets, e.g.
//   "[8134] Divide by zero error encountered."
// The backend turns that prefix into the error's native number.
//
// Registered functions (argument counts in parentheses):
//   Collation TSQL_CI      letter case (ASCII and full-width) and trailing blanks
//                          ignored; otherwise GB18030 byte order, which puts
//                          Chinese text in pinyin order.
//   sum(1)                 replaces the built-in: exact for values with at most
//                          four decimals (accumulated as scaled integers); an
//                          integer sum stays an integer.
//   tsql_xcast, tsql_xarith, tsql_xneg, tsql_xabs, tsql_xround, tsql_xreal,
//   tsql_xint, tsql_xstr, tsql_sum_money, tsql_sum_wide
//                          exact numbers as units: see functions_exact.cpp.
//   tsql_div(a, b)         a / b; b = 0 is error 8134; integer / integer
//                          truncates toward zero.
//   tsql_mod(a, b)         a % b; b = 0 is error 8134; the remainder has the
//                          sign of a.
//   tsql_add(a, b)         + decided at run time: text + text concatenates,
//                          otherwise numeric addition (text converted, error 245
//                          when it does not convert).
//   tsql_round(x, n [, truncate])  ROUND for any n, also negative (round(125,
//                          -1) is 130); an integer stays an integer. A non-zero
//                          truncate drops the digits instead (toward zero).
//   tsql_to_int(x)         assignment to int: truncates toward zero, '' -> 0,
//                          integer text converted, other text (also '1.5', as
//                          on SQL Server) error 245; outside the 32-bit range
//                          error 8115 (248 for text).
//   tsql_to_bit(x)         0 -> 0, any other number -> 1, 'true'/'false' text.
//   tsql_to_float(x)       assignment to float.
//   tsql_to_datetime(x)    assignment or comparison of a datetime: '' ->
//                          '1900-01-01'; any date text SQL Server reads with
//                          DATEFORMAT ymd ('yyyy-mm-dd', 'yyyy-m-d', 'yyyymmdd',
//                          'yymmdd', 'yyyy/mm/dd', 'Apr 12 2000', with an
//                          optional time, trailing blanks; see
//                          functions_date_text.cpp) -> canonical text; text that is no date is error
//                          241, a date with a part out of range (month 13,
//                          February 30, year before 1753) error 242, as SQL
//                          Server reports them. A number counts days from
//                          1900-01-01.
//   tsql_to_smalldatetime(x)  as tsql_to_datetime, rounded to the minute.
//   tsql_to_varchar(x, n)  assignment to varchar(n): numbers formatted as SQL
//                          Server does; longer than n bytes in GB18030 is error
//                          8152 ("String or binary data would be truncated."),
//                          unless only trailing blanks would be lost. A number
//                          that does not fit follows SQL Server: an integer
//                          gives '*' for varchar, anything else is error 8115.
//   tsql_to_nvarchar(x, n) as above, length counted in UTF-16 code units.
//   tsql_cast_varchar(x, n)   CAST(x AS varchar(n)): converted and silently
//                          truncated to n GB18030 bytes (never splitting a
//                          character). n = -1 means no limit. A number too
//                          long for n is handled as in tsql_to_varchar.
//   tsql_cast_nvarchar(x, n)  the same, counting UTF-16 code units.
//   tsql_pad(x, n, unicode)  a char(n) (nchar(n) when unicode) value: text
//                          padded with blanks to n GB18030 bytes (UTF-16 units).
//   tsql_str(x [, s])      x as text, formatted as SQL Server converts it to
//                          varchar: an integer plainly ('3'); a REAL as its
//                          15-significant-digit decimal without trailing zeros
//                          ('0.1', not '0.10000000000000001'; '5' for 5.0),
//                          never with an exponent. With s (the scale of the
//                          static type; 2 for money, as SQL Server writes
//                          money) exactly s decimals, rounded half away from
//                          zero ('1.5000').
//   tsql_float_text(x, style, limit)  a float as text in CONVERT style 0 (also
//                          CAST and implicit conversions: at most 6
//                          significant digits, '1.23457e+008' from 1e8 on or
//                          below 1e-4), 1 (8 digits, always an exponent) or 2
//                          (16 digits); more than `limit` characters (-1: any)
//                          is error 8115. Styles 3, 126, 128 and 129 are error
//                          40517, any other style error 281.
//   tsql_coerce(other, lit)   lit converted to the type class of `other` at run
//                          time (numbers to numbers, dates to canonical text),
//                          for comparisons whose static types are unknown.
//   tsql_compare_text(a, b)   -1, 0 or 1 under TSQL_CI.
//   charindex(needle, haystack [, start])  1-based position of needle in
//                          haystack from start, 0 when absent; letter case ignored.
//   tsql_like(text, pattern, escape, unicode)  text LIKE pattern [ESCAPE e]
//                          as SQL Server matches it: `%`, `_`, the classes
//                          `[abc]`, `[a-c]`, `[^a]` (a '[' without ']' matches
//                          nothing), letter case and width ignored, trailing
//                          blanks of the text ignored unless `unicode` (both
//                          sides nvarchar). NULL text or pattern gives NULL.
//   tsql_datetime_text(d, style)  a datetime as CONVERT(varchar, d, style)
//                          writes it ('Mar  1 2005 12:00AM' for style 0, the
//                          style of CAST; 120 'yyyy-mm-dd hh:mi:ss', 112
//                          'yyyymmdd', 23, 101-112, 121, 126 ...); an unknown
//                          style is error 281.
//   year(d), month(d), day(d)   parts of a datetime (text is converted first;
//                          bad text is error 241).
//   tsql_datetime_number(d, whole)  d as days since 1900-01-01 (CAST of a
//                          datetime to a number); `whole` rounds at noon.
//   tsql_dateadd, tsql_datediff, tsql_datepart, tsql_datename, tsql_eomonth
//                          date parts: see functions_date_parts.cpp.
//   tsql_substring, tsql_left, tsql_right, tsql_reverse, tsql_stuff,
//   tsql_replace, tsql_space, tsql_strfn
//                          string built-ins: see functions_strings.cpp.
//   tsql_patindex(pattern, text)  PATINDEX with the matching of tsql_like.
//   tsql_sign, tsql_floor, tsql_ceiling, tsql_power, tsql_sqrt
//                          see functions_math.cpp.
//   tsql_to_sized_int(x, bits)  assignment to tinyint, smallint or bigint
//                          (errors 220, 244, 245, 8114, 8115).
//   tsql_error(n, message) raises SQL Server error n with that message.
//   object_id(name [, type])  strips N'', [ ], 'dbo.'; a name starting with
//                          '#' is NULL (as in a user database) unless written
//                          'tempdb..#x': then minus the rowid of the
//                          connection's temporary table, or NULL; otherwise
//                          the rowid of the table or view in
//                          main.sqlite_master, or NULL. A type ('U' table,
//                          'V' view) must match; any other type is NULL.
//   object_name(id)        the name of a table or view of main, else NULL.
//   objectproperty(id, p)  'IsUserTable', 'IsTable' -> 1 for a table, 0 for a
//                          view; 'IsView' the other way; NULL for an unknown
//                          id or property.
//   tsql_trancount()       @@TRANCOUNT: 1 inside a transaction, 0 outside.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace qomar::db::sqlite {

// Registers every function and the TSQL_CI collation on a connection handle.
// Returns an SQLite result code.
int register_tsql_functions(sqlite3* handle);

// A float as SQL Server writes it in CONVERT style 0, 1 or 2.
std::string float_text(double x, int style);

// SQLite 3.40's Bloom filters hash the bytes of a join key, so a join on text
// under TSQL_CI ('x' = 'X ') misses its matches. Switches them off on a
// connection; where the library does not allow that, automatic indexes, which
// carry them, go off instead.
void disable_bloom_filters(sqlite3* handle);

// Canonical storage text of a datetime literal ('yyyy-mm-dd' at midnight, else
// 'yyyy-mm-dd hh:mm:ss' with '.fff' when there are milliseconds), or nullopt
// when SQL Server would not read the text as a date. '' gives '1900-01-01'.
std::optional<std::string> canonical_datetime(std::string_view text);

}  // namespace qomar::db::sqlite
