#include "period_ledgers/sections/period_filter.h"

#include "frame/row_access.h"
#include "frame/scope_filters.h"
#include "frame/sql_literals.h"
#include "platform/text.h"

namespace qomar::period_ledgers {

namespace {

using frame::sql_escape;
using frame::sql_int;

bool is_blank(const std::string& text) { return trim(text).empty(); }

// " and d.FNumber>='bound'" when the bound is not blank.
std::string bound(std::string_view column_and_operator, const std::string& value) {
  if (is_blank(value)) return {};
  return " and " + std::string(column_and_operator) + "'" + sql_escape(value) + "'";
}

}  // namespace

std::shared_ptr<Dictionary> period_row_access(const frame::CDataSource& data_source) {
  frame::RowAccessRequest request = frame::MakeRowAccessRequest("b");
  return frame::GetRowAccess(data_source, *request.tables, *request.links);
}

PeriodFilterTexts build_period_filter(const frame::CDataSource& data_source, const SectionContext& c,
                                      const Dictionary& access) {
  PeriodFilterTexts f;
  // The contact join is inner: rows whose contact has no item drop out.
  f.from = " join t_item k on b.FCustomer = k.FItemID and k.FName like '%" + sql_escape(c.item_name) + "%'";
  f.from += " left join t_item d on b.FDepartment = d.FItemID ";
  f.from += " left join t_item e on b.FEmployee = e.FItemID  ";
  f.from += " left join t_account t on b.FAccountID = t.FAccountID ";
  f.from += frame::RowAccessFrom(access);

  f.where = std::string(" where b.FRP=") + (c.receivable ? "1" : "0");
  if (c.item_class_id > 0) f.where += " and b.FItemClassID=" + sql_int(c.item_class_id);
  if (c.by_manager) {
    f.where += frame::BuildDeptEmpFilter("b", 0, 0, "", "FCustomer", c.department_from, c.department_to,
                                         c.employee_from, c.employee_to);
  } else {
    f.where += bound("d.FNumber>=", c.department_from);
    f.where += bound("d.FNumber<=", c.department_to);
    f.where += bound("e.FNumber>=", c.employee_from);
    f.where += bound("e.FNumber<=", c.employee_to);
  }
  if (c.account_bound == AccountBound::Range) {
    if (!c.account_from.empty()) f.where += " and t.FNumber>='" + sql_escape(c.account_from) + "'";
    if (!c.account_to.empty()) f.where += " and t.FNumber<='" + sql_escape(c.account_to) + "'";
  } else if (!c.account_from.empty()) {
    f.where += " and t.FNumber='" + sql_escape(c.account_from) + "'";
  }
  if (c.currency_id > 0) f.where += " and b.FCurrencyID=" + sql_int(c.currency_id);
  f.where += bound("k.FNumber >= ", c.customer_from);
  f.where += bound("k.FNumber <= ", c.customer_to);
  f.where += frame::BuildCompanyFilter(data_source, c.region_from, c.trade_from, "b", false, c.region_to, c.trade_to,
                                       false, false);
  f.where += frame::RowAccessWhere(access);

  f.stock_from = stock_from_text(f.from);
  f.stock_where = stock_where_text(f.where, c.receivable, c.item_class_id);
  return f;
}

std::string stock_from_text(const std::string& from) {
  std::string s = replace_all(from, "FCustomer", "FSupplyID");
  s = replace_all(s, "FDepartment", "FDeptID");
  s = replace_all(s, "FEmployee", "FEmpID");
  s = replace_all(s, "b.FAccountID", "b.FCussentAcctID");
  return replace_all(s, "b.FCurrencyID", "1");
}

std::string stock_where_text(const std::string& where, bool receivable, int32_t item_class_id) {
  std::string s = replace_all(where, "b.FCustomer", "b.FSupplyID");
  s = replace_all(s, "b.FDepartment", "b.FDeptID");
  s = replace_all(s, "b.FEmployee", "b.FEmpID");
  s = replace_all(s, "b.FAccountID", "b.FCussentAcctID");
  s = replace_all(s, "b.FCurrencyID", "1");
  s = replace_all(s, "b.FRP", receivable ? "1" : "0");
  return replace_all(s, "b.FItemClassID", sql_int(item_class_id));
}

}  // namespace qomar::period_ledgers
