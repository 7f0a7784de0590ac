/*
 * Gathers the settings the ledger needs before it queries documents. The query parts hold the
 * side, the period range, the periods per year and the rights joins. The contact scope holds the
 * customer, department, employee, currency, periods per year and current period. Next come the
 * module's first period and, for bill types advances and bills, the current year. read_ic_start is
 * a separate step that reads the IC start period from the system profile over a connection.
 */
#include "ledgers/subsidiary/settings.h"

#include "frame/profile.h"
#include "frame/query.h"
#include "frame/rights_filter.h"
#include "frame/rowset_columns.h"
#include "frame/sql_literals.h"

namespace qomar::ledgers {

namespace {

// Reads FValue from the first matching profile row. No row, or text that does not parse as an
// int32, gives 0.
int32_t ic_setting(db::Connection& cn, std::string_view key) {
  const db::Rowset rows = frame::query_rows(cn, ic_setting_sql(key));
  if (rows.rows.empty()) return 0;
  const std::string value = frame::RowsetColumns(rows).text(0, "FValue");
  return frame::parse_int32(value).value_or(0);
}

}  // namespace

SubLdgSettings read_sub_ldg_settings(const frame::CDataSource& ds, const SubLdgOptions& o, bool arp) {
  SubLdgSettings s;
  SubLdgQueryParts& parts = s.parts;
  parts.arp = arp;
  parts.start = o.start;
  parts.end = o.end;
  // With bDate in an EAR/EAP sub-module, the period bounds are recomputed from the dates, keeping
  // the years from the options.
  if (o.by_date && frame::IsEarEapSub(ds)) {
    parts.start.period = frame::GetYearPeriod(ds, o.date_from, parts.start.year);
    parts.end.period = frame::GetYearPeriod(ds, o.date_to, parts.end.year);
  }
  s.use = frame::ReadUsePeriod(ds, arp);
  parts.periods_per_year = frame::GetMaxPeriod(ds);
  // The contact, department and employee rights filters are all built against t_rp_contact and
  // concatenated. source places them before the document condition's where.
  parts.rights_joins = frame::BuildRightsFilter(ds, frame::kRightsContact, "t_rp_contact", true) +
                       frame::BuildRightsFilter(ds, frame::kRightsDepartment, "t_rp_contact", true) +
                       frame::BuildRightsFilter(ds, frame::kRightsEmployee, "t_rp_contact", true);

  ContactScope& scope = s.scope;
  scope.arp = arp;
  scope.bill_type = o.bill_type;
  scope.customer_id = o.customer_id;
  scope.dept_emp = o.scope;
  scope.currency_id = o.currency_id;
  scope.periods_per_year = parts.periods_per_year;
  scope.current = frame::ReadCurrentPeriod(ds, arp);
  // Bill type all leaves current_year at 0, which adds no year filter to remaining_advances_sql.
  if (o.bill_type == kBillTypeAdvances || o.bill_type == kBillTypeBills) s.current_year = scope.current.year;
  return s;
}

void read_ic_start(db::Connection& cn, SubLdgQueryParts& parts) {
  parts.ic_start_year = ic_setting(cn, "StartYear");
  // The start period is read only when a start year of 1 or more was found. Otherwise it keeps its
  // prior value.
  if (parts.ic_start_year >= 1) parts.ic_start_period = ic_setting(cn, "StartPeriod");
}

}  // namespace qomar::ledgers
