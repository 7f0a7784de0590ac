// Ground of the aging tests: the report date 2024-03-31, the age groups
// [0, 30, 60] of the default scheme and the not-due groups [30], so every
// result has the buckets FAge2 (1-30 days overdue), FAge3 (31-60), FUnAge1
// (due within 30 days) and FAgeToday; customers 01 Acme (11) and 02 Bolt
// (12); builders for plan lines, company records, credit currencies,
// currencies and settlements.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "aging/common/aging_table.h"
#include "aging/common/buckets.h"
#include "frame/money_pair.h"
#include "frame/sql_literals.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"
#include "schema/vocabulary.h"
#include "tests/support/report_test.h"

namespace qomar::aging {

namespace doc_kind = qomar::schema::doc_kind;

using frame::MoneyPair;
using frame::sql_int;
using frame::sql_money;
using frame::sql_quote;
using testing::money;

inline const std::vector<std::string> kBuckets = {"FAge2", "FAge3", "FUnAge1", "FAgeToday"};

// Bucket cells with both sides 0 but the named ones.
inline BucketCells cells(std::initializer_list<std::pair<std::string, MoneyPair>> amounts) {
  BucketCells result(kBuckets.size(), BucketCell{Currency(), Currency()});
  for (const auto& [name, amount] : amounts) {
    std::size_t i = 0;
    while (i < kBuckets.size() && kBuckets[i] != name) ++i;
    EXPECT_LT(i, kBuckets.size()) << "no bucket " << name;
    if (i < kBuckets.size()) result[i] = {amount.local, amount.foreign};
  }
  return result;
}

// A share row's cells: the given percentages on one side, the other side Null.
inline BucketCells share_cells_of(std::initializer_list<std::string_view> percent, bool foreign) {
  BucketCells result;
  for (std::string_view p : percent) {
    BucketCell cell;
    (foreign ? cell.foreign : cell.local) = Currency::parse(p);
    result.push_back(cell);
  }
  return result;
}

inline MoneyPair mp(int64_t local, int64_t foreign) { return money(local, foreign); }

class AgingTest : public testing::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    set_age_groups({0, 30, 60});
    item(11, 1, "01", "Acme");
    item(12, 1, "02", "Bolt");
  }

  void set_age_groups(const std::vector<int32_t>& days) {
    run("delete from t_RPAgeGroup where FSchemeID=1 and FKind=0");
    for (std::size_t i = 0; i < days.size(); ++i) {
      run("insert into t_RPAgeGroup(FSchemeID,FKind,FIndex,FGroupName,FMaxDay) values(1,0," +
          sql_int(static_cast<int64_t>(i) + 1) + ",''," + sql_int(days[i]) + ")");
    }
  }

  // The caller's not-due groups.
  static std::shared_ptr<Recordset> unage(const std::vector<int32_t>& days) {
    auto rs = Recordset::create();
    rs->append_field("FMaxDay", FieldType::Integer);
    rs->open();
    for (int32_t d : days) {
      rs->add_new();
      rs->set_value("FMaxDay", Variant(d));
      rs->update();
    }
    return rs;
  }

  // A payment-plan line of a receivable (or payable) document, open in full
  // unless `remain` is given.
  void plan(int32_t document, const std::string& due, MoneyPair amount, std::optional<MoneyPair> remain = {},
            bool receivable = true) {
    const MoneyPair open = remain.value_or(amount);
    run(std::string("insert into ") + (receivable ? "t_RP_Plan_AR" : "t_RP_Plan_AP") +
        "(FOrgID,FDate,FAmount,FAmountFor,FRemainAmount,FRemainAmountFor) values(" + sql_int(document) + "," +
        sql_quote(due) + "," + sql_money(amount.local) + "," + sql_money(amount.foreign) + "," + sql_money(open.local) +
        "," + sql_money(open.foreign) + ")");
  }

  // Region or trade names (t_SubMessage), then the company record of a contact.
  void sub_message(int32_t id, const std::string& name) {
    run("insert into t_SubMessage(FInterID,FID,FName,FTypeID) values(" + sql_int(id) + "," + sql_quote(name) + "," +
        sql_quote(name) + ",1)");
  }
  void company(int32_t item, int32_t region, int32_t trade, int64_t limit, int32_t days) {
    run("insert into t_Organization(FItemID,FRegionID,FTrade,FMaxDebtAmount,FMaxDebtDays) values(" + sql_int(item) +
        "," + sql_int(region) + "," + sql_int(trade) + "," + sql_int(limit) + "," + sql_int(days) + ")");
  }

  void currency(int32_t id, const std::string& rate, const std::string& op) {
    run("insert into t_Currency(FCurrencyID,FNumber,FName,FScale,FExchangeRate,FOperator) values(" + sql_int(id) +
        ",'C" + std::to_string(id) + "','C" + std::to_string(id) + "',2," + rate + "," + sql_quote(op) + ")");
  }

  // A settlement of a whole document (t_rp_newcheckinfo) on `date`.
  void settle(int32_t document, const std::string& date, MoneyPair amount, int32_t customer = 11) {
    ++check_id_;
    run("insert into t_rp_newcheckinfo(FInterID,FID,FContactID,FRP,FType,FCustomer,FItemClassID,FCurrencyID,"
        "FCheckDate,FCheckAmount,FCheckAmountFor) values(" +
        sql_int(check_id_) + "," + sql_int(check_id_) + "," + sql_int(document) + ",1,3," + sql_int(customer) +
        ",1,1," + sql_quote(date) + "," + sql_money(amount.local) + "," + sql_money(amount.foreign) + ")");
  }
  // A settlement of a plan line (t_rp_checkdetail): what was open before and after it.
  void settle_plan(int32_t document, const std::string& due, const std::string& date, MoneyPair before,
                   MoneyPair after) {
    ++check_id_;
    run("insert into t_rp_checkdetail(FCheckID,FContactID,FARDate,FCheckDate,FBegAmount,FBegAmountFor,"
        "FRemainAmount,FRemainAmountFor) values(" +
        sql_int(check_id_) + "," + sql_int(document) + "," + sql_quote(due) + "," + sql_quote(date) + "," +
        sql_money(before.local) + "," + sql_money(before.foreign) + "," + sql_money(after.local) + "," +
        sql_money(after.foreign) + ")");
  }

  // An audited sales invoice of `customer` dated 2024-01-10.
  int32_t invoice(MoneyPair amount, int32_t customer = 11, const std::string& date = "2024-01-10",
                  std::optional<MoneyPair> remain = {}) {
    return books_.document({.type = doc_kind::kSalesInvoice,
                            .number = "INV",
                            .date = date,
                            .customer = customer,
                            .amount = amount,
                            .remain = remain});
  }

  std::shared_ptr<Dictionary> options() {
    auto prop = Dictionary::create();
    prop->set("DateTo", Date::parse("2024-03-31"));
    return prop;
  }

  int32_t check_id_ = 0;
};

}  // namespace qomar::aging
