/*
 * Builds the join and WHERE text that GenLdgFilter::sql hands back for the balance or document
 * table under alias "b". The joins come first, chosen by line kind so that the line's own item is
 * always alias k while contact, department and employee keep fixed aliases elsewhere. The
 * conditions follow: rights joins, side, item class, the department and employee filters (or the
 * manager filter in their place), currency, the period condition for the scope asked for, the
 * contact number range, and the company filter last. Periods are compared either as year and
 * period or as one index from frame::period_index, so ranges that cross a year compare as single
 * numbers.
 */
#include "ledgers/general/filter.h"

#include "frame/sql_literals.h"
#include "platform/text.h"

namespace qomar::ledgers {

namespace {

bool is_blank(const std::string& text) { return trim(text).empty(); }

struct Aliases {
  const char* contact;
  const char* department;
  const char* employee;
};

// The alias k is always the line's own item.
Aliases aliases_of(LineKind kind) {
  switch (kind) {
    case LineKind::Customer: return {"k", "d", "e"};
    case LineKind::Department: return {"c", "k", "e"};
    case LineKind::Employee: return {"c", "d", "k"};
  }
  // Reached only for a value outside the three kinds; it falls back to the customer aliases.
  return {"k", "d", "e"};
}

// The customer item is always an inner join, so rows whose FCustomer has no t_item row drop out.
// Department and employee are left joins, so rows without them stay, with nulls under their alias.
std::string item_joins(LineKind kind) {
  switch (kind) {
    case LineKind::Customer:
      return " join t_item k on b.FCustomer=k.FItemID  "
             " left join t_item d on b.FDepartment=d.FItemID  "
             " left join t_item e on b.FEmployee=e.FItemID  ";
    case LineKind::Department:
      return " join t_item c on b.FCustomer=c.FItemID  "
             " left join t_item k on b.FDepartment=k.FItemID  "
             " left join t_item e on b.FEmployee=e.FItemID  ";
    case LineKind::Employee:
      return " join t_item c on b.FCustomer=c.FItemID  "
             " left join t_item d on b.FDepartment=d.FItemID  "
             " left join t_item k on b.FEmployee=k.FItemID  ";
  }
  return {};
}

}  // namespace

std::string line_column_select(LineKind kind) {
  switch (kind) {
    case LineKind::Customer: return " b.FCustomer, ";
    case LineKind::Department: return " b.FDepartment FCustomer, ";
    case LineKind::Employee: return " b.FEmployee FCustomer, ";
  }
  return {};
}

std::string line_column(LineKind kind) {
  switch (kind) {
    case LineKind::Customer: return " b.FCustomer ";
    case LineKind::Department: return " b.FDepartment ";
    case LineKind::Employee: return " b.FEmployee ";
  }
  return {};
}

GenLdgFilter::GenLdgFilter(const GenLdgOptions& options, bool arp, frame::YearPeriod start, int32_t periods_per_year,
                           GenLdgFilterParts parts)
    : options_(options), arp_(arp), start_(start), periods_per_year_(periods_per_year), parts_(std::move(parts)) {}

// For start 2024/3 and end 2024/5, the same-year branch gives " and b.FYear=2024 and b.FPeriod>=3
// and b.FPeriod<=5". For start 2023/11 and end 2024/2, the years differ, so both ends are compared
// as period indexes.
std::string GenLdgFilter::period_condition(PeriodScope scope) const {
  const std::string b_index = frame::period_index_sql("b.FYear", "b.FPeriod", periods_per_year_);
  const std::string start_index = frame::sql_int(frame::period_index(start_.year, start_.period, periods_per_year_));
  switch (scope) {
    case PeriodScope::BeforeStartOrUnvouchered:
      // Rows with FVchInterID=-1 pass whatever their period, so they are read even inside or after
      // the range.
      return "and ((" + b_index + "<" + start_index + ")" + "or (b.FVchInterID=-1))";
    case PeriodScope::BeforeStart: return "and (" + b_index + "<" + start_index + ")";
    case PeriodScope::InRange: break;
  }
  // The start is the effective start given to the constructor, but the end is taken as asked in
  // the options.
  const frame::YearPeriod end = options_.end;
  if (end.year == start_.year) {
    return " and b.FYear=" + frame::sql_int(start_.year) + " and b.FPeriod>=" + frame::sql_int(start_.period) +
           " and b.FPeriod<=" + frame::sql_int(end.period);
  }
  return " and (" + b_index + ">=" + start_index + ")" + " and (" + b_index +
         "<=" + frame::sql_int(frame::period_index(end.year, end.period, periods_per_year_)) + ")";
}

std::string GenLdgFilter::sql(PeriodScope scope) const {
  const GenLdgOptions& o = options_;
  const Aliases alias = aliases_of(o.line_kind);
  std::string sql = item_joins(o.line_kind);
  sql += parts_.rights_joins;
  sql += " where b.FRP=";
  sql += arp_ ? "1" : "0";
  // In group mode, item class 10 adds no class condition, so every contact class is read.
  if (o.item_class_id > 0 && !(o.group_mode && o.item_class_id == 10)) {
    sql += " and " + std::string(alias.contact) + ".FItemClassID=" + frame::sql_int(o.item_class_id);
  }
  // Manager mode replaces the prefix, the ids and the number bounds below with the prebuilt
  // fragment.
  if (o.query_by_manager) {
    sql += parts_.dept_emp_filter;
  } else {
    // Takes departments of item class 2 whose number begins with the prefix; the escaped text gets
    // a trailing % wildcard.
    if (!is_blank(o.department_prefix)) {
      sql += " and b.FDepartment in(select FItemID from t_item where  FItemClassID=";
      sql += "2";
      sql += " and FNumber Like '" + frame::sql_escape(o.department_prefix) + "%') ";
    }
    if (o.department_id > 0) sql += " and b.FDepartment=" + frame::sql_int(o.department_id);
    if (o.employee_id > 0) sql += " and b.FEmployee=" + frame::sql_int(o.employee_id);
    // A blank bound adds nothing. When DepartmentNumber was given, options put the prefix into
    // both department bounds, so these also pin the department number to it exactly, on top of the
    // LIKE above.
    const struct {
      const std::string& value;
      const char* alias;
      const char* op;
    } bounds[] = {{o.department_from, alias.department, ".FNumber>='"},
                  {o.department_to, alias.department, ".FNumber<='"},
                  {o.employee_from, alias.employee, ".FNumber>='"},
                  {o.employee_to, alias.employee, ".FNumber<='"}};
    for (const auto& bound : bounds) {
      if (is_blank(bound.value)) continue;
      sql += " and " + std::string(bound.alias) + bound.op + frame::sql_escape(bound.value) + "'";
    }
  }
  if (o.currency_id > 0) sql += " and b.FCurrencyID=" + frame::sql_int(o.currency_id);
  sql += period_condition(scope);

  // Built apart so that " And " joins the two ends only when both are present, and " AND " is
  // added only when at least one is.
  std::string number_range;
  if (!is_blank(o.customer_number_from)) {
    number_range +=
        " " + std::string(alias.contact) + ".FNumber >= '" + frame::sql_escape(o.customer_number_from) + "'";
  }
  if (!is_blank(o.customer_number_to)) {
    if (!number_range.empty()) number_range += " And ";
    number_range += " " + std::string(alias.contact) + ".FNumber <= '" + frame::sql_escape(o.customer_number_to) + "'";
  }
  if (!number_range.empty()) sql += " AND " + number_range;

  sql += parts_.company_filter;
  return sql;
}

}  // namespace qomar::ledgers
