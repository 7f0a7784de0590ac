#include "ledgers/general/general_ledger.h"

#include <vector>

#include "frame/calendar_range.h"
#include "frame/caption.h"
#include "frame/profile.h"
#include "frame/query.h"
#include "frame/rights_filter.h"
#include "frame/rowset_columns.h"
#include "frame/scope_filters.h"
#include "ledgers/general/balance.h"
#include "ledgers/general/document_merge.h"
#include "ledgers/general/filter.h"
#include "ledgers/general/options.h"
#include "ledgers/general/result.h"
#include "ledgers/general/work_table.h"
#include "platform/object_context.h"

namespace qomar::ledgers {

namespace {

using frame::YearPeriod;

constexpr int32_t kGroupItemClass = 10;  // group mode: one line per branch

GenLdgFilterParts build_filter_parts(const frame::CDataSource& ds, const GenLdgOptions& o) {
  GenLdgFilterParts parts;
  parts.rights_joins = frame::BuildRightsFilter(ds, frame::kRightsContact, "b", true) +
                       frame::BuildRightsFilter(ds, frame::kRightsDepartment, "b", true) +
                       frame::BuildRightsFilter(ds, frame::kRightsEmployee, "b", true);
  if (o.query_by_manager) {
    parts.dept_emp_filter =
        frame::BuildDeptEmpFilter("b", o.department_id, o.employee_id, o.department_prefix, "FCustomer",
                                  o.department_from, o.department_to, o.employee_from, o.employee_to);
  }
  parts.company_filter = frame::BuildCompanyFilter(ds, o.region, o.trade, "b", false, "", "", false, true);
  return parts;
}

std::string balance_order(const GenLdgOptions& o) {
  // Lines that share a number or name stay apart: the line id breaks ties.
  const std::string line = line_column(o.line_kind);
  if (o.sort_by_number) return " order by k.FNumber," + line + ",b.FYear,b.FPeriod ";
  return " order by k.FName,k.FNumber," + line + ",b.FYear,b.FPeriod ";
}

std::string work_table_order(const GenLdgOptions& o) {
  if (o.sort_by_number) return " order by FNumber,FCustomer,FLngYear,FlngPeriod,FType ";
  return " order by FName,FNumber,FCustomer,FLngYear,FlngPeriod,FType ";
}

// Writes the balance rows from `start` on as triples and carries each line's
// last balance through the periods after it up to the end of the report. A
// line whose balance rows all lie before the start (a range that starts after
// the module's current period) opens at the start with its last balance, when
// it has one to carry.
void write_balance_rows(GenLdgWorkTable& work, const db::Rowset& balances, const GenLdgOptions& o, YearPeriod start,
                        int32_t period_count) {
  frame::RowsetColumns columns(balances);
  std::vector<BalanceRow> rows;
  rows.reserve(balances.rows.size());
  for (std::size_t i = 0; i < balances.rows.size(); ++i) rows.push_back(BalanceRow::read(columns, i));

  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BalanceRow& b = rows[i];
    if (o.line_kind == LineKind::Customer && b.line.id == 0) continue;
    const bool before_start = b.period < start;
    if (!before_start) {
      TripleAmounts triple;
      triple.opening = b.begin_balance;
      triple.charges = b.debit;
      triple.settlements = b.credit;
      triple.closing = b.end_balance;
      triple.ytd_charges = b.ytd_debit;
      triple.ytd_settlements = b.ytd_credit;
      work.insert_triple(b.line, b.period, triple);
    }

    const bool last_of_line = i + 1 == rows.size() || rows[i + 1].line.id != b.line.id;
    if (!last_of_line) continue;
    const frame::MoneyPair zero;
    const bool year_to_date_at_start = b.period.year == start.year && (b.ytd_debit != zero || b.ytd_credit != zero);
    if (before_start && b.end_balance == zero && !year_to_date_at_start) continue;
    TripleAmounts carried;
    carried.opening = b.end_balance;
    carried.closing = b.end_balance;
    carried.ytd_charges = b.ytd_debit;
    carried.ytd_settlements = b.ytd_credit;
    for (YearPeriod p = next_period(b.period, period_count); p <= o.end; p = next_period(p, period_count)) {
      if (p.year != b.period.year) {
        carried.ytd_charges = {};
        carried.ytd_settlements = {};
      }
      if (p >= start) work.insert_triple(b.line, p, carried);
    }
  }
}

}  // namespace

