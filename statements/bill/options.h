// The query options of the bill statement, read once from the caller's
// Dictionary with their declared types.
#pragma once

#include <cstdint>
#include <string>

#include "platform/currency.h"
#include "platform/date.h"
#include "platform/dictionary.h"

namespace qomar::statements {

// "MultiRpt": which statement of the period.
enum class BillStmtKind {
  kPeriod = 0,     // the ordinary statement of the period
  kPosting = 1,    // documents by posting date in the period
  kBalanceAt = 2,  // the balance at DateTo
};

struct BillStmtOptions {
  Date date_from;  // whole days
  Date date_to;
  bool by_date = true;  // "optFDate": FDate, else FFincDate (ordinary statement)
  BillStmtKind kind = BillStmtKind::kPeriod;
  int32_t item_class_id = 0;
  std::string customer_from;  // "ItemNoStart"
  std::string customer_to;    // "ItemNoEnd"
  std::string department_from;
  std::string department_to;
  std::string employee_from;
  std::string employee_to;
  bool by_manager = false;  // "chkManange"
  std::string region;       // "DistinctNo"
  std::string trade;        // "TradeNo"
  std::string item_from;    // "GoodNo1"
  std::string item_to;      // "GoodNo2"
  int32_t currency_id = 0;
  bool bill_amount = true;
  Currency amount_from;
  Currency amount_to;
  bool include_not_audit = false;    // "chkCheck"
  bool include_self_settled = true;  // "chkXX": invoice types 3 and 4
  bool settlement_lines = false;     // "chkHx"
  bool remaining_mode = false;       // "optBill" (forced with MultiRpt 2)
  bool sort_by_number = true;        // "optNumber"
  bool contract_no = false;
  bool show_sum_qty = false;
  bool show_detail = false;  // "chkShowDetail"
  bool show_all_currencies = false;
  bool drop_without_documents = false;  // "chkShowBill"
  bool drop_zero_balance = false;       // "chkShowZero"
  bool currency_filter = true;          // "ChkCurrency"

  bool has_item_bound() const { return !item_from.empty() || !item_to.empty(); }
  // "M" of the remaining amounts: 1 in document-remaining mode.
  int m() const { return remaining_mode ? 1 : 0; }
  bool builds_settlement_lines() const { return kind == BillStmtKind::kPeriod && remaining_mode && settlement_lines; }
};

// Reads every option; DateFrom and DateTo are required. An unknown MultiRpt
// is the invalid-argument error naming it.
BillStmtOptions read_bill_stmt_options(const Dictionary& prop);

}  // namespace qomar::statements
