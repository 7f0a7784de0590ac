// The conditions and fragments shared by the statements of the bill aging.
// Aliases: c the document, i the contact, ii the department, iii the
// employee.
#pragma once

#include <string>

#include "aging/bill/options.h"
#include "frame/data_source.h"

namespace qomar::aging {

// The document kinds chosen by the check boxes.
std::string bill_kind_filter(const BillKinds& kinds, bool arp);

// Contact, department and employee number ranges (or the manager filter),
// then the currency.
std::string bill_number_condition(const BillAgeOptions& o);

// " where 1=1" and every common condition: item class, the document window,
// open amounts (current balance), audit state, cash invoices left out, the
// voucher condition, the kinds, the numbers and the company's region and
// trade.
std::string bill_common_condition(const frame::CDataSource& ds, const BillAgeOptions& o, bool arp);

// FSumTag from the company's region or trade; a contact without one tags
// as the caption `other`.
std::string bill_tag_column(SumGroup group, const std::string& other);

// The open stock bills not yet invoiced (kind 80) as rows of the contact
// table: a member of a UNION ALL behind the contact rows. The document layout
// adds the explanation, number, class type and internal id.
std::string stock_bill_branch(bool arp, bool document_layout);

}  // namespace qomar::aging
