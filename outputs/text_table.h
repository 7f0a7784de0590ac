// Tables as aligned text for a terminal, the way documents show them: the
// chosen columns under their captions, numbers and money to the right, money
// grouped with the currency's decimals; "[caption]" above each table when
// there are several, "(n rows)" below each.
#pragma once

#include <ostream>
#include <vector>

#include "outputs/document_table.h"
#include "outputs/report_facts.h"

namespace qomar::outputs {

void write_text_tables(std::ostream& out, const std::vector<DocumentTable>& tables, const ReportFacts& facts);

}  // namespace qomar::outputs
