/*
 * Checks the contract initial-balance ledgers of receivables and payables. Each test writes
 * opening documents into t_rp_begdata through begdata, calls the general or subsidiary entry point
 * with a property dictionary, and compares whole result rows. The general ledger gives one row per
 * contact and then a total row with sum_sort 101. The subsidiary ledger lists the documents and
 * then one total per contact. Properties choose sorting, currency, amount bounds and the side, and
 * row-access rules inserted between calls change what the next call returns.
 */
#include "ledgers/initial/initial_ledger.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ledgers/initial/contract_result.h"
#include "platform/object_context.h"
#include "tests/support/report_test.h"
#include "tests/support/test_values.h"

namespace qomar::ledgers {

// Lets gtest print a mismatching row through the same column list that reads it, so failure output
// shows every compared field.
inline std::ostream& operator<<(std::ostream& os, const GenInitRow& row) {
  gen_init_columns().print(os, row);
  return os;
}
// The subsidiary counterpart, printed through its own column list.
inline std::ostream& operator<<(std::ostream& os, const SubInitRow& row) {
  sub_init_columns().print(os, row);
  return os;
}

namespace {

using qomar::testing::amount;

class ContractInitialLedgerTest : public testing::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // Currency 2 has scale 2 and exchange rate 7 with operator '*', so 10 dollars count as 70 in
    // the converted local-currency amounts.
    run("insert into t_Currency (FCurrencyID, FNumber, FName, FScale, FExchangeRate, FOperator) "
        "values (2, 'USD', 'Dollar', 2, 7, '*')");
    // Contact numbers run opposite to ids (11 is C02, 12 is C01), so a result ordered by number
    // puts contact 12 first; the quote in B'Customer checks that quoted names come back intact.
    item(11, 1, "C02", "B'Customer");
    item(12, 1, "C01", "A Customer");
    item(21, 8, "S01", "Supplier");
  }

  // An initial document; amounts in its currency.
  void begdata(int32_t id, int32_t rp, int32_t class_type, int32_t contact, int32_t currency, int64_t occurred,
               int64_t received, int64_t amount, int32_t this_year = 1) {
    // rp 1 marks a receivable and files it under item class 1, any other rp under supplier class
    // 8; department, employee and account are zero, the bill number is B plus the id, and every
    // document is dated 2023-12-31 in year 2024 period 1; this_year 0 marks a document of an
    // earlier year.
    run("insert into t_rp_begdata(FInterID,FRP,FClassTypeID,FItemClassID,FComID,FDepID,FEmpID,FAccountID,"
        "FCurrencyID,FBillNo,FDate,FThisYear,FOccAmountFor,FReceiveAmountFor,FAmountFor,FYear,FPeriod) values(" +
        std::to_string(id) + "," + std::to_string(rp) + "," + std::to_string(class_type) + "," + (rp == 1 ? "1" : "8") +
        "," + std::to_string(contact) + ",0,0,0," + std::to_string(currency) + ",'B" + std::to_string(id) +
        "','2023-12-31'," + std::to_string(this_year) + "," + std::to_string(occurred) + "," +
        std::to_string(received) + "," + std::to_string(amount) + ",2024,1)");
  }

  std::vector<GenInitRow> general(const std::shared_ptr<Dictionary>& prop, bool arp = true) {
    // The side is given twice, as the descriptor's AR or AP and as the arp flag, and both come
    // from the same argument so they cannot disagree.
    auto rs = GetContractGenInitLdg(state_, descriptor(arp ? "AR" : "AP"), arp, *prop);
    return gen_init_columns().read(*rs);
  }
  std::vector<SubInitRow> subsidiary(const std::shared_ptr<Dictionary>& prop, bool arp = true) {
    auto rs = GetContractSubInitLdg(state_, descriptor(arp ? "AR" : "AP"), arp, *prop);
    return sub_init_columns().read(*rs);
  }
};

// An expected customer row (item class 1) in local-currency mode, where currency name and id stay
// at their defaults.
GenInitRow contact_row(const std::string& number, const std::string& name, int32_t id, int64_t occ, int64_t due,
                       int64_t settled, int64_t init) {
  return {.number = number,
          .item_name = name,
          .item_class_id = 1,
          .com_id = id,
          .sum_sort = 0,
          .occurred = amount(occ),
          .due = amount(due),
          .settled = amount(settled),
          .initial = amount(init)};
}

