// A statement split into one document per contact, to send to each: the
// rows of a contact (by the statement's contact fields) with the subtotal
// that closes them; the grand total, which is nobody's, is left out.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "call/call_result.h"
#include "frame/report_description.h"

namespace qomar::outputs {

struct ContactTables {
  std::string id;  // the contact's id as text ("42")
  std::string number;
  std::string name;
  std::vector<call::NamedRowset> tables;
};

// The rowset of `description` that is a statement sent per contact (the one
// that names its contact fields), or null.
const frame::RowsetDescription* statement_rowset(const frame::ReportDescription* description);

// The contacts of the statement `tables` in the order they come. Throws
// std::invalid_argument when `description` describes no statement.
std::vector<ContactTables> split_by_contact(const std::vector<call::NamedRowset>& tables,
                                            const frame::ReportDescription* description);

// A file name for the contact number `number` that stays inside its
// directory: letters, digits, '.', '-' and '_' kept (and any non-ASCII
// character), everything else '_', no leading dot; "contact" when nothing
// is left; " (2)" and on for a name in `taken`, which it joins.
std::string contact_file_name(std::string_view number, std::set<std::string>& taken);

}  // namespace qomar::outputs
