/*
 * Builds every contact filter text of one ledger call from a single base filter. The base comes
 * from the options and the SQL parts, and scopes for the plain and stock column forms are computed
 * once. Each text copies the base, applies one change to its window, period bounds or flags, and
 * is built against the scope matching its column form. The base and plain scope are kept so that
 * gen_ldg_window_filter can cut further windows later.
 */
#include "contracts/general/filters.h"

namespace qomar::contracts {

namespace {

// The start comes from the SQL parts, which hold the start clamped to the use period, while the
// end is the option's own.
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

}  // namespace

GenLdgFilterSet build_gen_ldg_filters(const frame::CDataSource& ds, const ContractGenLdgOptions& o,
                                      const GenLdgSqlParts& p, frame::YearPeriod closed) {
  GenLdgFilterSet s;
  s.base = base_filter(o, p);
  s.scope = contact_filter_scope(ds, s.base);
  ContactFilter stock = s.base;
  stock.stock_columns = true;
  const ContactFilterScope stock_scope = contact_filter_scope(ds, stock);

  // Each text starts from a fresh copy of the base, so the changes of one text never reach
  // another.
  auto with = [&](auto change) {
    ContactFilter f = s.base;
    change(f);
    return build_contact_filter(f, f.stock_columns ? stock_scope : s.scope);
  };
  s.texts.range = with([](ContactFilter&) {});
  s.texts.none = with([](ContactFilter& f) { f.window = PeriodWindow::kNone; });
  s.texts.range_stock = with([](ContactFilter& f) { f.stock_columns = true; });
  // The unchecked-documents switch is set only in the windows after the closed period and before
  // the start.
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
    // The window runs from the module's current period to the report's start, taking over the
    // base's start and end.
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

// Uses the plain scope only, so a filter with stock columns set cannot be built here.
std::string gen_ldg_window_filter(const GenLdgFilterSet& filters, PeriodWindow window, int64_t single_period_index) {
  ContactFilter f = filters.base;
  f.window = window;
  f.single_period_index = single_period_index;
  return build_contact_filter(f, filters.scope);
}

}  // namespace qomar::contracts