TEST_F(ContractInitialLedgerTest, GeneralSumsPerContactInLocalCurrencyWithTheTotalLast) {
  begdata(1, 1, 1000500, 11, 1, 100, 30, 70);
  begdata(2, 1, 1000510, 11, 1, 100, 0, 60);    // an advance: negative, and due in full
  begdata(3, 1, 1000520, 12, 2, 10, 0, 10, 0);  // dollars, of an earlier year: not due this year
  begdata(4, 0, 1000502, 21, 1, 500, 0, 500);   // payable: not on the receivable side
  // Contact 11 sums the invoice (100, 100, 30, 70) and the advance (-100, 100, 100, -60) to 0,
  // 200, 130, 10; contact 12's 10 dollars become 70 at rate 7 with nothing due; the total adds
  // both to 70, 200, 130, 80.
  const std::vector<GenInitRow> expected = {
      contact_row("C01", "A Customer", 12, 70, 0, 0, 70),
      contact_row("C02", "B'Customer", 11, 0, 200, 130, 10),
      {.number = "",
       .item_name = "合计(综合本位币)",
       .item_class_id = 0,
       .com_id = 0,
       .sum_sort = 101,
       .occurred = amount(70),
       .due = amount(200),
       .settled = amount(130),
       .initial = amount(80)},
  };
  EXPECT_EQ(general(Dictionary::create()), expected);
  // Ordered by name within the contact rows.
  auto prop = Dictionary::create();
  // SortBy 1 orders by name, which for these two contacts matches the number order.
  prop->set("SortBy", Variant(1));
  EXPECT_EQ(general(prop), expected);
  // SortBy 2 orders by amount and moves contact 11 ahead of contact 12.
  prop->set("SortBy", Variant(2));
  const std::vector<GenInitRow> by_amount = general(prop);
  ASSERT_EQ(by_amount.size(), 3u);
  EXPECT_EQ(by_amount[0].com_id, 11);
}

TEST_F(ContractInitialLedgerTest, OneCurrencyKeepsItsAmountsAndNamesTheTotal) {
  begdata(1, 1, 1000510, 11, 2, 100, 0, 60);
  begdata(2, 1, 1000500, 11, 1, 999, 0, 999);
  auto prop = Dictionary::create();
  // With CurrencyID set, only documents in that currency count and their amounts stay unconverted
  // (-100, not -700), the local invoice of 999 drops out, the contact row carries the currency
  // name and id, and the total's caption loses its local-currency suffix.
  prop->set("CurrencyID", Variant(2));
  EXPECT_EQ(general(prop), (std::vector<GenInitRow>{{.number = "C02",
                                                     .item_name = "B'Customer",
                                                     .currency_name = "Dollar",
                                                     .currency_id = 2,
                                                     .item_class_id = 1,
                                                     .com_id = 11,
                                                     .sum_sort = 0,
                                                     .occurred = amount(-100),
                                                     .due = amount(100),
                                                     .settled = amount(100),
                                                     .initial = amount(-60)},
                                                    {.number = "",
                                                     .item_name = "合计",
                                                     .currency_name = "",
                                                     .currency_id = 0,
                                                     .item_class_id = 0,
                                                     .com_id = 0,
                                                     .sum_sort = 101,
                                                     .occurred = amount(-100),
                                                     .due = amount(100),
                                                     .settled = amount(100),
                                                     .initial = amount(-60)}}));
}

TEST_F(ContractInitialLedgerTest, BoundsAreTypedNumbers) {
  begdata(1, 1, 1000500, 11, 1, 100, 0, 100);
  begdata(2, 1, 1000500, 12, 1, 200, 0, 200);
  auto prop = Dictionary::create();
  // The amount bound arrives as text and is read as a number: contact 11 with 100 falls below
  // 100.5, so only contact 12 and the total remain.
  prop->set("AmtMin", Variant("100.5"));
  const std::vector<GenInitRow> rows = general(prop);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].com_id, 12);
  // Text that is not a valid bound value makes the call throw instead of returning rows.
  prop->set("ItemNoStart", Variant("1 or 1=1"));
  EXPECT_THROW(general(prop), std::exception);
}

// An expected local-currency document row: no department or explanation (begdata writes none),
// bill number B plus the id, the fixed 2023-12-31 date, and currency 1 with scale 2.
SubInitRow document(int32_t id, int32_t class_type, const std::string& number, const std::string& name,
                    const std::string& bill_type, int32_t contact, int64_t occ, int64_t due, int64_t settled,
                    int64_t init) {
  return {.inter_id = id,
          .class_type_id = class_type,
          .number = number,
          .item_name = name,
          .dept_number = std::nullopt,
          .bill_type = bill_type,
          .bill_no = "B" + std::to_string(id),
          .date = Date::parse("2023-12-31"),
          .explanation = std::nullopt,
          .com_id = contact,
          .sum_sort = 0,
          .currency_name = "人民币",
          .currency_id = 1,
          .scale = 2,
          .occurred = amount(occ),
          .due = amount(due),
          .settled = amount(settled),
          .initial = amount(init)};
}

