/*
 * Tests for CParse, which reads a descriptor of semicolon-separated key=value entries. Braces keep
 * ';' inside a value, and keys are looked up without regard to letter case. The tests cover the
 * typed accessors built on those entries, and errors that must not leak secrets from the text.
 * PropsString must give back the descriptor exactly as it was passed, while lookups see trimmed
 * keys and values.
 */
#include "frame/cparse.h"

#include <gtest/gtest.h>

#include "platform/automation_error.h"

namespace qomar::frame {
namespace {

// Parses `descriptor` and records a test failure if ParseString answers false, so callers can
// chain accessors on the result.
CParse parsed(std::string_view descriptor) {
  CParse parse;
  EXPECT_TRUE(parse.ParseString(descriptor));
  return parse;
}

TEST(CParse, EntriesAndBraces) {
  struct Case {
    std::string_view descriptor, key, value;
  };
  // Each descriptor gives the key to look up and its expected value. Spaces around keys, values
  // and braces are trimmed, and the braces themselves are dropped from the value.
  const Case cases[] = {
      {"ConnectString={Provider=P;Data Source=s;Initial Catalog=db};UserID=5;LANGUAGE=en", "ConnectString",
       "Provider=P;Data Source=s;Initial Catalog=db"},
      {"ConnectString={Provider=P;Data Source=s;Initial Catalog=db};UserID=5;LANGUAGE=en", "LANGUAGE", "en"},
      // Whatever stands between '}' and the next ';' is skipped.
      {"ConnectString={x;y}  junk ;SubID=AR", "ConnectString", "x;y"},
      {"ConnectString={x;y}  junk ;SubID=AR", "SubID", "AR"},
      {"  UserName  =  Wang Li  ;", "UserName", "Wang Li"},
      {"subid=ear", "SUBID", "ear"},
      {"ConnectString = { a = 1 } ;x=2", "connectstring", "a = 1"},
      // A second ';' in a row starts the next key.
      {"a=1;;b=2", ";b", "2"},
      // A bare word at the end is a key with an empty value.
      {"a=1;tail", "tail", ""},
      {"LANGUAGE=", "LANGUAGE", ""},
  };
  for (const Case& c : cases) {
    CParse parse = parsed(c.descriptor);
    // Lookup ignores case: "subid=ear" answers "SUBID", and "ConnectString" is found as
    // "connectstring".
    EXPECT_EQ(parse.GetProperty(c.key), c.value) << c.descriptor << " / " << c.key;
    // Parsing keeps the descriptor text untouched, spaces and junk included, whatever it stored as
    // entries.
    EXPECT_EQ(parse.PropsString(), c.descriptor);
  }
}

// ParseString still answers true here, but nothing after the empty key is stored, so a later entry
// reads as absent and GetProperty throws.
TEST(CParse, ParsingStopsAtTheFirstEmptyKey) {
  CParse parse = parsed(" =x;UserID=1");
  EXPECT_THROW(parse.GetProperty("UserID"), AutomationError);
  // The stored key is ";b" and not "b", as the entries test shows.
  CParse doubled = parsed("a=1;;b=2");
  EXPECT_THROW(doubled.GetProperty("b"), AutomationError);
}

TEST(CParse, TypedProperties) {
  // A single descriptor feeds every typed accessor. Here there is no LANGUAGE entry, so LanguageID
  // falls back to "chs".
  CParse parse = parsed(
      "ConnectString={Provider=P;Data Source=s};UserID=5;UserName=admin;DBMS Name=Oracle;DBMS Version=9;AcctType=gY");
  EXPECT_EQ(parse.ConStr(), "Provider=P;Data Source=s");
  EXPECT_EQ(parse.UserID(), 5);
  EXPECT_EQ(parse.UserName(), "admin");
  EXPECT_EQ(parse.ConDBMSName(), "Oracle");
  EXPECT_EQ(parse.ConDBMSVersion(), "9");
  // "gY" counts as industry, but "GYX" below does not: a longer value is not accepted.
  EXPECT_TRUE(parse.IsIndustry());
  EXPECT_EQ(parse.LanguageID(), "chs");

  EXPECT_FALSE(parsed("AcctType=GYX").IsIndustry());
  // 40000 is rejected by UserID even though the text is a plain number.
  EXPECT_THROW(parsed("UserID=40000").UserID(), AutomationError);
  EXPECT_EQ(parsed("LANGUAGE=").LanguageID(), "");  // empty is not "chs": captions go through the loader
}

// A missing ';' runs the user id into the password: the error says the id is
// wrong (overflow or type mismatch, as before) and never shows the value.
TEST(CParse, UserIdErrorsNeverShowTheValue) {
  // The error number tells text that is not a number (kTypeMismatch) apart from a number too large
  // for a user id (kOverflow).
  const struct {
    const char* descriptor;
    int32_t number;
  } cases[] = {
      {"UserID=1 Password=s3cret;LANGUAGE=en", hresult::kTypeMismatch},
      {"UserID={1;Pwd=s3cret}", hresult::kTypeMismatch},
      {"UserID=99999999999999999999 s3cret", hresult::kTypeMismatch},
      {"UserID=400000", hresult::kOverflow},
  };
  for (const auto& c : cases) {
    try {
      (void)parsed(c.descriptor).UserID();
      ADD_FAILURE() << "accepted: " << c.descriptor;
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), c.number) << c.descriptor;
      // The description names the key but must contain neither the password text nor the number.
      // The "400000" check applies to every case.
      EXPECT_NE(e.description().find("UserID"), std::string::npos) << e.description();
      EXPECT_EQ(e.description().find("s3cret"), std::string::npos) << e.description();
      EXPECT_EQ(e.description().find("400000"), std::string::npos) << e.description();
    }
  }
}

