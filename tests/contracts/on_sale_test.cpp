/*
 * Tests the goods-sent-out source. on_sale_sql builds the query for one side, and the contact
 * filter limits it to 2024.1 through 2024.3. movements() runs that query and reads each row into a
 * Movement compared field by field. Sale invoices and payable bills are seeded with raw inserts
 * plus a document that references them. read_on_sale_options is tested on its own against an
 * option dictionary.
 */
#include "contracts/sources/on_sale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/query.h"
#include "frame/rowset_columns.h"
#include "schema/vocabulary.h"
#include "tests/support/report_test.h"

namespace qomar::contracts {

namespace doc_kind = qomar::schema::doc_kind;
namespace {

using testing::money;

// One movement of goods sent out as the source gives it.
struct Movement {
  // The amount is a local/foreign pair; the other fields come from the FYear, FPeriod, FType,
  // FCustomer, FNumber and FName columns.
  int32_t year, period, type, customer;
  frame::MoneyPair amount;
  std::string number, name;
  friend bool operator==(const Movement&, const Movement&) = default;
};

// Prints year.period, type, customer, local/foreign, number and name when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Movement& m) {
  return os << m.year << "." << m.period << " " << m.type << " " << m.customer << " " << m.amount.local.to_string()
            << "/" << m.amount.foreign.to_string() << " " << m.number << " " << m.name;
}

class OnSaleTest : public testing::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // Customers 11 and 12 (class 1), supplier 21 (class 8) and department 31 (class 2).
    item(11, 1, "C01", "O'Neil");
    item(12, 1, "C02", "Bolt");
    item(21, 8, "S01", "Supplier");
    item(31, 2, "D01", "Sales");
  }

  // A sale invoice (class 1000002: amounts with tax) of `style`, with lines
  // of `amounts` (foreign; local is twice), referenced by an invoice movement.
  void sale_invoice(int32_t id, int32_t customer, int32_t style, int32_t status, const std::vector<int64_t>& amounts) {
    // Header in 2024.2 with currency 1 and no cancellation; the style and FArApStatus come from
    // the caller.
    run("insert into ICSale(FInterID,FBillNo,FYear,FPeriod,FClassTypeID,FCustID,FDeptID,FEmpID,FCurrencyID,"
        "FSaleStyle,FArApStatus,FCancellation) values(" +
        std::to_string(id) + ",'S" + std::to_string(id) + "',2024,2,1000002," + std::to_string(customer) + ",0,0,1," +
        std::to_string(style) + "," + std::to_string(status) + ",0)");
    int entry = 0;
    for (int64_t a : amounts) {
      // FAmount and FStdAmount are 1; only the with-tax columns carry the value, a as foreign and
      // 2a as local.
      run("insert into ICSaleEntry(FInterID,FEntryID,FAmount,FAmountIncludeTax,FStdAmount,FStdAmountIncludeTax) "
          "values(" +
          std::to_string(id) + "," + std::to_string(++entry) + ",1," + std::to_string(a) + ",1," +
          std::to_string(2 * a) + ")");
    }
    // A receivable sales invoice document with invoice type 3 points at the sale.
    books_.document(
        {.rp = 1, .type = doc_kind::kSalesInvoice, .customer = customer, .invoice_id = id, .invoice_type = 3});
  }

  // Builds a receivable or payable filter with stock columns over 2024.1–2024.3. It appends an
  // order by customer, year and period so the result compares in a fixed order.
  std::vector<Movement> movements(bool arp, const OnSaleOptions& o) {
    ContactFilter f;
    f.receivable = arp;
    f.group_by = o.group_by;
    f.stock_columns = true;
    f.start = {2024, 1};
    f.end = {2024, 3};
    const std::string sql =
        on_sale_sql(arp, o, build_contact_filter(f, ContactFilterScope{})) + " order by FCustomer,FYear,FPeriod";
    const db::Rowset rows = frame::query_rows(db_.connection(), sql);
    const frame::RowsetColumns c(rows);
    std::vector<Movement> out;
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
      out.push_back({c.integer(i, "FYear"), c.integer(i, "FPeriod"), c.integer(i, "FType"), c.integer(i, "FCustomer"),
                     c.money_pair(i, "FAmount", "FAmountFor"), c.text(i, "FNumber"), c.text(i, "FName")});
    }
    return out;
  }
};

TEST_F(OnSaleTest, ReceivableConsignmentInvoicesPerContactAndPeriod) {
  sale_invoice(501, 11, 100, 1, {100, 50});
  sale_invoice(502, 11, 20298, 1, {10});
  sale_invoice(503, 12, 0, 1, {70});    // an ordinary sale: not goods sent out
  sale_invoice(504, 12, 100, 0, {40});  // not checked in the module
  // Invoices 501 and 502 sum into one row per contact and period: foreign 100 + 50 + 10 = 160,
  // local 320. 503 (style 0) never appears, and 504 (FArApStatus 0) appears only with
  // include_unchecked.
  EXPECT_EQ(movements(true, {}), (std::vector<Movement>{{2024, 2, 999, 11, money(320, 160), "C01", "O'Neil"}}));
  EXPECT_EQ(movements(true, {.include_unchecked = true}),
            (std::vector<Movement>{{2024, 2, 999, 11, money(320, 160), "C01", "O'Neil"},
                                   {2024, 2, 999, 12, money(80, 40), "C02", "Bolt"}}));
}

TEST_F(OnSaleTest, PayableBillsOfGoodsSentOutAreKeyedByTheGroupedDepartment) {
  run("insert into t_rp_arpbill(FBillID,FNumber,FRP,FClassTypeID,FCustomer,FDepartment,FEmployee,FCurrencyID,"
      "FYear,FPeriod,FStatus,FAccountID) values(71,'B71',0,1000022,21,31,0,1,2024,2,1,0)");
  run("insert into t_rp_arpbillentry(FBillID,FEntryID,FAmount,FAmountFor) values(71,1,80,80)");
  books_.document({.rp = 0, .type = doc_kind::kOtherPayable, .customer = 21, .rp_bill_id = 71, .invoice_type = 4});
  // Grouped by department, the row takes department 31's key, number and name; ungrouped, it stays
  // on supplier 21.
  EXPECT_EQ(movements(false, {.group_by = GroupBy::kDepartment}),
            (std::vector<Movement>{{2024, 2, 999, 31, money(80, 80), "D01", "Sales"}}));
  EXPECT_EQ(movements(false, {}), (std::vector<Movement>{{2024, 2, 999, 21, money(80, 80), "S01", "Supplier"}}));
}

TEST(OnSaleOptions, GroupingAndUncheckedFromTheCallersOptions) {
  auto prop = Dictionary::create();
  prop->set("chkGroupBy", Variant(true));
  prop->set("cmbGroupBy", Variant(3));
  prop->set("chkUnCheck", Variant(true));
  const OnSaleOptions o = read_on_sale_options(*prop);
  EXPECT_EQ(o.group_by, GroupBy::kEmployee);
  EXPECT_TRUE(o.include_unchecked);
  // A group choice that is not a plain number must throw.
  prop->set("cmbGroupBy", Variant("2 or 1=1"));
  EXPECT_THROW(read_on_sale_options(*prop), std::exception);
}

}  // namespace
}  // namespace qomar::contracts
