/*
 * Builds the SQL text for the group ledger's work table tmpArGroupGenLdg: its create statement, a
 * plain read of every row, and a per-branch read. The two fixed statements come back as
 * string_views over literals. The branch read sums the rows per branch, year, period and caption.
 * Its captions are quoted with sql_quote so that its sort order does not depend on the caption
 * language.
 */
#include "group/general_ledger/sql.h"

#include "frame/sql_literals.h"

namespace qomar::group {

std::string_view create_group_gen_ldg_table() {
  // FSonCompany is not null with an empty default, so a row written without a branch still groups
  // under the empty name.
  return " create table tmpArGroupGenLdg("
         " FSonCompany varchar(255) not null default(''),"
         " FLngYear int,"
         " FLngPeriod int,"
         " FCustomer int, "
         " FPeriod varchar(7),"
         " FNumber varchar(255),"
         " FName varchar(80),"
         " FExplanation varchar(255),"
         " FMustRPAmount money,"
         " FMustRPAmountFor money,"
         " FRPAmount money,"
         " FRPAmountFor money,"
         " FEndBalance money,"
         " FEndBalanceFor money"
         " ) ";
}

std::string_view group_gen_ldg_rows() { return " select * from tmpArGroupGenLdg "; }

// Rows with FLngYear 0 or NULL are left out, and FPeriod is grouped only so it can be selected.
// Sort example: a branch's opening, period and year-to-date rows get 0, 1 and 2; any other caption
// gets 3 and is then ordered by FExplanation descending.
std::string group_gen_ldg_branch_lines(const RowCaptions& captions) {
  using frame::sql_quote;
  // The three rows are told apart by their caption; ordering by the caption
  // text would put them in a different order in each language.
  return "select FSonCompany,FPeriod,FExplanation, "
         " sum(FMustRPAmountFor) FMustRPAmountFor,sum(FMustRPAmount) FMustRPAmount,"
         " sum(FRPAmountFor) FRPAmountFor,sum(FRPAmount) FRPAmount,"
         " sum(FEndBalanceFor) FEndBalanceFor,sum(FEndBalance) FEndBalance "
         " from tmpArGroupGenLdg "
         " Where FLngYear > 0"
         " group by FSonCompany,FLngYear,FLngPeriod,FExplanation,FPeriod"
         " order by FSonCompany asc,FLngYear asc,FLngPeriod asc,"
         " case FExplanation when " +
         sql_quote(captions.opening) + " then 0 when " + sql_quote(captions.period) + " then 1 when " +
         sql_quote(captions.year_to_date) + " then 2 else 3 end,FExplanation desc ";
}

}  // namespace qomar::group
