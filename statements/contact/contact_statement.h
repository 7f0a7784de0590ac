// NewLedger.GetContactStmt: the statement of account of every customer
// (receivable side) or supplier (payable side) for a date range. Per contact
// an opening-balance row, the documents of the range with their settlement
// status (receipts under the invoices they paid, in pairing mode), contract
// and contact subtotals, and a grand total.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::statements {

// The whole call: the frame (complete vote, data source, access check), then
// the statement. `bShowDetail` splits invoices into their item lines.
// Database errors pass to the caller unchanged.
std::shared_ptr<Recordset> GetContactStmt(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                          const Dictionary& prop, bool bShowDetail);

// The statement for a call that has passed the frame.
std::shared_ptr<Recordset> run_contact_statement(const frame::ReportCall& call, bool arp, const Dictionary& prop,
                                                 bool show_detail);

}  // namespace qomar::statements
