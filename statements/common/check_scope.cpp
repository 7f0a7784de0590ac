#include "statements/common/check_scope.h"

#include "frame/sql_literals.h"
#include "platform/text.h"
#include "statements/contact/sql.h"

namespace qomar::statements {

std::string check_scope_conditions(const ContactStmtOptions& o, const std::string& dept_emp_c) {
  std::string sql;
  if (o.query_by_manager) {
    sql += dept_emp_c;
  } else {
    if (o.department_id > 0) sql += " and c.FDepartment=" + frame::sql_int(o.department_id);
    if (o.employee_id > 0) sql += " and c.FEmployee=" + frame::sql_int(o.employee_id);
  }
  if (o.currency_id > 0) sql += " and c.FCurrencyID=" + frame::sql_int(o.currency_id);
  if (!trim(o.customer_from).empty()) sql += " and i.FNumber >= '" + frame::sql_escape(o.customer_from) + "'";
  if (!trim(o.customer_to).empty()) sql += " and i.FNumber <= '" + frame::sql_escape(o.customer_to) + "'";
  // The readers join these sums to documents of the contacts in range only
  // (by FContactID); the sums of other documents are never read.
  const std::string ids = contact_ids_in_range(o);
  if (!ids.empty()) sql += " and c.FContactID in(select FID from t_rp_contact where FCustomer in(" + ids + "))";
  return sql;
}

}  // namespace qomar::statements
