/*
 * Produces the ledger result from the ledger table. With grouping, it returns the table as the
 * level-grouping SQL leaves it. Otherwise it builds rows, adds period total rows, and either
 * returns them in a new recordset or, in group mode, writes them to the caller's group table and
 * returns null.
 */
#include "contracts/general/output.h"

#include <cassert>
#include <vector>

#include "contracts/general/level_grouping.h"
#include "contracts/general/result.h"
#include "frame/caption.h"
#include "frame/query.h"
#include "schema/vocabulary.h"

namespace qomar::contracts {

namespace {

// Each row is copied so its three display marks can be cleared before it is written. The table is
// opened with the FLngYear=-1 filter, the rows are added, and update_batch sends them together.
void write_group_rows(const ContractGenLdgOptions& o, const std::vector<ContractGenLdgRow>& rows) {
  assert(o.group_connection);
  std::shared_ptr<Recordset> group =
      Recordset::open_table(*o.group_connection, "select * from tmpArGroupGenLdg where FLngYear=-1");
  for (ContractGenLdgRow row : rows) {
    row.disp_rp_amt_for.reset();
    row.disp_amt_for.reset();
    row.disp_end_bal.reset();
    contract_gen_ldg_columns().write(*group, row);
  }
  group->update_batch();
}

}  // namespace

std::shared_ptr<Recordset> gen_ldg_result(db::Connection& cn, const ContractGenLdgOptions& o, const GenLdgSqlParts& p,
                                          const std::string& language, int32_t scale) {
  // The grouped path returns the table as read, with no period totals and no group-table write.
  if (o.grouped) {
    apply_level_grouping(cn, o, p, language);
    return Recordset::from_rowset(frame::query_rows(cn, read_ledger_sql(o)));
  }
  std::vector<ContractGenLdgRow> rows = read_ledger_rows(frame::query_rows(cn, read_ledger_sql(o)));
  // A group consolidation has no total rows.
  if (o.item_class != schema::item_class::kGroup && has_two_numbers(rows)) {
    for (ContractGenLdgRow& t : period_totals(rows, o.son_company, frame::GetCaption("合计", language), scale)) {
      rows.push_back(std::move(t));
    }
  }
  if (o.group_mode) {
    write_group_rows(o, rows);
    return nullptr;
  }
  std::shared_ptr<Recordset> result = contract_gen_ldg_columns().make_recordset();
  for (const ContractGenLdgRow& row : rows) contract_gen_ldg_columns().write(*result, row);
  // Moves to the first record only when there is one.
  if (result->record_count() > 0) result->move_first();
  return result;
}

}  // namespace qomar::contracts
