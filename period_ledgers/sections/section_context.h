// The per-call context of the period ledgers' sections: the caller's filter
// options read once with their types, the period keys and settings the
// calling report has looked up, and the filter texts built from them. The
// reports hand it to the section builders; nothing travels through the
// caller's option dictionary.
#pragma once

#include <cstdint>
#include <string>

#include "frame/period_index.h"
#include "platform/date.h"
#include "platform/dictionary.h"

namespace qomar::period_ledgers {

// The joins and conditions shared by every section: over the document
// sources (`from`, `where`) and over stock bills (`stock_from`, `stock_where`).
struct PeriodFilterTexts {
  std::string from;
  std::string where;
  std::string stock_from;
  std::string stock_where;
};

// Which account bounds apply: a range for the subsidiary ledger, one
// account for the general ledger.
enum class AccountBound { Range, Single };

// The caller's filter options of the sections, read once with their types by
// the report's own option reader.
struct SectionOptions {
  std::string customer_from;  // "CustomerNumberFrom", "CustomerNumberTo"
  std::string customer_to;
  std::string department_from;
  std::string department_to;
  std::string employee_from;
  std::string employee_to;
  std::string region_from;
  std::string region_to;
  std::string trade_from;
  std::string trade_to;
  int32_t currency_id = 0;
  int32_t item_class_id = 0;
  bool by_manager = false;
  std::string account_from;
  std::string account_to;
  std::string item_name;
  bool by_period = true;      // "optPeriod": a call that leaves it out gives its range by periods
  bool by_date = false;       // "optDate"
  bool by_finc_date = false;  // "optFincDate"
  Date date_from;
  Date date_to;
  bool unchecked = false;  // "chkUnCheck"
  bool on_sale = false;    // "chkOnSale"
  int32_t sub_bill_type = 0;

  bool has_account_bound() const { return !account_from.empty() || !account_to.empty(); }
  // The dates are read when a range or an opening is given by dates.
  bool uses_dates() const { return by_date || by_finc_date || !by_period; }
};

// The options, then what the calling report has looked up.
struct SectionContext : SectionOptions {
  bool receivable = true;
  AccountBound account_bound = AccountBound::Range;
  frame::YearPeriod start;  // already raised to the module's first period
  frame::YearPeriod end;
  frame::YearPeriod current;  // the module's current period
  int32_t periods_per_year = 12;
  bool is_com = true;  // the payable side values estimates by hook quantities
  Date ic_start;       // the IC module's start date (stock sections only)
  std::string language;
  PeriodFilterTexts filter;

  SectionContext() = default;
  explicit SectionContext(const SectionOptions& options) : SectionOptions(options) {}

  int64_t index(frame::YearPeriod p) const { return frame::period_index(p.year, p.period, periods_per_year); }
  int64_t start_index() const { return index(start); }
  int64_t end_index() const { return index(end); }
  int64_t current_index() const { return index(current); }
};

// Reads the filter options of the sections ("CustomerNumberFrom", "sDeptNoStart",
// "txtDistrinct0", "CurrencyID", "optPeriod", "DateFrom", "chkUnCheck", ...);
// called by each report's own reader.
// A value that does not convert fails naming its key; a missing date that
// the range needs is the invalid-argument error naming it.
SectionOptions read_section_options(const Dictionary& prop);

}  // namespace qomar::period_ledgers
