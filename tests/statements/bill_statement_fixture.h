// A small accounting book for bill-statement tests and the rows of the
// statement read back for whole-row comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "frame/money_pair.h"
#include "frame/sql_literals.h"
#include "platform/dictionary.h"
#include "schema/vocabulary.h"
#include "statements/bill/bill_statement.h"
#include "statements/bill/result.h"
#include "tests/support/report_test.h"

namespace qomar::statements {

namespace doc_kind = qomar::schema::doc_kind;

using testing::money;
using BillRow = BillStmtRow;

// Prints the row's columns through bill_stmt_columns, then each currency's debit, credit, discount
// and balance as local/foreign, or Null when absent. A failed whole-row comparison therefore shows
// every field.
inline std::ostream& operator<<(std::ostream& os, const BillRow& row) {
  bill_stmt_columns().print(os, row);
  for (const auto& [currency, c] : row.by_currency) {
    os << " [" << currency << ":";
    for (const auto& pair : {c.debit, c.credit, c.discount, c.balance}) {
      os << " " << (pair ? pair->local.to_string() + "/" + pair->foreign.to_string() : std::string("Null"));
    }
    os << "]";
  }
  return os;
}

// The fields of a document row that differ from row to row, in declaration
// order: bill_row({.date = "2024-02-05", .name = "Acme", ...}).
struct BillLineExpect {
  std::string date;
  std::string customer_number;  // only on a contact's first row
  std::string name;
  std::string caption = "销售发票";
  int32_t is_init = 0;
  std::string number;
  int32_t inter_id = 0;
  int32_t type = doc_kind::kSalesInvoice;
  frame::MoneyPair debit;
  frame::MoneyPair credit;
  std::optional<frame::MoneyPair> discount;
  frame::MoneyPair balance;
  std::string status = "未核销";
  std::string explanation;
  int32_t customer = 11;
};

// Fills every field a document row carries. Those not in BillLineExpect get fixed values: two
// amount decimals, zero quantity and price decimals, empty strings and zero quantities. Expected
// rows therefore pin them too.
inline BillRow bill_row(const BillLineExpect& e) {
  BillRow r;
  // An empty date leaves the row's date unset instead of parsing an empty string.
  if (!e.date.empty()) r.date = Date::parse(e.date);
  r.customer_number = e.customer_number;
  r.name = e.name;
  r.bill_type = e.caption;
  r.is_init = e.is_init;
  r.class_type_id = 0;
  r.number = e.number;
  r.customer_id = e.customer;
  r.amount_decimal = 2;
  r.qty_decimal = 0;
  r.price_decimal = 0;
  r.debit = e.debit;
  r.credit = e.credit;
  r.discount = e.discount;
  r.balance = e.balance;
  r.status = e.status;
  r.inter_id = e.inter_id;
  r.type = e.type;
  r.imported = false;
  r.voucher_number = "";
  r.explanation = e.explanation;
  r.contract_no = "";
  r.item_name = "";
  r.model = "";
  r.aux_name = "";
  r.unit_name = "";
  r.price = 0;
  r.quantity = 0;
  r.remain_quantity = 0;
  // customer, customer1 and customer_id all take the same contact on a document row.
  r.customer = e.customer;
  r.customer1 = e.customer;
  return r;
}

// The opening row of a contact.
inline BillRow bill_opening(int32_t customer, const std::string& number, const std::string& name,
                            frame::MoneyPair balance) {
  // An opening row has no date or number, type -1 and an empty status. Only its balance carries
  // money.
  BillRow r = bill_row({.customer_number = number,
                        .name = name,
                        .caption = "期初余额",
                        .type = -1,
                        .balance = balance,
                        .status = "",
                        .customer = customer});
  r.sum_sort = kSumSortOpening;
  r.class_type_id = -1;
  r.department_number = "";
  r.department_name = "";
  r.employee_number = "";
  r.employee_name = "";
  // The contract number is reset to no value here, where document rows hold an empty string.
  r.contract_no.reset();
  return r;
}

// A contact's subtotal; `last` for the last contact of the result.
inline BillRow bill_subtotal(int32_t customer, const std::string& number, const std::string& name,
                             frame::MoneyPair debit, frame::MoneyPair credit, frame::MoneyPair balance, bool last,
                             frame::MoneyPair discount = {}) {
  // A subtotal names its contact as name[number], for example "Acme[01.001]". It clears customer
  // to 0 but keeps the contact in customer1 and customer_id.
  BillRow r;
  r.bill_type = "";
  r.customer_number = "小计";
  r.name = name + "[" + number + "]";
  r.customer = 0;
  r.customer1 = customer;
  r.customer_id = customer;
  // The two shapes differ: the last contact's subtotal sets aux_name, while any other sets the
  // department, employee and contract fields to empty strings.
  if (last) {
    r.aux_name = "";
  } else {
    r.department_number = "";
    r.department_name = "";
    r.employee_number = "";
    r.employee_name = "";
    r.contract_no = "";
  }
  r.number = "";
  r.amount_decimal = 2;
  r.bad_amount = Currency{};
  r.sum_sort = kSumSortContact;
  r.debit = debit;
  r.credit = credit;
  r.discount = discount;
  r.balance = balance;
  r.status = "";
  r.inter_id = 0;
  r.is_init = 0;
  r.type = 0;
  r.pre = 0;
  // class_type_id is -1 only on the last contact's subtotal, as on the grand total.
  r.class_type_id = last ? -1 : 0;
  r.group_id = 0;
  r.imported = false;
  r.voucher_number = "";
  r.explanation = "";
  r.item_name = "";
  r.model = "";
  r.unit_name = "";
  r.price = 0;
  return r;
}

inline BillRow bill_total(frame::MoneyPair debit, frame::MoneyPair credit, frame::MoneyPair balance,
                          frame::MoneyPair discount = {}) {
  // The grand total has no contact id and takes kGrandTotalCustomer in customer1.
  BillRow r;
  r.bill_type = "";
  r.customer_number = "";
  r.number = "";
  r.customer = 0;
  r.customer1 = kGrandTotalCustomer;
  r.sum_sort = kSumSortTotal;
  r.customer_id = 0;
  r.name = "总计";
  r.debit = debit;
  r.credit = credit;
  r.discount = discount;
  r.balance = balance;
  r.bad_amount = Currency{};
  r.status = "";
  r.amount_decimal = 2;
  r.inter_id = 0;
  r.class_type_id = -1;
  r.is_init = 0;
  r.type = 0;
  r.pre = 0;
  r.group_id = 0;
  r.imported = false;
  r.voucher_number = "";
  r.explanation = "";
  r.contract_no = "";
  r.item_name = "";
  r.model = "";
  r.aux_name = "";
  r.unit_name = "";
  r.price = 0;
  return r;
}

class BillStmtTest : public testing::ReportTest {
 protected:
  // Each test starts with three contacts, 11 Acme, 12 Bolt and 13 Core, numbered 01.001 to 01.003.
  void SetUp() override {
    testing::ReportTest::SetUp();
    item(11, 1, "01.001", "Acme");
    item(12, 1, "01.002", "Bolt");
    item(13, 1, "01.003", "Core");
  }

