// The query options of the contact statement, read once from the caller's
// Dictionary with their declared types.
#pragma once

#include <cstdint>
#include <string>

#include "platform/currency.h"
#include "platform/date.h"
#include "platform/dictionary.h"

namespace qomar::statements {

struct ContactStmtOptions {
  Date date_from;  // whole days
  Date date_to;
  bool by_date = true;  // "bFDate": FDate, else the financial date
  std::string customer_from;
  std::string customer_to;
  int32_t item_class_id = 0;
  int32_t department_id = 0;
  int32_t employee_id = 0;
  bool query_by_manager = false;
  std::string region;
  std::string trade;
  int32_t currency_id = 0;
  bool bill_amount = true;  // the amount range tests the document amount, else its remaining amount
  Currency amount_from;
  Currency amount_to;
  bool include_check = false;
  bool include_not_audit = false;
  bool sort_by_number = true;
  bool contract_no = false;
  bool show_sum_qty = false;
  bool include_receive_bill = false;
  bool bill_remain_amount = false;
  // The item number range of the item lines, lower bound first.
  std::string item_from;
  std::string item_to;

  bool has_item_bound() const { return !item_from.empty() || !item_to.empty(); }
  // Receipt pairing is built in these modes (it may still fall back).
  bool pairing_wanted() const { return include_receive_bill && !(bill_remain_amount && include_check); }
  // The running balance of a contact, rather than each document's own.
  bool running_balance() const { return !bill_remain_amount && !contract_no; }
};

// Reads every option. DateFrom and DateTo are required: an absent key raises
// the invalid-argument error naming it, a value that does not convert the
// type-mismatch error.
// `by_date_default`: "bFDate" when the key is absent (the legacy statement
// selects by the financial date then).
ContactStmtOptions read_contact_stmt_options(const Dictionary& prop, bool by_date_default = true);

// F_InvID and L_InvID as a lower and an upper bound: swapped when the upper
// one is given and sorts before the lower one.
void order_item_bounds(const std::string& first, const std::string& last, std::string& lower, std::string& upper);

}  // namespace qomar::statements
