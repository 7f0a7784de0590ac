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

namespace {

// The columns the filter restricts, as the filtered rows name them. Stock
// bills name their contact, department, employee and account columns
// otherwise, always hold currency 1 and have no side or item class column:
// those tests become constant.
struct FilterColumns {
  std::string contact;  // without alias, for the department/employee company filter
  std::string department;
  std::string employee;
  std::string account;
  std::string currency;  // an expression
  std::string side;
  std::string item_class;
};

FilterColumns document_columns() {
  return {"FCustomer", "FDepartment", "FEmployee", "FAccountID", "b.FCurrencyID", "b.FRP", "b.FItemClassID"};
}

FilterColumns stock_columns(const SectionContext& c) {
  return {"FSupplyID", "FDeptID", "FEmpID", "FCussentAcctID", "1", c.receivable ? "1" : "0", sql_int(c.item_class_id)};
}

std::string filter_from(const SectionContext& c, const FilterColumns& k) {
  // The contact join is inner: rows whose contact has no item drop out.
  std::string s =
      " join t_item k on b." + k.contact + " = k.FItemID and k.FName like '%" + sql_escape(c.item_name) + "%'";
  s += " left join t_item d on b." + k.department + " = d.FItemID ";
  s += " left join t_item e on b." + k.employee + " = e.FItemID  ";
  s += " left join t_account t on b." + k.account + " = t.FAccountID ";
  return s;
}

// The contacts of the number range as ids, when a bound is given: the join to
// t_item k under the bounds on k.FNumber already implies the condition; it lets
// the database read one contact's rows through the contact index instead of
// reading every row and joining each to its contact.
std::string contact_ids_in_range(const SectionContext& c, const FilterColumns& k) {
  const std::string bounds = bound("FNumber >= ", c.customer_from) + bound("FNumber <= ", c.customer_to);
  if (bounds.empty()) return {};
  return " and b." + k.contact + " in (select FItemID from t_item where 1=1" + bounds + ")";
}

std::string filter_where(const SectionContext& c, const FilterColumns& k) {
  std::string s = " where " + k.side + "=" + (c.receivable ? "1" : "0");
  if (c.item_class_id > 0) s += " and " + k.item_class + "=" + sql_int(c.item_class_id);
  if (c.by_manager) {
    s += frame::BuildDeptEmpFilter("b", 0, 0, "", k.contact, c.department_from, c.department_to, c.employee_from,
                                   c.employee_to);
  } else {
    s += bound("d.FNumber>=", c.department_from);
    s += bound("d.FNumber<=", c.department_to);
    s += bound("e.FNumber>=", c.employee_from);
    s += bound("e.FNumber<=", c.employee_to);
  }
  if (c.account_bound == AccountBound::Range) {
    if (!c.account_from.empty()) s += " and t.FNumber>='" + sql_escape(c.account_from) + "'";
    if (!c.account_to.empty()) s += " and t.FNumber<='" + sql_escape(c.account_to) + "'";
  } else if (!c.account_from.empty()) {
    s += " and t.FNumber='" + sql_escape(c.account_from) + "'";
  }
  if (c.currency_id > 0) s += " and " + k.currency + "=" + sql_int(c.currency_id);
  s += bound("k.FNumber >= ", c.customer_from);
  s += bound("k.FNumber <= ", c.customer_to);
  s += contact_ids_in_range(c, k);
  s += frame::CompanyFilterOn("b." + k.contact, c.region_from, c.trade_from, c.region_to, c.trade_to, false);
  return s;
}

}  // namespace

PeriodFilterTexts build_period_filter(const SectionContext& c, const Dictionary& access) {
  const FilterColumns documents = document_columns();
  const FilterColumns stock = stock_columns(c);
  const std::string access_from = frame::RowAccessFrom(access);
  const std::string access_where = frame::RowAccessWhere(access);
  PeriodFilterTexts f;
  f.from = filter_from(c, documents) + access_from;
  f.where = filter_where(c, documents) + access_where;
  f.stock_from = filter_from(c, stock) + stock_access_from(access_from);
  f.stock_where = filter_where(c, stock) + stock_access_where(access_where, c.receivable, c.item_class_id);
  return f;
}

std::string stock_access_from(const std::string& from) {
  std::string s = replace_all(from, "FCustomer", "FSupplyID");
  s = replace_all(s, "FDepartment", "FDeptID");
  s = replace_all(s, "FEmployee", "FEmpID");
  s = replace_all(s, "b.FAccountID", "b.FCussentAcctID");
  return replace_all(s, "b.FCurrencyID", "1");
}

std::string stock_access_where(const std::string& where, bool receivable, int32_t item_class_id) {
  std::string s = replace_all(where, "b.FCustomer", "b.FSupplyID");
  s = replace_all(s, "b.FDepartment", "b.FDeptID");
  s = replace_all(s, "b.FEmployee", "b.FEmpID");
  s = replace_all(s, "b.FAccountID", "b.FCussentAcctID");
  s = replace_all(s, "b.FCurrencyID", "1");
  s = replace_all(s, "b.FRP", receivable ? "1" : "0");
  return replace_all(s, "b.FItemClassID", sql_int(item_class_id));
}

}  // namespace qomar::period_ledgers
