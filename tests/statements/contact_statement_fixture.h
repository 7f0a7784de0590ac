// A small accounting book for contact-statement tests: customers, documents,
// settlements between them, and the statement rows read back for whole-row
// comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "frame/money_pair.h"
#include "frame/sql_literals.h"
#include "platform/dictionary.h"
#include "schema/vocabulary.h"
#include "statements/contact/contact_statement.h"
#include "statements/contact/result.h"
#include "tests/support/report_test.h"

namespace qomar::statements {

namespace doc_kind = qomar::schema::doc_kind;

using testing::money;
using Row = ContactStmtRow;

// Prints a row through the statement's column list, so that a failed whole-row comparison shows
// every column.
inline std::ostream& operator<<(std::ostream& os, const Row& row) {
  contact_stmt_columns().print(os, row);
  return os;
}

// Parses the short date strings that the tests use.
inline Date day(std::string_view text) { return Date::parse(text); }

// A document row as the statement shows it. Fields in declaration order, so
// that a test names only what differs: row({.date = "2024-02-05", .number = "INV1", ...}).
struct Line {
  // An empty string leaves the row's date unset, as for subtotal and total rows.
  std::string date;
  std::string customer_number;  // only on a contact's first row
  std::string name;
  // Defaults to the sales-invoice caption. Being optional, it can also be left unset, unlike the
  // empty string used by total().
  std::optional<std::string> caption = "销售发票";
  int32_t is_init = 0;
  std::string number;
  frame::MoneyPair debit;
  frame::MoneyPair credit;
  // Receipt rows in the tests expect a discount of 0. Invoice rows leave it unset.
  std::optional<frame::MoneyPair> discount;
  frame::MoneyPair balance;
  // Defaults to the unsettled status.
  std::string status = "未核销";
  int32_t bill_id = 0;
  int32_t type = doc_kind::kSalesInvoice;
  int32_t pre = 0;
  std::string explanation;
  std::string contract_no;
  // Currency 1 and customer 11 (Acme, registered in SetUp) are the defaults that most rows share.
  int32_t currency = 1;
  int32_t customer = 11;
};

// Copies each field one to one. The caption goes to bill_type, and currency goes to currency_id.
inline Row row(const Line& l) {
  Row r;
  if (!l.date.empty()) r.date = day(l.date);
  r.customer_number = l.customer_number;
  r.name = l.name;
  r.bill_type = l.caption;
  r.is_init = l.is_init;
  r.number = l.number;
  r.debit = l.debit;
  r.credit = l.credit;
  r.discount = l.discount;
  r.balance = l.balance;
  r.status = l.status;
  r.bill_id = l.bill_id;
  r.type = l.type;
  r.pre = l.pre;
  r.explanation = l.explanation;
  r.contract_no = l.contract_no;
  r.currency_id = l.currency;
  r.customer = l.customer;
  return r;
}

// The opening-balance row of a contact.
inline Row opening(int32_t customer, const std::string& number, const std::string& name, frame::MoneyPair balance) {
  // An opening row has no date or amounts, only the balance. Type -1, pre -3 and currency 0 are
  // the values that the statement gives this row.
  Row r;
  r.customer_number = number;
  r.name = name;
  r.bill_type = "期初余额";
  r.balance = balance;
  r.type = -1;
  r.pre = -3;
  r.currency_id = 0;
  r.customer = customer;
  return r;
}

// A subtotal or total row: `name` and `contract_no` carry the caption.
inline Row total(const std::string& name, const std::string& contract_no, frame::MoneyPair debit,
                 frame::MoneyPair credit, frame::MoneyPair balance, frame::MoneyPair discount = {}) {
  // Leaves the customer fields empty and sets bill_type to an empty string rather than unset.
  // Tests in contract mode pass the caption through contract_no instead of name.
  Row r;
  r.name = name;
  r.contract_no = contract_no;
  r.bill_type = "";
  r.debit = debit;
  r.credit = credit;
  r.discount = discount;
  r.balance = balance;
  return r;
}
// Puts the "小计" caption in the name column.
inline Row subtotal(frame::MoneyPair debit, frame::MoneyPair credit, frame::MoneyPair balance,
                    frame::MoneyPair discount = {}) {
  return total("小计", "", debit, credit, balance, discount);
}
// Puts the "总计" caption in the name column.
inline Row grand_total(frame::MoneyPair debit, frame::MoneyPair credit, frame::MoneyPair balance,
                       frame::MoneyPair discount = {}) {
  return total("总计", "", debit, credit, balance, discount);
}

// A settlement record (t_rp_newcheckinfo): one side of settlement `id`.
struct Check {
  int32_t id = 1;  // FID: the settlement the record belongs to
  // The id of the document on this side of the settlement. Tests pass the ids they gave to
  // document().
  int32_t contact = 0;
  std::string date;
  frame::MoneyPair amount;
  int32_t customer = 11;
  int32_t rp = 1;
  int32_t transfer = 0;
  int32_t currency = 1;
  int32_t department = 0;
};

class ContactStmtTest : public testing::ReportTest {
 protected:
  // Registers Acme (11) and Bolt (12), the customers that the Line and Check defaults and the
  // tests refer to.
  void SetUp() override {
    testing::ReportTest::SetUp();
    item(11, 1, "01.001", "Acme");
    item(12, 1, "01.002", "Bolt");
  }

  int32_t document(const testing::ContactDocument& d) { return books_.document(d); }

  // Each record gets a fresh FInterID from the counter, so several sides of one settlement (same
  // FID) remain distinct rows. The local amount goes to FCheckAmount and the foreign amount to
  // FCheckAmountFor. FType, FEmployee, FPreToPre and FIsBad are fixed at 0, and FItemClassID at 1.
  void check(const Check& c) {
    ++last_check_;
    run("insert into t_rp_newcheckinfo(FInterID,FID,FContactID,FRP,FType,FCustomer,FItemClassID,FDepartment,"
        "FEmployee,FCurrencyID,FCheckDate,FCheckAmount,FCheckAmountFor,FTransfer,FPreToPre,FIsBad) values(" +
        frame::sql_int(last_check_) + "," + frame::sql_int(c.id) + "," + frame::sql_int(c.contact) + "," +
        frame::sql_int(c.rp) + ",0," + frame::sql_int(c.customer) + ",1," + frame::sql_int(c.department) + ",0," +
        frame::sql_int(c.currency) + "," + frame::sql_quote(c.date) + "," + frame::sql_money(c.amount.local) + "," +
        frame::sql_money(c.amount.foreign) + "," + frame::sql_int(c.transfer) + ",0,0)");
  }

  // Carries only the date range. Tests set their switches on the returned dictionary.
  static std::shared_ptr<Dictionary> options(std::string_view from, std::string_view to) {
    auto prop = Dictionary::create();
    prop->set("DateFrom", Date::parse(from));
    prop->set("DateTo", Date::parse(to));
    return prop;
  }

  // arp picks the AR or AP descriptor and is also passed to the statement. The rows are read back
  // through the same column list that operator<< prints.
  std::vector<Row> statement(const Dictionary& prop, bool show_detail = false, bool arp = true,
                             std::string_view language = "chs") {
    auto rs = GetContactStmt(state_, descriptor(arp ? "AR" : "AP", language), arp, prop, show_detail);
    return contact_stmt_columns().read(*rs);
  }

 private:
  // Starts at 0, so the first settlement record of a test gets FInterID 1.
  int32_t last_check_ = 0;
};

}  // namespace qomar::statements
