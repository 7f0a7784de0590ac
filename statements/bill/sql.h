// The SQL of the bill statement: the check-sum and check-id work tables, the
// period's documents ("#tempStmtMain"), the settlement lines, the opening,
// earlier-settlement and exchange-adjustment rows, and the ordered stream.
#pragma once

#include <string>

#include "statements/bill/options.h"

namespace qomar::statements {

// Fragments built by the frame's filters for this call.
struct BillStmtParts {
  bool arp = true;
  std::string access_from;     // over the alias c ("" when none)
  std::string access_where;    // " and (...)" or ""
  std::string company;         // region/trade over the alias c
  std::string dept_emp_c;      // the by-manager department/employee ranges over c
  std::string adjust_caption;  // the localised "期末调汇"
};

class BillStmtSql {
 public:
  BillStmtSql(const BillStmtOptions& options, BillStmtParts parts);

  // Check totals per document into `table`, before `date` when `strict`.
  // A currency below 1 (or -1000) sets no currency condition.
  std::string check_sum_table(const Date& date, const std::string& table, bool strict, int32_t currency) const;
  // The settlements of the period, for the settlement lines.
  std::string check_id_table() const;
  // The period's documents into #tempStmtMain.
  std::string main_table() const;
  // Drops the documents without a matching item line.
  static std::string drop_rows_without_item_line();
  // The ordered row stream (the work tables must exist).
  std::string stream() const;

  std::string opening_balance() const;
  std::string earlier_settlements() const;
  std::string adjustments() const;
  bool has_adjustments() const;

 private:
  std::string side() const;
  std::string other_side() const;
  std::string contact_bounds(const char* alias) const;
  std::string contact_ids() const;
  std::string contact_id_filter(const char* column) const;
  std::string dept_emp_bounds() const;
  std::string item_columns() const;
  std::string zero_item_columns(bool named_scales) const;
  std::string item_joins() const;
  std::string settlement_lines() const;
  std::string currency_column() const;

  const BillStmtOptions& o_;
  BillStmtParts parts_;
};

}  // namespace qomar::statements
