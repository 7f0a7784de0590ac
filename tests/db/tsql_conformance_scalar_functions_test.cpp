// The built-ins people write beyond the reports' own: character codes,
// REPLICATE, CONCAT, TRIM, logarithms, CHOOSE, QUOTENAME, ISDATE and the
// datetime constructors. Answers from SQL Server's function reference
// (examples and stated rules), e.g.
//   https://learn.microsoft.com/en-us/sql/t-sql/functions/concat-transact-sql
//   https://learn.microsoft.com/en-us/sql/t-sql/functions/replicate-transact-sql
//   https://learn.microsoft.com/en-us/sql/t-sql/functions/quotename-transact-sql
//   https://learn.microsoft.com/en-us/sql/t-sql/functions/isdate-transact-sql
//   https://learn.microsoft.com/en-us/sql/t-sql/functions/datetimefromparts-transact-sql
#include "tests/db/sqlite_cases.h"

namespace qomar::db::testing {
namespace {

// CHAR outside 0 to 255 and NCHAR(70000) give NULL, as does ASCII of empty text, while CHAR(200)
// expects 40517. REPLICATE gives NULL for a negative count or a NULL string; ordered by n the rows
// are -1, 2, 3, hence NULL, NULL, ababab. Without max the result stops at 8000 bytes: 'ab' × 5000
// is 10000 characters cut to 8000, varchar(max) keeps all 10000, and N'期' stops at 4000
// characters.
class ScalarFunctions : public BatchCaseTest {};
// CONCAT drops NULL arguments, so concat(a, null) is empty text rather than NULL, and it writes
// money 3 as 3.00 and the datetime as Jan 29 2024 12:00AM. DATALENGTH counts bytes: 'ab ' is 3,
// N'期初 ' is 6, char(5) pads 'x' to 5, money and datetime take 8, decimal(20,2) takes 13, date
// takes 3, and the constant 1 takes 4. ORDER BY v DESC puts the all-NULL row last.
TEST_P(ScalarFunctions, AnswerAsSqlServer) { check(); }

// LOG(8, 2) is 3, and floats print fifteen significant digits, as in 2.71828182845905; LOG(0) and
// base 1 expect 3623. CHOOSE gives NULL past its list or for a NULL index, and NULL sorts first,
// so the rows read NULL, b, NULL. choose(1, 1, 2.5) is 1.0 because the result takes the decimal
// type of its choices. QUOTENAME doubles a closing ], pairs ( with ), and gives NULL for 'z' or
// for 129 characters. ISDATE rejects '2024-02-30', NULL, '' and 1752. DATETIMEFROMPARTS at
// 23:59:59.999 rounds to the next midnight.
INSTANTIATE_TEST_SUITE_P(
    Functions, ScalarFunctions,
    ::testing::Values(
        BatchCase{"CharactersAndCodes",
                  "",
                  "select char(65), ascii('Abc'), unicode(N'期初'), nchar(26399), char(256), char(-1), ascii(''), "
                  "nchar(70000)",
                  {"A|65|26399|期|NULL|NULL|NULL|NULL"}},
        BatchCase{"CharOfACodePageCode", "", "select char(200)", {}, 40517},
        BatchCase{"Replicate",
                  "create table #r (s varchar(10), n int) insert into #r values ('ab', 3) insert into #r values ('x', "
                  "-1) insert into #r values (null, 2)",
                  "select replicate(s, n) from #r order by n",
                  {"NULL", "NULL", "ababab"}},
        BatchCase{"ReplicateStopsAtEightThousandUnlessMax",
                  "",
                  "select len(replicate('ab', 5000)), len(replicate(cast('ab' as varchar(max)), 5000)), "
                  "len(replicate(N'期', 5000))",
                  {"8000|10000|4000"}},
        BatchCase{"ConcatSkipsNullAndWritesValuesAsText",
                  "create table #c (a varchar(5), n int, m money, d datetime) insert into #c values (null, 1, 3, "
                  "'2024-01-29')",
                  "select concat('a', a, n, 2.5, m, d), concat(a, null), concat(n, n) from #c",
                  {"a12.53.00Jan 29 2024 12:00AM||11"}},
        // DATALENGTH (Transact-SQL): trailing blanks count; varchar in the
        // database's code page (GB18030: two bytes for a Chinese character).
        BatchCase{"Datalength",
                  "create table #l (v varchar(10), n nvarchar(10), c char(5), m money, d decimal(20,2), t datetime, "
                  "dd date) insert into #l values ('ab ', N'期初 ', 'x', 1, 1, '2024-01-29', '2024-01-29') "
                  "insert into #l values (null, null, null, null, null, null, null)",
                  "select datalength(v), datalength(n), datalength(c), datalength(m), datalength(d), datalength(t), "
                  "datalength(dd), datalength('期'), datalength(1), datalength(null) from #l order by v desc",
                  {"3|6|5|8|13|8|3|2|4|NULL", "NULL|NULL|NULL|NULL|NULL|NULL|NULL|2|4|NULL"}},
        BatchCase{"Trim", "", "select '[' + trim('  a b  ') + ']', trim(null)", {"[a b]|NULL"}},
        BatchCase{"Logarithms",
                  "",
                  "select exp(1), log(10), log10(100), pi(), log(8, 2), exp(0)",
                  {"2.71828182845905|2.30258509299405|2|3.14159265358979|3|1"}},
        BatchCase{"LogOfZero", "", "select log(0)", {}, 3623},
        BatchCase{"LogBaseOne", "", "select log(8, 1)", {}, 3623},
        BatchCase{"Choose",
                  "create table #i (i int) insert into #i values (2) insert into #i values (4) insert into #i values "
                  "(null)",
                  "select choose(i, 'a', 'b', 'c'), choose(1, 1, 2.5) from #i order by i",
                  {"NULL|1.0", "b|1.0", "NULL|1.0"}},
        BatchCase{"Quotename",
                  "",
                  "select quotename('a]b'), quotename('ab''c', ''''), quotename('x', '('), quotename('x', ')'), "
                  "quotename('x', 'z'), quotename(replicate('x', 129))",
                  {"[a]]b]|'ab''c'|(x)|(x)|NULL|NULL"}},
        BatchCase{"Isdate",
                  "create table #t (s varchar(20), d datetime) insert into #t values ('2024-02-30', '2024-01-29')",
                  "select isdate('2024-01-29'), isdate('abc'), isdate(s), isdate(null), isdate(''), "
                  "isdate('29-Jan-2024'), isdate(d), isdate('1752-12-31') from #t",
                  {"1|0|0|0|0|1|1|0"}},
        BatchCase{"DatetimeFromParts",
                  "",
                  "select convert(varchar(23), datetimefromparts(2024, 1, 29, 13, 5, 9, 123), 121), "
                  "smalldatetimefromparts(2024, 1, 29, 13, 5), datetimefromparts(2024, 1, null, 13, 5, 9, 123), "
                  "convert(varchar(23), datetimefromparts(2024, 1, 29, 23, 59, 59, 999), 121)",
                  {"2024-01-29 13:05:09.123|2024-01-29 13:05:00|NULL|2024-01-30 00:00:00.000"}},
        BatchCase{"DatetimeFromInvalidParts", "", "select datetimefromparts(2024, 2, 30, 13, 5, 9, 0)", {}, 289},
        BatchCase{"SmalldatetimeFromPartsPastItsRange", "", "select smalldatetimefromparts(2079, 6, 7, 0, 0)", {}, 289},
        BatchCase{"CurrentTimestampIsGetdate",
                  "",
                  "select datediff(minute, current_timestamp, getdate()), abs(datediff(hour, getutcdate(), getdate())) "
                  "<= 14",
                  {"0|1"}}),
    case_name);

// Only the sign of an id is checked: tables and views give 1, and a '#' table found through tempdb
// gives -1. A type argument other than the object's own, 'P' for a table, or '#tmp' without the
// tempdb prefix all give NULL. OBJECT_NAME of a temp table's id, OBJECTPROPERTY IsUserTable of
// one, and OBJECT_NAME(-5) also give NULL, and a dropped '#' table is no longer found.
class ObjectIds : public BatchCaseTest {};
TEST_P(ObjectIds, AnswerAsSqlServer) { check(); }

// OBJECT_ID (Transact-SQL): a '#' table is found through tempdb, and the type
// argument must match the object's ('U' table, 'V' view):
//   https://learn.microsoft.com/en-us/sql/t-sql/functions/object-id-transact-sql
INSTANTIATE_TEST_SUITE_P(
    Functions, ObjectIds,
    ::testing::Values(
        BatchCase{"TypeMustMatch",
                  "create table ObjTable (i int) create view ObjView as select i from ObjTable "
                  "create table #tmp (i int)",
                  "select sign(object_id('ObjTable', 'U')), object_id('ObjTable', 'V'), sign(object_id('ObjView', "
                  "'V')), object_id('ObjView', 'U'), object_id('ObjTable', 'P'), sign(object_id('tempdb..#tmp', "
                  "'U')), object_id('tempdb..#tmp', 'V'), sign(object_id('tempdb..#tmp')), object_id('#tmp')",
                  {"1|NULL|1|NULL|NULL|-1|NULL|-1|NULL"}},
        BatchCase{"NamesAndProperties",
                  "create table ObjTable (i int) create view ObjView as select i from ObjTable "
                  "create table #tmp (i int)",
                  "select object_name(object_id('dbo.ObjTable')), object_name(object_id('tempdb..#tmp')), "
                  "objectproperty(object_id('ObjView'), 'IsView'), objectproperty(object_id('ObjTable'), 'IsTable'), "
                  "objectproperty(object_id('tempdb..#tmp'), 'IsUserTable'), object_name(-5)",
                  {"ObjTable|NULL|1|1|NULL|NULL"}},
        BatchCase{"DroppedTempTableIsGone",
                  "create table #tmp (i int) drop table #tmp",
                  "select object_id('tempdb..#tmp')",
                  {"NULL"}}),
    case_name);

// A binary constant expects 40517 both on its own and compared against an int column in a WHERE
// clause.
class UnsupportedConstructs : public BatchCaseTest {};
TEST_P(UnsupportedConstructs, FailNamingTheConstruct) { check(); }

// Read as something else, these would answer silently.
INSTANTIATE_TEST_SUITE_P(Functions, UnsupportedConstructs,
                         ::testing::Values(BatchCase{"BinaryConstant", "", "select 0x1F", {}, 40517},
                                           BatchCase{"BinaryConstantInComparison",
                                                     "create table #b (i int) insert into #b values (0)",
                                                     "select count(*) from #b where i = 0x00",
                                                     {},
                                                     40517}),
                         case_name);

}  // namespace
}  // namespace qomar::db::testing
