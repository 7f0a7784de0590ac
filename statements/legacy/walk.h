// The walk that builds the legacy statement: per contact an opening row, the
// document rows, contract and contact subtotals, and a grand total.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "frame/money_pair.h"
#include "platform/recordset.h"
#include "statements/contact/lines.h"
#include "statements/contact/options.h"

namespace qomar::statements {

struct LegacyWalk {
  bool arp = true;
  std::string language;
  bool show_detail = false;
  bool paired = false;
  std::map<int32_t, frame::MoneyPair> openings;  // opening balance by contact id
};

void write_legacy_statement(const std::vector<StatementLine>& lines, const ContactStmtOptions& options,
                            const LegacyWalk& walk, Recordset& rs);

}  // namespace qomar::statements
