/*
 * Builds the SQL fragments the contact aging's statements append on the contact alias c and item
 * alias i, and the amount columns of a document at a date. BuildAgeContactFilter joins most of the
 * smaller builders in a fixed order; ids enter through sql_int, typed numbers through sql_escape.
 */
#include "aging/common/contact_filter.h"

#include "frame/rights_filter.h"
#include "frame/scope_filters.h"
#include "frame/sql_literals.h"
#include "platform/text.h"

namespace qomar::aging {

using frame::sql_escape;
using frame::sql_int;

// Kinds 5 and 6 are split by FPre: -5 and -8 take 1, -7 and -10 take -1, and -6 and -9 take 0
// together with kinds 15 and 16.
std::string BuildBillTypeFilter(int16_t iBillType) {
  switch (iBillType) {
    case 1: return " and c.FType in(1,11) ";
    case 2: return " and c.FType in (2,12) ";
    case 3: return " and c.FType in(3,13) ";
    case 4: return " and c.FType in(4,14) ";
    case -5: return " and c.FType=5 and  c.FPre=1 ";
    case -6: return " and ((c.FType=5 and  c.FPre=0)or(c.FType=15)) ";
    case -7: return " and c.FType=5 and  c.FPre=-1 ";
    case -8: return " and c.FType=6 and  c.FPre=1 ";
    case -9: return " and ((c.FType=6 and  c.FPre=0)or(c.FType=16)) ";
    case -10: return " and c.FType=6 and  c.FPre=-1 ";
    default: return "";
  }
}

// With unaudited documents only status bit 16 must be clear; without them, bit 1 must be set.
std::string audit_condition(bool include_not_audit) {
  return include_not_audit ? " and (c.fstatus & 16 )=0 " : " and (c.fstatus & 1)=1 ";
}

std::string dept_emp_condition(const ContactScope& scope) {
  if (scope.query_by_manager) {
    return frame::BuildDeptEmpFilter("c", scope.department_id, scope.employee_id, scope.department_prefix, "FCustomer",
                                     "", "", "", "");
  }
  std::string sql;
  if (scope.department_id > 0) sql += " and c.FDepartment=" + sql_int(scope.department_id);
  if (scope.employee_id > 0) sql += " and c.FEmployee=" + sql_int(scope.employee_id);
  return sql;
}

std::string rights_conditions(const frame::CDataSource& ds) {
  return frame::BuildRightsFilter(ds, frame::kRightsContact, "c", false) +
         frame::BuildRightsFilter(ds, frame::kRightsDepartment, "c", false) +
         frame::BuildRightsFilter(ds, frame::kRightsEmployee, "c", false);
}

// Bounds are trimmed only for the blank test. Example: from "01" to "01.02" gives <= '01.02Z',
// which still takes "01.02.003".
std::string number_range(const ContactScope& scope) {
  std::string sql;
  if (!trim(scope.number_from).empty()) sql = " i.FNumber >= '" + sql_escape(scope.number_from) + "'";
  if (!trim(scope.number_to).empty()) {
    if (!sql.empty()) sql += " And ";
    sql += " i.FNumber <= '" + sql_escape(scope.number_to) + "Z'";
  }
  return sql;
}

std::string number_and_company(const frame::CDataSource& ds, const ContactScope& scope) {
  const std::string range = number_range(scope);
  return (range.empty() ? "" : " AND " + range) +
         frame::BuildCompanyFilter(ds, scope.region, scope.trade, "c", false, "", "", false, true);
}

std::string BuildAgeContactFilter(const frame::CDataSource& ds, const ContactScope& scope) {
  std::string sql = " and 1=1 " + audit_condition(scope.include_not_audit);
  if (scope.item_class_id > 0) sql += " and c.FItemClassID=" + sql_int(scope.item_class_id);
  sql += dept_emp_condition(scope);
  sql += rights_conditions(ds);
  if (scope.currency_id > 0) sql += " and c.FCurrencyID=" + sql_int(scope.currency_id);
  return sql + number_and_company(ds, scope);
}

// Receivables: debit takes 1,3,11,13, else bAll adds 5 and 15, else 5 and 15 alone. Payables:
// debit takes 6 and 16, else bAll adds them to 2,4,12,14, else those four alone.
std::string side_filter(bool arp, bool debit, bool all) {
  if (arp) {
    if (debit) return " and c.FType in(1,3,11,13 ) ";
    return all ? " and c.FType in(1,3,11,13,5,15 ) " : " and c.FType in(5,15) ";
  }
  if (debit) return " and c.FType in(6,16 ) ";
  return all ? " and c.FType in(2,4,12,14,6,16 ) " : " and c.FType in(2,4,12,14 ) ";
}

// The plan line (e) wins when present; otherwise FIsInit 0 takes the document's own amounts, 1
// what initial data b left, and FRPDate falls back to c.FDate.
std::string due_amounts_at_date() {
  return " isnull(e.FAmount,(case c.FIsInit when 0 then c.FAmount when 1 then b.FRemainAmount end)) FAmount,"
         " isnull(e.FAmountFor,(case c.FIsInit when 0 then c.FAmountFor when 1 then b.FRemainAmountFor end))"
         " FAmountFor, isnull(e.FDate,c.FDate) FRPDate,";
}

std::string document_amounts_at_date() {
  return " (case c.FIsInit when 0 then c.FAmount when 1 then b.FRemainAmount end) FAmount,"
         " (case c.FIsInit when 0 then c.FAmountFor when 1 then b.FRemainAmountFor end) FAmountFor ,";
}

}  // namespace qomar::aging
