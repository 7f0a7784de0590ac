// The rows of the general ledger's result: read back from the work table,
// the totals over all lines, the marks of the foreign-currency filters, and
// the result recordset they are written into.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/money_pair.h"
#include "frame/result_table.h"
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

// The rows of the work table, in the order of the query that read them.
std::vector<GenLdgRow> read_work_rows(const db::Rowset& rowset);

// Whether at least two different non-empty line numbers occur.
bool has_two_line_numbers(const std::vector<GenLdgRow>& rows);

// Appends, per period in period order, an opening, period and year-to-date
// row summed over every triple of `rows`, numbered "zzzzzzz" so that they
// sort after every line. `total_caption` ("合计") names only the first.
void append_totals(std::vector<GenLdgRow>& rows, const std::string& son_company, const TripleCaptions& captions,
                   const std::string& total_caption);

// Marks all three rows of every triple with the period row's foreign-currency
// movement and end balance.
void mark_foreign_amounts(std::vector<GenLdgRow>& rows);

// The recordset filter for the two options, "" when neither is set.
std::string foreign_amount_filter(bool chk_amt, bool chk_ramt);

// The columns in result order. The group work table has all but the marks;
// writing skips the columns a recordset lacks, and unset marks stay Null.
const frame::ResultTable<GenLdgRow>& gen_ldg_columns();

}  // namespace qomar::ledgers
