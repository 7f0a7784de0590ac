// Conditions shared by the layouts of NewLedger.GetContactAge, on the contact
// alias "c" (and "i" for the contact item). Every condition starts with a
// blank and " and ", so they are appended one after the other.
#pragma once

#include <cstdint>
#include <string>

#include "frame/data_source.h"

namespace qomar::aging {

// The contacts, documents and departments the report is limited to.
struct ContactScope {
  int32_t item_class_id = 0;
  int32_t department_id = 0;
  std::string department_prefix;  // "DepartmentNumber", by-manager filter only
  int32_t employee_id = 0;
  int32_t currency_id = 0;
  std::string number_from;
  std::string number_to;
  std::string region;  // lower bound by name
  std::string trade;   // lower bound by name
  bool include_not_audit = false;
  bool query_by_manager = false;
};

// The document-kind condition of "iBillType" (receivables 1, 3, -5..-7;
// payables 2, 4, -8..-10); "" for -1 and every other value.
std::string BuildBillTypeFilter(int16_t iBillType);

// The common condition of the balance-at-date and product statements:
// audit state, item class, department and employee (or the manager filter),
// the user's data rights, currency, contact number range and company region
// and trade.
std::string BuildAgeContactFilter(const frame::CDataSource& ds, const ContactScope& scope);

// " and (c.fstatus & 16 )=0 " with unaudited documents, else the audited test.
std::string audit_condition(bool include_not_audit);
// Department and employee: the manager filter, or the ids above 0.
std::string dept_emp_condition(const ContactScope& scope);
// The user's rights on contact, department and employee, in condition form.
std::string rights_conditions(const frame::CDataSource& ds);
// " i.FNumber >= '...' And  i.FNumber <= '...Z'" ("" when both bounds are
// blank); the Z keeps the sub-levels of the upper bound inside the range.
std::string number_range(const ContactScope& scope);
// The number range behind " AND ", then the company filter.
std::string number_and_company(const frame::CDataSource& ds, const ContactScope& scope);

// Which documents of the side are aged ("bDebit", "bAll").
std::string side_filter(bool arp, bool debit, bool all);

// The amounts and the aging date of a document at a date by due date (plan
// alias e, initial data alias b): each plan line, or for a document without
// plan lines (a receipt, an adjustment) the document on its own date.
std::string due_amounts_at_date();

// The amounts of a document at a date by document or voucher date: its own,
// or for an initial document what remained of it (initial data alias b).
std::string document_amounts_at_date();

}  // namespace qomar::aging
