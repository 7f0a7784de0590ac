/*
 * Tests the in-memory Recordset. It covers building one from appended fields, moving with bof/eof
 * and one-based positions, converting assigned values to each field's type, filtering and sorting
 * text without regard to letter case or trailing blanks, deleting while walking, cloning, and
 * mapping database rowsets to field types. Each failure is checked by the HRESULT-style number of
 * the error it raises, compared through error_number.
 */
#include "platform/recordset.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "platform/automation_error.h"
#include "tests/support/test_values.h"

namespace qomar {
namespace {

using qomar::testing::error_number;

// A ledger-like result built in memory: number, name, balance, a flag.
std::shared_ptr<Recordset> ledger(const std::vector<std::tuple<const char*, const char*, const char*, bool>>& rows) {
  // Fields are appended before open. Each row is then added, assigned and saved in turn.
  auto rs = Recordset::create();
  rs->append_field("FNumber", FieldType::Text, 20);
  rs->append_field("FName", FieldType::Text, 10);
  rs->append_field("FDispEndBal", FieldType::Currency);
  rs->append_field("FDispRPAmtFor", FieldType::Boolean);
  rs->open();
  for (const auto& [number, name, balance, flag] : rows) {
    rs->add_new();
    rs->set_value("FNumber", number);
    // "fname" checks that field lookup ignores case, and position 2 sets FDispEndBal by index from
    // text that converts to Currency.
    rs->set_value("fname", name);
    rs->set_value(2, balance);
    rs->set_value("FDispRPAmtFor", flag);
    rs->update();
  }
  // Without this the cursor would stay on the last row added.
  rs->move_first();
  return rs;
}

std::string numbers(Recordset& rs) {
  std::string seen;
  // numbers starts again from the first row on each call, so it reflects the current filter and
  // sort.
  for (rs.move_first(); !rs.eof(); rs.move_next()) seen += rs.value("FNumber").to_string() + ";";
  return seen;
}

TEST(RecordsetTest, NavigatesForwardBackwardAndByPosition) {
  auto rs = ledger({{"01", "a", "1", true}, {"02", "b", "2", true}, {"03", "c", "3", false}});
  // ledger leaves the cursor on row 1, so bof is false and the position is 1.
  EXPECT_EQ(rs->record_count(), 3);
  EXPECT_FALSE(rs->bof());
  EXPECT_EQ(rs->absolute_position(), 1);
  rs->move_last();
  EXPECT_EQ(rs->value("FNumber").to_string(), "03");
  rs->move_next();
  EXPECT_TRUE(rs->eof());
  // Past the last row the position reads as the eof marker, not 4.
  EXPECT_EQ(rs->absolute_position(), Recordset::kPositionEof);
  // At eof, moving further or reading a value raises kNoCurrentRecord.
  EXPECT_EQ(error_number([&] { rs->move_next(); }), hresult::kNoCurrentRecord);
  EXPECT_EQ(error_number([&] { rs->value("FNumber"); }), hresult::kNoCurrentRecord);
  // One-row look-ahead and step back.
  rs->move_previous();
  rs->move_previous();
  EXPECT_EQ(rs->value("FNumber").to_string(), "02");
  rs->move_first();
  // Moving back from the first row reaches bof, and move_next from bof lands on row 1.
  rs->move_previous();
  EXPECT_TRUE(rs->bof());
  EXPECT_EQ(rs->absolute_position(), Recordset::kPositionBof);
  rs->move_next();
  EXPECT_EQ(rs->value("FNumber").to_string(), "01");
  rs->set_absolute_position(3);
  EXPECT_EQ(rs->value("FNumber").to_string(), "03");
  // Only positions 1..record_count are accepted; 4 out of 3 rows raises kRecordsetArgument.
  EXPECT_EQ(error_number([&] { rs->set_absolute_position(4); }), hresult::kRecordsetArgument);
}

TEST(RecordsetTest, EmptyRecordsetIsAtBothEnds) {
  auto rs = ledger({});
  EXPECT_TRUE(rs->bof());
  EXPECT_TRUE(rs->eof());
  EXPECT_EQ(rs->record_count(), 0);
  // With no rows, move_last leaves the cursor at eof without raising.
  rs->move_last();
  EXPECT_TRUE(rs->eof());
}

TEST(RecordsetTest, FieldLookupIgnoresCaseAndTakesTheFirstDuplicate) {
  auto rs = Recordset::create();
  rs->append_field("FCustomerNumber", FieldType::Text);
  rs->append_field("FCUSTOMERNUMBER", FieldType::Text);
  rs->open();
  rs->add_new();
  rs->set_value(0, "first");
  rs->set_value(1, "second");
  rs->update();
  // The two field names differ only in case, and a name lookup returns index 0, so writing by name
  // changes only the first field.
  EXPECT_EQ(rs->field_index("fcustomernumber"), 0);
  EXPECT_EQ(rs->value("FCustomerNumber").to_string(), "first");
  rs->set_value("fCustomerNumber", "changed");
  // The second field can be reached only by index.
  EXPECT_EQ(rs->value(size_t{1}).to_string(), "second");
  EXPECT_EQ(error_number([&] { rs->value("FNoSuchField"); }), hresult::kFieldNotFound);
}

TEST(RecordsetTest, ValuesAreConvertedToTheFieldType) {
  auto rs = Recordset::create();
  rs->append_field("FAmount", FieldType::Currency);
  rs->append_field("FYear", FieldType::Integer);
  // FName holds at most four characters and, as checked below, refuses null.
  rs->append_field("FName", FieldType::Text, 4, false);
  rs->append_field("FDate", FieldType::Date);
  rs->open();
  rs->add_new();
  rs->set_value("FAmount", "1234567.8901");
  rs->set_value("FYear", "2026");
  rs->set_value("FName", "期初余额");  // four characters, twelve bytes
  rs->set_value("FDate", "2024-02-29");
  EXPECT_EQ(rs->value("FAmount").type(), VarType::Currency);
  EXPECT_EQ(rs->value("FAmount").to_string(), "1234567.8901");
  EXPECT_EQ(rs->value("FYear").type(), VarType::Long);
  EXPECT_EQ(rs->value("FDate").type(), VarType::Date);
  // Text that cannot be read as an integer raises kTypeMismatch. Five characters exceed the size
  // of 4 and raise kFieldValue.
  EXPECT_EQ(error_number([&] { rs->set_value("FYear", "MMXXVI"); }), hresult::kTypeMismatch);
  EXPECT_EQ(error_number([&] { rs->set_value("FName", "12345"); }), hresult::kFieldValue);
  EXPECT_EQ(error_number([&] { rs->set_value("FName", Variant::null()); }), hresult::kFieldValue);
  // FAmount, unlike FName, accepts null.
  rs->set_value("FAmount", Variant::null());
  EXPECT_TRUE(rs->value("FAmount").is_null());
}

TEST(RecordsetTest, FilterShowsOnlyMatchingRows) {
  auto rs = ledger({{"01", "Acme", "0", true},
                    {"02", "O'Hara", "5.5", true},
                    {"03", "acme ", "-0.0001", false},
                    {"04", "Zed", "100", true}});
  struct Case {
    const char* filter;
    const char* expected;
  };
  // and binds tighter than or, so 'Acme' or (04 and false) gives 01;03. Money compares exactly, so
  // -0.0001 counts as nonzero and 5.50001 matches nothing. like takes both * and % as wildcards.
  const Case cases[] = {
      {" FDispEndBal<>0 and FDispRPAmtFor=true ", "02;04;"},
      {" FDispRPAmtFor=true ", "01;02;04;"},
      {" FDispEndBal<>0 ", "02;03;04;"},
      {"FDispEndBal>0 AND FDispEndBal<=5.5", "02;"},
      {"FDispEndBal >= -0.0001 and FDispEndBal < 0", "03;"},
      {"FName='ACME'", "01;03;"},  // letter case and trailing blanks ignored
      {"FName='O''Hara'", "02;"},
      {"FName='Acme' or FNumber='04' and FDispRPAmtFor=false", "01;03;"},
      {"(FName='Acme' or FNumber='04') and FDispRPAmtFor=true", "01;04;"},
      {"FName like 'a*'", "01;03;"},
      {"FName like '%ar%'", "02;"},
      {"FNumber<>'02'", "01;03;04;"},
      {"FDispEndBal='5.5'", "02;"},  // text compared with a money field
      {"FDispEndBal=5.50001", ""},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.filter);
    rs->set_filter(tc.filter);
    EXPECT_EQ(numbers(*rs), tc.expected);
    // Each expected number with its ';' takes three characters, so size/3 is the count of visible
    // rows, and record_count must count only the rows that pass the filter.
    EXPECT_EQ(rs->record_count(), static_cast<int64_t>(std::string(tc.expected).size() / 3));
  }
  // An empty filter shows every row again.
  rs->set_filter("");
  EXPECT_EQ(rs->record_count(), 4);
}

TEST(RecordsetTest, FilterOnAnIntegerFieldTakesQuotedNumbers) {
  auto rs = Recordset::create();
  rs->append_field("FCustomer1", FieldType::Integer);
  rs->append_field("FCustNumber", FieldType::Text);
  rs->open();
  // The next add_new saves each of the first two rows, and the update below saves the last one.
  for (auto [id, number] : {std::pair{12, "01.001"}, {12, "小计"}, {7, "小计"}}) {
    rs->add_new();
    rs->set_value("FCustomer1", int32_t{id});
    rs->set_value("FCustNumber", number);
  }
  rs->update();
  // The quoted '12' is compared as a number with the integer field. Of the three rows only one has
  // both id 12 and that text.
  rs->set_filter("FCustomer1='12' And FCustNumber='小计'");
  ASSERT_EQ(rs->record_count(), 1);
  EXPECT_EQ(rs->value("FCustomer1").to_long(), 12);
  EXPECT_EQ(rs->value("FCustNumber").to_string(), "小计");
}

TEST(RecordsetTest, BadFilterIsRejectedAndTheOldOneStays) {
  auto rs = ledger({{"01", "a", "1", true}, {"02", "b", "0", true}});
  rs->set_filter("FDispEndBal<>0");
  // The filters are refused for an unknown field, a missing operand, a dangling and, an unclosed
  // quote, an unclosed parenthesis, text that is no number for a money field, null with an
  // ordering operator, and an unknown operator.
  for (const char* bad : {"FNoSuchField=1", "FDispEndBal<>", "FDispEndBal<>0 and", "FName='open", "(FDispEndBal<>0",
                          "FDispEndBal='abc'", "FDispEndBal>null", "FName ~ 'a'"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(error_number([&] { rs->set_filter(bad); }), hresult::kRecordsetArgument);
    // A refused filter keeps the previous one in force, and its rows are still the ones shown at
    // the end.
    EXPECT_EQ(rs->filter(), "FDispEndBal<>0");
  }
  EXPECT_EQ(numbers(*rs), "01;");
}

// Found by the recordset_filter fuzz target: 1,584 "(" overflowed the stack.
TEST(RecordsetTest, DeepParenthesesFailCleanlyAndLongChainsFilter) {
  auto rs = ledger({{"01", "a", "1", true}, {"02", "b", "0", true}});
  rs->set_filter("FDispEndBal<>0");
  // 201 levels of nesting are already refused, while the 200 levels below are accepted and filter
  // normally.
  for (size_t depth : {201u, 1584u, 100000u}) {
    SCOPED_TRACE(depth);
    const std::string nested = std::string(depth, '(') + "FNumber='01'" + std::string(depth, ')');
    EXPECT_EQ(error_number([&] { rs->set_filter(nested); }), hresult::kRecordsetArgument);
    EXPECT_EQ(rs->filter(), "FDispEndBal<>0");
  }
  rs->set_filter(std::string(200, '(') + "FNumber='02'" + std::string(200, ')'));
  EXPECT_EQ(numbers(*rs), "02;");

  // 100,000 terms joined by and / or: the first row matches only the last or-term,
  // the second row fails only the last and-term.
  std::string any_of, all_of;
  // Chains of 100,000 terms must be accepted; the expected rows show that and still binds tighter
  // than or across the whole chain.
  for (int i = 0; i < 100000; ++i) {
    any_of += "FNumber='x' or ";
    all_of += "FDispRPAmtFor=true and ";
  }
  rs->set_filter(any_of + "FNumber='01'");
  EXPECT_EQ(numbers(*rs), "01;");
  rs->set_filter(all_of + "FDispEndBal=0");
  EXPECT_EQ(numbers(*rs), "02;");
  // This parses as 01 or (02 and balance 1) or 03; row 02's balance is 0, so only 01 matches.
  rs->set_filter("FNumber='01' or FNumber='02' and FDispEndBal=1 or FNumber='03'");
  EXPECT_EQ(numbers(*rs), "01;");
}

// Found by the recordset_filter fuzz target: a pattern of many wildcards took
// time exponential in their number.
TEST(RecordsetTest, LikeMatchesInTimeBoundByTheLengths) {
  auto rs = Recordset::create();
  rs->append_field("FNumber", FieldType::Text);
  rs->open();
  for (const std::string& text :
       {std::string("abc"), std::string("aXbYc"), std::string("acb"), std::string(5000, 'a') + "b"}) {
    rs->add_new();
    rs->set_value("FNumber", text);
  }
  rs->update();
  // The 5001-character row is shown as "long" in the expected strings.
  const auto row_of = [](std::string_view text) { return text.size() > 10 ? std::string("long") : std::string(text); };
  struct Case {
    std::string pattern;
    const char* expected;
  };
  // "*b" matches only texts ending in b. a**c* matches acb because * also matches nothing. An
  // empty pattern matches no row. Long runs of * must still finish.
  const Case cases[] = {
      {"a*b*c", "abc;aXbYc;"},
      {"*", "abc;aXbYc;acb;long;"},
      {"%c", "abc;aXbYc;"},
      {"a*", "abc;aXbYc;acb;long;"},
      {"*b", "acb;long;"},
      {"a**c*", "abc;aXbYc;acb;"},
      {"", ""},
      {std::string(150, '*') + "x", ""},
      {std::string(2000, '*') + "b", "acb;long;"},
      {"*" + std::string(4000, 'a') + "*a*" + "b", "long;"},
  };
  // No pattern contains a quote, so each can be placed inside the filter as it is.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern.substr(0, 20));
    rs->set_filter("FNumber like '" + c.pattern + "'");
    std::string seen;
    for (rs->move_first(); !rs->eof(); rs->move_next()) seen += row_of(rs->value("FNumber").to_string()) + ";";
    EXPECT_EQ(seen, c.expected);
  }
}

TEST(RecordsetTest, FilterMatchesNullOnlyWithNull) {
  auto rs = ledger({{"01", "a", "1", true}, {"02", "b", "2", true}});
  rs->move_last();
  // Row 02's balance becomes null.
  rs->set_value("FDispEndBal", Variant::null());
  // A null field fails every comparison with a value, even <>, so neither row matches.
  rs->set_filter("FDispEndBal<>1");
  EXPECT_EQ(numbers(*rs), "");
  // Only =null and <>null test whether a field is null.
  rs->set_filter("FDispEndBal=null");
  EXPECT_EQ(numbers(*rs), "02;");
  rs->set_filter("FDispEndBal<>null");
  EXPECT_EQ(numbers(*rs), "01;");
}

TEST(RecordsetTest, SortByFieldsIsStableAndCombinesWithFilter) {
  auto rs = ledger({{"03", "b", "1", true}, {"01", "a", "2", true}, {"02", "b", "3", false}, {"04", "a", "4", true}});
  // Sorting by name, then balance descending: among the a rows, 04 (4) comes before 01 (2); among
  // the b rows, 02 (3) comes before 03 (1).
  rs->set_sort("FName, FDispEndBal DESC");
  EXPECT_EQ(numbers(*rs), "04;01;02;03;");
  // The filter applies over the current sort and removes 02.
  rs->set_filter("FDispRPAmtFor=true");
  EXPECT_EQ(numbers(*rs), "04;01;03;");
  // A bracketed field name and a lower-case asc are accepted.
  rs->set_sort("[FNumber] asc");
  EXPECT_EQ(numbers(*rs), "01;03;04;");
  rs->set_sort("");
  // An empty sort restores insertion order while the filter still applies.
  EXPECT_EQ(numbers(*rs), "03;01;04;");
  // Only ASC and DESC are accepted as directions, and each field must exist.
  EXPECT_EQ(error_number([&] { rs->set_sort("FName DOWN"); }), hresult::kRecordsetArgument);
  EXPECT_EQ(error_number([&] { rs->set_sort("FMissing"); }), hresult::kRecordsetArgument);
}

TEST(RecordsetTest, TextSortsAndFiltersAsTheDatabaseCollation) {
  // Chinese names in pinyin order (li, wang, zhang) after Latin ones; letter
  // case and trailing blanks ignored.
  auto rs = ledger({{"01", "张三", "1", true},
                    {"02", "李四", "1", true},
                    {"03", "王五", "1", true},
                    {"04", "Beta", "1", true},
                    {"05", "alpha ", "1", true}});
  rs->set_sort("FName");
  // Latin names come first, alpha before Beta despite case and the trailing blank, followed by the
  // three Chinese names in the order the comment gives.
  EXPECT_EQ(numbers(*rs), "05;04;02;03;01;");
  rs->set_filter("FName='ALPHA'");
  EXPECT_EQ(numbers(*rs), "05;");
}

TEST(RecordsetTest, SortPutsNullFirstAndComparesMoneyExactly) {
  auto rs = ledger({{"01", "a", "0.0002", true}, {"02", "a", "0.0001", true}, {"03", "a", "-5", true}});
  rs->set_absolute_position(2);
  rs->set_value("FDispEndBal", Variant::null());
  rs->set_sort("FDispEndBal");
  // The null that replaced 02's balance sorts first, then -5 (03), then 0.0002 (01).
  EXPECT_EQ(numbers(*rs), "02;03;01;");
}

TEST(RecordsetTest, DeletedRowStaysCurrentUntilTheCursorMoves) {
  auto rs = ledger({{"01", "a", "1", true}, {"02", "b", "2", true}, {"03", "c", "3", true}});
  rs->move_next();
  // The cursor stays on the deleted row, so a read raises kNoCurrentRecord, but the count already
  // drops to 2.
  rs->delete_current();
  EXPECT_EQ(error_number([&] { rs->value("FNumber"); }), hresult::kNoCurrentRecord);
  EXPECT_EQ(rs->record_count(), 2);
  rs->move_next();  // the row after the deleted one, not the one after that
  EXPECT_EQ(rs->value("FNumber").to_string(), "03");
  // The deleted row no longer counts, so 03 is at position 2.
  EXPECT_EQ(rs->absolute_position(), 2);
  EXPECT_EQ(numbers(*rs), "01;03;");

  // Deleting while walking: every row is visited once.
  auto walk = ledger({{"01", "a", "0", true}, {"02", "b", "2", true}, {"03", "c", "0", true}, {"04", "d", "0", true}});
  // move_next after a delete steps to the next row, so the adjacent rows 03 and 04 are both
  // visited and deleted.
  for (walk->move_first(); !walk->eof(); walk->move_next())
    if (walk->value("FDispEndBal").to_currency().is_zero()) walk->delete_current();
  EXPECT_EQ(numbers(*walk), "02;");
  EXPECT_EQ(walk->record_count(), 1);

  // Deleting the last row, then moving back.
  auto back = ledger({{"01", "a", "0", true}, {"02", "b", "2", true}});
  back->move_last();
  back->delete_current();
  // After the last row is deleted, move_previous reaches 01, and move_next from there reaches eof.
  back->move_previous();
  EXPECT_EQ(back->value("FNumber").to_string(), "01");
  back->move_next();
  EXPECT_TRUE(back->eof());
}

TEST(RecordsetTest, MoveLastRewritesTheTotalRow) {
  // The second row is the total row, the one with an empty number.
  auto rs = ledger({{"01", "a", "1", true}, {"", "合计", "0", true}});
  Currency total;
  for (rs->move_first(); !rs->eof(); rs->move_next())
    if (rs->value("FNumber").to_string() != "") total += rs->value("FDispEndBal").to_currency();
  // The loop ends at eof, and move_last returns to the total row so its balance can be rewritten
  // to 1.
  rs->move_last();
  rs->set_value("FDispEndBal", total);
  // The filter selects the total row, showing that the written value was kept.
  rs->set_filter("FName='合计'");
  EXPECT_EQ(rs->value("FDispEndBal").to_string(), "1");
}

TEST(RecordsetTest, CloneIsAnIndependentCopyOfAllRows) {
  auto rs = ledger({{"01", "a", "1", true}, {"02", "b", "2", false}});
  rs->set_filter("FDispRPAmtFor=true");
  auto copy = rs->clone();
  // The clone copies every row regardless of the filter, so it counts 2 even though the original
  // hides 02.
  EXPECT_EQ(copy->record_count(), 2);
  copy->set_filter("FNumber='02'");
  copy->set_value("FName", "changed");
  // The change and the deletion in the copy leave the original's row b and its count of 2
  // untouched.
  copy->delete_current();
  rs->set_filter("");
  rs->move_last();
  EXPECT_EQ(rs->value("FName").to_string(), "b");
  EXPECT_EQ(rs->record_count(), 2);
}

TEST(RecordsetTest, AddNewAppendsAndMovesToTheNewRow) {
  auto rs = ledger({{"02", "b", "1", true}});
  rs->set_sort("FNumber");
  rs->add_new();
  rs->set_value("FNumber", "01");
  // add_new appends even while a sort is set, so "01" sits at position 2.
  EXPECT_EQ(rs->absolute_position(), 2);
  rs->add_new();  // the pending row is saved first
  rs->set_value("FNumber", "03");
  // cancel_update drops the unsaved "03" row, leaving only the saved "01".
  rs->cancel_update();
  EXPECT_EQ(rs->record_count(), 2);
  // Setting the sort again reorders the rows to include the new one.
  rs->set_sort("FNumber");
  EXPECT_EQ(numbers(*rs), "01;02;");
}

TEST(RecordsetTest, OpenAndClosedStateIsChecked) {
  auto rs = Recordset::create();
  // open without fields raises kRecordsetArgument, add_new before open raises kObjectClosed,
  // append_field after open raises kObjectOpen, and after close even eof raises.
  EXPECT_EQ(error_number([&] { rs->open(); }), hresult::kRecordsetArgument);
  rs->append_field("F", FieldType::Double);
  EXPECT_EQ(error_number([&] { rs->add_new(); }), hresult::kObjectClosed);
  rs->open();
  EXPECT_EQ(error_number([&] { rs->append_field("G", FieldType::Text); }), hresult::kObjectOpen);
  rs->close();
  EXPECT_EQ(error_number([&] { rs->eof(); }), hresult::kObjectClosed);
}

TEST(RecordsetTest, FromRowsetMapsColumnTypes) {
  db::Rowset rowset;
  // These columns show money and a decimal with 2 places becoming Currency, a decimal with 10
  // places becoming Double, and an unknown type becoming Variant.
  rowset.columns = {{"FAmount", db::SqlType::Money, 8, 19, 4, true},  {"FQty", db::SqlType::Decimal, 17, 28, 10, true},
                    {"FRate", db::SqlType::Decimal, 9, 18, 2, true},  {"FDate", db::SqlType::DateTime, 8, 0, 0, true},
                    {"FClosed", db::SqlType::Bit, 1, 0, 0, true},     {"FID", db::SqlType::Int, 4, 0, 0, false},
                    {"FName", db::SqlType::NVarChar, 80, 0, 0, true}, {"x", db::SqlType::Unknown, 0, 0, 0, true}};
  rowset.rows = {{db::Decimal{123456789, 4}, db::Decimal{15000000000, 10}, db::Decimal{1999, 2},
                  db::DateTime{2024, 3, 1}, true, int64_t{7}, std::string("客户甲"), std::string("t")},
                 {db::Null{}, db::Null{}, db::Null{}, db::Null{}, db::Null{}, int64_t{8}, db::Null{}, int64_t{1}}};
  auto rs = Recordset::from_rowset(rowset);
  const FieldType expected[] = {FieldType::Currency, FieldType::Double,  FieldType::Currency, FieldType::Date,
                                FieldType::Boolean,  FieldType::Integer, FieldType::Text,     FieldType::Variant};
  for (size_t i = 0; i < rs->field_count(); ++i) EXPECT_EQ(rs->field(i).type, expected[i]) << rs->field(i).name;
  EXPECT_EQ(rs->field(6).size, 80);
  // 123456789 at scale 4 reads 12345.6789, 15000000000 at scale 10 is 1.5, and 1999 at scale 2 is
  // 19.99.
  EXPECT_EQ(rs->value("FAmount").to_string(), "12345.6789");
  EXPECT_EQ(rs->value("FAmount").type(), VarType::Currency);
  EXPECT_EQ(rs->value("FQty").to_double(), 1.5);
  EXPECT_EQ(rs->value("FRate").to_string(), "19.99");
  EXPECT_EQ(rs->value("FDate").to_string(), "2024-03-01");
  EXPECT_TRUE(rs->value("FClosed").to_bool());
  EXPECT_EQ(rs->value("FName").to_string(), "客户甲");
  // The Variant field keeps each row's own kind: text in the first row and Long in the second.
  EXPECT_EQ(rs->value("x").to_string(), "t");
  rs->move_next();
  EXPECT_TRUE(rs->value("FAmount").is_null());
  EXPECT_EQ(rs->value("x").type(), VarType::Long);
  // A recordset built from a rowset has no connection.
  EXPECT_EQ(rs->active_connection(), nullptr);
}

// A sum of decimal(28,4) amounts is decimal(38,4): still an exact amount, never
// a double; a sum beyond Currency's range fails instead of losing digits.
TEST(RecordsetTest, WideDecimalsOfFourPlacesAreExactCurrency) {
  db::Rowset rowset;
  rowset.columns = {{"FSum", db::SqlType::Decimal, 17, 38, 4, true}};
  rowset.rows = {{db::Decimal{12345678901234567, 4}}};
  auto rs = Recordset::from_rowset(rowset);
  EXPECT_EQ(rs->field(0).type, FieldType::Currency);
  EXPECT_EQ(rs->value("FSum").type(), VarType::Currency);
  // 12345678901234567 at scale 4 reads 1234567890123.4567.
  EXPECT_EQ(rs->value("FSum").to_string(), "1234567890123.4567");

  // 2 to the power 80 at scale 4 is beyond Currency's range, so building the recordset throws
  // AutomationError.
  rowset.rows = {{db::Decimal{static_cast<__int128>(1) << 80, 4}}};
  EXPECT_THROW(Recordset::from_rowset(rowset), AutomationError);
}

}  // namespace
}  // namespace qomar
