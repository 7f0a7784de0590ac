/*
 * Runs the period subsidiary ledger. It reads the options and module settings into a
 * SectionContext and picks the sections. It then executes the sql.cpp statements on one
 * connection, reads the rows back and drops the work tables. Finally it computes the running
 * columns in memory and copies the rows into a new recordset. Statement order matters, because
 * later statements sum or update what earlier ones inserted.
 */
#include "period_ledgers/subsidiary/subsidiary_ledger.h"

#include <vector>

#include "frame/caption.h"
#include "frame/profile.h"
#include "frame/query.h"
#include "period_ledgers/sections/module_settings.h"
#include "period_ledgers/sections/period_filter.h"
#include "period_ledgers/sections/work_tables.h"
#include "period_ledgers/subsidiary/options.h"
#include "period_ledgers/subsidiary/result.h"
#include "period_ledgers/subsidiary/sql.h"
#include "platform/object_context.h"

namespace qomar::period_ledgers {

std::shared_ptr<Recordset> GetSubLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                     const Dictionary& prop) {
  // Set before begin_call, so it is already set if begin_call throws.
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "CRPDataLdg.GetSubLdg", arp);
  return run_period_subsidiary_ledger(call, arp, prop);
}

std::shared_ptr<Recordset> run_period_subsidiary_ledger(const frame::ReportCall& call, bool arp,
                                                        const Dictionary& prop) {
  const frame::CDataSource& ds = call.ds();
  const SubLdgOptions o = read_sub_ldg_options(prop);
  const ModuleSettings settings = read_module_settings(ds, arp);

  SectionContext c(o.sections);
  c.receivable = arp;
  c.account_bound = AccountBound::Range;
  c.language = call.language;
  c.periods_per_year = settings.periods_per_year;
  c.current = settings.current;
  // The start is clamped once here; c.start.year then also feeds the opening rows, the total rows
  // and the running totals.
  c.start = frame::clamp_start_period(o.start, settings.use);
  c.end = o.end;
  const bool stock = o.stock_unbilled || o.expense;
  // is_com is looked up only for the payable side with stock or expense sections; otherwise the
  // context keeps its default.
  if (!arp && stock) c.is_com = estimates_by_hook_quantities(ds);
  if (stock) c.ic_start = frame::GetICStartDate(ds);
  // It receives the whole context, so it must come after every field set above.
  c.filter = build_period_filter(c, *period_row_access(ds));
  // The settlement lines need a range by periods.
  const bool settlements = settings.advances_need_vouchers && c.has_account_bound() && c.by_period;
  // Settlement sections are added only when all three conditions hold, and only for the all-kinds
  // ledger.
  const SubLdgSections sections = sub_ldg_sections(o, settlements);

  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();
  create_movement_tables(*cn);
  // The opening insert must come first, because the opening rows and the year-to-date update both
  // read #TempInitForSubTable. The documents must be in #tempSubTable before the totals sum them.
  cn->execute(sub_ldg_opening_insert(c, sections.opening));
  cn->execute(sub_ldg_opening_rows(c.start.year));
  cn->execute(sub_ldg_document_insert(c, sections.period));
  cn->execute(sub_ldg_total_rows(frame::GetCaption("本期合计", call.language),
                                 frame::GetCaption("本年累计", call.language), c.start.year));

  const frame::ResultTable<SubLdgRow>& columns = sub_ldg_columns();
  std::shared_ptr<Recordset> read = Recordset::from_rowset(frame::query_rows(*cn, sub_ldg_rows(c)));
  std::vector<SubLdgRow> rows = columns.read(*read);
  // The rows are already in memory here; everything below works on `rows` alone.
  drop_period_tables(*cn);
  cn->close();

  // The local column's balance runs only when currency_id is not 1.
  frame::apply_period_running_totals(rows, c.start.year, c.currency_id != 1, &SubLdgRow::charges,
                                     &SubLdgRow::settlements);
  // A hidden ledger still returns a recordset with all its columns, just no rows. The balance test
  // uses the local column when currency_id is below 1.
  if (frame::hide_period_ledger(rows, o.hide_occ_zero, o.hide_balance_zero, c.currency_id < 1)) rows.clear();
  std::shared_ptr<Recordset> result = columns.make_recordset();
  for (const SubLdgRow& row : rows) columns.write(*result, row);
  // move_first is called only when there is a row to move to.
  if (!rows.empty()) result->move_first();
  return result;
}

}  // namespace qomar::period_ledgers
