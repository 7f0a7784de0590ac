// The initial-balance ledger: the initial data the module was put into use
// with (t_rp_begdata), summed per contact with a total row, or listed per
// document with total rows per contact. Both classes offer it in their own
// form:
//   NewLedger.GetGenInitLdg, GetSubInitLdg: bounds by number, local amounts,
//     a subtotal per contact and a grand total in the detail;
//   Contract.GetGenInitLdg, GetSubInitLdg: bounds by id, amounts converted by
//     the document currency's rate, a total per contact in the detail.
#pragma once

#include <memory>
#include <string>

#include "frame/report_call.h"
#include "ledgers/initial/initial_data.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::ledgers {

// Which class's form of the ledger.
enum class InitLdgForm { kNewLedger, kContract };

// The whole calls: the frame (complete vote, data source, the access check of
// the general or the subsidiary ledger), then the ledger. Database errors
// pass to the caller unchanged.
std::shared_ptr<Recordset> GetGenInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop);
std::shared_ptr<Recordset> GetSubInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                         const Dictionary& prop);
std::shared_ptr<Recordset> GetContractGenInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                                 const Dictionary& prop);
std::shared_ptr<Recordset> GetContractSubInitLdg(frame::ReportObjectState& state, const std::string& sdsn, bool arp,
                                                 const Dictionary& prop);

// The ledger for a call that has passed the frame.
std::shared_ptr<Recordset> run_init_ldg(const frame::ReportCall& call, bool arp, const Dictionary& prop,
                                        InitLdgKind kind, InitLdgForm form);

}  // namespace qomar::ledgers
