/*
 * Runs the period general ledger. GetGenLdg votes the object context complete, opens the call
 * through the report state and passes it on. The run reads the options and module settings, fills
 * a SectionContext, derives the grouping texts and the sections to use, and issues a fixed chain
 * of statements on one uncommitted connection. Each statement reads temp tables that earlier ones
 * filled, so the chain must keep its order. The result is copied into a Recordset before the
 * tables are dropped and the connection closed.
 */
#include "period_ledgers/general/general_ledger.h"

#include <vector>

#include "frame/calendar_range.h"
#include "frame/caption.h"
#include "frame/profile.h"
#include "frame/query.h"
#include "frame/temp_table.h"
#include "period_ledgers/general/grouping.h"
#include "period_ledgers/general/options.h"
#include "period_ledgers/general/sql.h"
#include "period_ledgers/sections/module_settings.h"
#include "period_ledgers/sections/period_filter.h"
#include "period_ledgers/sections/work_tables.h"
#include "platform/object_context.h"
#include "schema/vocabulary.h"

namespace qomar::period_ledgers {

std::shared_ptr<Recordset> GetGenLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                     const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "CRPDataLdg.GetGenLdg", arp);
  return run_period_general_ledger(call, arp, prop);
}

std::shared_ptr<Recordset> run_period_general_ledger(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  const frame::CDataSource& ds = call.ds();
  const GenLdgOptions o = read_gen_ldg_options(prop);
  const ModuleSettings settings = read_module_settings(ds, arp);
  // The end is checked before any table is made, so a bad end period fails with nothing to clean
  // up.
  frame::check_range_end_in_calendar(ds, o.end, "intEndYear", "intEndPeriod", settings.periods_per_year);

  SectionContext c(o.sections);
  c.receivable = arp;
  c.account_bound = AccountBound::Single;
  c.language = call.language;
  c.periods_per_year = settings.periods_per_year;
  c.current = settings.current;
  c.start = frame::clamp_start_period(o.start, settings.use);
  c.end = o.end;
  const bool stock = o.stock_unbilled || o.expense;
  // The hook-quantity setting is read only on the payable side and only when stock bills or
  // estimates are asked for. The stock start date is read only in that second case, on either
  // side.
  if (!arp && stock) c.is_com = estimates_by_hook_quantities(ds);
  if (stock) c.ic_start = frame::GetICStartDate(ds);
  // The filter comes after every field above is set, since it is built from the context.
  c.filter = build_period_filter(c, *period_row_access(ds));

  // The level names of contact numbers are items of the contacts' class: the
  // one asked for, else the class of the side.
  const int32_t contact_class = c.item_class_id > 0 ? c.item_class_id : schema::item_class::contacts_of(arp);
  const GroupingTexts grouping = build_grouping_texts(o, contact_class, frame::GetCaption("(小计)", call.language),
                                                      frame::GetCaption("合计", call.language));
  const GenLdgSections sections = gen_ldg_sections(o, settings.advances_need_vouchers && c.has_account_bound());
  const GroupRange range{c.start, c.end, c.periods_per_year};

  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();
  create_movement_tables(*cn);
  create_general_tables(*cn, o.group_by_levels ? grouping.create_fields : "", grouping.analyze_fields);
  cn->execute(gen_ldg_opening_insert(c, sections.opening));
  cn->execute(gen_ldg_movement_insert(c, sections.period));
  cn->execute(group_rows_sql(grouping, range));
  frame::DropTempTable(*cn, "#Period");
  cn->execute(missing_periods_sql(grouping, range));
  cn->execute(accumulate_balances_sql(grouping, range));
  cn->execute(finish_group_rows_sql(o.hide_balance_zero));
  for (const std::string& statement : summary_rows_sql(grouping, o.group_by_levels, range)) cn->execute(statement);

  std::shared_ptr<Recordset> result = Recordset::from_rowset(frame::query_rows(*cn, gen_ldg_result_query(o, grouping)));
  drop_period_tables(*cn);
  cn->close();
  return result;
}

}  // namespace qomar::period_ledgers
