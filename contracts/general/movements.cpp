/*
 * Fills a ContractBook from the database in three steps. seed_book reads balance rows, either
 * those of the range or those of the latest period before the start. apply_range_movements and
 * apply_opening_movements each build the movement table #TempGen, read it back as Movement rows
 * and hand them to the book. Each also passes a callback that looks up a stored balance when the
 * book asks for one. Both movement steps create #TempGen on the same connection, so the opening
 * step drops it first.
 */
#include "contracts/general/movements.h"

#include <optional>
#include <vector>

#include "contracts/sources/check_info.h"
#include "contracts/sources/ledger_sources.h"
#include "frame/query.h"
#include "frame/rowset_columns.h"
#include "frame/temp_table.h"
#include "schema/vocabulary.h"

namespace qomar::contracts {

namespace {

// Maps each row of a balance query to a SeedRow by column name, so the query must return all of
// these columns. Each money column is read together with its For twin as one pair.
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

// The payable side of a company estimates its unbilled receipts by hooks.
bool stock_hook_needed(const ContractGenLdgOptions& o, const GenLdgSqlParts& p) {
  // All five conditions must hold: payable side, the is_com setting, the stock-unbilled option, a
  // currency id below 2 and the supplier item class.
  return !p.receivable && p.settings.is_com && o.stock_unbilled && o.currency_id < 2 &&
         o.item_class == schema::item_class::kSupplier;
}

bool settlement_lines_wanted(const ContractGenLdgOptions& o, const GenLdgSqlParts& p) {
  // Settlement lines are added only when a starting account is given and the pre_need_voucher
  // setting is on.
  return !o.account_from.empty() && p.settings.pre_need_voucher;
}

// The settlement lines of the filter as their own kind into #TempGen.
void insert_settlement_lines(db::Connection& cn, const ContractGenLdgOptions& o, const GenLdgSqlParts& p,
                             const std::string& filter) {
  // Builds the settlement rows under alias B from the given filter and inserts them in one
  // statement. The caller picks the range filter or the before-start filter.
  CheckInfoSource s;
  s.receivable = p.receivable;
  s.filter = filter;
  s.alias = "B";
  s.account_from = o.account_from;
  s.account_to = o.account_to;
  s.number_caption = p.check_no_caption;
  cn.execute(settlement_lines_insert_sql(o, build_check_info_sql(cn, s)));
}

}  // namespace

void seed_book(ContractBook& book, db::Connection& cn, const ContractGenLdgOptions& o, const GenLdgSqlParts& p,
               const GenLdgFilterSet& filters) {
  std::string filter = filters.texts.range;
  // Seeding from earlier uses the period index of the latest stored balance. When there is no row
  // or the value is Null, the index is 0. The filter then narrows to that single period.
  if (p.seeded_from_earlier) {
    const std::optional<Variant> latest = frame::query_first_value(cn, latest_balance_index_sql(o, p));
    const int64_t index = latest && !latest->is_null() ? latest->to_long("latest period") : 0;
    filter = gen_ldg_window_filter(filters, PeriodWindow::kSinglePeriod, index);
  }
  // The seed flag is true for department and employee grouping and false for contact grouping.
  book.seed(read_seed_rows(frame::query_rows(cn, seed_sql(o, p, filter, p.seeded_from_earlier))),
            o.group_by != GroupBy::kContact);
}

void apply_range_movements(ContractBook& book, db::Connection& cn, const ContractGenLdgOptions& o,
                           const GenLdgSqlParts& p, const GenLdgFilterSet& filters) {
  std::string stock_hook;
  if (stock_hook_needed(o, p)) {
    // The hook SQL is built only when stock_hook_needed holds; otherwise an empty hook goes into
    // the movement insert.
    stock_hook = build_stock_hook_sql(cn, {o.group_by, p.settings.roll_back_by_bill, o.end, p.periods_per_year});
  }
  // #TempGen must exist before both inserts, and the movements are read back only after both have
  // run.
  cn.execute(create_movement_table_sql());
  cn.execute(in_range_movements_sql(o, p, filters.texts, stock_hook));
  if (settlement_lines_wanted(o, p)) insert_settlement_lines(cn, o, p, filters.texts.range);

  const std::string between_filter = gen_ldg_window_filter(filters, PeriodWindow::kBeforeStart);
  // Runs one query per call, for the movement's item and period under the before-start filter. It
  // takes the last row returned; the flag says whether that row lies in the movement's year.
  auto earlier = [&](const Movement& m) -> std::optional<FoundBalance> {
    const std::vector<SeedRow> rows =
        read_seed_rows(frame::query_rows(cn, earlier_balance_sql(o, p, between_filter, m.item.id, m.period)));
    if (rows.empty()) return std::nullopt;
    const SeedRow& last = rows.back();
    return FoundBalance{last.ending, last.ytd_debit, last.ytd_credit, last.period.year == m.period.year};
  };
  for (const Movement& m : read_movements(frame::query_rows(cn, read_movements_sql(o)))) {
    book.apply_in_range(m, earlier);
  }
}

void apply_opening_movements(ContractBook& book, db::Connection& cn, const ContractGenLdgOptions& o,
                             const GenLdgSqlParts& p, const GenLdgFilterSet& filters) {
  // apply_range_movements leaves #TempGen on this connection; dropping it lets the create below
  // run again.
  frame::DropTempTable(cn, "#TempGen");
  cn.execute(create_movement_table_sql());
  cn.execute(opening_movements_sql(o, p, filters.texts));
  if (settlement_lines_wanted(o, p)) insert_settlement_lines(cn, o, p, filters.texts.everything_before_start);

  // When the book was not seeded from earlier, this returns nothing and runs no query. Otherwise
  // it returns the item's current balance row, flagged by whether the current and start years are
  // equal.
  auto at_current = [&](int32_t item) -> std::optional<FoundBalance> {
    if (!p.seeded_from_earlier) return std::nullopt;
    const db::Rowset rowset = frame::query_rows(cn, current_balance_sql(o, p, item));
    if (rowset.rows.empty()) return std::nullopt;
    frame::RowsetColumns c(rowset);
    return FoundBalance{c.money_pair(0, "FEndBalance", "FEndBalanceFor"), c.money_pair(0, "FYtdDebit", "FYtdDebitFor"),
                        c.money_pair(0, "FYtdCredit", "FYtdCreditFor"), p.current.year == p.start.year};
  };
  for (const Movement& m : read_movements(frame::query_rows(cn, read_movements_sql(o)))) {
    book.apply_before_start(m, p.start, at_current);
  }
}

}  // namespace qomar::contracts
