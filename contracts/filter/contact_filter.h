// The contact filter of the contract ledgers: the text a movement query
// writes directly after its FROM clause (movement alias `b`). It joins the
// contact, department, employee and account items, restricts the rows by the
// report's options and, for the general and subsidiary ledgers, by a period
// window. Alias `k` is always the item the ledger groups by, so callers select
// `k.FNumber` and `k.FName`.
//
//   ContactFilter f;
//   f.receivable = true;
//   f.start = {2024, 1};
//   f.end = {2024, 3};
//   const std::string sql = " select ... from t_rp_contact b " +
//                           build_contact_filter(f, contact_filter_scope(ds, f));
//
// Every bound is quoted with its ' doubled; ids and periods are typed
// integers. The text runs no SQL; the row-access answer and the company scope
// are looked up once by contact_filter_scope().
#pragma once

#include <cstdint>
#include <string>

#include "frame/data_source.h"
#include "frame/period_index.h"
#include "platform/dictionary.h"

namespace qomar::contracts {

// The item a ledger groups its rows by ("chkGroupBy" with "cmbGroupBy").
enum class GroupBy { kContact, kDepartment, kEmployee };

// "cmbGroupBy" 2 groups by department and 3 by employee; any other value,
// and no "chkGroupBy", by contact.
GroupBy group_by_option(bool chk_group_by, int32_t cmb_group_by);

// Which documents of the period range a filter keeps.
enum class PeriodWindow {
  kRange,         // the report range, start to end
  kAfterClosed,   // after the closed period up to the end (documents not yet in the balance table)
  kBeforeStart,   // after `start` and before `end`: callers pass the current period and the report start
  kSinglePeriod,  // the single period `single_period_index` (the start when below 1)
  kNone,          // no period condition
};

struct ContactFilter {
  GroupBy group_by = GroupBy::kContact;
  bool receivable = true;
  bool group_ledger = false;      // item class 10 then gets no item-class condition
  int32_t item_class = 0;         // above 0: the contacts' item class
  std::string department_prefix;  // only with by_manager
  std::string contact_from;
  std::string contact_to;
  int32_t department_id = 0;
  int32_t employee_id = 0;
  std::string department_from;
  std::string department_to;
  std::string employee_from;
  std::string employee_to;
  int32_t currency_id = 0;  // above 0: one currency
  frame::YearPeriod start;
  frame::YearPeriod end;
  std::string region_from;
  std::string region_to;
  std::string trade_from;
  std::string trade_to;
  std::string account_from;
  std::string account_to;
  bool by_manager = false;     // department and employee through the company table
  bool stock_columns = false;  // the movement rows carry stock-bill column names
  bool include_unchecked = false;
  PeriodWindow window = PeriodWindow::kRange;
  frame::YearPeriod closed;              // the last period the balance table holds (kAfterClosed)
  bool account_range = true;             // false: the single account `account_from`
  bool account_on_a = false;             // join the account on alias `a` instead of `b`
  int64_t single_period_index = 0;       // kSinglePeriod
  bool unchecked_only_in_start = false;  // kAfterClosed with an account range
  bool everything_before_start = false;  // kBeforeStart without status conditions
  int32_t periods_per_year = 12;

  // Column names of the movement alias `b`.
  std::string contact_column() const;
  std::string department_column() const { return stock_columns ? "FDeptID" : "FDepartment"; }
  std::string employee_column() const { return stock_columns ? "FEmpID" : "FEmployee"; }
  std::string account_column() const { return stock_columns ? "FAccount" : "FAccountID"; }
};

// What the filter text needs from the database: the row-access answer
// ("NeedAccess", "From", "Where") and the company scope condition.
struct ContactFilterScope {
  std::shared_ptr<Dictionary> access;
  std::string company;
};

// Looks up the row access of the contact, department, employee and currency
// links on `b` (failing closed) and builds the region and trade condition.
ContactFilterScope contact_filter_scope(const frame::CDataSource& ds, const ContactFilter& f);

// The joins, " where b.FRP=" and the conditions, with the period window of `f`.
std::string build_contact_filter(const ContactFilter& f, const ContactFilterScope& scope);

// The same joins and conditions with the window of sale and purchase invoices
// up to the start period (X = start index, M = closed index): checked
// invoices before X, and with unchecked documents included those up to X.
std::string build_invoice_window_filter(const ContactFilter& f, const ContactFilterScope& scope);

}  // namespace qomar::contracts
