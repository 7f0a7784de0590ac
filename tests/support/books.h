// Builders of small accounting books for report tests: items, closed-period
// balance rows and register documents, written with one statement each.
// Every member has the value most tests want, so a test names only what
// matters to it:
//   books.document({.type = doc_kind::kReceipt, .number = "REC1", .date = "2024-02-20", .amount = money(30, 3)});
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frame/money_pair.h"
#include "platform/db/connection.h"
#include "schema/vocabulary.h"

namespace qomar::testing {

namespace doc_kind = qomar::schema::doc_kind;

// A money pair of whole amounts: money(100, 10).
frame::MoneyPair money(int64_t local, int64_t foreign);
// A money pair of decimal texts: money("10.5", "21").
frame::MoneyPair money(std::string_view local, std::string_view foreign);

// A t_RP_ContactBal row; its end balance is the opening plus debit minus credit.
struct ContactBalance {
  int32_t rp = 1;  // 1 receivable (item class 1), 0 payable (item class 8)
  int32_t year = 2024;
  int32_t period = 1;
  int32_t customer = 11;
  int32_t department = 0;
  int32_t employee = 0;
  int32_t currency = 1;
  int32_t account = 0;
  int32_t item_class = 0;  // 0: the contacts' class of the side
  frame::MoneyPair begin;
  frame::MoneyPair debit;
  frame::MoneyPair credit;
  frame::MoneyPair ytd_debit;
  frame::MoneyPair ytd_credit;
};

// A t_RP_Contact row. Text columns left unset are Null.
struct ContactDocument {
  int32_t id = 0;  // 0: the next id of these books
  int32_t rp = 1;  // 1 receivable (item class 1), 0 payable (item class 8)
  int32_t type = doc_kind::kSalesInvoice;
  int32_t pre = 0;
  std::optional<std::string> number;
  std::string date;       // yyyy-mm-dd; Null when empty
  std::string finc_date;  // yyyy-mm-dd; Null when empty
  int32_t year = 2024;
  int32_t period = 2;
  int32_t customer = 11;
  int32_t department = 0;
  int32_t employee = 0;
  int32_t currency = 1;
  frame::MoneyPair amount;
  std::optional<frame::MoneyPair> remain;  // the amount when unset
  int32_t status = 1;                      // 1: audited
  int32_t is_init = 0;
  int32_t beg_id = 0;
  int32_t is_bad = 0;
  int32_t ic_import = 0;
  int32_t invoice_id = 0;
  int32_t rp_bill_id = 0;
  int32_t bill_id = 0;
  int32_t invoice_type = 0;
  int32_t bill_type = 0;  // money type
  std::optional<std::string> contract_no;
  std::optional<std::string> explanation;
  int32_t voucher_id = 0;
  int32_t account = 0;
  std::string rp_date;  // yyyy-mm-dd; Null when empty
};

class Books {
 public:
  explicit Books(db::Connection& cn) : cn_(cn) {}

  void run(std::string_view batch) { cn_.execute(batch); }

  // A detail item of a class (1 customer, 2 department, 3 employee, 8 supplier).
  void item(int32_t id, int32_t item_class, std::string_view number, std::string_view name);
  void balance(const ContactBalance& b);
  // Returns the document's id.
  int32_t document(const ContactDocument& d);

 private:
  db::Connection& cn_;
  int32_t last_document_id_ = 0;
};

}  // namespace qomar::testing
