/*
 * Builds the optional " and ... in(...)" conditions that limit a report's companies by region and
 * trade ranges and by department and employee. Each returns empty text when no bound is given.
 * Every condition selects FItemID from vw_rp_companyinfo, and department and employee number
 * ranges are resolved through t_item. Text bounds go through sql_escape inside quotes, and column
 * and alias names must satisfy is_sql_name, which is asserted on entry.
 */
#include "frame/scope_filters.h"

#include <cassert>

#include "frame/profile.h"
#include "frame/sql_literals.h"
#include "platform/text.h"

namespace qomar::frame {

namespace {

bool blank(std::string_view text) { return trim(text).empty(); }

// " and <column>>='<bound>'" (or "<=") when the bound is not blank.
void append_bound(std::string& sql, std::string_view column, std::string_view op, std::string_view bound) {
  if (blank(bound)) return;
  sql += " and ";
  sql += column;
  sql += op;
  sql += "'";
  sql += sql_escape(bound);
  sql += "'";
}

// " and <column> in(select FItemID from t_item where FItemClassID=<class> and  1 = 1 <bounds>) "
void append_number_range(std::string& sql, std::string_view column, std::string_view item_class, std::string_view from,
                         std::string_view to) {
  // With from "01", to blank and class "2", this gives " and FDepartment in(select FItemID from
  // t_item where FItemClassID=2 and  1 = 1  and FNumber>='01') ". The " 1 = 1 " lets each bound
  // start with " and ".
  if (blank(from) && blank(to)) return;
  std::string condition = " 1 = 1 ";
  append_bound(condition, "FNumber", ">=", from);
  append_bound(condition, "FNumber", "<=", to);
  sql += " and ";
  sql += column;
  sql += " in(select FItemID from t_item where FItemClassID=";
  sql += item_class;
  sql += " and ";
  sql += condition;
  sql += ") ";
}

}  // namespace

std::string CompanyFilterOn(std::string_view column, std::string_view region_from, std::string_view trade_from,
                            std::string_view region_to, std::string_view trade_to, bool by_name) {
  assert(is_sql_name(column));
  // Any bound makes a filter, an upper one alone as well.
  if (blank(region_from) && blank(trade_from) && blank(region_to) && blank(trade_to)) return "";
  std::string sql = " and " + std::string(column) + "  in(select FItemID from vw_rp_companyinfo  ";
  sql += " where 1=1 ";
  // With by_name set, the bounds compare the region and trade name columns; otherwise they compare
  // the number columns.
  std::string_view region = by_name ? "FRegion" : "FRegionNumber";
  std::string_view trade = by_name ? "FTrade" : "FTradeNumber";
  append_bound(sql, region, ">=", region_from);
  append_bound(sql, trade, ">=", trade_from);
  append_bound(sql, region, "<=", region_to);
  append_bound(sql, trade, "<=", trade_to);
  sql += ") ";
  return sql;
}

std::string BuildCompanyFilter(const CDataSource& data_source, std::string_view region_from,
                               std::string_view trade_from, std::string_view alias, bool vendor,
                               std::string_view region_to, std::string_view trade_to, bool supplier_column,
                               bool by_name) {
  assert(is_sql_name(alias));
  // The blank check is repeated before IsArSub, so a call without bounds makes no data-source
  // lookup.
  if (blank(region_from) && blank(trade_from) && blank(region_to) && blank(trade_to)) return "";
  bool receivable = IsArSub(data_source);
  std::string_view column;
  // With supplier_column set, the column is FCustID for a receivable source and FSupplyID
  // otherwise. Without it, the column is FVendor only when vendor is set on a non-receivable
  // source, and FCustomer in every other case.
  if (supplier_column) {
    column = receivable ? "FCustID" : "FSupplyID";
  } else {
    column = vendor && !receivable ? "FVendor" : "FCustomer";
  }
  return CompanyFilterOn(std::string(alias) + "." + std::string(column), region_from, trade_from, region_to, trade_to,
                         by_name);
}

std::string BuildDeptEmpFilter(std::string_view alias, int32_t department_id, int32_t employee_id,
                               std::string_view department_prefix, std::string_view company_column,
                               std::string_view department_from, std::string_view department_to,
                               std::string_view employee_from, std::string_view employee_to) {
  assert((blank(alias) || is_sql_name(alias)) && is_sql_name(company_column));
  // A negative id passes this check yet adds no condition below, leaving only membership in
  // vw_rp_Companyinfo.
  if (department_id == 0 && employee_id == 0 && blank(department_prefix) && blank(department_from) &&
      blank(department_to) && blank(employee_from) && blank(employee_to)) {
    return "";
  }
  std::string sql = " and ";
  if (!blank(alias)) {
    sql += alias;
    sql += ".";
  }
  sql += company_column;
  sql += " in(select FItemID from vw_rp_Companyinfo where 1=1 ";
  if (department_id > 0) sql += " and FDepartment=" + sql_int(department_id);
  if (employee_id > 0) sql += " and FEmployee=" + sql_int(employee_id);
  // The prefix match keeps departments of class 2 whose number starts with department_prefix.
  if (!blank(department_prefix)) {
    sql += " and FDepartment in(select FItemID from t_item where FItemClassID=";
    sql += "2";
    sql += " and FNumber Like '";
    sql += sql_escape(department_prefix);
    sql += "%') ";
  }
  append_number_range(sql, "FDepartment", "2", department_from, department_to);
  append_number_range(sql, "FEmployee", "3", employee_from, employee_to);
  sql += " ) ";
  return sql;
}

}  // namespace qomar::frame
