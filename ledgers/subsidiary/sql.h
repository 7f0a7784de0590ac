// The statements of the subsidiary ledger: the document query with its
// conditions, and the sums the opening balance and the advance rows need.
#pragma once

#include <cstdint>
#include <string>

#include "frame/period_index.h"
#include "ledgers/subsidiary/options.h"

namespace qomar::ledgers {

// The department and employee condition of documents and balance rows
// (no table alias): the company filter with the by-manager flag, else the
// department number prefix (when given) and the employee (above 0).
std::string dept_emp_condition(const DeptEmpScope& scope);

// Who and what the balances are read for.
struct ContactScope {
  bool arp = true;
  int32_t bill_type = kBillTypeAll;  // settlements of advances count their applied part with "BillType" 1
  int32_t customer_id = 0;
  DeptEmpScope dept_emp;
  int32_t currency_id = 0;  // one currency when above 0
  int32_t periods_per_year = 12;
  // The module's current period: the balance table holds the checked
  // documents up to it, only those after it are added to its balances.
  frame::YearPeriod current;
};

// The balance rows of the contact: " where FCustomer=" ... " and FRP=".
std::string balance_condition(const ContactScope& scope);
// The sums of the balance rows of `condition` (FBeginBalance, FYtdDebit,
// FYtdCredit, FEndBalance and their document-currency columns).
std::string balance_sums_sql(const std::string& condition);
// The sums of the balance rows at `at`, the year-to-date form.
std::string year_to_date_sums_sql(const ContactScope& scope, frame::YearPeriod at);
// " and FYear=" ... " and FPeriod=" ...
std::string at_period_condition(frame::YearPeriod at);
// The contact's last balance year (FYear), and that year's last period (FPeriod).
std::string last_balance_year_sql(const std::string& condition);
std::string last_balance_period_in_year_sql(const std::string& condition, int32_t year);
// The balance rows of `condition` at `at` (any column).
std::string balance_rows_sql(const std::string& condition, frame::YearPeriod at);
// The contact's balance periods up to and including `at`, latest first (FYear, FPeriod).
std::string balance_periods_through_sql(const ContactScope& scope, frame::YearPeriod at);
// The contact's documents of `condition` (FAmount, FRemainAmount, their
// document-currency columns, FType).
std::string contact_documents_sql(const ContactScope& scope, const std::string& condition);
// The checked documents after `after` up to `through` (included or not), with
// `same_year` only of `through`'s year.
std::string checked_after_condition(const ContactScope& scope, frame::YearPeriod after, frame::YearPeriod through,
                                    bool through_included, bool same_year);
// The unchecked documents before `period` of `year`; with `all_years`, of every earlier year too.
std::string unchecked_before_condition(int32_t year, int32_t period, bool all_years);
// The side of the settlement that made the offset `document_id` (FRP).
std::string offset_side_sql(int32_t document_id);

// What the statements are built from.
struct SubLdgQueryParts {
  bool arp = true;
  frame::YearPeriod start;  // the range after the date conversion of "bDate"
  frame::YearPeriod end;
  int32_t periods_per_year = 12;
  std::string rights_joins;   // the data-rights joins over t_rp_contact
  int32_t ic_start_year = 0;  // 0: the IC module is not in use, no estimates
  int32_t ic_start_period = 0;
};

// An IC module setting ("StartYear", "StartPeriod") as its row (FValue).
std::string ic_setting_sql(std::string_view key);

class SubLdgSql {
 public:
  SubLdgSql(const SubLdgOptions& options, SubLdgQueryParts parts);

  // " where FCustomer=" ... : the contact, item class, department and
  // employee, currency, status, document types, money type and accounts.
  std::string document_condition() const;
  // " and ( " period range [or the date range] " ) ".
  std::string period_condition() const;

  // The documents of the ledger in walking order.
  std::string document_query() const;

  // The remaining amounts of advances before the start (FAmount, FAmountFor).
  // `bills_only` limits them to advances outside bills and invoices ("BillType" 1);
  // `current_year` above 0 limits them to that year.
  std::string remaining_advances_sql(bool bills_only, int32_t current_year) const;

  // The amounts applied from an advance (or, for a refund, to the advances it
  // refunds) of the document `document_id` (FCheckAmt, FCheckAmtFor).
  std::string applications_sql(int32_t document_id, bool refund) const;

  // Goods-received estimates before the start (or without a voucher) (FAmt).
  std::string estimate_opening_sql() const;

  bool estimates_included() const { return options_.include_est && parts_.ic_start_year >= 1; }
  int64_t start_index() const;
  int64_t index_of(frame::YearPeriod p) const;

 private:
  std::string index_sql(std::string_view year, std::string_view period) const;
  std::string type_condition() const;
  std::string account_condition(std::string_view voucher_column) const;
  std::string select_list() const;
  std::string source() const;
  std::string joins() const;
  std::string advance_applications_union() const;
  std::string estimates_union() const;

  const SubLdgOptions& options_;
  SubLdgQueryParts parts_;
};

}  // namespace qomar::ledgers