// An expected per-contact total: sum_sort 101, the local-currency total caption as bill type,
// empty strings where document rows have nothing, and the contact's id kept in com_id.
SubInitRow total(const std::string& number, const std::string& name, int32_t contact, int64_t occ, int64_t due,
                 int64_t settled, int64_t init) {
  return {.inter_id = 0,
          .class_type_id = 0,
          .number = number,
          .item_name = name,
          .dept_number = "",
          .dept_name = "",
          .emp_number = "",
          .emp_name = "",
          .bill_type = "合计(综合本位币)",
          .bill_no = "",
          .account_number = "",
          .account_name = "",
          .explanation = "",
          .com_id = contact,
          .sum_sort = 101,
          .currency_name = "",
          .currency_id = 0,
          .scale = 0,
          .occurred = amount(occ),
          .due = amount(due),
          .settled = amount(settled),
          .initial = amount(init)};
}

TEST_F(ContractInitialLedgerTest, SubsidiaryTotalsCarryTheirContactAndFollowTheDocuments) {
  begdata(1, 1, 1000500, 11, 1, 100, 30, 70);
  begdata(2, 1, 1000510, 11, 1, 100, 0, 60);
  begdata(3, 1, 1000501, 12, 1, 50, 0, 50);
  begdata(4, 1, 1000530, 12, 1, 5, 0, 5);  // a class without caption
  begdata(5, 0, 1000502, 21, 1, 500, 0, 500);
  auto prop = Dictionary::create();
  prop->set("SortBy", Variant(1));
  // With SortBy 1, contact 12's documents come first, then contact 11's, and the totals follow all
  // documents. The uncaptioned class 1000530 shows a bill type of 100 'z' and counts only in
  // occurred, so contact 12 totals 55 occurred (50 + 5) but only 50 due and initial.
  const std::vector<SubInitRow> expected = {
      document(3, 1000501, "C01", "A Customer", "销售增值税发票", 12, 50, 50, 0, 50),
      document(4, 1000530, "C01", "A Customer", std::string(100, 'z'), 12, 5, 0, 0, 0),
      document(1, 1000500, "C02", "B'Customer", "销售普通发票", 11, 100, 100, 30, 70),
      document(2, 1000510, "C02", "B'Customer", "预收单", 11, -100, 100, 100, -60),
      total("C01", "A Customer", 12, 55, 50, 0, 50),
      total("C02", "B'Customer", 11, 0, 200, 130, 10),
  };
  EXPECT_EQ(subsidiary(prop), expected);
}

// Row access limits the initial documents by contact (and department and
// employee), never by currency: a rule on currencies leaves them all.
TEST_F(ContractInitialLedgerTest, SubsidiaryRowAccessLinksContactsButNotCurrencies) {
  begdata(1, 1, 1000500, 11, 1, 100, 0, 100);
  begdata(2, 1, 1000500, 12, 2, 50, 0, 50);
  auto prop = Dictionary::create();
  // A rule on currencies for user 1 still leaves the documents of contacts 12 and 11 and then
  // their two totals.
  run("insert into t_RowAccessRule (FUserID, FTableName, FAllowedID) values (1, 't_currency', 1)");
  std::vector<std::optional<int32_t>> contacts;
  for (const SubInitRow& row : subsidiary(prop)) contacts.push_back(row.com_id);
  EXPECT_EQ(contacts, (std::vector<std::optional<int32_t>>{12, 11, 12, 11}));
  // The item rule takes effect on the next call and keeps only contact 11's document and total.
  run("insert into t_RowAccessRule (FUserID, FTableName, FAllowedID) values (1, 't_item', 11)");
  contacts.clear();
  for (const SubInitRow& row : subsidiary(prop)) contacts.push_back(row.com_id);
  EXPECT_EQ(contacts, (std::vector<std::optional<int32_t>>{11, 11}));
}

TEST_F(ContractInitialLedgerTest, PayableSideReadsOnlyPayableDocuments) {
  begdata(1, 1, 1000500, 11, 1, 100, 0, 100);
  begdata(2, 0, 1000511, 21, 1, 40, 0, 40);
  auto prop = Dictionary::create();
  // On the payable side (arp false), only supplier 21's rp 0 document counts and contact 11's
  // receivable is left out. Class 1000511 is signed like the receivable advance: -40 occurred and
  // initial, 40 due and settled.
  const std::vector<GenInitRow> rows = general(prop, false);
  EXPECT_EQ(rows, (std::vector<GenInitRow>{{.number = "S01",
                                            .item_name = "Supplier",
                                            .item_class_id = 8,
                                            .com_id = 21,
                                            .sum_sort = 0,
                                            .occurred = amount(-40),
                                            .due = amount(40),
                                            .settled = amount(40),
                                            .initial = amount(-40)},
                                           {.number = "",
                                            .item_name = "合计(综合本位币)",
                                            .item_class_id = 0,
                                            .com_id = 0,
                                            .sum_sort = 101,
                                            .occurred = amount(-40),
                                            .due = amount(40),
                                            .settled = amount(40),
                                            .initial = amount(-40)}}));
}

}  // namespace
}  // namespace qomar::ledgers
