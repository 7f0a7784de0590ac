// The walk over the statement query's lines that builds the result: the
// document rows with their captions, amounts, balance and settlement status,
// and the contract, contact and grand total rows.
#pragma once

#include <string>
#include <vector>

#include "platform/recordset.h"
#include "statements/contact/lines.h"
#include "statements/contact/options.h"

namespace qomar::statements {

struct StatementWalk {
  bool arp = true;
  std::string language;
  bool show_detail = false;
  bool pairing_shown = false;
};

// Appends the rows of `lines` (in statement order) to `rs`. No lines give no
// rows, not even a grand total.
void write_contact_statement(const std::vector<StatementLine>& lines, const ContactStmtOptions& options,
                             const StatementWalk& walk, Recordset& rs);

}  // namespace qomar::statements
