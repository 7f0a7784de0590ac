#include "contracts/general/general_ledger.h"

#include <optional>
#include <vector>

#include "contracts/general/book.h"
#include "contracts/general/level_grouping.h"
#include "contracts/general/options.h"
#include "contracts/general/result.h"
#include "contracts/general/sql.h"
#include "contracts/sources/check_info.h"
#include "contracts/sources/ledger_settings.h"
#include "contracts/sources/ledger_sources.h"
#include "frame/calendar_range.h"
#include "frame/caption.h"
#include "frame/profile.h"
#include "frame/query.h"
#include "frame/rowset_columns.h"
#include "frame/sql_literals.h"
#include "frame/temp_table.h"
#include "platform/object_context.h"

namespace qomar::contracts {

namespace {

using frame::YearPeriod;

constexpr int32_t kGroupItemClass = 10;  // group consolidation: no total rows

int64_t index_of(YearPeriod p, int32_t ppy) { return frame::period_index(p.year, p.period, ppy); }

ContactFilter base_filter(const ContractGenLdgOptions& o, const GenLdgSqlParts& p) {
  ContactFilter f;
  f.group_by = o.group_by;
  f.receivable = p.receivable;
  f.group_ledger = o.group_mode;
  f.item_class = o.item_class;
  f.contact_from = o.contact_from;
  f.contact_to = o.contact_to;
  f.department_from = o.department_from;
  f.department_to = o.department_to;
  f.employee_from = o.employee_from;
  f.employee_to = o.employee_to;
  f.currency_id = o.currency_id;
  f.start = p.start;
  f.end = o.end;
  f.region_from = o.region_from;
  f.region_to = o.region_to;
  f.trade_from = o.trade_from;
  f.trade_to = o.trade_to;
  f.account_from = o.account_from;
  f.account_to = o.account_to;
  f.account_range = false;  // the single account form
  f.by_manager = o.by_manager;
  f.periods_per_year = p.periods_per_year;
  return f;
}

struct FilterSet {
  GenLdgFilters texts;
  ContactFilter base;
  ContactFilterScope scope;
};

FilterSet build_filters(const frame::CDataSource& ds, const ContractGenLdgOptions& o, const GenLdgSqlParts& p,
                        YearPeriod closed) {
  FilterSet s;
  s.base = base_filter(o, p);
  s.scope = contact_filter_scope(ds, s.base);
  ContactFilter stock = s.base;
  stock.stock_columns = true;
  const ContactFilterScope stock_scope = contact_filter_scope(ds, stock);

  auto with = [&](auto change) {
    ContactFilter f = s.base;
    change(f);
    return build_contact_filter(f, f.stock_columns ? stock_scope : s.scope);
  };
  s.texts.range = with([](ContactFilter&) {});
  s.texts.none = with([](ContactFilter& f) { f.window = PeriodWindow::kNone; });
  s.texts.range_stock = with([](ContactFilter& f) { f.stock_columns = true; });
  auto after_closed = [&](ContactFilter& f) {
    f.window = PeriodWindow::kAfterClosed;
    f.closed = closed;
    f.include_unchecked = o.include_unchecked;
  };
  s.texts.after_closed = with(after_closed);
  s.texts.after_closed_account = with([&](ContactFilter& f) {
    after_closed(f);
    f.account_on_a = true;
  });
  // After the current period and before the report's start.
  auto before_start = [&](ContactFilter& f) {
    f.window = PeriodWindow::kBeforeStart;
    f.start = p.current;
    f.end = p.start;
    f.include_unchecked = o.include_unchecked;
  };
  s.texts.before_start = with(before_start);
  s.texts.before_start_account = with([&](ContactFilter& f) {
    before_start(f);
    f.account_on_a = true;
  });
  s.texts.everything_before_start = with([&](ContactFilter& f) {
    before_start(f);
    f.everything_before_start = true;
  });
  return s;
}

std::vector<SeedRow> read_seed_rows(const db::Rowset& rowset) {
  frame::RowsetColumns c(rowset);
  std::vector<SeedRow> rows;
  for (std::size_t i = 0; i < rowset.rows.size(); ++i) {
    SeedRow r;
    r.item = {c.integer(i, "FCustomer"), c.text(i, "FNumber"), c.text(i, "FName")};
    r.period = {c.integer(i, "FYear"), c.integer(i, "FPeriod")};
    r.opening = c.money_pair(i, "FBeginBalance", "FBeginBalanceFor");
    r.debit = c.money_pair(i, "FDebit", "FDebitFor");
    r.credit = c.money_pair(i, "FCredit", "FCreditFor");
    r.ytd_debit = c.money_pair(i, "FYtdDebit", "FYtdDebitFor");
    r.ytd_credit = c.money_pair(i, "FYtdCredit", "FYtdCreditFor");
    r.ending = c.money_pair(i, "FEndBalance", "FEndBalanceFor");
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<Movement> read_movements(const db::Rowset& rowset) {
  frame::RowsetColumns c(rowset);
  std::vector<Movement> rows;
  for (std::size_t i = 0; i < rowset.rows.size(); ++i) {
    Movement m;
    m.item = {c.integer(i, "FCustomer"), c.text(i, "FNumber"), c.text(i, "FName")};
    m.period = {c.integer(i, "FYear"), c.integer(i, "FPeriod")};
    m.kind = c.integer(i, "FType");
    m.amount = c.money_pair(i, "FAmount", "FAmountFor");
    m.must_rp = c.money_pair(i, "FMustRpAmount", "FMustRpAmountFor");
    m.rp = c.money_pair(i, "FRpAmount", "FRpAmountFor");
    rows.push_back(std::move(m));
  }
  return rows;
}

int32_t read_scale(db::Connection& cn, int32_t currency_id) {
  const std::string sql =
      currency_id < 1 ? "select FScale from t_currency where FCurrencyID=1"
                      : "select Max(FScale) FScale from t_currency where FCurrencyID=" + frame::sql_int(currency_id);
  const std::optional<Variant> v = frame::query_first_value(cn, sql);
  return v && !v->is_null() ? v->to_long("FScale") : 2;
}

bool stock_hook_needed(const ContractGenLdgOptions& o, bool arp, const LedgerSettings& s) {
  return !arp && s.is_com && o.stock_unbilled && o.currency_id < 2 && o.item_class == 8;
}

// Settlement lines of the filter as kind 9998 into #TempGen.
void insert_settlement_lines(db::Connection& cn, const frame::ReportCall& call, const ContractGenLdgOptions& o,
                             const GenLdgSqlParts& p, const std::string& filter) {
  CheckInfoSource s;
  s.receivable = p.receivable;
  s.filter = filter;
  s.alias = "B";
  s.account_from = o.account_from;
  s.account_to = o.account_to;
  s.number_caption = frame::GetCaption("核销序号:", call.language);
  cn.execute(settlement_lines_insert_sql(o, build_check_info_sql(cn, s)));
}

const char* const kWorkTables[] = {"#TTempGenTable", "#TempGen",   "#tempCheckInfo", "#tempGenA",    "#tempGenB",
                                   "#tempGenc",      "#ItemLevel", "#TTempOrder",    "#TTempOrder1", "#TTempOrder2"};

}  // namespace

std::shared_ptr<Recordset> GetGenLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                     const Dictionary& prop) {
  ObjectContext::current().set_complete();
  const frame::ReportCall call = state.begin_call(sdsn, "Contract.GetGenLdg", arp);
  const frame::CDataSource& ds = call.ds();
  const ContractGenLdgOptions o = read_contract_gen_ldg_options(prop);

  GenLdgSqlParts p;
  p.receivable = arp;
  p.settings = read_ledger_settings(call, arp);
  p.start = frame::clamp_start_period(o.start, frame::ReadUsePeriod(ds, arp));
  p.periods_per_year = frame::GetMaxPeriod(ds);
  frame::check_range_end_in_calendar(ds, o.end, "intEndYear", "intEndPeriod", p.periods_per_year);
  p.opening_caption = frame::GetCaption("期初余额", call.language);
  p.delivery_caption = frame::GetCaption(arp ? "销售出库单" : "委外加工入库单", call.language);
  const int32_t period_count = frame::ReadSysProfile(ds, "PeriodCount", "GL").to_long("PeriodCount");

  std::unique_ptr<db::Connection> cn = ds.UnCommittedConnection();
  for (const char* table : kWorkTables) frame::DropTempTable(*cn, table);
  const std::string_view year_key = arp ? "FARCurYear" : "FAPCurYear";
  const std::string_view period_key = arp ? "FARCurPeriod" : "FAPCurPeriod";
  p.current = {frame::ReadArpProfile(cn.get(), year_key, "0").to_long(year_key),
               frame::ReadArpProfile(cn.get(), period_key, "0").to_long(period_key)};
  p.seeded_from_earlier = index_of(p.current, p.periods_per_year) < index_of(p.start, p.periods_per_year);
  p.calendar_start = read_calendar_start(*cn);
  const int32_t scale = read_scale(*cn, o.currency_id);

  // The last period the balance table holds for the ledger.
  const YearPeriod closed = !p.seeded_from_earlier ? p.current
                            : p.start.period == 1  ? YearPeriod{p.start.year - 1, period_count}
                                                   : YearPeriod{p.start.year, p.start.period - 1};
  const FilterSet filters = build_filters(ds, o, p, closed);

  // Seed rows from the balance table.
  std::string seed_filter = filters.texts.range;
  if (p.seeded_from_earlier) {
    ContactFilter single = filters.base;
    single.window = PeriodWindow::kSinglePeriod;
    const std::optional<Variant> latest = frame::query_first_value(*cn, latest_balance_index_sql(o, p));
    single.single_period_index = latest && !latest->is_null() ? latest->to_long("latest period") : 0;
    seed_filter = build_contact_filter(single, filters.scope);
  }
  ContractBook book(o.end, period_count, p.opening_caption);
  book.seed(read_seed_rows(frame::query_rows(*cn, seed_sql(o, p, seed_filter, p.seeded_from_earlier))),
            o.group_by != GroupBy::kContact);

  // Movements of the range that the balance table does not hold.
  std::string stock_hook;
  if (stock_hook_needed(o, arp, p.settings)) {
    stock_hook = build_stock_hook_sql(*cn, {o.group_by, p.settings.roll_back_by_bill, o.end, p.periods_per_year});
  }
  const bool settlement_lines = !o.account_from.empty() && p.settings.pre_need_voucher;
  cn->execute(create_movement_table_sql());
  cn->execute(in_range_movements_sql(o, p, filters.texts, stock_hook));
  if (settlement_lines) insert_settlement_lines(*cn, call, o, p, filters.texts.range);

  ContactFilter between = filters.base;
  between.window = PeriodWindow::kBeforeStart;
  const std::string between_filter = build_contact_filter(between, filters.scope);
  auto earlier = [&](const Movement& m) -> std::optional<FoundBalance> {
    const std::vector<SeedRow> rows =
        read_seed_rows(frame::query_rows(*cn, earlier_balance_sql(o, p, between_filter, m.item.id, m.period)));
    if (rows.empty()) return std::nullopt;
    const SeedRow& last = rows.back();
    return FoundBalance{last.ending, last.ytd_debit, last.ytd_credit, last.period.year == m.period.year};
  };
  for (const Movement& m : read_movements(frame::query_rows(*cn, read_movements_sql(o))))
    book.apply_in_range(m, earlier);

  // Movements before the start that the balance table does not hold.
  frame::DropTempTable(*cn, "#TempGen");
  cn->execute(create_movement_table_sql());
  cn->execute(opening_movements_sql(o, p, filters.texts));
  if (settlement_lines) insert_settlement_lines(*cn, call, o, p, filters.texts.everything_before_start);
  auto at_current = [&](int32_t item) -> std::optional<FoundBalance> {
    if (!p.seeded_from_earlier) return std::nullopt;
    const db::Rowset rowset = frame::query_rows(*cn, current_balance_sql(o, p, item));
    if (rowset.rows.empty()) return std::nullopt;
    frame::RowsetColumns c(rowset);
    return FoundBalance{c.money_pair(0, "FEndBalance", "FEndBalanceFor"), c.money_pair(0, "FYtdDebit", "FYtdDebitFor"),
                        c.money_pair(0, "FYtdCredit", "FYtdCreditFor"), p.current.year == p.start.year};
  };
  for (const Movement& m : read_movements(frame::query_rows(*cn, read_movements_sql(o)))) {
    book.apply_before_start(m, p.start, at_current);
  }

  cn->execute(create_ledger_table_sql(o, scale));
  for (const std::string& batch : insert_ledger_rows_sql(o, book.rows())) cn->execute(batch);

  std::shared_ptr<Recordset> result;
  if (o.grouped) {
    apply_level_grouping(*cn, o, p, call.language);
    result = Recordset::from_rowset(frame::query_rows(*cn, read_ledger_sql(o)));
  } else {
    std::vector<ContractGenLdgRow> rows = read_ledger_rows(frame::query_rows(*cn, read_ledger_sql(o)));
    if (o.item_class != kGroupItemClass && has_two_numbers(rows)) {
      for (ContractGenLdgRow& t : period_totals(rows, o.son_company, frame::GetCaption("合计", call.language), scale)) {
        rows.push_back(std::move(t));
      }
    }
    if (o.group_mode) {
      std::shared_ptr<Recordset> group =
          Recordset::open_table(*o.group_connection, "select * from tmpArGroupGenLdg where FLngYear=-1");
      for (ContractGenLdgRow row : rows) {
        row.disp_rp_amt_for.reset();
        row.disp_amt_for.reset();
        row.disp_end_bal.reset();
        contract_gen_ldg_columns().write(*group, row);
      }
      group->update_batch();
    } else {
      result = contract_gen_ldg_columns().make_recordset();
      for (const ContractGenLdgRow& row : rows) contract_gen_ldg_columns().write(*result, row);
      if (result->record_count() > 0) result->move_first();
    }
  }
  for (const char* table : kWorkTables) frame::DropTempTable(*cn, table);
  cn->close();
  return result;
}

}  // namespace qomar::contracts
