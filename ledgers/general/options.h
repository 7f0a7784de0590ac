// The query options of the general ledger, read once from the caller's
// Dictionary with their declared types.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frame/period_index.h"
#include "platform/db/connection.h"
#include "platform/dictionary.h"

namespace qomar::ledgers {

// What one ledger line is ("GroupOption").
enum class LineKind { Customer, Department, Employee };

// "Customer", "Department" or "Employee" (exact spelling); anything else is
// the invalid-argument error naming the option, raised before any SQL is built.
LineKind parse_line_kind(std::string_view group_option);

struct GenLdgOptions {
  frame::YearPeriod start;  // as asked; the report raises it to the first period of use
  frame::YearPeriod end;
  std::string customer_number_from;
  std::string customer_number_to;
  std::string department_prefix;  // "DepartmentNumber": also both ends of the department range
  std::string department_from;
  std::string department_to;
  std::string employee_from;
  std::string employee_to;
  int32_t department_id = 0;
  int32_t employee_id = 0;
  std::string region;  // lower bounds of the contact's region and trade
  std::string trade;
  int32_t currency_id = 0;
  bool sort_by_number = true;
  int32_t item_class_id = 0;
  bool include_not_check = false;
  bool include_est = false;
  bool chk_amt = false;
  bool chk_ramt = false;
  bool query_by_manager = false;
  bool group_mode = false;
  std::string son_company_name;
  std::shared_ptr<db::Connection> group_connection;  // "cnn", group mode only
  LineKind line_kind = LineKind::Customer;
};

// Reads every option; a missing key without a default is the invalid-argument
// error naming it, a value that does not convert the type-mismatch error.
GenLdgOptions read_gen_ldg_options(const Dictionary& prop);

}  // namespace qomar::ledgers