// An empty descriptor parses with no entries. LanguageID still answers its default, while ConStr
// fails with kInvalidArgument naming the missing key.
TEST(CParse, EmptyDescriptor) {
  CParse parse = parsed("");
  EXPECT_EQ(parse.LanguageID(), "chs");
  try {
    parse.ConStr();
    FAIL() << "ConStr of an empty descriptor";
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), hresult::kInvalidArgument);
    EXPECT_NE(e.description().find("ConnectString"), std::string::npos);
  }
}

// A second ParseString drops every entry of the first: SubID is gone and UserID takes the new
// value.
TEST(CParse, ASecondParseStartsOver) {
  CParse parse = parsed("UserID=1;SubID=AR");
  EXPECT_TRUE(parse.ParseString("UserID=2"));
  EXPECT_EQ(parse.UserID(), 2);
  EXPECT_THROW(parse.GetProperty("SubID"), AutomationError);
}

// Duplicates are found regardless of case ("UserID" and "userid"). The error's what() and
// description must not quote the descriptor, which can hold a password.
TEST(CParse, DuplicateKeyFailsWithoutQuotingTheDescriptor) {
  const std::string_view descriptors[] = {
      "ConnectString={Provider=SQLOLEDB;Password=s3cret};UserID=1;userid=2",
      // An unbraced connection string spreads its pieces over keys.
      "ConnectString=Provider=SQLOLEDB;Password=s3cret;Password=s3cret",
  };
  for (std::string_view descriptor : descriptors) {
    CParse parse;
    try {
      // Expected to throw, so the return value is not checked.
      parse.ParseString(descriptor);
      ADD_FAILURE() << "parsed " << descriptor;
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), hresult::kDuplicateKey);
      EXPECT_EQ(std::string(e.what()).find("s3cret"), std::string::npos) << e.what();
      EXPECT_EQ(e.description().find("Provider"), std::string::npos) << e.description();
    }
  }
}

}  // namespace
}  // namespace qomar::frame