std::shared_ptr<Recordset> GetGenLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                     Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "NewLedger.GetGenLdg", arp);
  return run_general_ledger(call, arp, prop);
}

std::shared_ptr<Recordset> run_general_ledger(const frame::ReportCall& call, bool arp, const Dictionary& prop) {
  const frame::CDataSource& ds = call.ds();
  const GenLdgOptions o = read_gen_ldg_options(prop);

  const YearPeriod start = frame::clamp_start_period(o.start, frame::ReadUsePeriod(ds, arp));
  const int32_t period_count = frame::ReadSysProfile(ds, "PeriodCount", "GL").to_long("PeriodCount");
  const int32_t periods_per_year = frame::GetMaxPeriod(ds);
  frame::check_range_end_in_calendar(ds, o.end, "iEndYear", "iEndPeriod", periods_per_year);
  const GenLdgFilter filter(o, arp, start, periods_per_year, build_filter_parts(ds, o));
  const TripleCaptions captions{frame::GetCaption("期初余额", call.language),
                                frame::GetCaption("本期合计", call.language),
                                frame::GetCaption("本年累计", call.language)};

  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();
  const YearPeriod current = frame::ReadCurrentPeriod(*cn, arp);

  std::shared_ptr<Recordset> result =
      o.group_mode ? Recordset::open_table(*o.group_connection, "select * from tmpArGroupGenLdg where FLngYear=-1")
                   : gen_ldg_columns().make_recordset();

  GenLdgWorkTable work(*cn, o.son_company_name, captions);
  {
    // Held only until its rows are in the work table.
    const db::Rowset balances = frame::query_rows(*cn, balance_select(o.line_kind) + filter.sql(PeriodScope::InRange) +
                                                           balance_group_by(o.line_kind) + balance_order(o));
    write_balance_rows(work, balances, o, start, period_count);
  }
  // A range after the module's current period holds no balance rows: every
  // line opens with its last closed balance, and the checked documents
  // between the current period and the start join the opening below.
  const bool after_current = frame::period_index(start.year, start.period, periods_per_year) >
                             frame::period_index(current.year, current.period, periods_per_year);
  if (after_current) {
    const db::Rowset balances =
        frame::query_rows(*cn, balance_select(o.line_kind) + filter.sql(PeriodScope::BeforeStart) +
                                   balance_group_by(o.line_kind) + balance_order(o));
    write_balance_rows(work, balances, o, start, period_count);
  }

  const MergeScope scope{o, filter, arp, start, o.end, current, period_count, periods_per_year};
  merge_documents_in_range(work, scope);
  if (after_current) merge_checked_documents_before_start(work, scope);
  merge_documents_before_start(work, scope);

  // The group table is written once the work table has been read; this
  // call's result is filled as the work table's rows arrive.
  std::vector<GenLdgRow> group_rows;
  const std::string marks_filter = foreign_amount_filter(o.chk_amt, o.chk_ramt);
  GenLdgRowStream stream(!o.group_mode && !marks_filter.empty(), [&](const GenLdgRow& row) {
    if (o.group_mode) {
      group_rows.push_back(row);
    } else {
      gen_ldg_columns().write(*result, row);
    }
  });
  work.write_and_query(" select * from  #TTempGenTable" + work_table_order(o), [&stream](const db::Rowset& chunk) {
    const frame::RowsetColumns columns(chunk);
    for (std::size_t i = 0; i < chunk.rows.size(); ++i) stream.add(read_work_row(columns, i));
  });
  cn->execute(" drop table #TTempGenTable");

  if (o.item_class_id != kGroupItemClass && stream.has_two_line_numbers()) {
    stream.add_totals(o.son_company_name, captions, frame::GetCaption("合计", call.language));
  }
  stream.finish();

  if (o.group_mode) {
    for (const GenLdgRow& row : group_rows) gen_ldg_columns().write(*result, row);
    result->update_batch();
    return nullptr;
  }
  if (!marks_filter.empty()) result->set_filter(marks_filter);
  result->move_first();
  return result;
}

}  // namespace qomar::ledgers
