// The scope conditions of a sum of checks: the contact and legacy statements
// both sum t_rp_newcheckinfo (alias c, joined to t_item i) per document up to
// a day, within the call's departments, employees, currency and contacts.
#pragma once

#include <string>

#include "statements/contact/options.h"

namespace qomar::statements {

// The " and ..." conditions on the checks: the responsible department and
// employee (`dept_emp_c`, over the alias c) or the chosen ones, the currency,
// the contact number bounds and the contacts in range.
std::string check_scope_conditions(const ContactStmtOptions& o, const std::string& dept_emp_c);

}  // namespace qomar::statements
