/*
 * Builds the text a contract ledger query appends after its FROM on movement alias `b`.
 * joins_and_conditions adds the item and account joins, the row access From, the receivable flag
 * and the option conditions. A window then restricts periods and statuses: period_window for the
 * ledgers, invoice_window for invoices up to the start. closing_conditions adds the contact number
 * range, the company scope and the row access Where. contact_filter_scope looks the database parts
 * up once, and either builder reuses them.
 */
#include "contracts/filter/contact_filter.h"

#include "frame/row_access.h"
#include "frame/scope_filters.h"
#include "frame/sql_literals.h"
#include "platform/text.h"

namespace qomar::contracts {

namespace {

using frame::sql_escape;
using frame::sql_int;

bool blank(std::string_view text) { return trim(text).empty(); }

// The aliases of the joined items: `k` is the grouped one.
struct ItemAliases {
  const char* contact;
  const char* department;
  const char* employee;
};

// The grouped item takes alias `k` and the others keep c, d or e; kContact and any unlisted value
// use the contact grouping.
ItemAliases item_aliases(GroupBy group_by) {
  switch (group_by) {
    case GroupBy::kDepartment: return {"c", "k", "e"};
    case GroupBy::kEmployee: return {"c", "d", "k"};
    case GroupBy::kContact: break;
  }
  return {"k", "d", "e"};
}

// The index of a period of `b` as SQL, and of a year and period as a number.
std::string b_index(const ContactFilter& f) {
  return frame::period_index_sql("b.FYear", "b.FPeriod", f.periods_per_year);
}
// With isnull, rows lacking a year or period still take part in the comparison instead of making
// it unknown and dropping out.
std::string b_index_or_zero(const ContactFilter& f) {
  return frame::period_index_sql("isnull(b.FYear,0)", "isnull(b.FPeriod,0)", f.periods_per_year);
}
std::string index_of(const ContactFilter& f, frame::YearPeriod p) {
  return sql_int(frame::period_index(p.year, p.period, f.periods_per_year));
}

// Joins, row access From and the conditions before the period window.
std::string joins_and_conditions(const ContactFilter& f, const ContactFilterScope& scope) {
  const ItemAliases alias = item_aliases(f.group_by);
  const std::string contact = f.contact_column();
  std::string sql;
  // The contact is an inner join, so movements without a contact item are left out; department and
  // employee are left joins.
  switch (f.group_by) {
    case GroupBy::kContact:
      sql += " join t_item k on b." + contact + "=k.FItemID  ";
      sql += " left join t_item d on b." + f.department_column() + "=d.FItemID  ";
      sql += " left join t_item e on b." + f.employee_column() + "=e.FItemID  ";
      break;
    case GroupBy::kDepartment:
      // The grouped item is joined on the ledger column names, which the
      // stock-bill sources expose beside their own.
      sql += " join t_item c on b." + contact + "=c.FItemID  ";
      sql += " left join t_item k on b.FDepartment=k.FItemID  ";
      sql += " left join t_item e on b.FEmployee=e.FItemID  ";
      break;
    case GroupBy::kEmployee:
      sql += " join t_item c on b." + contact + "=c.FItemID  ";
      sql += " left join t_item d on b.FDepartment=d.FItemID  ";
      sql += " left join t_item k on b.FEmployee=k.FItemID  ";
      break;
  }
  sql +=
      std::string(" left join t_account t on ") + (f.account_on_a ? "a." : "b.") + f.account_column() + "=t.FAccountID";
  // The row access From has to precede the WHERE that starts on the next line.
  if (scope.access) sql += frame::RowAccessFrom(*scope.access);
  sql += std::string(" where b.FRP=") + (f.receivable ? "1" : "0");
  // In the group ledger, item class 10 gets no class condition. Example: item_class 1 grouped by
  // department gives " and c.FItemClassID=1".
  if (f.item_class > 0 && (f.item_class != 10 || !f.group_ledger)) {
    sql += std::string(" and ") + alias.contact + ".FItemClassID=" + sql_int(f.item_class);
  }

  // With by_manager, BuildDeptEmpFilter alone sets the department and employee conditions; the ids
  // and bounds below are not applied.
  if (f.by_manager) {
    sql += frame::BuildDeptEmpFilter("b", f.department_id, f.employee_id, f.department_prefix, contact,
                                     f.department_from, f.department_to, f.employee_from, f.employee_to);
  } else {
    if (f.department_id > 0) sql += " and b." + f.department_column() + "=" + sql_int(f.department_id);
    if (f.employee_id > 0) sql += " and b." + f.employee_column() + "=" + sql_int(f.employee_id);
    // Blank bounds add nothing; the others compare FNumber as text, so "10" sorts before "9".
    auto bound = [&sql](const char* item, const char* op, const std::string& value) {
      if (!blank(value)) sql += std::string(" and ") + item + ".FNumber" + op + "'" + sql_escape(value) + "'";
    };
    bound(alias.department, ">=", f.department_from);
    bound(alias.department, "<=", f.department_to);
    bound(alias.employee, ">=", f.employee_from);
    bound(alias.employee, "<=", f.employee_to);
  }

  // These test empty() rather than blank(), so spaces still add a condition; without
  // account_range, only account_from is used, as an equality.
  if (f.account_range) {
    if (!f.account_from.empty()) sql += " and t.FNumber>='" + sql_escape(f.account_from) + "'";
    if (!f.account_to.empty()) sql += " and t.FNumber<='" + sql_escape(f.account_to) + "'";
  } else if (!f.account_from.empty()) {
    sql += " and t.FNumber='" + sql_escape(f.account_from) + "'";
  }
  if (f.currency_id > 0) sql += " and b.FCurrencyID=" + sql_int(f.currency_id);
  return sql;
}

// Contact numbers, company scope and the row access Where.
std::string closing_conditions(const ContactFilter& f, const ContactFilterScope& scope) {
  const std::string contact_alias = item_aliases(f.group_by).contact;
  std::string range;
  // Example: contact_from "A" and contact_to "C" under contact grouping give " AND  k.FNumber >=
  // 'A' And  k.FNumber <= 'C'".
  if (!blank(f.contact_from)) range += " " + contact_alias + ".FNumber >= '" + sql_escape(f.contact_from) + "'";
  if (!blank(f.contact_to)) {
    if (!range.empty()) range += " And ";
    range += " " + contact_alias + ".FNumber <= '" + sql_escape(f.contact_to) + "'";
  }
  std::string sql;
  if (!range.empty()) sql += " AND " + range;
  sql += scope.company;
  if (scope.access) sql += frame::RowAccessWhere(*scope.access);
  return sql;
}

// Unchecked means status bit 1 clear and bit 16 not set.
const char* const kUnchecked = "b.FStatus&1=0 and b.FStatus&16<>16";

std::string period_window(const ContactFilter& f) {
  const std::string idx = b_index(f);
  const std::string s = index_of(f, f.start);
  const std::string e = index_of(f, f.end);
  const bool same_year = f.start.year == f.end.year;
  std::string sql;
  switch (f.window) {
    case PeriodWindow::kNone: return "";
    // Each branch leaves one parenthesis open, which the closing ")" ends. With an account range,
    // the end period is excluded; without one, checked rows up to the end are kept.
    case PeriodWindow::kAfterClosed: {
      const std::string m = index_of(f, f.closed);
      if (f.account_range && f.unchecked_only_in_start) {
        sql += " and ((" + idx + "=" + s + ")" + " and (" + kUnchecked + ")";
      } else if (f.account_range) {
        // The end period itself is left out here (callers pass the start as the end).
        sql += " and (((" + idx + ">" + m + ")" + " and (" + idx + "<" + e + ")" + " and (b.FStatus&1=1))";
        // Unchecked rows come from any period before the end, not only from those after the closed
        // one.
        if (f.include_unchecked) sql += " or  ((" + idx + "<" + e + ")" + " and (" + kUnchecked + " ))";
      } else {
        sql += " and (((" + idx + ">" + m + ")" + " and (" + idx + "<=" + e + ")" + " and (b.FStatus&1=1))";
        if (f.include_unchecked) {
          if (same_year) {
            sql += " Or (b.FYear=" + sql_int(f.start.year) + " and b.FPeriod>=" + sql_int(f.start.period) +
                   " and b.FPeriod<=" + sql_int(f.end.period) + " and " + kUnchecked + ")";
          } else {
            sql += " Or ((" + idx + ">=" + s + ")" + " and (" + idx + "<=" + e + ")" + " and (" + kUnchecked + "))";
          }
        }
      }
      return sql + ")";
    }
    case PeriodWindow::kBeforeStart:
      // There is no status condition here; Null periods count as 0.
      if (f.everything_before_start) return " and (" + b_index_or_zero(f) + "<" + e + ")";
      sql += " and (  ((" + idx + ">" + s + ")" + " and (" + idx + "<" + e + ")" + " and (b.FStatus&1=1))";
      if (f.include_unchecked) sql += " or ((" + b_index_or_zero(f) + "<" + e + ")" + " and " + kUnchecked + ")";
      return sql + ")";
    case PeriodWindow::kSinglePeriod:
      return " and " + idx + "=" + (f.single_period_index < 1 ? s : sql_int(f.single_period_index));
    case PeriodWindow::kRange: break;
  }
  // Example: start {2024,1} and end {2024,3} give " and b.FYear=2024 and b.FPeriod>=1 and
  // b.FPeriod<=3"; if the years differ, the period indexes are compared instead.
  if (same_year) {
    return " and b.FYear=" + sql_int(f.start.year) + " and b.FPeriod>=" + sql_int(f.start.period) +
           " and b.FPeriod<=" + sql_int(f.end.period);
  }
  return " and (" + idx + ">=" + s + ")" + " and (" + idx + "<=" + e + ")";
}

std::string invoice_window(const ContactFilter& f) {
  const std::string idx = b_index(f);
  const int64_t x = frame::period_index(f.start.year, f.start.period, f.periods_per_year);
  const int64_t m = frame::period_index(f.closed.year, f.closed.period, f.periods_per_year);
  const std::string xs = sql_int(x);
  // When the closed index is below the start's, the start period itself is excluded; otherwise it
  // is included, and with include_unchecked its unchecked documents of other types are added.
  if (m < x) {
    return " and ((" + idx + "<" + xs + ")" +
           (f.include_unchecked ? " and (b.FStatus&16<>16 ) and b.FinvoiceType in (3,4))"
                                : " and (b.FStatus&1=1 and b.FStatus&16<>16 ) and b.FinvoiceType in (3,4))");
  }
  if (f.include_unchecked) {
    return " and (((" + idx + "<=" + xs + ")" + " and (b.FStatus&16<>16 ) and b.FinvoiceType in (3,4))" + " or ((" +
           idx + " =" + xs + ") and (b.FStatus&1=0) and b.FinvoiceType not in (3,4)))";
  }
  return " and ((" + idx + "<=" + xs + ")" + " and (b.FStatus&1=1 and b.FStatus&16<>16 ) and b.FinvoiceType in (3,4))";
}

}  // namespace

GroupBy group_by_option(bool chk_group_by, int32_t cmb_group_by) {
  if (!chk_group_by) return GroupBy::kContact;
  if (cmb_group_by == 2) return GroupBy::kDepartment;
  if (cmb_group_by == 3) return GroupBy::kEmployee;
  return GroupBy::kContact;
}

// Ledger rows use FCustomer on both sides; stock-bill rows split into customer and supplier
// columns.
std::string ContactFilter::contact_column() const {
  if (!stock_columns) return "FCustomer";
  return receivable ? "FCustID" : "FSupplyID";
}

// Row access is requested on alias `b` with only the contact column set; the company condition
// takes the region and trade bounds and the stock column flag.
ContactFilterScope contact_filter_scope(const frame::CDataSource& ds, const ContactFilter& f) {
  frame::RowAccessColumns columns;
  columns.contact = f.contact_column();
  const frame::RowAccessRequest request = frame::MakeRowAccessRequest("b", columns);
  ContactFilterScope scope;
  scope.access = frame::GetRowAccess(ds, *request.tables, *request.links);
  scope.company = frame::BuildCompanyFilter(ds, f.region_from, f.trade_from, "b", false, f.region_to, f.trade_to,
                                            f.stock_columns, false);
  return scope;
}

// The order is fixed: the first part ends inside the WHERE, and the window and closing texts
// extend it.
std::string build_contact_filter(const ContactFilter& f, const ContactFilterScope& scope) {
  return joins_and_conditions(f, scope) + period_window(f) + closing_conditions(f, scope);
}

std::string build_invoice_window_filter(const ContactFilter& f, const ContactFilterScope& scope) {
  return joins_and_conditions(f, scope) + invoice_window(f) + closing_conditions(f, scope);
}

}  // namespace qomar::contracts
