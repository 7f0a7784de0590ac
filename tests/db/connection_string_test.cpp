/*
 * Tests parsing connection strings and choosing a backend from them. It also covers turning SQL
 * Server OLE DB strings into FreeTDS ODBC strings, masking passwords and brace-quoting ODBC
 * attribute values. Parsing and resolving must throw DbError on bad input without the value or
 * password text showing in the message. Round trips pair odbc_attribute_value and
 * sqlite_connection_string with the parser, so a value built by one comes back unchanged through
 * the other. Decimal text cases cover rounding half away from zero, exponents, and values on both
 * sides of 64 bits.
 */
#include "platform/db/connection_string.h"

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/decimal_text.h"

namespace qomar::db {
namespace {

TEST(ConnectionStringParse, KeysAreCaseInsensitiveAndValuesUnquoted) {
  // Covers three quoting forms. Braces take }} as a literal }, double quotes take "" as a literal
  // ", and single quotes take '' as a literal '. Spaces around keys and unquoted values are
  // trimmed.
  auto cs = ConnectionString::parse(
      " provider = SQLOLEDB ; DATA SOURCE=db1,1500;Password={a;b}}c};User ID=\"x \"\" y\";Initial Catalog='it''s'");
  EXPECT_EQ(cs.get("Provider"), "SQLOLEDB");
  EXPECT_EQ(cs.get("data source"), "db1,1500");
  EXPECT_EQ(cs.get("PASSWORD"), "a;b}c");
  EXPECT_EQ(cs.get("user id"), "x \" y");
  EXPECT_EQ(cs.get("Initial Catalog"), "it's");
  EXPECT_EQ(cs.get("missing"), std::nullopt);
}

TEST(ConnectionStringParse, LastRepeatedKeyWinsAndEmptyPartsAreSkipped) {
  // entries() keeps both Data Source pairs while get() returns the later one; the empty segments
  // between semicolons add no entry.
  auto cs = ConnectionString::parse(";;Data Source=a;;data source=b;");
  EXPECT_EQ(cs.get("Data Source"), "b");
  EXPECT_EQ(cs.entries().size(), 2u);
}

TEST(ConnectionStringParse, MalformedTextFailsWithoutShowingValues) {
  // Each case leaves a brace or quote open, puts text after a closing brace, has a part without
  // '=', or has an empty key. The word secret sits where a value would be, so a leak into the
  // message can be found.
  const char* cases[] = {
      "Provider=SQLOLEDB;Password={secret;User ID=u",
      "Provider=SQLOLEDB;Password=\"secret",
      "Provider=SQLOLEDB;Password={secret} trailing",
      "Provider=SQLOLEDB;secret",
      "=secret",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    try {
      ConnectionString::parse(text);
      ADD_FAILURE() << "parsed";
    } catch (const DbError& e) {
      // Only the absence of the value text is checked, not which error is reported.
      EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
    }
  }
}

TEST(ResolveConnectionString, ChoosesTheBackend) {
  // The spaces around the path are trimmed in sqlite_path.
  auto sqlite = resolve_connection_string("Provider=SQLite;Data Source= /tmp/demo.db ");
  EXPECT_EQ(sqlite.backend, Backend::Sqlite);
  EXPECT_EQ(sqlite.sqlite_path, "/tmp/demo.db");

  // A path with the separator in it survives the round trip.
  EXPECT_EQ(resolve_connection_string(sqlite_connection_string("/tmp/a;b {c}.db")).sqlite_path, "/tmp/a;b {c}.db");

  // ODBC strings pass unchanged, whatever else they carry.
  for (const char* text : {"Driver={SQLite3};Database=/tmp/x.db", "DSN=ledger;UID=u;PWD=p", "FileDSN=/etc/ledger.dsn",
                           "Provider=SQLite;Driver=FreeTDS;Server=h"}) {
    SCOPED_TRACE(text);
    // The last case shows a Driver key taking the ODBC path even when Provider names SQLite.
    auto odbc = resolve_connection_string(text);
    EXPECT_EQ(odbc.backend, Backend::Odbc);
    EXPECT_EQ(odbc.odbc, text);
  }
}

TEST(ResolveConnectionString, TranslatesSqlServerProvidersForFreeTds) {
  struct Case {
    const char* ole_db;
    const char* odbc;
  };
  // Data Source or Server becomes Server plus Port, with 1433 when no port is given. A tcp: prefix
  // and the space after the comma are dropped, and (local) becomes localhost. Integrated Security
  // becomes Trusted_Connection and drops the user. Braced values stay braced, and TDS_Version and
  // ClientCharset are appended.
  const Case cases[] = {
      {"Provider=SQLOLEDB.1;Data Source=db1;Initial Catalog=ledger;User ID=sa;Password=pw",
       "Driver=FreeTDS;Server=db1;Port=1433;Database=ledger;UID=sa;PWD=pw;TDS_Version=7.4;ClientCharset=UTF-8"},
      {"Provider=SQLNCLI11;Data Source=tcp:10.0.0.5, 1500;Database=acc;UID=u;PWD={p;w}",
       "Driver=FreeTDS;Server=10.0.0.5;Port=1500;Database=acc;UID=u;PWD={p;w};TDS_Version=7.4;ClientCharset=UTF-8"},
      {"Provider=MSOLEDBSQL;Server=(local);Initial Catalog=a;Integrated Security=SSPI;User ID=ignored",
       "Driver=FreeTDS;Server=localhost;Port=1433;Database=a;Trusted_Connection=Yes;TDS_Version=7.4;"
       "ClientCharset=UTF-8"},
      // A named instance is found through the browser service: no default port.
      {"Provider=sqloledb;Data Source=host\\ACC;Initial Catalog=a;User ID=u;Password=p",
       "Driver=FreeTDS;Server=host\\ACC;Database=a;UID=u;PWD=p;TDS_Version=7.4;ClientCharset=UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ole_db);
    auto target = resolve_connection_string(c.ole_db);
    EXPECT_EQ(target.backend, Backend::Odbc);
    EXPECT_EQ(target.odbc, c.odbc);
  }
  // The password is also handed back on its own in the resolved target.
  EXPECT_EQ(resolve_connection_string("Provider=SQLOLEDB;Data Source=h;PWD=topsecret").password, "topsecret");
}

TEST(ResolveConnectionString, RejectsWhatItCannotOpenWithoutShowingThePassword) {
  // The rejected cases are an unknown provider, SQLite without a path, SQL Server without a
  // server, a port that is not a number, and text with neither provider nor driver.
  const char* cases[] = {
      "Provider=Jet;Data Source=x.mdb;Password=topsecret",
      "Provider=SQLite;Password=topsecret",
      "Provider=SQLOLEDB;Initial Catalog=a;Password=topsecret",
      "Provider=SQLOLEDB;Data Source=h,port;Password=topsecret",
      "Data Source=x;Password=topsecret",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    try {
      resolve_connection_string(text);
      ADD_FAILURE() << "accepted";
    } catch (const DbError& e) {
      EXPECT_EQ(std::string(e.what()).find("topsecret"), std::string::npos) << e.what();
      // Besides the message, at least one ErrorInfo is recorded.
      EXPECT_FALSE(e.errors().empty());
    }
  }
}

TEST(RedactConnectionString, MasksEveryPasswordValue) {
  struct Case {
    const char* text;
    const char* redacted;
  };
  // Password and PWD match in any case, but only as whole keys. The whole value, braced or quoted,
  // becomes ***, and masking also works on free text and on strings nested in braced ConnectString
  // values.
  const Case cases[] = {
      {"Provider=SQLOLEDB;User ID=sa;Password=pw;Data Source=h",
       "Provider=SQLOLEDB;User ID=sa;Password=***;Data Source=h"},
      {"Driver=FreeTDS;UID=u;pwd={a;b}}c};Server=h", "Driver=FreeTDS;UID=u;pwd=***;Server=h"},
      {"PASSWORD=\"x;y\";PWD=z", "PASSWORD=***;PWD=***"},
      // Malformed: the unterminated value runs to the end.
      {"UID=u;PWD={abc;def", "UID=u;PWD=***"},
      // A driver message quoting part of a string.
      {"[FreeTDS]Login failed; attribute PWD=hunter2 invalid", "[FreeTDS]Login failed; attribute PWD=***"},
      // Keys that merely end in the letters are not passwords.
      {"XPWD=keep;OldPassword=keep", "XPWD=keep;OldPassword=keep"},
      {"no pairs at all", "no pairs at all"},
      // A descriptor carries its connection string in braces, a list of branches carries descriptors.
      {"ConnectString={Provider=SQLOLEDB;Data Source=h;Password=pw};UserID=1",
       "ConnectString={Provider=SQLOLEDB;Data Source=h;Password=***};UserID=1"},
      // (The second branch's brace opens inside an unbraced value, so its password is seen at the top,
      // where the closing brace goes with it.)
      {"B1||ConnectString={Server=h;PWD=a};UserID=1&&B2||ConnectString={Server=h;PWD=b};UserID=2",
       "B1||ConnectString={Server=h;PWD=***};UserID=1&&B2||ConnectString={Server=h;PWD=***;UserID=2"},
      {"ConnectString={Provider=SQLite;Data Source=a.db};UserID=1",
       "ConnectString={Provider=SQLite;Data Source=a.db};UserID=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(redact_connection_string(c.text), c.redacted);
  }
}

// Braces are added for a semicolon, a closing brace (doubled inside them), a leading space or a
// leading quote; plain text stays bare.
TEST(OdbcAttributeValue, BracesOnlyWhenNeeded) {
  EXPECT_EQ(odbc_attribute_value("plain"), "plain");
  EXPECT_EQ(odbc_attribute_value("a;b"), "{a;b}");
  EXPECT_EQ(odbc_attribute_value("a}b"), "{a}}b}");
  EXPECT_EQ(odbc_attribute_value(" lead"), "{ lead}");
  EXPECT_EQ(odbc_attribute_value("\"("), "{\"(}");
  // Round trip through the parser; a leading quote would otherwise open a quoted value.
  for (const char* value : {"a;b", "x}}y{", " both ", "k=v", "\"(", "'it''s", "\"a\"", "a\"b"}) {
    SCOPED_TRACE(value);
    // Each value, quoted as needed after PWD=, must parse back to itself.
    auto cs = ConnectionString::parse(std::string("PWD=") + odbc_attribute_value(value));
    EXPECT_EQ(cs.get("PWD"), value);
  }
  // So does a database file named with a leading quote.
  for (const char* path : {"'books.db", "\"books\".db"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(resolve_connection_string(sqlite_connection_string(path)).sqlite_path, path);
  }
}

TEST(DecimalText, ParsesToTheScaleExactly) {
  struct Case {
    const char* text;
    int scale;
    const char* expected;  // nullptr: not a number
  };
  // At scale 4, -0.00005 is half a unit in the last place and rounds away from zero to -0.0001,
  // while 0.00004 is 0.4 of a unit and rounds to 0.0000. At scale 2, 1.5E3 becomes 1500.00. 1e40
  // is rejected because it exceeds the largest __int128, about 1.7e38.
  const Case cases[] = {
      {"1234567.89", 4, "1234567.8900"},
      {"-0.00005", 4, "-0.0001"},  // half away from zero
      {"0.00004", 4, "0.0000"},
      {".5", 0, "1"},
      {"12345678901234567890.1234", 4, "12345678901234567890.1234"},
      {"1.5E3", 2, "1500.00"},
      {"2.5e-3", 4, "0.0025"},
      {" +7 ", 4, "7.0000"},
      {"0.1", 10, "0.1000000000"},
      {"abc", 4, nullptr},
      {"1.2.3", 4, nullptr},
      {"", 4, nullptr},
      {"1e", 4, nullptr},
      {"1e40", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto d = parse_decimal(c.text, c.scale);
    if (!c.expected) {
      EXPECT_FALSE(d.has_value());
      continue;
    }
    ASSERT_TRUE(d.has_value());
    // The result carries the requested scale, not the number of decimals in the text.
    EXPECT_EQ(d->scale, c.scale);
    EXPECT_EQ(decimal_to_string(*d), c.expected);
  }
}

TEST(DecimalText, WritesSmallAndNegativeValues) {
  EXPECT_EQ(decimal_to_string(Decimal{-5, 4}), "-0.0005");
  EXPECT_EQ(decimal_to_string(Decimal{0, 2}), "0.00");
  EXPECT_EQ(decimal_to_string(Decimal{-120, 0}), "-120");
  // big is 10^37; at scale 10 that is 10^27 followed by ten zero decimals.
  __int128 big = 1;
  for (int i = 0; i < 37; ++i) big *= 10;
  EXPECT_EQ(decimal_to_string(Decimal{big, 10}), "1000000000000000000000000000.0000000000");
}

// Digits are divided out on 64 bits where the value fits, on 128 above.
TEST(DecimalText, WritesValuesOnBothSidesOfSixtyFourBits) {
  const __int128 two_to_64 = static_cast<__int128>(1) << 64;
  // 2^127 - 1 is computed unsigned so the shift cannot overflow; it is the largest __int128, and
  // -max - 1 is the smallest.
  const __int128 max = static_cast<__int128>((static_cast<unsigned __int128>(1) << 127) - 1);
  struct Case {
    Decimal value;
    const char* text;
  };
  // -(2^64 + 1) is -18446744073709551617, which at scale 2 reads -184467440737095516.17. 2^64
  // times 10 at scale 20 leaves a single integer digit. The last case is the largest int64 at
  // scale 4.
  const Case cases[] = {
      {{two_to_64 - 1, 0}, "18446744073709551615"},
      {{two_to_64, 0}, "18446744073709551616"},
      {{-(two_to_64 + 1), 2}, "-184467440737095516.17"},
      {{two_to_64 * 10, 20}, "1.84467440737095516160"},
      {{max, 0}, "170141183460469231731687303715884105727"},
      {{-max - 1, 0}, "-170141183460469231731687303715884105728"},
      {{9223372036854775807, 4}, "922337203685477.5807"},
  };
  for (const Case& c : cases) EXPECT_EQ(decimal_to_string(c.value), c.text);
}

}  // namespace
}  // namespace qomar::db
