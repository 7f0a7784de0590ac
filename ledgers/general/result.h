// The rows of the general ledger's result: read back from the work table,
// the totals over all lines, the marks of the foreign-currency filters, and
// the result recordset they are written into.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/money_pair.h"
#include "frame/result_table.h"
#include "frame/rowset_columns.h"
#include "ledgers/general/work_table.h"
#include "platform/db/value.h"

namespace qomar::ledgers {

struct GenLdgRow {
  std::string son_company;
  int32_t year = 0;
  int32_t period = 0;
  int32_t line = 0;
  std::string period_text;
  std::string number;
  std::string name;
  std::string explanation;
  frame::MoneyPair charges;      // FMustRPAmount, FMustRPAmountFor
  frame::MoneyPair settlements;  // FRPAmount, FRPAmountFor
  frame::MoneyPair balance;      // FEndBalance, FEndBalanceFor
  // Marks of the foreign-currency filters ("bChkAmt", "bChkRAmt").
  std::optional<bool> disp_rp_amt_for;
  std::optional<Currency> disp_amt_for;
  std::optional<Currency> disp_end_bal;

  friend bool operator==(const GenLdgRow&, const GenLdgRow&) = default;
};

// One row of the work table as the query `select * from #TTempGenTable` gives it.
GenLdgRow read_work_row(const frame::RowsetColumns& columns, std::size_t row);

// The result rows as they come from the work table, in its order, handed to
// `write` a triple at a time so that the table's rows are never all held:
// each opening, period and year-to-date triple (every three rows from the
// first) is summed into the totals per period and, with `mark_foreign`,
// marked with the period row's foreign-currency movement and end balance.
class GenLdgRowStream {
 public:
  GenLdgRowStream(bool mark_foreign, std::function<void(const GenLdgRow&)> write)
      : mark_foreign_(mark_foreign), write_(std::move(write)) {}

  void add(GenLdgRow row) { take(std::move(row), true); }

  // Whether at least two different non-empty line numbers were added.
  bool has_two_line_numbers() const { return two_numbers_; }

  // Adds, per period in period order, an opening, period and year-to-date
  // row summed over every triple added so far, numbered "zzzzzzz" so that
  // they sort after every line. `total_caption` ("合计") names only the first.
  void add_totals(const std::string& son_company, const TripleCaptions& captions, const std::string& total_caption);

  // Writes the rows of an incomplete last triple, unmarked.
  void finish();

 private:
  struct PeriodTotal {
    std::string period_text;
    frame::MoneyPair opening;
    frame::MoneyPair charges;
    frame::MoneyPair settlements;
    frame::MoneyPair closing;
    frame::MoneyPair ytd_charges;
    frame::MoneyPair ytd_settlements;
  };

  // `summed`: a row of the work table, whose complete triples count in the totals.
  void take(GenLdgRow row, bool summed);
  void sum_triple();
  void mark_triple();

  bool mark_foreign_;
  std::function<void(const GenLdgRow&)> write_;
  std::vector<GenLdgRow> triple_;  // the rows of the triple being read
  int summed_in_triple_ = 0;
  std::map<frame::YearPeriod, PeriodTotal> totals_;
  std::string first_number_;
  bool two_numbers_ = false;
};

// The recordset filter for the two options, "" when neither is set.
std::string foreign_amount_filter(bool chk_amt, bool chk_ramt);

// The columns in result order. The group work table has all but the marks;
// writing skips the columns a recordset lacks, and unset marks stay Null.
const frame::ResultTable<GenLdgRow>& gen_ldg_columns();

}  // namespace qomar::ledgers
