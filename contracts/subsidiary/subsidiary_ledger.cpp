/*
 * Builds the contract subsidiary ledger in #tempSubTable on one uncommitted connection, then
 * returns it as a recordset. It inserts opening rows, unbooked openings, document rows and, when
 * chosen, settlement lines and estimate or processing rows. It then inserts total rows, adds the
 * openings to the first year-to-date row, reads everything back and drops every temp table.
 * Running totals and hiding are then worked out in memory. SubLdgSqlParts p carries the range,
 * captions, row-access clauses and manager filter that every SQL builder reads, so it is filled
 * before sub_ldg_filters is called. build_stock_hook_sql runs before both the openings and the
 * stock rows that use the hooks.
 */
#include "contracts/subsidiary/subsidiary_ledger.h"

#include <optional>
#include <vector>

#include "contracts/sources/check_info.h"
#include "contracts/sources/ledger_settings.h"
#include "contracts/sources/ledger_sources.h"
#include "contracts/subsidiary/opening.h"
#include "contracts/subsidiary/opening_flow.h"
#include "contracts/subsidiary/options.h"
#include "contracts/subsidiary/result.h"
#include "contracts/subsidiary/sql.h"
#include "contracts/subsidiary/stock_sources.h"
#include "frame/caption.h"
#include "frame/currency_scale.h"
#include "frame/profile.h"
#include "frame/query.h"
#include "frame/row_access.h"
#include "frame/rowset_columns.h"
#include "frame/scope_filters.h"
#include "frame/sql_literals.h"
#include "frame/temp_table.h"
#include "platform/object_context.h"

