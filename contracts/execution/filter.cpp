#include "contracts/execution/filter.h"

#include <cassert>

#include "frame/sql_literals.h"

namespace qomar::contracts {

namespace {

std::string bound(const char* column, const char* op, const std::string& value) {
  if (value.empty()) return {};
  return std::string(" and ") + column + op + "'" + frame::sql_escape(value) + "'";
}

}  // namespace

std::string execution_contract_filter(const ExecutionOptions& o, bool arp, const std::string& company) {
  std::string f = std::string(" And x1.frp= ") + (arp ? "1" : "0");
  f += bound("x2.FNumber", ">=", o.contact_from) + bound("x2.FNumber", "<=", o.contact_to);
  f += bound("x5.FNumber", ">=", o.department_from) + bound("x5.FNumber", "<=", o.department_to);
  f += bound("x6.FNumber", ">=", o.employee_from) + bound("x6.FNumber", "<=", o.employee_to);
  if (o.task != 0) f += " and x1.FTaskID=" + frame::sql_int(o.task);
  if (o.resource != 0) f += " and x1.FResourceID=" + frame::sql_int(o.resource);
  if (o.order != 0) f += " and x1.FOrderID=" + frame::sql_int(o.order);
  if (o.currency_id != 0) f += " and x1.FCurrencyID=" + frame::sql_int(o.currency_id);
  f += bound("x1.FContractNo", ">=", o.contract_no_from) + bound("x1.FContractNo", "<=", o.contract_no_to);
  if (!o.contract_name.empty()) f += " and x1.FContractName='" + frame::sql_escape(o.contract_name) + "'";
  if (o.item_class > 0) f += " and x2.FItemClassID=" + frame::sql_int(o.item_class);
  f += company;
  if (o.date_from) f += " and x1.FDate>=" + frame::sql_date(*o.date_from);
  if (o.date_to) f += " and x1.FDate<=" + frame::sql_date(*o.date_to);
  return f;
}

std::string execution_phase_filter(const ExecutionOptions& o) {
  assert(o.any_phase());
  std::string p = " FTypeID in (";
  for (int phase = 1; phase <= 4; ++phase) {
    if (o.phases[phase]) p += std::to_string(phase) + ",";
  }
  p.back() = ')';
  return p;
}

}  // namespace qomar::contracts
