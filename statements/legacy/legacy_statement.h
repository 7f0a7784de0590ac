// NewLedger.GetContactStmt_Old: the older variant of the contact statement.
// Per contact an opening row made while the rows are walked, the documents
// with their stored remaining amounts and settlement status, contract and
// contact subtotals, and a grand total. Data rights restrict the contacts.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::statements {

// The whole call: the frame (complete vote, data source, access check), then
// the statement. Database errors pass to the caller unchanged.
std::shared_ptr<Recordset> GetContactStmt_Old(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                              const Dictionary& prop, bool bShowDetail);

std::shared_ptr<Recordset> run_legacy_statement(const frame::ReportCall& call, bool arp, const Dictionary& prop,
                                                bool show_detail);

}  // namespace qomar::statements