namespace qomar::contracts {

namespace {

// GetYearPeriod returns the period and writes the year through its reference argument; year starts
// at 0 so the pair is defined even if nothing is written.
frame::YearPeriod period_of(const frame::CDataSource& ds, const Date& date) {
  int32_t year = 0;
  const int32_t period = frame::GetYearPeriod(ds, date, year);
  return {year, period};
}

// Every caption is localised in the call's language; only the offset caption depends on the side,
// naming the offset in the direction of `arp`.
SubSourceOptions source_options(const frame::ReportCall& call, bool arp, const ContractSubLdgOptions& o) {
  const std::string& lang = call.language;
  SubSourceOptions s;
  s.receivable = arp;
  s.on_sale = o.on_sale;
  s.language = lang;
  s.opening_caption = frame::GetCaption("期初余额", lang);
  s.adjust_caption = frame::GetCaption("调汇记录小计", lang);
  s.adjust_no_caption = frame::GetCaption("调汇序号:", lang);
  s.bad_debt_caption = frame::GetCaption("坏账损失", lang);
  s.recovered_caption = frame::GetCaption("坏账收回", lang);
  s.offset_caption = frame::GetCaption(arp ? "应收冲应付" : "应付冲应收", lang);
  return s;
}

// What the estimate and processing sources read: the ledger's range, its
// contact and account bounds and the suite's estimate settings.
SourceOptions stock_source_options(const frame::ReportCall& call, bool arp, const ContractSubLdgOptions& o,
                                   const SubLdgSqlParts& p, const LedgerSettings& settings) {
  // The contact bounds come from the item bounds of the options. The delivery caption is the sales
  // delivery bill on the receivable side and the outsourced receipt on the payable side.
  SourceOptions s;
  s.receivable = arp;
  s.include_unchecked = o.include_unchecked;
  s.account_from = o.account_from;
  s.account_to = o.account_to;
  s.is_com = settings.is_com;
  s.roll_back_by_bill = settings.roll_back_by_bill;
  s.start = p.start;
  s.end = p.end;
  s.contact_from = o.item_from;
  s.contact_to = o.item_to;
  s.opening_caption = p.opening_caption;
  s.delivery_caption = frame::GetCaption(arp ? "销售出库单" : "委外加工入库单", call.language);
  s.periods_per_year = p.periods_per_year;
  return s;
}

// Brace order follows the fields of StockSourceCaptions: estimate, estimate reversal, processing,
// processing reversal.
StockSourceCaptions stock_captions(const std::string& language) {
  return {frame::GetCaption("暂估入库单", language), frame::GetCaption("暂估冲回单", language),
          frame::GetCaption("委外加工入库单", language), frame::GetCaption("委外加工冲回单", language)};
}

}  // namespace

std::shared_ptr<Recordset> GetSubLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                     const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "Contract.GetSubLdg", arp);
  const frame::CDataSource& ds = call.ds();
  const ContractSubLdgOptions o = read_contract_sub_ldg_options(prop);

  SubLdgSqlParts p;
  p.receivable = arp;
  p.use = frame::ReadUsePeriod(ds, arp);
  p.periods_per_year = frame::GetMaxPeriod(ds);
  // A period range is taken as given; a date range is turned into the year and period of each end
  // date through the calendar.
  if (o.mode == SubRangeMode::kPeriod) {
    p.start = o.start;
    p.end = o.end;
  } else {
    // The date range's periods; the sources filter on these computed periods.
    p.start = period_of(ds, o.date_from);
    p.end = period_of(ds, o.date_to);
  }
  // Only the start is clamped to the period of use; the end stays as given, so the sources never
  // read periods before use.
  p.start = frame::clamp_start_period(p.start, p.use);
  p.opening_caption = frame::GetCaption("期初余额", call.language);
  p.period_total_caption = frame::GetCaption("本期合计", call.language);
  p.year_total_caption = frame::GetCaption("本年累计", call.language);
  p.sources = source_options(call, arp, o);
  // Without by_manager, dept_emp stays empty and no department or employee filter applies.
  if (o.by_manager) {
    p.dept_emp = frame::BuildDeptEmpFilter("k", 0, 0, "", "FCustomer", o.department_from, o.department_to,
                                           o.employee_from, o.employee_to);
  }
  // The row-access tables and links hang off the alias "k"; the resulting from and where parts are
  // reused for the settlement lines below.
  const frame::RowAccessRequest request = frame::MakeRowAccessRequest("k", frame::RowAccessColumns{});
  const std::shared_ptr<Dictionary> access = frame::GetRowAccess(ds, *request.tables, *request.links);
  p.access_from = frame::RowAccessFrom(*access);
  p.access_where = frame::RowAccessWhere(*access);

  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();
  p.current = frame::ReadCurrentPeriod(*cn, arp);
  // Two decimals where the currency does not say.
  const int32_t scale = frame::currency_scale(*cn, o.currency_id, 2).value_or(2);
  // Built only after p is complete, because the filters are derived from both the options and the
  // parts.
  const SubLdgFilters filters = sub_ldg_filters(o, p);

  // Dropping first lets the create succeed when a table of that name is still left on the
  // connection.
  frame::DropTempTable(*cn, "#tempSubTable");
  cn->execute(create_sub_table_sql("#tempSubTable"));
  int64_t latest = 0;
  // The latest balance index is only looked up for all bill types; an empty or null result keeps
  // it at 0.
  if (o.bill_type == SubBillType::kAll) {
    const std::optional<Variant> v = frame::query_first_value(*cn, latest_balance_index_sql(o, p));
    if (v && !v->is_null()) latest = v->to_long("latest period");
  }
  cn->execute(opening_rows_sql(o, p, filters, latest));
  const LedgerSettings settings = read_ledger_settings(call, arp);
  // Settlement lines of the account: settled documents count as settled, settled receipts as due.
  const bool settlement_lines_count = o.account_given() && settings.pre_need_voucher;
  // Estimates and processing costs: all documents, in local currency.
  std::optional<SourceOptions> stock;
  // Stock rows need all bill types, a currency id below 2, and either unbilled stock or expenses
  // on the payable side. For example, arp true with only expense set leaves `stock` empty.
  if (o.bill_type == SubBillType::kAll && o.currency_id < 2 && (o.stock_unbilled || (o.expense && !arp))) {
    stock = stock_source_options(call, arp, o, p, settings);
    // Receipts hooked to an estimate whose group also hooks an invoice.
    if (!arp && o.stock_unbilled && settings.is_com) {
      build_stock_hook_sql(
          *cn, {.roll_back_by_bill = settings.roll_back_by_bill, .end = p.end, .periods_per_year = p.periods_per_year});
    }
  }
  // The openings are built into #TempInitForSubTable from scratch, so any earlier copy is dropped
  // first.
  frame::DropTempTable(*cn, "#TempInitForSubTable");
  add_unbooked_openings(*cn, call, o, p, filters, settlement_lines_count, stock);
  cn->execute(document_rows_sql(o, p, filters));
  // Settlement lines reuse the document row-access clauses, so they show only what the document
  // rows may show; their work table is dropped right after.
  if (settlement_lines_count) {
    CheckInfoSource lines = settlement_lines(call, arp, o, filters.settlement_lines);
    lines.access_from = p.access_from;
    lines.access_where = p.access_where;
    cn->execute(" Insert into #tempSubTable " + sub_table_columns() + build_check_info_sql(*cn, lines));
    frame::DropTempTable(*cn, "#tempCheckInfo");
  }
  if (stock) {
    const std::string insert = " Insert into #tempSubTable " + sub_table_columns();
    // Unbilled stock reads stock_unbilled_sql on the receivable side and the payable estimate
    // source, with its localised captions, otherwise.
    if (o.stock_unbilled) {
      const std::string source =
          arp ? stock_unbilled_sql(*stock) : payable_estimate_source(*stock, stock_captions(call.language));
      cn->execute(insert + stock_rows_sql(o, p, source, filters.documents));
    }
    if (o.expense && !arp) {
      cn->execute(insert + stock_rows_sql(o, p, processing_cost_source(*stock, stock_captions(call.language)),
                                          filters.documents));
    }
  }
  // Totals are inserted only after every detail source, so they include the settlement and stock
  // rows.
  cn->execute(total_rows_sql(p));
  // When no document row exists the query yields nothing or null, and the openings are not added
  // to a first year-to-date row.
  if (const std::optional<Variant> first = frame::query_first_value(*cn, first_document_period_sql(p.periods_per_year));
      first && !first->is_null()) {
    cn->execute(add_init_to_first_year_to_date_sql(p, first->to_long("first period")));
  }
  if (o.bill_type == SubBillType::kAll) set_opening_year_to_date(*cn, call, o, p, filters, settlement_lines_count);

  // Money is read at the currency scale found above; the temp tables are dropped before the
  // connection closes.
  std::vector<ContractSubLdgRow> rows = read_sub_rows(frame::query_rows(*cn, read_rows_sql(p.periods_per_year)), scale);
  for (const char* table : {"#tempSubTable", "#TempInitForSubTable", "#tempGenA", "#tempGenB", "#tempGenc"}) {
    frame::DropTempTable(*cn, table);
  }
  cn->close();

  // With the transaction currency itself as the currency only the "For" columns run.
  frame::apply_period_running_totals(rows, p.start.year, o.currency_id != 1, &ContractSubLdgRow::due,
                                     &ContractSubLdgRow::settled);
  // When hide_period_ledger reports that every row is hidden, the ledger returns no rows at all.
  if (frame::hide_period_ledger(rows, o.hide_occ_zero, o.hide_balance_zero, o.currency_id < 1)) rows.clear();

  std::shared_ptr<Recordset> result = contract_sub_ldg_columns().make_recordset();
  for (const ContractSubLdgRow& row : rows) contract_sub_ldg_columns().write(*result, row);
  // The cursor is placed on the first record only when there is one; an empty recordset is
  // returned as made.
  if (result->record_count() > 0) result->move_first();
  return result;
}

}  // namespace qomar::contracts
