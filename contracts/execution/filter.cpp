/*
 * Builds the SQL condition text that narrows the contracts of the execution screens, as strings
 * appended to a query. Text values go through sql_escape inside single quotes and ids through
 * sql_int. An empty text or a zero id adds nothing. execution_contract_filter works from
 * ExecutionOptions and bounds the contact, department and employee numbers. The other two wrap
 * contract_conditions with different aliases and leading keywords. The caller's company condition
 * is appended as given.
 */
#include "contracts/execution/filter.h"

#include "frame/sql_literals.h"
#include "platform/text.h"

namespace qomar::contracts {

namespace {

using frame::sql_escape;
using frame::sql_int;

// Returns "" for an empty value, so the clause is dropped. With "x2.FNumber", ">=" and "A01" it
// returns " and x2.FNumber>='A01'". It does not trim, so a value of spaces still adds a condition.
std::string bound(const char* column, const char* op, const std::string& value) {
  if (value.empty()) return {};
  return std::string(" and ") + column + op + "'" + sql_escape(value) + "'";
}

// The conditions of the NewLedger screens over contract `x1` and contact `x2`.
std::string contract_conditions(const ContractDetailOptions& o, const std::string& x1, const std::string& x2,
                                bool screens) {
  std::string f;
  // The customer bounds are skipped when the text is blank after trim. When a bound is added, the
  // untrimmed text is written.
  if (!trim(o.customer_from).empty()) f += " and " + x2 + ".FNumber>='" + sql_escape(o.customer_from) + "'";
  if (!trim(o.customer_to).empty()) f += " and " + x2 + ".FNumber<='" + sql_escape(o.customer_to) + "'";
  if (o.department_id != 0) f += " and " + x1 + ".FDepartment=" + sql_int(o.department_id);
  if (o.employee_id != 0) f += " and " + x1 + ".FEmployee=" + sql_int(o.employee_id);
  // The task, resource and order conditions are written with a literal "x1." and are only added
  // when `screens` is true, which is the case only for screen_contract_filter.
  if (screens && o.task_id != 0) f += " and x1.FTaskID=" + sql_int(o.task_id);
  if (screens && o.resource_id != 0) f += " and x1.FResourceID=" + sql_int(o.resource_id);
  if (screens && o.order_id != 0) f += " and x1.FOrderID=" + sql_int(o.order_id);
  if (o.currency_id != 0) f += " and " + x1 + ".FCurrencyID=" + sql_int(o.currency_id);
  if (!o.contract_from.empty()) f += " and " + x1 + ".FContractNo>='" + sql_escape(o.contract_from) + "'";
  if (!o.contract_to.empty()) f += " and " + x1 + ".FContractNo<='" + sql_escape(o.contract_to) + "'";
  if (!o.contract_name.empty()) f += " and " + x1 + ".FContractName='" + sql_escape(o.contract_name) + "'";
  // Only a positive item class adds a condition, so both 0 and negative values mean any.
  if (o.item_class_id > 0) f += " and " + x2 + ".FItemClassID=" + sql_int(o.item_class_id);
  return f;
}

}  // namespace

std::string execution_contract_filter(const ExecutionOptions& o, bool arp, const std::string& company) {
  // The frp flag is 1 for arp and 0 otherwise. Every later clause starts with " and", so the whole
  // string can follow a where that already holds a condition.
  std::string f = std::string(" And x1.frp= ") + (arp ? "1" : "0");
  f += bound("x2.FNumber", ">=", o.contact_from) + bound("x2.FNumber", "<=", o.contact_to);
  f += bound("x5.FNumber", ">=", o.department_from) + bound("x5.FNumber", "<=", o.department_to);
  f += bound("x6.FNumber", ">=", o.employee_from) + bound("x6.FNumber", "<=", o.employee_to);
  if (o.task != 0) f += " and x1.FTaskID=" + sql_int(o.task);
  if (o.resource != 0) f += " and x1.FResourceID=" + sql_int(o.resource);
  if (o.order != 0) f += " and x1.FOrderID=" + sql_int(o.order);
  if (o.currency_id != 0) f += " and x1.FCurrencyID=" + sql_int(o.currency_id);
  f += bound("x1.FContractNo", ">=", o.contract_no_from) + bound("x1.FContractNo", "<=", o.contract_no_to);
  if (!o.contract_name.empty()) f += " and x1.FContractName='" + sql_escape(o.contract_name) + "'";
  if (o.item_class > 0) f += " and x2.FItemClassID=" + sql_int(o.item_class);
  // `company` is inserted between the option conditions and the date bounds without escaping. It
  // must already be SQL text that begins with its own " and".
  f += company;
  // Each date bound is added only when it was given; sql_date writes the date literal.
  if (o.date_from) f += " and x1.FDate>=" + frame::sql_date(*o.date_from);
  if (o.date_to) f += " and x1.FDate<=" + frame::sql_date(*o.date_to);
  return f;
}

std::string detail_contract_filter(const ContractDetailOptions& o, bool arp, const std::string& company_filter) {
  // This one opens with " where", so it can follow a FROM directly. screen_contract_filter opens
  // with " And" to extend an existing where.
  return " where t1.frp= " + std::string(arp ? "1" : "0") + contract_conditions(o, "t1", "t2", false) + company_filter;
}

std::string screen_contract_filter(const ContractDetailOptions& o, bool arp, const std::string& company_filter) {
  return " And x1.frp= " + std::string(arp ? "1" : "0") + contract_conditions(o, "x1", "x2", true) + company_filter;
}

}  // namespace qomar::contracts