  // Adds one contact document to the test books and answers the id it was given.
  int32_t document(const testing::ContactDocument& d) { return books_.document(d); }

  // One side of settlement `id` (t_rp_newcheckinfo) and, when `settled_bill`
  // is given, its entry naming the bill it settled (t_rp_checkentry).
  void check(int32_t id, int32_t contact, const std::string& date, frame::MoneyPair amount, int32_t customer = 11,
             int32_t settled_bill = 0, int32_t settled_type = 0) {
    // Each settlement side gets the next FInterID, counted from 1 in each test. The entry written
    // below shares that FInterID.
    ++last_check_;
    run("insert into t_rp_newcheckinfo(FInterID,FID,FContactID,FRP,FType,FCustomer,FItemClassID,FDepartment,"
        "FEmployee,FCurrencyID,FCheckDate,FCheckAmount,FCheckAmountFor,FTransfer,FPreToPre,FIsBad) values(" +
        frame::sql_int(last_check_) + "," + frame::sql_int(id) + "," + frame::sql_int(contact) + ",1,0," +
        frame::sql_int(customer) + ",1,0,0,1," + frame::sql_quote(date) + "," + frame::sql_money(amount.local) + "," +
        frame::sql_money(amount.foreign) + ",0,0,0)");
    // Without a settled bill only the settlement side is written.
    if (settled_bill == 0) return;
    run("insert into t_rp_checkentry(FInterID,FID,FContactID,FType,FIsInit,FBillID,FCheckAmount,FCheckAmountFor,"
        "FBillID_SRC,FType_SRC,FIsInit_SRC) values(" +
        frame::sql_int(last_check_) + "," + frame::sql_int(id) + "," + frame::sql_int(contact) + ",5,0,0," +
        frame::sql_money(amount.local) + "," + frame::sql_money(amount.foreign) + "," + frame::sql_int(settled_bill) +
        "," + frame::sql_int(settled_type) + ",0)");
  }

  // The statement's date range as parsed dates under DateFrom and DateTo.
  static std::shared_ptr<Dictionary> options(std::string_view from, std::string_view to) {
    auto prop = Dictionary::create();
    prop->set("DateFrom", Date::parse(from));
    prop->set("DateTo", Date::parse(to));
    return prop;
  }

  std::vector<BillRow> statement(const Dictionary& prop, const std::vector<int32_t>& currencies = {},
                                 std::string_view language = "chs", bool arp = true) {
    // Runs the statement on the receivable (AR) or payable (AP) side, in the given language. It
    // then reads the rows back, limited to `currencies` when any are listed.
    auto rs = GetBillStmt(state_, descriptor(arp ? "AR" : "AP", language), arp, prop);
    return read_bill_stmt_rows(*rs, currencies);
  }

 private:
  // Per fixture instance, so numbering restarts with every test.
  int32_t last_check_ = 0;
};

}  // namespace qomar::statements
