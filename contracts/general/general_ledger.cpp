/*
 * Runs Contract.GetGenLdg. It reads the options, the shared SQL parts and the period count, then
 * opens an uncommitted connection and clears the work tables. Next it reads the current period and
 * the amount scale and builds the filters against the last closed period. The in-memory book is
 * seeded first, then takes the movements of the range and then those before the start. Its rows
 * are written into the ledger table, the result is read back, and the work tables are dropped
 * again before the connection closes.
 */
#include "contracts/general/general_ledger.h"

#include <optional>

#include "contracts/general/book.h"
#include "contracts/general/filters.h"
#include "contracts/general/movements.h"
#include "contracts/general/options.h"
#include "contracts/general/output.h"
#include "contracts/general/sql.h"
#include "contracts/sources/ledger_settings.h"
#include "contracts/sources/ledger_sources.h"
#include "frame/calendar_range.h"
#include "frame/caption.h"
#include "frame/currency_scale.h"
#include "frame/profile.h"
#include "frame/query.h"
#include "frame/temp_table.h"
#include "platform/object_context.h"

namespace qomar::contracts {

namespace {

using frame::YearPeriod;

// Dropped both before and after the run, so tables left on the connection never meet this call's
// statements.
const char* const kWorkTables[] = {"#TTempGenTable", "#TempGen",   "#tempCheckInfo", "#tempGenA",    "#tempGenB",
                                   "#tempGenc",      "#ItemLevel", "#TTempOrder",    "#TTempOrder1", "#TTempOrder2"};

// A single index per period, so periods of different years compare directly.
int64_t index_of(YearPeriod p, int32_t ppy) { return frame::period_index(p.year, p.period, ppy); }

// What the statements splice besides the options, up to the module's
// current period (read on the connection).
GenLdgSqlParts sql_parts(const frame::ReportCall& call, bool arp, const ContractGenLdgOptions& o) {
  const frame::CDataSource& ds = call.ds();
  GenLdgSqlParts p;
  p.receivable = arp;
  p.settings = read_ledger_settings(call, arp);
  // The start is clamped against the module's use period before any statement uses it.
  p.start = frame::clamp_start_period(o.start, frame::ReadUsePeriod(ds, arp));
  p.periods_per_year = frame::GetMaxPeriod(ds);
  frame::check_range_end_in_calendar(ds, o.end, "intEndYear", "intEndPeriod", p.periods_per_year);
  p.opening_caption = frame::GetCaption("期初余额", call.language);
  p.check_no_caption = frame::GetCaption("核销序号:", call.language);
  p.delivery_caption = frame::GetCaption(arp ? "销售出库单" : "委外加工入库单", call.language);
  return p;
}

void read_current_period(db::Connection& cn, GenLdgSqlParts& p) {
  p.current = frame::ReadCurrentPeriod(cn, p.receivable);
  // The balance table is read from an earlier period when the current period lies before the
  // report's start.
  p.seeded_from_earlier = index_of(p.current, p.periods_per_year) < index_of(p.start, p.periods_per_year);
  p.calendar_start = read_calendar_start(cn);
}

// The last period the balance table holds for the ledger.
YearPeriod closed_period(const GenLdgSqlParts& p, int32_t period_count) {
  // Example with 12 periods: start {Y,1} gives {Y-1,12}, start {Y,5} gives {Y,4}. Without an
  // earlier seed, the current period is the last one closed.
  if (!p.seeded_from_earlier) return p.current;
  if (p.start.period == 1) return {p.start.year - 1, period_count};
  return {p.start.year, p.start.period - 1};
}

}  // namespace

std::shared_ptr<Recordset> GetGenLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                     const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "Contract.GetGenLdg", arp);
  return run_gen_ldg(call, arp, prop);
}

std::shared_ptr<Recordset> run_gen_ldg(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  const ContractGenLdgOptions o = read_contract_gen_ldg_options(prop);
  GenLdgSqlParts p = sql_parts(call, arp, o);
  const int32_t period_count = frame::ReadSysProfile(call.ds(), "PeriodCount", "GL").to_long("PeriodCount");

  std::unique_ptr<db::Connection> cn = call.ds().UnCommittedConnection();
  for (const char* table : kWorkTables) frame::DropTempTable(*cn, table);
  read_current_period(*cn, p);
  // Two decimals where the currency does not say.
  const int32_t scale = frame::currency_scale(*cn, o.currency_id, 2).value_or(2);
  const GenLdgFilterSet filters = build_gen_ldg_filters(call.ds(), o, p, closed_period(p, period_count));

  // The book runs to the report's end, using the ledger's own period count to roll periods.
  ContractBook book(o.end, period_count, p.opening_caption);
  // Seeding must come first, because the movements only add to rows or fill the gaps after them.
  seed_book(book, *cn, o, p, filters);
  apply_range_movements(book, *cn, o, p, filters);
  apply_opening_movements(book, *cn, o, p, filters);

  cn->execute(create_ledger_table_sql(o, scale));
  for (const std::string& batch : insert_ledger_rows_sql(o, book.rows())) cn->execute(batch);
  // The result is read before the work tables are dropped.
  std::shared_ptr<Recordset> result = gen_ldg_result(*cn, o, p, call.language, scale);
  for (const char* table : kWorkTables) frame::DropTempTable(*cn, table);
  cn->close();
  return result;
}

}  // namespace qomar::contracts
