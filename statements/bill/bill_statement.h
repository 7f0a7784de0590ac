// clsStmt.GetContactStmt: the bill statement. Per customer (receivable side)
// or supplier (payable side) an opening balance, the documents of the period
// with their exchange adjustments and, optionally, the documents that settled
// them; a subtotal per contact and a grand total, optionally spread into one
// pair of columns per currency.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::statements {

// The whole call: the frame (complete vote, data source, access check), then
// the statement. Database errors pass to the caller unchanged.
std::shared_ptr<Recordset> GetBillStmt(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                       const Dictionary& prop);

// The statement for a call that has passed the frame.
std::shared_ptr<Recordset> run_bill_statement(const frame::ReportCall& call, bool arp, const Dictionary& prop);

}  // namespace qomar::statements
