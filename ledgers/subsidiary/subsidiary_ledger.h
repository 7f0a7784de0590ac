// NewLedger.GetSubLdg: the receivable or payable subsidiary ledger of one
// contact. An opening-balance row, then every document of the range in date
// order with its running balance, and after each period a period total and a
// year-to-date row, in local and transaction currency.
//
// NewLedger.GetUnCkeckInit: the sums of a contact's unchecked documents
// before a period, on the data source of the object's last report call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "frame/data_source.h"
#include "frame/report_call.h"
#include "platform/currency.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::ledgers {

// The whole call: the frame (complete vote, data source, access check), then
// the ledger. Database errors pass to the caller unchanged.
std::shared_ptr<Recordset> GetSubLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                     const Dictionary& prop);

// The ledger for a call that has passed the frame.
std::shared_ptr<Recordset> run_subsidiary_ledger(const frame::ReportCall& call, bool arp, const Dictionary& prop);

// Charges (mMustAmount, mMustAmountFor) and settlements (mRPAmount,
// mRPAmountFor) of the unchecked documents before `iPeriod` of `iYear` (with
// `bFlag`, of every earlier year too), written into the four amounts.
// `data_source` is the one the object's last report call left; without one
// (no call yet) the object-required error is raised.
void GetUnCkeckInit(const std::shared_ptr<frame::CDataSource>& data_source, Currency& mMustAmount,
                    Currency& mMustAmountFor, Currency& mRPAmount, Currency& mRPAmountFor, int32_t iBillType,
                    int32_t CustomerID, int32_t DepartmentID, const std::string& DepartmentNumber, int32_t EmployeeID,
                    int32_t CurrencyID, int32_t iYear, int32_t iPeriod, bool arp, bool bFlag,
                    bool bQueryByManager = false);

}  // namespace qomar::ledgers
